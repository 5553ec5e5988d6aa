#include "mesh/tube_geometry.h"

#include "mesh/disk_mesh.h"

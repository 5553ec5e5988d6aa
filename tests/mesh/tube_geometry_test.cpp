#include "mesh/tube_geometry.h"

#include <gtest/gtest.h>

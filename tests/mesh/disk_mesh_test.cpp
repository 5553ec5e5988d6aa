#include "mesh/disk_mesh.h"

#include <gtest/gtest.h>

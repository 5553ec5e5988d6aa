// The GL tests' main.
#include <QApplication>

#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) { return plicorama::testing::RunQtTests<QApplication>(argc, argv, "view_gl_tests"); }

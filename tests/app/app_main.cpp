// The window tests' main: the application is the program's own, which
// previews keys for the windows.
#include "app/application.h"
#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) {
  return plicorama::testing::RunQtTests<plicorama::TApplication>(argc, argv, "app_tests");
}

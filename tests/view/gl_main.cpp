// The GL tests' main: the surface format is set before the QApplication, and
// the application exists only while tests run (not when they are listed).
#include <QApplication>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <memory>
#include <string>

#include "view/gl_panel.h"

namespace {

// Mesa unloads its driver when the display closes, and the leak report at exit
// could then no longer name the driver for its own leaks (which the
// suppressions file matches by library name): keep the driver loaded.
int KeepDriverLoaded(dl_phdr_info* Info, size_t, void*) {
  const std::string name = Info->dlpi_name ? Info->dlpi_name : "";
  if (name.find("_dri.so") != std::string::npos) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override {
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[16] = "view_gl_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plicorama::SetDefaultGLFormat();
  ::testing::AddGlobalTestEnvironment(new QtEnvironment);
  return RUN_ALL_TESTS();
}

// The main of a test program whose tests need a Qt application: the OpenGL
// surface format is set before the application, which exists only while tests
// run (not when they are listed).
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "view/gl_panel.h"

namespace plicorama::testing {

// Mesa unloads its driver when the display closes, and the leak report at exit
// could then no longer name the driver for its own leaks (which the
// suppressions file matches by library name): keep the driver loaded.
inline int KeepDriverLoaded(dl_phdr_info* Info, size_t, void*) {
  const std::string name = Info->dlpi_name ? Info->dlpi_name : "";
  if (name.find("_dri.so") != std::string::npos) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

template <class TApp>
class QtEnvironment : public ::testing::Environment {
 public:
  explicit QtEnvironment(const char* Name) : name_(Name) {}
  void SetUp() override {
    argv_[0] = name_.data();
    app_ = std::make_unique<TApp>(argc_, argv_);
  }
  void TearDown() override {
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
    app_.reset();
  }

 private:
  std::string name_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  std::unique_ptr<TApp> app_;
};

template <class TApp>
int RunQtTests(int argc, char** argv, const char* Name) {
  ::testing::InitGoogleTest(&argc, argv);
  // Mesa draws on this thread and keeps no shader cache (whose writer is
  // another thread): threads ending at exit can crash the leak checker's stop
  // of all threads, and the pictures are the same.
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  SetDefaultGLFormat();
  ::testing::AddGlobalTestEnvironment(new QtEnvironment<TApp>(Name));
  return RUN_ALL_TESTS();
}

}  // namespace plicorama::testing

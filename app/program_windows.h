// The program's three windows, created in the order the program relies on:
// the splash (shown at once), the advanced-options window (hidden; the first
// surface reads its controls) and the main window (hidden until the splash
// is clicked).
#pragma once

#include <memory>

#include "app/advanced_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"

namespace plicorama {

struct TProgramWindows {
  TProgramWindows() = default;
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;
  // The main window goes first: it uses the other two.
  ~TProgramWindows() { Form1.reset(); }

  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<Tforma> forma;
  std::unique_ptr<TForm1> Form1;
};

// Creates the three windows and shows the splash. The QApplication must exist.
std::unique_ptr<TProgramWindows> CreateProgramWindows();

}  // namespace plicorama

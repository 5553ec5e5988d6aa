/*
 * Wires the splash's click to the main window through a plain pointer, which is valid only while
 * the returned struct keeps Form1 alive.
 */
#include "app/program_windows.h"

namespace plicorama {

std::unique_ptr<TProgramWindows> CreateProgramWindows() {
  auto windows = std::make_unique<TProgramWindows>();
  TProgramWindows& w = *windows;
  w.Form2 = std::make_unique<TForm2>();
  w.Form2->show();
  w.forma = std::make_unique<Tforma>();
  w.Form1 = std::make_unique<TForm1>(*w.forma);
  TForm1* main = w.Form1.get();
  w.Form2->OnShowMain = [main] {
    main->show();
    main->activateWindow();
  };
  return windows;
}

}  // namespace plicorama

// Everything the program asks of the user or tells them, behind one
// interface: the Qt implementation shows modal boxes and dialogs; tests
// install one that records what was asked and answers it.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "layout/params.h"

namespace plicorama {

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  // The standard error box, titled "Plicorama".
  virtual void ShowError(const std::string& Message) = 0;
  // A warning with the buttons Yes and Cancel; true for Yes (closing the box is Cancel).
  virtual bool AskYesCancel(const std::string& Question) = 0;
  // The colour dialog preset to Color; true and the chosen colour when confirmed.
  virtual bool ChooseColor(TColorValue& Color) = 0;
  // A file dialog with Filter ("JPEG images (*.jpg)|*.jpg"), starting at
  // FileName; true and the chosen name when confirmed.
  virtual bool ChooseOpenFile(const std::string& Filter, std::string& FileName) = 0;
  virtual bool ChooseSaveFile(const std::string& Filter, std::string& FileName) = 0;
};

// The dialogs in use: the Qt ones unless a test installed others.
TUserDialogs& Dialogs();
// Installs Replacement (nullptr: the Qt dialogs again); returns the one before.
TUserDialogs* SetDialogs(TUserDialogs* Replacement);

// Shows the message of a caught error in the standard error box.
void ShowErrorBox(std::exception_ptr Error);

// Runs Handler; any error it raises ends it and is shown in the standard
// error box, and the program goes on. Every handler of the windows runs
// inside it, so no error crosses into the event loop.
template <class F>
void Guarded(F&& Handler) {
  try {
    std::forward<F>(Handler)();
  } catch (...) {
    ShowErrorBox(std::current_exception());
  }
}

}  // namespace plicorama

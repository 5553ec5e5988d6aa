// The two file-name steps of every save: the default extension, and the
// question before an existing file is replaced.
#pragma once

#include <string>

namespace plicorama {

// Where a routine asks the user; the main window shows a modal box, tests answer.
class TQuestionBox {
 public:
  virtual ~TQuestionBox() = default;
  // A warning with the buttons Yes and Cancel; true for Yes.
  virtual bool AskYesCancel(const std::string& Warning) = 0;
};

// FileName with "." and Extension appended when it contains no "." at all;
// the whole path counts, so a dot in a folder name keeps the name as it is.
std::string EnsureExtension(const std::string& FileName, const std::string& Extension);

// True when FileName does not exist; otherwise asks
// "File <name> already exists. Overwrite?" and is false exactly when the
// answer is Cancel.
bool ConfirmOverwrite(const std::string& FileName, TQuestionBox& Questions);

}  // namespace plicorama

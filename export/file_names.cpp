/*
 * Completes a save's file name, then asks through the supplied question box before an existing
 * file is replaced.
 */
#include "export/file_names.h"

#include <filesystem>
#include <system_error>

namespace plicorama {

std::string EnsureExtension(const std::string& FileName, const std::string& Extension) {
  if (FileName.find('.') != std::string::npos) return FileName;
  return FileName + "." + Extension;
}

bool ConfirmOverwrite(const std::string& FileName, TQuestionBox& Questions) {
  std::error_code error;
  // The overload with an error code reports failure there instead of throwing.
  if (!std::filesystem::exists(FileName, error)) return true;
  return Questions.AskYesCancel("File " + FileName + " already exists. Overwrite?");
}

}  // namespace plicorama

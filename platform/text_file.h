// Text files written safely: the lines go to a temporary file in the target's
// folder, which replaces the target only when every line and the close
// succeeded. Lines end with CR LF; numbers are formatted with a "." decimal
// point whatever the user's locale.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace plicorama {

class TextFileWriter {
 public:
  // Creates the temporary file beside Path. Throws IOError.
  explicit TextFileWriter(std::string Path);
  // Without Commit the temporary file is removed and the target stays as it was.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Appends Text without a line end. Throws IOError.
  void Write(std::string_view Text);
  // Appends Text and CR LF. Throws IOError.
  void WriteLine(std::string_view Text = {});
  // Flushes and closes the temporary file and renames it over the target.
  // Throws IOError; the target is then untouched and the temporary file gone.
  void Commit();

  const std::string& Path() const { return path_; }

 private:
  void Fail(const std::string& what);
  void Discard();

  std::string path_;
  std::string temp_path_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// X right-aligned in a field of Width characters with Decimals digits after a
// "." (Width 10, Decimals 7 gives " 0.5000000"); a longer number is not cut.
std::string FormatFixed(double X, int Width, int Decimals);

// V right-aligned in a field of Width characters.
std::string FormatInt(long long V, int Width = 0);

}  // namespace plicorama

/*
 * Collects text in a temporary file that takes the target's place at the end, and turns numbers
 * into padded text. The constructor opens the temporary, the writes append to it, and Commit ends
 * its life by renaming it. A failed write or commit goes through Fail, which discards the
 * temporary before it throws, so later writes find no open file.
 */
#include "platform/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/errors.h"

namespace plicorama {

namespace {
std::string PadLeft(std::string s, int width) {
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}
}  // namespace

TextFileWriter::TextFileWriter(std::string Path) : path_(std::move(Path)) {
  std::string templ = path_ + ".tmpXXXXXX";
  const int fd = mkstemp(templ.data());
  if (fd < 0) throw IOError("Cannot create file " + path_ + ": " + std::strerror(errno));
  temp_path_ = templ;
  // mkstemp creates the file private to the user; give it the usual mode.
  const mode_t mask = umask(0);
  // The mask can only be read by setting one, so the old mask is put back here.
  umask(mask);
  // A mask of 022 gives mode 0644.
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    // Saved first, since close and unlink may overwrite errno.
    const int err = errno;
    close(fd);
    unlink(temp_path_.c_str());
    throw IOError("Cannot create file " + path_ + ": " + std::strerror(err));
  }
}

TextFileWriter::~TextFileWriter() {
  if (!committed_) Discard();
}

void TextFileWriter::Discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

void TextFileWriter::Fail(const std::string& what) {
  const int err = errno;
  Discard();
  throw IOError("Cannot " + what + " file " + path_ + ": " + std::strerror(err));
}

void TextFileWriter::Write(std::string_view Text) {
  if (!file_) throw IOError("File " + path_ + " is not open");
  if (!Text.empty() && std::fwrite(Text.data(), 1, Text.size(), file_) != Text.size()) Fail("write");
}

void TextFileWriter::WriteLine(std::string_view Text) {
  Write(Text);
  Write("\r\n");
}

void TextFileWriter::Commit() {
  if (!file_) throw IOError("File " + path_ + " is not open");
  // The data reaches the disk before the rename, so the target's name never moves to content still
  // held in buffers.
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) Fail("write");
  std::FILE* f = file_;
  // The stream is gone even when fclose fails, so Discard must not find it and close it again.
  file_ = nullptr;
  if (std::fclose(f) != 0) Fail("close");
  if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) Fail("replace");
  temp_path_.clear();
  committed_ = true;
}

std::string FormatFixed(double X, int Width, int Decimals) {
  if (std::isnan(X)) return PadLeft("Nan", Width);
  if (std::isinf(X)) return PadLeft(X > 0 ? "+Inf" : "-Inf", Width);
  // The largest double has 309 digits before the point, which leaves room for about 200 decimals;
  // beyond that to_chars reports an error.
  char buf[512];
  const auto res = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed, Decimals);
  if (res.ec != std::errc()) throw RangeError("Number too long to format");
  return PadLeft(std::string(buf, res.ptr), Width);
}

std::string FormatInt(long long V, int Width) { return PadLeft(std::to_string(V), Width); }

}  // namespace plicorama

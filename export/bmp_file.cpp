#include <string>

#include "export/picture_files.h"
#include "platform/checked_int.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace plicorama {

namespace {
// The low Bytes bytes of Value (at most 8), lowest first.
void PutLittleEndian(std::string& Out, uint64_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
}
}  // namespace

void SaveBmpFile(const std::string& FileName, const TBitmap24& Picture) {
  constexpr int64_t kHeaderBytes = 14 + 40;
  const int64_t width = Picture.Width, height = Picture.Height;
  if (width <= 0 || height <= 0) throw RangeError("A picture without pixels cannot be saved");
  const int64_t rowBytes = CheckedMul(width, int64_t{3});
  const int64_t stride = (rowBytes + 3) / 4 * 4;
  const int64_t imageBytes = CheckedMul(stride, height);
  const int64_t fileBytes = CheckedAdd(imageBytes, kHeaderBytes);
  if (fileBytes > UINT32_MAX) throw RangeError("The picture is too large for a BMP file");
  if (Picture.Pixels.Length() != rowBytes * height) throw BoundsError("The picture's pixels do not match its size");

  std::string header;
  // File header: "BM", file size, two reserved words, offset of the pixels.
  header += "BM";
  PutLittleEndian(header, static_cast<uint64_t>(fileBytes), 4);
  PutLittleEndian(header, 0, 4);
  PutLittleEndian(header, kHeaderBytes, 4);
  // Info header: size, width, height (positive: rows from the bottom up),
  // one plane, 24 bits, no compression, image size, resolution, palette.
  PutLittleEndian(header, 40, 4);
  PutLittleEndian(header, static_cast<uint64_t>(width), 4);
  PutLittleEndian(header, static_cast<uint64_t>(height), 4);
  PutLittleEndian(header, 1, 2);
  PutLittleEndian(header, 24, 2);
  PutLittleEndian(header, 0, 4);
  PutLittleEndian(header, static_cast<uint64_t>(imageBytes), 4);
  header.append(16, '\0');

  TextFileWriter file(FileName);
  file.Write(header);
  std::string row(static_cast<size_t>(stride), '\0');
  for (int64_t y = height - 1; y >= 0; --y) {
    const uint8_t* source = Picture.Pixels.begin() + y * rowBytes;
    row.replace(0, static_cast<size_t>(rowBytes), reinterpret_cast<const char*>(source), static_cast<size_t>(rowBytes));
    file.Write(row);
  }
  file.Commit();
}

}  // namespace plicorama

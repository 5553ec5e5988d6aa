/*
 * Loads a picture file for use as a texture, checking it before Qt decodes it. The first 54 bytes
 * choose the path: a file starting with "BM" has its header parsed here and its size and length
 * checked, while for others the size Qt reports is checked. After decoding, a 24-bit uncompressed
 * bitmap is shrunk if needed and copied into packed RGB rows; other pictures yield just their
 * size. Refusals are thrown as exceptions.
 */
#include "app/texture_files.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>

#include "platform/checked_int.h"
#include "platform/errors.h"

namespace plicorama {

namespace {

// What a bitmap's header says of it.
struct TBmpHeader {
  int64_t Width = 0, Height = 0;  // Height as a count of rows (the header's sign only orders them)
  int32_t BitCount = 0;
  uint32_t Compression = 0;
  int64_t DataOffset = 0;
};

constexpr uint32_t kUncompressed = 0, kBitFields = 3, kAlphaBitFields = 6;

// Builds the value from the highest byte down, so the bytes 36 00 00 00 give 0x36 = 54. Size is at
// most 4, and the caller must have checked that At + Size lies within Bytes.
uint32_t ReadLE(const QByteArray& Bytes, int64_t At, int Size) {
  uint32_t v = 0;
  for (int i = Size - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(Bytes.at(At + i));
  return v;
}

[[noreturn]] void NotABitmap(const std::string& FileName, const std::string& Why) {
  throw IOError("The picture " + FileName + " is not a valid bitmap: " + Why);
}

// The header of a file that starts with "BM".
TBmpHeader ReadBmpHeader(const std::string& FileName, const QByteArray& Head) {
  if (Head.size() < 18) NotABitmap(FileName, "the file ends inside its header");
  TBmpHeader h;
  h.DataOffset = ReadLE(Head, 10, 4);
  const uint32_t infoSize = ReadLE(Head, 14, 4);
  if (infoSize == 12) {
    // This short header has unsigned 16-bit sides and no compression field, so Compression keeps
    // its 0, uncompressed; 14 + 12 bytes cover it.
    if (Head.size() < 26) NotABitmap(FileName, "the file ends inside its header");
    h.Width = ReadLE(Head, 18, 2);
    h.Height = ReadLE(Head, 20, 2);
    h.BitCount = static_cast<int32_t>(ReadLE(Head, 24, 2));
  } else if (infoSize >= 40 && infoSize <= 124) {
    if (Head.size() < 54) NotABitmap(FileName, "the file ends inside its header");
    h.Width = static_cast<int32_t>(ReadLE(Head, 18, 4));
    // Widened to 64 bits before the sign is dropped, as -2147483648 has no positive counterpart in
    // 32 bits.
    h.Height = std::llabs(static_cast<int64_t>(static_cast<int32_t>(ReadLE(Head, 22, 4))));
    h.BitCount = static_cast<int32_t>(ReadLE(Head, 28, 2));
    h.Compression = ReadLE(Head, 30, 4);
  } else {
    NotABitmap(FileName, "its header has an unknown size of " + std::to_string(infoSize) + " bytes");
  }
  if (h.Width <= 0 || h.Height <= 0)
    NotABitmap(FileName, "its header gives " + std::to_string(h.Width) + " x " + std::to_string(h.Height) + " pixels");
  switch (h.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: NotABitmap(FileName, "its header gives " + std::to_string(h.BitCount) + " bits per pixel");
  }
  return h;
}

// Refuses, before decoding, a picture wider than a bitmap row may be or of
// more pixels than a texture picture may have.
void CheckPictureSize(const std::string& FileName, int64_t Width, int64_t Height) {
  if (Width > kMaxPictureWidth || CheckedMul(Width, Height) > kMaxPicturePixels)
    throw BoundsError("The picture " + FileName + " is " + std::to_string(Width) + " x " + std::to_string(Height) +
                      " pixels: a texture picture is at most " + std::to_string(kMaxPictureWidth) +
                      " pixels wide and has at most " + std::to_string(kMaxPicturePixels) + " pixels");
}

// The pixel rows an uncompressed bitmap's header promises must be in the
// file: a short file would decode with rows of whatever memory held.
void CheckBmpLength(const std::string& FileName, const TBmpHeader& H, int64_t FileLength) {
  // Other compressions give no fixed row length, so no file length follows from the size.
  if (H.Compression != kUncompressed && H.Compression != kBitFields && H.Compression != kAlphaBitFields) return;
  // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, 16 bytes. With 3 rows starting at byte 54 the file needs 54 + 48 = 102 bytes.
  const int64_t rowBytes = (CheckedAdd<int64_t>(CheckedMul<int64_t>(H.Width, H.BitCount), 31) / 32) * 4;
  const int64_t needed = CheckedAdd(H.DataOffset, CheckedMul(rowBytes, H.Height));
  if (FileLength < needed)
    throw IOError("The bitmap " + FileName + " is truncated: its header gives " + std::to_string(H.Width) + " x " +
                  std::to_string(H.Height) + " pixels in " + std::to_string(needed) + " bytes, the file has " +
                  std::to_string(FileLength));
}

// Image's pixels as rows of red, green, blue, top row first.
DynArray<uint8_t> RgbRows(const QImage& Image) {
  const QImage rgb = Image.convertToFormat(QImage::Format_RGB888);
  const int64_t w = rgb.width(), h = rgb.height(), rowBytes = CheckedMul<int64_t>(w, 3);
  // A failed conversion gives a null image, caught here before any row is read.
  if (rgb.isNull() || rgb.bytesPerLine() < rowBytes) throw RangeError("Out of memory converting a picture");
  DynArray<uint8_t> rows(CheckedMul(rowBytes, h));
  for (int64_t y = 0; y < h; ++y) {
    // Qt pads its lines, so each is copied by itself without the padding: 5 pixels take 15 bytes
    // of a 16-byte line.
    const uchar* line = rgb.constScanLine(static_cast<int>(y));
    for (int64_t i = 0; i < rowBytes; ++i) rows[y * rowBytes + i] = line[i];
  }
  return rows;
}

}  // namespace

TTexturePicture ReadTexturePicture(const std::string& FileName, int32_t MaxSide) {
  const QString name = QString::fromStdString(FileName);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) throw IOError("Cannot open the picture " + FileName);
  const int64_t length = file.size();
  if (length == 0) throw IOError("The picture file " + FileName + " is empty");
  const QByteArray head = file.read(54);
  file.close();

  const bool bitmap = head.startsWith("BM");
  TBmpHeader bmp;
  QImageReader reader(name);
  if (bitmap) {
    bmp = ReadBmpHeader(FileName, head);
    CheckPictureSize(FileName, bmp.Width, bmp.Height);
    CheckBmpLength(FileName, bmp, length);
  } else {
    const QSize size = reader.size();
    if (size.isValid()) CheckPictureSize(FileName, size.width(), size.height());
  }

  QImage image;
  if (!reader.read(&image))
    throw IOError("Cannot read the picture " + FileName + ": " + reader.errorString().toStdString());
  // The size and length checks used the header as parsed here, so they hold for the decoded image
  // only if Qt arrived at the same size.
  if (bitmap && (image.width() != bmp.Width || image.height() != bmp.Height))
    NotABitmap(FileName, "it decodes to another size than its header gives");

  TTexturePicture picture;
  picture.Is24Bit = bitmap && bmp.BitCount == 24 && bmp.Compression == kUncompressed;
  if (picture.Is24Bit) {
    const TTextureSize texture = TextureSizeFor(image.width(), image.height(), MaxSide);
    // Keeping the aspect can leave one side below the texture's: 400 x 200 pixels scaled for 256 x
    // 256 become 256 x 128.
    if (!FitsTexture(image.width(), image.height(), texture))
      image = image.scaled(texture.Width, texture.Height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.Rows = RgbRows(image);
  }
  // Taken after any scaling, so that the size matches Rows when they are filled.
  picture.Width = image.width();
  picture.Height = image.height();
  return picture;
}

}  // namespace plicorama

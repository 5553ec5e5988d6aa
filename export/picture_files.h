// The picture files of the image export: a plain 24-bit BMP and a baseline
// JPEG. Each file is written to a temporary file beside the target, which
// replaces the target only when all of it was written; on any failure an
// existing file stays as it was.
#pragma once

#include <cstdint>
#include <string>

#include "export/bitmap24.h"

namespace plicorama {

// Picture as an uncompressed 24-bit BMP: rows from the bottom up, blue,
// green, red, each row padded to a multiple of 4 bytes. Throws RangeError for
// a picture too large for the format's sizes, IOError when the file cannot be
// written.
void SaveBmpFile(const std::string& FileName, const TBitmap24& Picture);

// The largest side a JPEG can have.
inline constexpr int32_t kMaxJpegSide = 65500;
// Throws RangeError, before anything is rendered, for a picture that no JPEG can hold.
void CheckJpegSize(int64_t Width, int64_t Height);

// Picture as a baseline JPEG of the given quality (1..100; values outside
// are taken as the nearest), compressed in memory. Throws RangeError when the
// encoder refuses the picture; the encoder never ends the program.
std::string EncodeJpeg(const TBitmap24& Picture, int32_t Quality);

// EncodeJpeg written to FileName. Throws RangeError or IOError.
void SaveJpegFile(const std::string& FileName, const TBitmap24& Picture, int32_t Quality);

}  // namespace plicorama

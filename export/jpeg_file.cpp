/*
 * Compresses a 24-bit picture to JPEG in memory and saves the result. SaveJpegFile encodes first
 * and opens the file only afterwards, so a refused picture touches no file. EncodeJpeg checks the
 * picture and sets up the job, and Compress runs the libjpeg calls in their required order. The
 * job is their shared state: it carries the input in and the buffer or the error message out.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "export/picture_files.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace plicorama {

namespace {

// One compression. libjpeg reports a fatal error through error_exit, which by
// default ends the program; ours jumps back to Compress with the message.
struct TJpegJob {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX] = {};
  unsigned char* Buffer = nullptr;  // the compressed file, malloc'd by libjpeg
  unsigned long Size = 0;
  const TBitmap24* Picture = nullptr;
  int Quality = 90;
};

// libjpeg expects error_exit not to return, hence the jump. It is valid only while Compress is
// still running, because that call owns the saved context.
void FailJump(j_common_ptr Info) {
  TJpegJob* job = static_cast<TJpegJob*>(Info->client_data);
  (*Info->err->format_message)(Info, job->Message);
  std::longjmp(job->Jump, 1);
}

// Warnings have nowhere to go in a program without a console.
void DropMessage(j_common_ptr) {}

// Runs the compression; false after a fatal error. Nothing here has a
// destructor, so the jump back skips none.
bool Compress(TJpegJob* Job) {
  if (setjmp(Job->Jump)) return false;
  jpeg_compress_struct& info = Job->Info;
  // This clears Info but keeps err and client_data, which is why EncodeJpeg can set them
  // beforehand.
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &Job->Buffer, &Job->Size);
  info.image_width = static_cast<JDIMENSION>(Job->Picture->Width);
  info.image_height = static_cast<JDIMENSION>(Job->Picture->Height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  // The defaults depend on in_color_space, so it is set above; they also choose a quality, so
  // jpeg_set_quality must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Job->Quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const int32_t rowBytes = Job->Picture->RowBytes();
  while (info.next_scanline < info.image_height) {
    // The product is taken in size_t because it can pass 32 bits: row 40000 of a picture with
    // 196500 bytes per row starts at byte 7860000000.
    JSAMPROW row = const_cast<JSAMPROW>(Job->Picture->Pixels.begin() + static_cast<size_t>(info.next_scanline) * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

void CheckJpegSize(int64_t Width, int64_t Height) {
  if (Width > kMaxJpegSide || Height > kMaxJpegSide)
    throw RangeError("A JPEG picture can be at most " + std::to_string(kMaxJpegSide) + " pixels wide and high, not " +
                     std::to_string(Width) + " x " + std::to_string(Height) + ": lower Scale or save a BMP");
}

std::string EncodeJpeg(const TBitmap24& Picture, int32_t Quality) {
  if (Picture.Width <= 0 || Picture.Height <= 0) throw RangeError("A picture without pixels cannot be saved");
  // Compress computes row addresses from RowBytes and the height alone, so this equality keeps
  // them inside Pixels.
  if (Picture.Pixels.Length() != static_cast<int64_t>(Picture.RowBytes()) * Picture.Height)
    throw BoundsError("The picture's pixels do not match its size");
  CheckJpegSize(Picture.Width, Picture.Height);

  TJpegJob job;
  job.Picture = &Picture;
  job.Quality = Quality < 1 ? 1 : Quality > 100 ? 100 : Quality;
  job.Info.err = jpeg_std_error(&job.Errors);
  job.Errors.error_exit = FailJump;
  job.Errors.output_message = DropMessage;
  job.Info.client_data = &job;
  const bool done = Compress(&job);
  jpeg_destroy_compress(&job.Info);
  std::string file;
  // The copy can throw for lack of memory, and the malloc'd buffer has no owner that would free
  // it.
  try {
    if (done) file.assign(reinterpret_cast<const char*>(job.Buffer), job.Size);
  } catch (...) {
    std::free(job.Buffer);
    throw;
  }
  std::free(job.Buffer);
  if (!done) throw RangeError(std::string("The JPEG encoder refused the picture: ") + job.Message);
  return file;
}

void SaveJpegFile(const std::string& FileName, const TBitmap24& Picture, int32_t Quality) {
  const std::string data = EncodeJpeg(Picture, Quality);
  TextFileWriter file(FileName);
  file.Write(data);
  file.Commit();
}

}  // namespace plicorama

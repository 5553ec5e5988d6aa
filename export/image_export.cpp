/*
 * Turns the view into a large picture by drawing it in tiles and samples, summing weighted frames
 * and converting the sums to bytes. ExportImage serves the buttons and reaches RenderExportBitmap
 * directly or through SaveImage; the render plans sizes, builds the filter, draws, corrects the
 * border and converts, in that order. Global scale, tile and jitter values tell the view what to
 * draw, and EndRender resets scale, jitter and sample count. Cancelling works by re-entry:
 * ProcessMessages may run ExportImage again, which sets ExportCancel for the outer call to find.
 */
#include "export/image_export.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "export/picture_files.h"
#include "platform/checked_int.h"
#include "platform/memory.h"
#include "view/camera.h"

namespace plicorama {

bool ExportBusy = false;
bool ExportCancel = false;

namespace {

// Takes 64-bit ends so that a caller can pass an offset plus a width without wrapping.
bool Inside(const TPixelBox& Box, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1) {
  return X0 >= Box.X0 && Y0 >= Box.Y0 && X1 <= Box.X1 && Y1 <= Box.Y1;
}

int64_t BoxWidth(const TPixelBox& Box) { return int64_t{Box.X1} - Box.X0 + 1; }
int64_t BoxHeight(const TPixelBox& Box) { return int64_t{Box.Y1} - Box.Y0 + 1; }

// To[k] += From[k] * Weight for N values: the inner loop of every splat, kept
// free of aliasing so that it vectorises.
void AddScaledRow(double* __restrict To, const uint8_t* __restrict From, int64_t N, double Weight) {
  for (int64_t k = 0; k < N; ++k) To[k] += From[k] * Weight;
}

// Taps whose weight is at most this in magnitude are not splatted.
constexpr double kNegligibleWeight = 0.000001;

// Messages are handled after this many samples and one more.
constexpr int32_t kSamplesBetweenMessages = 5;

// Draws every tile and sample into the accumulation image; false when the
// render was cancelled (by ExportCancel or a change of the panel's size).
bool DrawSamples(TExportWork& Work, TFrameSource& Panel, TMessagePump& Pump) {
  const TSampleFilter& filter = Work.Filter;
  const int32_t S = ImageScale, N = filter.N, R = filter.R;
  const TPixelBox tile{0, 0, Work.W - 1, Work.H - 1};
  // Sets the flag besides returning true, because SaveImage and ExportImage learn of a cancelled
  // render from ExportCancel.
  const auto resized = [&] {
    if (Panel.FrameWidth() == Work.PanelW && Panel.FrameHeight() == Work.PanelH) return false;
    ExportCancel = true;  // the view now follows another size: the tiles would not join
    return true;
  };
  int32_t countdown = kSamplesBetweenMessages;
  // Rows count from the bottom, so row S is the top of the picture.
  for (TileRow = S; TileRow >= 1; --TileRow)
    for (TileColumn = 1; TileColumn <= S; ++TileColumn) {
      if (S > 1 && N == 1) Panel.Redraw();
      for (int32_t i = 0; i < N; ++i)
        for (int32_t j = 0; j < N; ++j) {
          const TFilterPoint& sample = filter.Sample(i, j);
          JitterX = sample.DX[filter.C];
          JitterY = sample.DY[filter.C];
          Panel.Redraw();
          // Tested between drawing and reading, since Work.Tile and the target positions are laid
          // out for the size at the start.
          if (resized()) return false;
          Panel.ReadFrame(Work.W, Work.H, Work.Tile);
          // The tile's lower left pixel in the picture: with tiles of 800 x 600, column 2 of row 1
          // starts at (800, 0).
          const int32_t left = (TileColumn - 1) * Work.W, bottom = (TileRow - 1) * Work.H;
          // Each tap adds the whole frame again, moved by (a, b). With R = 2 the leftmost tile
          // reaches column -2, hence the margin, and neighbouring tiles overlap and add up.
          for (int32_t a = -R; a <= R; ++a)
            for (int32_t b = -R; b <= R; ++b) {
              const double g = sample.Weight[filter.Tap(a, b)];
              // The magnitude is tested so that negative weights still count.
              if (std::fabs(g) > kNegligibleWeight)
                AccumulateTile(Work.Tile, tile, tile, Work.Accumulation, Work.AccumulationBox, left + a, bottom + b, g);
            }
          if (countdown > 0) {
            --countdown;
          } else {
            // Handlers run in here may cancel or resize, so both are tested before another frame
            // is drawn.
            Pump.ProcessMessages();
            if (ExportCancel || resized()) return false;
            countdown = kSamplesBetweenMessages;
          }
        }
    }
  return true;
}

// The export state as outside an export, and the normal view drawn again.
// An error of that redraw is thrown unless another one is on its way.
void EndRender(TFrameSource& Panel, TMessagePump& Pump, bool WasBusy, std::exception_ptr Error) {
  // Reset before the redraw below, which must show the normal view and not a tile.
  ImageScale = 0;
  JitterX = 0;
  JitterY = 0;
  SampleCount = 1;
  // Under ExportImage this stays true, as the file or clipboard step still follows.
  ExportBusy = WasBusy;
  try {
    if (!Pump.Terminating()) Panel.Redraw();
  } catch (...) {
    if (!Error) throw;
  }
}

}  // namespace

int32_t PlanExport(TExportWork& Work, const TFrameSource& Panel, const TExportControls& Controls) {
  const int32_t S = Controls.ud_imgscale, N = Controls.ud_antialias;
  if (S < 1) throw RangeError("Scale must be at least 1, not " + std::to_string(S));
  if (N < 1) throw RangeError("Anti-alias must be at least 1, not " + std::to_string(N));
  const int32_t R = SampleFilterRadius(Controls.Filter);
  if (R < 0) throw RangeError("Blur must not be negative");
  if (R > kMaxTapRadius)
    throw RangeError("The image filter would reach " + std::to_string(R) + " pixels at this Blur; at most " +
                     std::to_string(kMaxTapRadius) + " are possible: lower Blur");

  Work.PanelW = Panel.FrameWidth();
  Work.PanelH = Panel.FrameHeight();
  Work.W = ExportTileSide(Work.PanelW);
  Work.H = ExportTileSide(Work.PanelH);
  if (Work.W <= 0 || Work.H <= 0)
    throw RangeError("The view of " + std::to_string(Work.PanelW) + " x " + std::to_string(Work.PanelH) +
                     " pixels is too small for a picture: it needs at least 4 x 4");
  const int64_t pictureW = int64_t{Work.W} * S, pictureH = int64_t{Work.H} * S;
  // At 3 bytes per pixel, a tile 1000 pixels wide passes at Scale 10 with 30000 bytes and is
  // refused at Scale 11 with 33000.
  if (pictureW * 3 > kMaxPictureRowBytes)
    throw RangeError("A picture " + std::to_string(pictureW) + " pixels wide needs rows of more than " +
                     std::to_string(kMaxPictureRowBytes) + " bytes (at most " + std::to_string(kMaxPictureRowBytes / 3) +
                     " pixels): lower Scale");

  // Everything the render holds at once, in 64 bits; a size that does not
  // even fit those is too large all the same.
  int64_t accumulation = INT64_MAX, picture = INT64_MAX, bytes = INT64_MAX;
  // An overflow leaves the totals not yet computed at INT64_MAX, which the size test below
  // refuses, so the handler can stay empty.
  try {
    const int64_t margin = 2 * int64_t{R};
    accumulation = CheckedMul(CheckedMul(pictureW + margin, pictureH + margin), int64_t{3});
    picture = CheckedMul(pictureW * 3, pictureH);
    // Three doubles for each tap plus the point itself: R = 2 gives 25 * 24 = 600 bytes and the
    // struct, times N squared samples.
    const int64_t perSample = (margin + 1) * (margin + 1) * 3 * 8 + static_cast<int64_t>(sizeof(TFilterPoint));
    const int64_t filterBytes = CheckedMul(CheckedMul(int64_t{N}, int64_t{N}), perSample);
    bytes = CheckedAdd(CheckedAdd(CheckedMul(accumulation, int64_t{8}), picture),
                       CheckedAdd(int64_t{Work.W} * Work.H * 3, filterBytes));
  } catch (const OverflowError&) {
  }
  // Half of what is free: the file encoder or the clipboard copy need room beside it.
  const uint64_t room = AvailableMemoryBytes() / 2;
  // Both images must also keep their value counts within 32 bits, however much memory is free.
  if (accumulation > INT32_MAX || picture > INT32_MAX || static_cast<uint64_t>(bytes) > room)
    throw RangeError("A picture of " + std::to_string(pictureW) + " x " + std::to_string(pictureH) + " pixels with " +
                     std::to_string(int64_t{N} * N) + " samples each would need " +
                     (bytes == INT64_MAX ? std::string("more memory than the machine can address")
                                         : std::to_string(bytes >> 20) + " MB of memory, more than can be had") +
                     ": lower Scale or Anti-alias");

  Work.PictureW = static_cast<int32_t>(pictureW);
  Work.PictureH = CheckedCast<int32_t>(pictureH);
  // For a picture 1600 pixels wide and R = 2 the columns run from -2 to 1601, exactly as far as
  // the outermost taps reach.
  Work.AccumulationBox = {-R, -R, CheckedCast<int32_t>(pictureW + R - 1), CheckedCast<int32_t>(pictureH + R - 1)};
  return R;
}

void AccumulateTile(const DynArray<uint8_t>& Source, const TPixelBox& SourceBox, const TPixelBox& Rect,
                    DynArray<double>& Target, const TPixelBox& TargetBox, int32_t OffX, int32_t OffY, double Weight) {
  if (Rect.X1 < Rect.X0 || Rect.Y1 < Rect.Y0) return;
  const int64_t rectW = BoxWidth(Rect), rectH = BoxHeight(Rect);
  const int64_t sourceW = BoxWidth(SourceBox), targetW = BoxWidth(TargetBox);
  // All bounds tests come before the first write, as AddScaledRow works on bare pointers and tests
  // nothing itself.
  if (!Inside(SourceBox, Rect.X0, Rect.Y0, Rect.X1, Rect.Y1))
    throw BoundsError("The rectangle lies outside the source image");
  if (!Inside(TargetBox, OffX, OffY, OffX + rectW - 1, OffY + rectH - 1))
    throw BoundsError("The rectangle lands outside the target image");
  if (Source.Length() < sourceW * BoxHeight(SourceBox) * 3 || Target.Length() < targetW * BoxHeight(TargetBox) * 3)
    throw BoundsError("An image is smaller than its box");

  const int64_t rowValues = rectW * 3;
  // Positions are made relative to their box first: OffX = 798 in a box starting at -2 is column
  // 800, value 2400 of its row.
  for (int64_t y = 0; y < rectH; ++y)
    AddScaledRow(Target.begin() + ((OffY + y - TargetBox.Y0) * targetW + (OffX - TargetBox.X0)) * 3,
                 Source.begin() + ((Rect.Y0 + y - SourceBox.Y0) * sourceW + (Rect.X0 - SourceBox.X0)) * 3, rowValues,
                 Weight);
}

void ScaleAccumulatedPixel(TExportWork& Work, int32_t X, int32_t Y, double Factor) {
  const TPixelBox& box = Work.AccumulationBox;
  if (!Inside(box, X, Y, X, Y)) throw BoundsError("Pixel outside the accumulation image");
  const int64_t i = ((int64_t{Y} - box.Y0) * BoxWidth(box) + (int64_t{X} - box.X0)) * 3;
  for (int c = 0; c < 3; ++c) Work.Accumulation[i + c] *= Factor;
}

void NormalizeImageBorder(TExportWork& Work) {
  const TSampleFilter& filter = Work.Filter;
  const int32_t R = filter.R;
  if (R == 0) return;  // every pixel has every tap

  // The weight of each tap over all samples.
  DynArray<double> tapWeight(filter.Taps());
  for (const TFilterPoint& p : filter.Points)
    for (int32_t k = 0; k < filter.Taps(); ++k) tapWeight[k] += p.Weight[k];

  // T[u][v]: the reciprocal of the weight that a pixel u columns and v rows
  // from a border (u, v < 0 left and bottom, > 0 right and top, 0 inside)
  // receives from the taps that lie within the picture; 1 where it got none.
  FixedArray<FixedArray<double, -kMaxTapRadius, kMaxTapRadius>, -kMaxTapRadius, kMaxTapRadius> T;
  for (int32_t u = -R; u <= R; ++u)
    for (int32_t v = -R; v <= R; ++v) {
      long double sum = 0;
      // Only taps whose source pixel exists are summed. With R = 2, column 1 has u = -1 and a runs
      // from -2 to 1; a = 2 would come from column -1.
      for (int32_t a = std::max(-R, u - R); a <= std::min(R, u + R); ++a)
        for (int32_t b = std::max(-R, v - R); b <= std::min(R, v + R); ++b) sum += tapWeight[filter.Tap(a, b)];
      // If the taps inside add up to 0.8, a white pixel holds 255 * 0.8 = 204, and the factor 1.25
      // brings it back to 255.
      T[u][v] = sum == 0 ? 1 : static_cast<double>(1 / sum);
    }

  const int32_t W = Work.PictureW, H = Work.PictureH;
  // The corner blocks.
  for (int32_t i = 0; i <= R; ++i)
    for (int32_t j = 0; j <= R; ++j) {
      ScaleAccumulatedPixel(Work, i, j, T[i - R][j - R]);
      ScaleAccumulatedPixel(Work, W - 1 - i, j, T[R - i][j - R]);
      ScaleAccumulatedPixel(Work, i, H - 1 - j, T[i - R][R - j]);
      ScaleAccumulatedPixel(Work, W - 1 - i, H - 1 - j, T[R - i][R - j]);
    }
  // The bottom and top strips, then the left and right strips.
  for (int32_t x = R + 1; x <= W - R - 2; ++x)
    for (int32_t j = 0; j <= R; ++j) {
      ScaleAccumulatedPixel(Work, x, j, T[0][j - R]);
      ScaleAccumulatedPixel(Work, x, H - 1 - j, T[0][R - j]);
    }
  // The second index is 0 because these rows lie far enough inside to miss no tap from below or
  // above.
  for (int32_t y = R + 1; y <= H - R - 2; ++y)
    for (int32_t i = 0; i <= R; ++i) {
      ScaleAccumulatedPixel(Work, i, y, T[i - R][0]);
      ScaleAccumulatedPixel(Work, W - 1 - i, y, T[R - i][0]);
    }
}

void ConvertAccumulation(const TExportWork& Work, TBitmap24& Picture) {
  const int32_t W = Work.PictureW, H = Work.PictureH, R = Work.Filter.R;
  const int64_t accW = BoxWidth(Work.AccumulationBox);
  // The loop below walks bare pointers using these sizes, so a mismatch has to stop here.
  if (Work.Accumulation.Length() != accW * BoxHeight(Work.AccumulationBox) * 3 || accW != int64_t{W} + 2 * R ||
      BoxHeight(Work.AccumulationBox) != int64_t{H} + 2 * R)
    throw BoundsError("The accumulation image does not match the picture");
  Picture.Width = W;
  Picture.Height = H;
  Picture.Pixels.SetLength(int64_t{W} * H * 3);
  for (int32_t y = 0; y < H; ++y) {
    // Flips the rows and skips the margin: with H = 600 and R = 2, picture row 0 reads stored row
    // 601, which is Y = 599.
    const double* from = Work.Accumulation.begin() + ((int64_t{H} - 1 - y + R) * accW + R) * 3;
    uint8_t* to = Picture.Pixels.begin() + int64_t{y} * W * 3;
    for (int32_t x = 0; x < W; ++x, from += 3, to += 3) {
      // Swaps red and blue for the picture's byte order; the clamp is needed because negative
      // weights can push a sum outside 0..255.
      to[0] = static_cast<uint8_t>(ClampToByte(from[2]));
      to[1] = static_cast<uint8_t>(ClampToByte(from[1]));
      to[2] = static_cast<uint8_t>(ClampToByte(from[0]));
    }
  }
}

TBitmap24 RenderExportBitmap(TFrameSource& Panel, TMessagePump& Pump, const TExportControls& Controls) {
  const bool wasBusy = ExportBusy;
  ExportCancel = false;
  ExportBusy = true;
  TBitmap24 picture;
  std::exception_ptr error;
  try {
    // Scoped to the try block, so the working images are gone before the redraw and before the
    // caller encodes the picture.
    TExportWork work;
    PlanExport(work, Panel, Controls);
    ImageScale = Controls.ud_imgscale;
    SampleCount = Controls.ud_antialias;
    BuildSampleFilter(work.Filter, Controls.Filter, SampleCount);
    work.Tile.SetLength(int64_t{work.W} * work.H * 3);
    // AccumulateTile only adds, so this array has to start at zero.
    work.Accumulation.SetLength(BoxWidth(work.AccumulationBox) * BoxHeight(work.AccumulationBox) * 3);
    // Taken before drawing, so that a lack of memory shows now and not after the last sample.
    picture.Pixels.SetLength(int64_t{work.PictureW} * work.PictureH * 3);
    JitterX = 0;
    JitterY = 0;
    if (DrawSamples(work, Panel, Pump)) {
      // The border is corrected while the sums are still doubles, before conversion rounds and
      // clamps them.
      NormalizeImageBorder(work);
      ConvertAccumulation(work, picture);
    } else {
      picture = TBitmap24{};
    }
  } catch (...) {
    // Held back until EndRender has reset the view state, then rethrown.
    error = std::current_exception();
  }
  EndRender(Panel, Pump, wasBusy, error);
  if (error) std::rethrow_exception(error);
  return picture;
}

namespace {

// "Save image" after the busy flag is set: dialog, name, question, render, file.
void SaveImage(TImageButton Sender, TFrameSource& Panel, TImageExportHost& Host) {
  // Read once, so that dialog filter, extension and encoder agree even if the box changes
  // meanwhile.
  const bool jpeg = Host.ReadExportControls().cb_jpg;
  const std::optional<std::string> chosen =
      Host.RunSavePictureDialog(jpeg ? "JPEG images (*.jpg)|*.jpg" : "Windows bitmap images (*.bmp)|*.bmp");
  if (!chosen) return;
  const std::string name = EnsureExtension(*chosen, jpeg ? "jpg" : "bmp");
  if (!ConfirmOverwrite(name, Host)) return;
  // Read again, because the controls may have changed while the dialog was open.
  const TExportControls controls = Host.ReadExportControls();
  if (jpeg)
    CheckJpegSize(int64_t{ExportTileSide(Panel.FrameWidth())} * controls.ud_imgscale,
                  int64_t{ExportTileSide(Panel.FrameHeight())} * controls.ud_imgscale);
  Host.SetCaption(Sender, jpeg ? "Cancel" : "CANCEL");
  const TBitmap24 picture = RenderExportBitmap(Panel, Host, controls);
  // A cancelled render returns an empty picture, which must not reach the file writers.
  if (ExportCancel) return;
  if (jpeg)
    SaveJpegFile(name, picture, Host.ReadExportControls().ud_jpqual);
  else
    SaveBmpFile(name, picture);
}

}  // namespace

void ExportImage(TImageButton Sender, TFrameSource& Panel, TImageExportHost& Host) {
  if (ExportBusy) {
    ExportCancel = true;  // the running export stops at its next message point
    return;
  }
  // Read before any state changes, so a failure here leaves nothing to restore.
  const std::string caption = Host.Caption(Sender);
  ExportBusy = true;
  ExportCancel = false;
  bool pressedPause = false;
  std::exception_ptr error;
  try {
    // If "Pause" is already down, pressedPause stays false and the end does not release it.
    if (Race.Active && !Host.PauseDown()) {
      Host.SetPauseDown(true);
      pressedPause = true;
    }
    InvalidateScene(Panel);
    if (Sender == TImageButton::Copy) {
      Host.SetCaption(Sender, "Cancel");
      const TBitmap24 picture = RenderExportBitmap(Panel, Host, Host.ReadExportControls());
      if (!ExportCancel) Host.CopyToClipboard(picture);
    } else {
      SaveImage(Sender, Panel, Host);
    }
  } catch (...) {
    error = std::current_exception();
  }
  // The end state, whichever way the export ended; the first error is the one shown.
  const auto restore = [&](auto Step) {
    // Each step has its own guard, so a failing caption cannot keep ExportBusy set or the ride
    // paused.
    try {
      Step();
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  };
  restore([&] { Host.SetCaption(Sender, caption); });
  ExportBusy = false;
  if (pressedPause) restore([&] { Host.SetPauseDown(false); });
  if (error) std::rethrow_exception(error);
}

}  // namespace plicorama

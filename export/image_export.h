// Image export: the view drawn S x S times larger, in S x S tiles, each tile
// N x N times with the camera shifted by sub-pixel offsets; every frame is
// read back and spread onto an accumulation image with the weights of the
// resampling filter (export/sample_filter.h), the picture's border is
// corrected for the taps it misses, and the result is rounded into a 24-bit
// picture. The render runs inside the button's handler and lets pending
// events through after every sixth sample, so a second click cancels it.
// No GL, no Qt: frames come from a TFrameSource (the OpenGL panel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "export/bitmap24.h"
#include "export/file_names.h"
#include "export/sample_filter.h"
#include "platform/checked_array.h"
#include "view/view_state.h"

namespace plicorama {

// An image button's handler is running (from before its file dialog to its end).
extern bool ExportBusy;
// Cancel request: cleared at the start of every render, set by a second
// image-button click or Ctrl+C, by closing the main window, and by a resize
// of the panel during a render.
extern bool ExportCancel;

// The controls an export reads: the "Image" group of the "Misc." tab and the
// filter group of the advanced-options window. Defaults are the windows'.
struct TExportControls {
  int32_t ud_imgscale = 1;   // "Scale" 1..100: S
  int32_t ud_antialias = 5;  // "Anti-alias" 1..100: N
  int32_t ud_jpqual = 90;    // "JPG qual" 1..100
  bool cb_jpg = true;        // "JPG": save a JPEG rather than a BMP
  TFilterControls Filter;
};

// The largest tap radius the border correction covers, and the longest
// picture row in bytes.
inline constexpr int32_t kMaxTapRadius = 20;
inline constexpr int32_t kMaxPictureRowBytes = 32768;

// A rectangle of pixel indices, both ends included.
struct TPixelBox {
  int32_t X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
};

// The working state of one render.
struct TExportWork {
  TSampleFilter Filter;
  int32_t PanelW = 0, PanelH = 0;  // the panel's size when the render started
  int32_t W = 0, H = 0;            // a tile: the panel's size rounded down to multiples of 4
  int32_t PictureW = 0, PictureH = 0;  // W x S, H x S
  DynArray<uint8_t> Tile;          // one frame read back: red, green, blue, rows from the bottom up
  // Red, green, blue per pixel over the picture and an R-pixel margin, which
  // takes the taps that fall outside the picture; Y counts from the bottom.
  DynArray<double> Accumulation;
  TPixelBox AccumulationBox;       // -R..PictureW+R-1 x -R..PictureH+R-1
};

// The sizes of a render of Panel with Controls, checked before anything is
// drawn or allocated: fills the sizes of Work and returns the tap radius.
// Throws RangeError for what cannot succeed: S or N below 1, a tap radius
// over kMaxTapRadius, a panel under 4 pixels in either direction, picture
// rows over kMaxPictureRowBytes, or filter, accumulation and picture that
// need more than half of the memory the machine has free (sizes in 64 bits).
int32_t PlanExport(TExportWork& Work, const TFrameSource& Panel, const TExportControls& Controls);

// Adds the rectangle Rect of the byte image Source (3-byte pixels over the
// index box SourceBox, rows packed) times Weight into the image Target
// (3 doubles per pixel over TargetBox), source pixel (x, y) onto target pixel
// (x - Rect.X0 + OffX, y - Rect.Y0 + OffY). One check covers every index:
// throws BoundsError, adding nothing, when the rectangle leaves SourceBox,
// its image leaves TargetBox, or an array is shorter than its box.
void AccumulateTile(const DynArray<uint8_t>& Source, const TPixelBox& SourceBox, const TPixelBox& Rect,
                    DynArray<double>& Target, const TPixelBox& TargetBox, int32_t OffX, int32_t OffY, double Weight);

// Multiplies the three channels of accumulation pixel (X, Y) by Factor.
// Throws BoundsError outside the accumulation box.
void ScaleAccumulatedPixel(TExportWork& Work, int32_t X, int32_t Y, double Factor);

// Scales the pixels within R of the picture's border by the reciprocal of
// the weight they received, which misses the taps from beyond the border.
void NormalizeImageBorder(TExportWork& Work);

// The accumulated picture rounded into Picture: picture row 0 is the top.
void ConvertAccumulation(const TExportWork& Work, TBitmap24& Picture);

// Renders the picture of Panel: S := "Scale" into ImageScale, N :=
// "Anti-alias" into SampleCount, the filter built, then tiles from the top
// left, row by row downwards, each sample drawn through Panel.Redraw with
// TileColumn, TileRow, JitterX, JitterY set, read back and accumulated. After
// every sixth sample Pump handles pending events and the render stops if
// ExportCancel is set; a change of the panel's size also cancels it.
// Whichever way it ends (finished, cancelled, refused, failed), ImageScale,
// JitterX, JitterY and SampleCount return to their values outside an export
// and, unless the application is ending, the panel is redrawn. Returns the
// picture, or an empty one after a cancel (ExportCancel set). Throws what
// PlanExport and BuildSampleFilter throw before the first frame, and the
// errors of drawing and reading frames.
TBitmap24 RenderExportBitmap(TFrameSource& Panel, TMessagePump& Pump, const TExportControls& Controls);

// The two image buttons.
enum class TImageButton { Save, Copy };

// What the image buttons need from the main window besides the panel.
class TImageExportHost : public TMessagePump, public TQuestionBox {
 public:
  // The export controls as they stand now.
  virtual TExportControls ReadExportControls() = 0;
  // The picture save dialog with its filter set to Filter (for example
  // "JPEG images (*.jpg)|*.jpg"): the file name confirmed, or nothing when the
  // dialog was cancelled. The dialog keeps its name from one use to the next.
  virtual std::optional<std::string> RunSavePictureDialog(const std::string& Filter) = 0;
  // The caption of a button, and setting it.
  virtual std::string Caption(TImageButton Button) = 0;
  virtual void SetCaption(TImageButton Button, const std::string& Caption) = 0;
  // The roller coaster's "Pause" button: whether it is down, and setting it
  // down or up without running its click.
  virtual bool PauseDown() = 0;
  virtual void SetPauseDown(bool Down) = 0;
  // The clipboard takes Picture.
  virtual void CopyToClipboard(const TBitmap24& Picture) = 0;
};

// The handler of both image buttons (and Ctrl+C, as Copy). While an export
// runs it only sets ExportCancel. Otherwise: ExportBusy is set, "Pause" is
// pressed for a running ride, the scene invalidated; Copy renders with the
// caption "Cancel" and, unless cancelled, copies the picture; Save asks the
// dialog (JPEG or BMP by "JPG"), adds the extension, confirms an overwrite,
// renders with the caption "Cancel" (JPEG) or "CANCEL" (BMP) and, unless
// cancelled, writes the file. At the end, on every way out, the caption,
// ExportBusy and "Pause" are restored; an error is thrown after that, for
// the window's error box. A JPEG larger than the format allows is refused
// before anything is drawn.
void ExportImage(TImageButton Sender, TFrameSource& Panel, TImageExportHost& Host);

}  // namespace plicorama

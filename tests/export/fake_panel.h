// A frame source and image-button host without GL: frames are drawn from a
// scene function of the picture's pixel coordinates, as a perfect renderer
// would draw them with the view set-up's tiles and jitter, and every dialog,
// question, caption and clipboard call is recorded and answered.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/image_export.h"
#include "view/camera.h"
#include "view/view_state.h"

namespace plicorama::testing {

using TColour = std::array<uint8_t, 3>;  // red, green, blue

// A colour for every pixel of a picture up to 4096 x 4096, none repeated.
inline TColour DistinctColour(int32_t X, int32_t Y) {
  return {static_cast<uint8_t>(X % 256), static_cast<uint8_t>(Y % 256), static_cast<uint8_t>(X / 256 * 16 + Y / 256)};
}

class TFakePanel : public TImageExportHost, public TFrameSource {
 public:
  TFakePanel(int32_t W, int32_t H) : width_(W), height_(H) {}

  // The scene: the colour at picture pixel (X, Y), counted from the bottom
  // left of the whole picture; the pixel a frame pixel shows follows the
  // export state.
  std::function<TColour(int32_t X, int32_t Y)> Scene = DistinctColour;

  // What happens while pending events are handled; resizing is one of them.
  std::function<void()> OnMessages;
  // Called before each frame is read back, to inject faults.
  std::function<void()> OnRead;
  void Resize(int32_t W, int32_t H) {
    width_ = W;
    height_ = H;
  }

  // Records.
  int Frames = 0;        // every Redraw
  int ExportFrames = 0;  // Redraws with the export state set
  int Messages = 0;
  std::vector<std::string> CaptionsDuringExport;  // the sender's caption at each export frame
  std::vector<bool> PauseDuringExport;
  std::vector<std::string> Questions, DialogFilters;
  std::vector<TBitmap24> Clipboard;

  // Answers.
  TExportControls Controls;
  std::optional<std::string> DialogAnswer;
  bool AnswerYes = true;
  bool Pause = false;
  bool Ending = false;
  std::string Captions[2] = {"Save image", "Copy image"};
  TImageButton Sender = TImageButton::Save;

  // TFrameSource
  int32_t FrameWidth() const override { return width_; }
  int32_t FrameHeight() const override { return height_; }
  void Redraw() override {
    ++Frames;
    if (ImageScale > 0) {
      ++ExportFrames;
      CaptionsDuringExport.push_back(Captions[Index(Sender)]);
      PauseDuringExport.push_back(Pause);
    }
    DrawFrame();
  }
  void ReadFrame(int32_t W, int32_t H, DynArray<uint8_t>& Pixels) override {
    if (OnRead) OnRead();
    if (W > width_ || H > height_) throw RangeError("read outside the frame");
    Pixels.SetLength(int64_t{W} * H * 3);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        for (int c = 0; c < 3; ++c) Pixels[(int64_t{y} * W + x) * 3 + c] = frame_[(int64_t{y} * width_ + x) * 3 + c];
  }

  // TMessagePump
  void ProcessMessages() override {
    ++Messages;
    if (OnMessages) OnMessages();
  }
  bool Terminating() const override { return Ending; }

  // TImageExportHost
  bool AskYesCancel(const std::string& Warning) override {
    Questions.push_back(Warning);
    return AnswerYes;
  }
  TExportControls ReadExportControls() override { return Controls; }
  std::optional<std::string> RunSavePictureDialog(const std::string& Filter) override {
    DialogFilters.push_back(Filter);
    return DialogAnswer;
  }
  std::string Caption(TImageButton Button) override { return Captions[Index(Button)]; }
  void SetCaption(TImageButton Button, const std::string& Text) override { Captions[Index(Button)] = Text; }
  bool PauseDown() override { return Pause; }
  void SetPauseDown(bool Down) override { Pause = Down; }
  void CopyToClipboard(const TBitmap24& Picture) override { Clipboard.push_back(Picture); }

  // The colour the scene gives frame pixel (X, Y) of the frame last drawn.
  TColour FramePixel(int32_t X, int32_t Y) const {
    const int64_t i = (int64_t{Y} * width_ + X) * 3;
    return {frame_[i], frame_[i + 1], frame_[i + 2]};
  }

 private:
  static int Index(TImageButton B) { return B == TImageButton::Save ? 0 : 1; }

  // Frame pixel (x, y) of tile (c, r) shows picture pixel
  // ((c - 1) w + x, (r - 1) h + y), shifted by the jitter rounded to whole pixels.
  void DrawFrame() {
    frame_.SetLength(int64_t{width_} * height_ * 3);
    const bool tiled = ImageScale > 0;
    const int32_t w = ExportTileSide(width_), h = ExportTileSide(height_);
    const int32_t left = tiled ? (TileColumn - 1) * w : 0, bottom = tiled ? (TileRow - 1) * h : 0;
    const int32_t jx = SampleCount > 1 ? static_cast<int32_t>(std::floor(0.5 - JitterX)) : 0;
    const int32_t jy = SampleCount > 1 ? static_cast<int32_t>(std::floor(0.5 - JitterY)) : 0;
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) {
        const TColour c = Scene(left + x + jx, bottom + y + jy);
        for (int k = 0; k < 3; ++k) frame_[(int64_t{y} * width_ + x) * 3 + k] = c[k];
      }
  }

  int32_t width_, height_;
  DynArray<uint8_t> frame_;
};

}  // namespace plicorama::testing

// TGLPanel: the one widget that OpenGL draws into. It draws nothing itself:
// its events do. The context is created when the panel is first shown; that
// first paint fires OnGLInit, then OnResize, then draws a frame through
// OnRedraw. Every later paint draws one frame through OnRedraw and shows it.
// Redraw draws one frame at once, outside the paint cycle (nothing before the
// first paint), and asks for a paint to show it: that one paint shows the
// frame as Redraw drew it instead of drawing another.
#pragma once

#include <QOpenGLWidget>

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/checked_array.h"
#include "view/mouse_navigation.h"
#include "view/view_state.h"

namespace plicorama {

// The surface format every panel asks for: an OpenGL 2.1 compatibility
// context (the fixed-function pipeline), double-buffered RGBA with a 24-bit
// depth buffer and no multisampling (which would keep glReadPixels from
// reading the panel's framebuffer). Call before the QApplication exists.
void SetDefaultGLFormat();

class TGLPanel : public QOpenGLWidget, public TFrameSource {
  Q_OBJECT

 public:
  using TNotifyEvent = std::function<void(TGLPanel& Sender)>;

  explicit TGLPanel(QWidget* Parent = nullptr);
  ~TGLPanel() override;

  TNotifyEvent OnRedraw;  // draws one frame
  TNotifyEvent OnGLInit;  // once, when the context has been created and made current
  TNotifyEvent OnResize;  // every resize, and once in the first paint
  // Mouse button pressed, mouse moved while a button is held, button released;
  // X and Y in panel pixels, y downwards.
  using TMouseEvent = std::function<void(TGLPanel& Sender, const TShiftState& Shift, int32_t X, int32_t Y)>;
  TMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
  // An error thrown by OnRedraw during a paint, handed on from the event loop
  // after the paint has ended (never from inside it).
  std::function<void(std::exception_ptr)> OnError;
  // Whether Redraw shows its frame; a paint always shows its frame.
  bool SwapBB = true;

  bool ContextReady() const { return context_ready_; }

  // One frame at once: make the context current, OnRedraw with floating-point
  // exceptions masked, show the frame when SwapBB. Nothing before the first
  // paint. An error of OnRedraw is thrown after the frame.
  void Redraw() override;

  // The panel's size in framebuffer pixels.
  int32_t PixelWidth() const;
  int32_t PixelHeight() const;

  // Reads back the W x H block at (X, Y) of the frame last drawn, 3 bytes per
  // pixel (red, green, blue), rows from the bottom up, packed. Throws
  // RangeError before the first paint or for a block outside the panel.
  void ReadPixels(int32_t X, int32_t Y, int32_t W, int32_t H, DynArray<uint8_t>& Pixels);

  // The frame source of an image export: frames of the panel's pixel size,
  // read back from its own framebuffer right after Redraw drew them.
  int32_t FrameWidth() const override { return PixelWidth(); }
  int32_t FrameHeight() const override { return PixelHeight(); }
  void ReadFrame(int32_t W, int32_t H, DynArray<uint8_t>& Pixels) override { ReadPixels(0, 0, W, H, Pixels); }

  // Masks every floating-point exception; returns the exceptions that were
  // enabled before.
  static int MaskFPUExceptions();
  // Clears the pending exception flags, then enables the Saved exceptions again.
  static void RestoreFPUControlWord(int Saved);

 protected:
  void initializeGL() override;
  void resizeGL(int W, int H) override;
  void paintGL() override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  void DoGLInit();
  void DoRedraw();
  // DoRedraw with exceptions masked; the error it threw, if any.
  std::exception_ptr DrawFrame();
  void ReportLater(std::exception_ptr Error);
  void FireMouse(const TMouseEvent& Handler, QMouseEvent* Event);

  bool context_ready_ = false;
  bool first_paint_done_ = false;
  // Redraw has drawn a frame that the next paint shows as it is.
  bool frame_drawn_ = false;
};

}  // namespace plicorama

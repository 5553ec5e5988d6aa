/*
 * Turns Qt's widget callbacks into the panel's event handlers and keeps the flags that decide
 * whether a paint draws. Redraw sets frame_drawn_, the next paintGL consumes it, and resizeGL
 * clears it. Errors from the resize, paint and mouse handlers are caught here and posted to the
 * event loop, while Redraw rethrows to its own caller.
 */
#include "view/gl_panel.h"

#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QTimer>

#include <GL/gl.h>

#include <cfenv>
#include <cmath>

#include "platform/checked_int.h"

namespace plicorama {

void SetDefaultGLFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(2, 1);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setDepthBufferSize(24);
  f.setSamples(0);
  QSurfaceFormat::setDefaultFormat(f);
}

TGLPanel::TGLPanel(QWidget* Parent) : QOpenGLWidget(Parent) {
  // Keep the framebuffer between paints, so that a paint can show the frame
  // Redraw drew without drawing it again.
  setUpdateBehavior(QOpenGLWidget::PartialUpdate);
  setAutoFillBackground(false);
}

TGLPanel::~TGLPanel() {
  // The widget releases its context and framebuffer; the panel only forgets them.
  context_ready_ = false;
}

int TGLPanel::MaskFPUExceptions() {
  const int enabled = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  return enabled;
}

void TGLPanel::RestoreFPUControlWord(int Saved) {
  // Flags raised while the exceptions were masked stay set, and on the x87 unmasking one that is
  // still pending traps at the next floating-point instruction, so they are cleared first.
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(Saved);
}

int32_t TGLPanel::PixelWidth() const { return static_cast<int32_t>(std::lround(width() * devicePixelRatioF())); }
int32_t TGLPanel::PixelHeight() const { return static_cast<int32_t>(std::lround(height() * devicePixelRatioF())); }

void TGLPanel::DoGLInit() {
  if (OnGLInit) OnGLInit(*this);
}

void TGLPanel::DoRedraw() {
  if (OnRedraw) OnRedraw(*this);
}

std::exception_ptr TGLPanel::DrawFrame() {
  const int saved = MaskFPUExceptions();
  std::exception_ptr error;
  // Catching here lets the mask be undone on both paths before the error goes anywhere.
  try {
    DoRedraw();
  } catch (...) {
    error = std::current_exception();
  }
  RestoreFPUControlWord(saved);
  return error;
}

void TGLPanel::ReportLater(std::exception_ptr Error) {
  if (!Error) return;
  QPointer<TGLPanel> self(this);
  // The zero timer runs from the event loop, so OnError is called after the current Qt callback
  // has returned; without an OnError the error is dropped.
  QTimer::singleShot(0, this, [self, Error] {
    if (self && self->OnError) self->OnError(Error);
  });
}

void TGLPanel::initializeGL() {
  context_ready_ = true;
  DoGLInit();
}

void TGLPanel::resizeGL(int, int) {
  // A new framebuffer holds nothing yet: the next paint must draw.
  frame_drawn_ = false;
}

void TGLPanel::paintGL() {
  if (!first_paint_done_) {
    // The first paint: the resize notification, then one frame. Without a
    // resize handler it draws nothing.
    first_paint_done_ = true;
    if (OnResize) {
      std::exception_ptr error;
      try {
        OnResize(*this);
      } catch (...) {
        error = std::current_exception();
      }
      ReportLater(error);
      // OnResize may have called Redraw and set the flag. This paint draws its own frame anyway,
      // and a flag left set would make a later paint skip drawing.
      frame_drawn_ = false;
      ReportLater(DrawFrame());
    }
    return;
  }
  // The framebuffer still holds Redraw's frame, so returning is enough to show it; the flag is
  // used up, so the paint after this one draws again.
  if (frame_drawn_) {
    frame_drawn_ = false;
    return;
  }
  ReportLater(DrawFrame());
}

void TGLPanel::resizeEvent(QResizeEvent* Event) {
  // The base class goes first because it resizes the framebuffer; a Redraw made by OnResize then
  // draws at the new size.
  QOpenGLWidget::resizeEvent(Event);
  if (OnResize) {
    try {
      OnResize(*this);
    } catch (...) {
      ReportLater(std::current_exception());
    }
  }
}

void TGLPanel::FireMouse(const TMouseEvent& Handler, QMouseEvent* Event) {
  if (!Handler) return;
  TShiftState shift;
  const Qt::KeyboardModifiers keys = Event->modifiers();
  // Qt lists the buttons still held after the event, so a release does not include the button that
  // just came up.
  const Qt::MouseButtons buttons = Event->buttons();
  shift.Shift = keys.testFlag(Qt::ShiftModifier);
  shift.Alt = keys.testFlag(Qt::AltModifier);
  shift.Ctrl = keys.testFlag(Qt::ControlModifier);
  shift.Left = buttons.testFlag(Qt::LeftButton);
  shift.Right = buttons.testFlag(Qt::RightButton);
  shift.Middle = buttons.testFlag(Qt::MiddleButton);
  const QPoint p = Event->position().toPoint();
  try {
    Handler(*this, shift, p.x(), p.y());
  } catch (...) {
    ReportLater(std::current_exception());
  }
}

void TGLPanel::mousePressEvent(QMouseEvent* Event) { FireMouse(OnMouseDown, Event); }
void TGLPanel::mouseMoveEvent(QMouseEvent* Event) { FireMouse(OnMouseMove, Event); }
void TGLPanel::mouseReleaseEvent(QMouseEvent* Event) { FireMouse(OnMouseUp, Event); }

void TGLPanel::Redraw() {
  if (!context_ready_) return;
  makeCurrent();
  const std::exception_ptr error = DrawFrame();
  // With SwapBB off no paint is requested, but the frame stays in the framebuffer for ReadPixels.
  // The error waits until after this step, so even a frame cut short is shown.
  if (SwapBB) {
    frame_drawn_ = true;
    update();
  }
  if (error) std::rethrow_exception(error);
}

void TGLPanel::ReadPixels(int32_t X, int32_t Y, int32_t W, int32_t H, DynArray<uint8_t>& Pixels) {
  if (!context_ready_) throw RangeError("The OpenGL panel has not been painted yet");
  if (X < 0 || Y < 0 || W < 0 || H < 0 || CheckedAdd(X, W) > PixelWidth() || CheckedAdd(Y, H) > PixelHeight())
    throw RangeError("Pixel block outside the OpenGL panel");
  Pixels.SetLength(CheckedMul(CheckedMul(int64_t{W}, int64_t{H}), int64_t{3}));
  if (Pixels.Empty()) return;
  makeCurrent();  // binds the panel's framebuffer, which is also the read buffer
  // The default alignment of 4 would pad the rows: 5 pixels take 15 bytes but would be stored as
  // 16, running past the end of Pixels.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(X, Y, W, H, GL_RGB, GL_UNSIGNED_BYTE, Pixels.begin());
}

}  // namespace plicorama

/*
 * Implements the small set of Qt controls the windows are built from. The up-down checks and
 * clamps its position, the swatch and the paint box draw themselves and report through callbacks
 * that may be empty, and two functions convert between packed colour values and QColor.
 */
#include "app/controls.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cstdint>
#include <limits>

#include "platform/errors.h"

namespace plicorama {

TUpDown::TUpDown(QWidget* Parent, const char* UpDownName, const char* EditName, int Min, int Max, int Default,
                 int Step)
    : QSpinBox(Parent) {
  setObjectName(UpDownName);
  lineEdit()->setObjectName(EditName);
  // The range has to come before the value: a new QSpinBox allows 0 to 99, so a default of -5
  // would become 0.
  setRange(Min, Max);
  setSingleStep(Step);
  setValue(Default);
  setAccelerated(true);
}

void TUpDown::SetPosition(int64_t Value) {
  // Two limits apply in turn. With a range of -360 to 360, 40000 throws here, while 400 passes and
  // setValue clamps it to 360.
  if (Value < std::numeric_limits<int16_t>::min() || Value > std::numeric_limits<int16_t>::max())
    throw BoundsError(Value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
  setValue(static_cast<int>(Value));
}

QColor ToQColor(TColorValue Color) { return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF); }

TColorValue FromQColor(const QColor& Color) {
  return static_cast<TColorValue>(Color.red()) | static_cast<TColorValue>(Color.green()) << 8 |
         static_cast<TColorValue>(Color.blue()) << 16;
}

TColorSwatch::TColorSwatch(QWidget* Parent, const char* Name, TColorValue Color) : QFrame(Parent), color_(Color) {
  setObjectName(Name);
  setFixedSize(20, 16);
  setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TColorSwatch::SetColor(TColorValue Color) {
  color_ = Color;
  update();
}

void TColorSwatch::paintEvent(QPaintEvent* Event) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(color_));
  // The base class opens its own painter on this widget, so this one must be finished first.
  p.end();
  QFrame::paintEvent(Event);
}

void TColorSwatch::mousePressEvent(QMouseEvent*) {
  if (OnMouseDown) OnMouseDown();
}

TPaintBox::TPaintBox(QWidget* Parent, const char* Name, int Width, int Height) : QWidget(Parent) {
  setObjectName(Name);
  setFixedSize(Width, Height);
}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (OnPaint) OnPaint(p, width(), height());
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const char* Caption, bool Latching) {
  auto* b = new QPushButton(Caption, Parent);
  b->setObjectName(Name);
  b->setCheckable(Latching);
  b->setAutoDefault(false);
  return b;
}

}  // namespace plicorama

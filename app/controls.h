// The window controls the program builds its windows from, on Qt widgets.
// Each control carries its name as objectName, so that tests and the
// settings code find it by the name the program uses for it.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "layout/params.h"

class QPainter;

namespace plicorama {

// An up-down control with its edit box: the position is the value, a 16-bit
// signed integer kept within [Min, Max]. The spin box is named like the
// up-down ("ud_height"), its edit like the edit box ("ed_height"); the edit's
// change event is the spin box's valueChanged, which fires on every real
// change, typed or written by code. A layout never makes it narrower than
// its longest value needs.
class TUpDown : public QSpinBox {
 public:
  TUpDown(QWidget* Parent, const char* UpDownName, const char* EditName, int Min, int Max, int Default,
          int Step = 1);

  int32_t Position() const { return value(); }
  // Writes a new position, kept within the range. Throws BoundsError for a
  // value outside -32768..32767, which no up-down can hold.
  void SetPosition(int64_t Value);

  // The edit box, named by EditName.
  QLineEdit* EditBox() const { return lineEdit(); }

  QSize minimumSizeHint() const override { return sizeHint(); }
};

// A colour swatch: a small rectangle filled with its brush colour, which is
// the setting. A press of a mouse button calls OnMouseDown.
class TColorSwatch : public QFrame {
 public:
  TColorSwatch(QWidget* Parent, const char* Name, TColorValue Color);

  TColorValue Color() const { return color_; }
  void SetColor(TColorValue Color);
  std::function<void()> OnMouseDown;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  TColorValue color_;
};

// A white box whose picture its paint handler draws.
class TPaintBox : public QWidget {
 public:
  TPaintBox(QWidget* Parent, const char* Name, int Width, int Height);

  // Draws the picture on Canvas, Width x Height pixels.
  std::function<void(QPainter& Canvas, int Width, int Height)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

// A push button; Latching makes it a speed button that stays down when pressed.
QPushButton* NewButton(QWidget* Parent, const char* Name, const char* Caption, bool Latching = false);

// Qt colours of colour values (red in the lowest byte).
QColor ToQColor(TColorValue Color);
TColorValue FromQColor(const QColor& Color);

}  // namespace plicorama

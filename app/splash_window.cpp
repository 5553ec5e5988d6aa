#include "app/splash_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/app_state.h"
#include "app/user_dialogs.h"

namespace plicorama {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A band with one half-twist between the rims of two disks: two triangles
// meeting at the twist, the front one in the surface's front colour.
void DrawTwistedBand(QPainter& P, double X, double Top, double Bottom, double HalfWidth, const QColor& Front,
                     const QColor& Back, const QPen& Rim) {
  const double mid = (Top + Bottom) / 2;
  QPainterPath upper, lower;
  upper.moveTo(X - HalfWidth, Top);
  upper.lineTo(X + HalfWidth, Top);
  upper.lineTo(X, mid);
  upper.closeSubpath();
  lower.moveTo(X, mid);
  lower.lineTo(X + HalfWidth, Bottom);
  lower.lineTo(X - HalfWidth, Bottom);
  lower.closeSubpath();
  P.setPen(Qt::NoPen);
  // The half-twist turns the band's other side to the viewer below the crossing, hence the second
  // colour.
  P.setBrush(Back);
  P.drawPath(lower);
  P.setBrush(Front);
  P.drawPath(upper);
  P.setPen(Rim);
  P.drawLine(QPointF(X - HalfWidth, Top), QPointF(X + HalfWidth, Bottom));
  P.drawLine(QPointF(X + HalfWidth, Top), QPointF(X - HalfWidth, Bottom));
}

}  // namespace

QPixmap SplashPicture() {
  QPixmap picture(kWidth, kHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(62, 73, 96));
  sky.setColorAt(1, QColor(207, 213, 224));
  p.fillRect(0, 0, kWidth, kHeight, sky);

  // The trefoil's Seifert surface: two disks joined by three twisted bands,
  // its boundary (the knot) drawn in the colour of the first link tube.
  const QColor front(240, 200, 150), back(200, 120, 33);
  const QPen knot(QColor(252, 225, 118), 3);
  const QRectF upper(90, 68, 220, 50), lower(90, 182, 220, 50);
  p.setPen(knot);
  p.setBrush(back);
  p.drawEllipse(lower);
  // The bands centre on x = 140, 200 and 260 and run from y = 93 + 12 = 105 to 207 - 12 = 195,
  // crossing at 150. Both ends lie inside the ellipses, and the upper disk, painted later, covers
  // the top ones. The middle band swaps its colours.
  for (int i = 0; i < 3; ++i)
    DrawTwistedBand(p, 140 + 60 * i, upper.center().y() + 12, lower.center().y() - 12, 18, i % 2 ? back : front,
                    i % 2 ? front : back, knot);
  p.setPen(knot);
  p.setBrush(front);
  p.drawEllipse(upper);

  QFont title("DejaVu Sans", 30, QFont::Bold);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 14, kWidth, 50), Qt::AlignHCenter | Qt::AlignVCenter, "Plicorama");
  QFont small("DejaVu Sans", 10);
  p.setFont(small);
  p.setPen(QColor(30, 34, 48));
  p.drawText(QRectF(0, 244, kWidth, 22), Qt::AlignHCenter, "Seifert surfaces of knots and links");
  p.drawText(QRectF(0, 268, kWidth, 22), Qt::AlignHCenter, "Click to start");
  p.end();
  return picture;
}

TForm2::TForm2() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("Form2");
  move(179, 135);
  setFixedSize(kWidth, kHeight);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 0, kWidth, kHeight);
  Image1->setPixmap(SplashPicture());
  Image1->installEventFilter(this);
}

bool TForm2::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Image1 && Event->type() == QEvent::MouseButtonRelease) Guarded([&] { Image1Click(); });
  // False lets the label handle the event as usual.
  return false;
}

void TForm2::closeEvent(QCloseEvent* Event) {
  // Closed before its click, the program would otherwise go on with no window.
  Event->accept();
  ApplicationTerminating = true;
  QCoreApplication::quit();
}

void TForm2::Image1Click() {
  hide();
  // Without a callback the click just hides the window.
  if (OnShowMain) OnShowMain();
}

}  // namespace plicorama

// Checks the running program's first frame on the screen: grabs the screen
// until the OpenGL view (given as a rectangle of the screen) shows the
// background in its corner and the surface in its default colours, then
// keeps the screenshot. Exits 0 when it did within the time allowed.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "tests/view/gl_test_support.h"
#include "view/color_conversion.h"

using plicorama::PackColor;
using plicorama::testing::IsLit;
using plicorama::testing::TRgb;

namespace {

TRgb At(const QImage& Image, int X, int Y) {
  const QRgb c = Image.pixel(X, Y);
  return {qRed(c), qGreen(c), qBlue(c)};
}

// The surface shows both of its sides in their default colours.
int SurfacePixels(const QImage& Image, const QRect& View) {
  int n = 0;
  for (int y = View.top(); y <= View.bottom(); ++y)
    for (int x = View.left(); x <= View.right(); ++x) {
      const TRgb p = At(Image, x, y);
      n += IsLit(p, PackColor(200, 120, 33)) || IsLit(p, PackColor(240, 200, 150));
    }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: first_frame_check SHOT.png X Y W H\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QRect view(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  QImage shot;
  for (int attempt = 0; attempt < 60; ++attempt) {
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const TRgb corner = At(shot, view.left() + 2, view.top() + 2);
    const bool background = corner.R == 192 && corner.G == 192 && corner.B == 192;
    if (background && SurfacePixels(shot, view) > 2000) {
      shot.save(argv[1]);
      return 0;
    }
    QThread::msleep(500);
  }
  shot.save(argv[1]);
  std::fprintf(stderr, "the view at %s shows no default surface on the default background\n", argv[1]);
  return 1;
}

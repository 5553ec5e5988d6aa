// The splash window: one picture, no border, on top. It is created first and
// shown at once; a click on its picture hides it and shows the main window.
// It is the program's first window: closing it ends the program.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

namespace plicorama {

class TForm2 : public QWidget {
 public:
  TForm2();

  // What a click on the picture opens: the main window.
  std::function<void()> OnShowMain;
  void Image1Click();

  QLabel* Image1;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
};

// The 400 x 300 picture of the splash window.
QPixmap SplashPicture();

}  // namespace plicorama

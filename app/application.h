// The application object. It gives the windows that preview keys every key
// press before the focused control gets it, once per key press.
#pragma once

#include <QApplication>

namespace plicorama {

// A window that sees every key pressed in it before its focused control does;
// the key is not consumed.
class TKeyPreview {
 public:
  virtual ~TKeyPreview() = default;
  virtual void PreviewKey(int Key, Qt::KeyboardModifiers Shift) = 0;
};

class TApplication : public QApplication {
 public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Handles the application's pending events and returns: what the long loops
// (smoothing, ride, export) do between their steps.
void ProcessPendingEvents();

}  // namespace plicorama

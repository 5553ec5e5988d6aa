#include "app/application.h"

#include <QKeyEvent>
#include <QWidget>

namespace plicorama {

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
  setApplicationName("Plicorama");
  setApplicationDisplayName("Plicorama");
  // The main window ends the program itself when it is closed.
  setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  // notify is called once per event; Qt passes an ignored key on to the
  // parents within it, so the preview sees each key press exactly once.
  if (Event->type() == QEvent::KeyPress && Receiver->isWidgetType()) {
    if (auto* preview = dynamic_cast<TKeyPreview*>(static_cast<QWidget*>(Receiver)->window())) {
      const auto* key = static_cast<QKeyEvent*>(Event);
      preview->PreviewKey(key->key(), key->modifiers());
    }
  }
  return QApplication::notify(Receiver, Event);
}

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace plicorama

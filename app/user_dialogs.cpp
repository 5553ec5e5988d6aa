/*
 * Shows the program's questions and errors as modal Qt dialogs, parented to whichever window is
 * active at the time. Callers reach them through Dialogs(), which prefers an installed
 * replacement, and ShowErrorBox takes the same way, so a replacement receives error messages too.
 */
#include "app/user_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include <new>

#include "app/controls.h"

namespace plicorama {

namespace {

// "JPEG images (*.jpg)|*.jpg" pairs of a description and its patterns, as Qt
// wants them: "JPEG images (*.jpg)".
QString QtFilter(const std::string& Filter) {
  // Even parts are descriptions, odd ones patterns: "A (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B
  // (*.b)". The patterns are dropped, so each description must repeat its own in parentheses,
  // where Qt looks for them.
  const QStringList parts = QString::fromStdString(Filter).split('|');
  QStringList names;
  for (qsizetype i = 0; i < parts.size(); i += 2) names << parts[i];
  return names.join(";;");
}

class TQtDialogs : public TUserDialogs {
 public:
  void ShowError(const std::string& Message) override {
    QMessageBox::critical(QApplication::activeWindow(), "Plicorama", QString::fromStdString(Message));
  }
  bool AskYesCancel(const std::string& Question) override {
    return QMessageBox::warning(QApplication::activeWindow(), "Plicorama", QString::fromStdString(Question),
                                QMessageBox::Yes | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Yes;
  }
  bool ChooseColor(TColorValue& Color) override {
    const QColor c = QColorDialog::getColor(ToQColor(Color), QApplication::activeWindow());
    // A cancelled dialog returns an invalid colour; Color then keeps its value.
    if (!c.isValid()) return false;
    Color = FromQColor(c);
    return true;
  }
  bool ChooseOpenFile(const std::string& Filter, std::string& FileName) override {
    const QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QString::fromStdString(FileName), QtFilter(Filter));
    // Cancelling gives an empty name, and FileName stays as the caller passed it.
    if (name.isEmpty()) return false;
    FileName = name.toStdString();
    return true;
  }
  bool ChooseSaveFile(const std::string& Filter, std::string& FileName) override {
    // The overwrite question is the program's own.
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                                      QString::fromStdString(FileName), QtFilter(Filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return false;
    FileName = name.toStdString();
    return true;
  }
};

TQtDialogs QtDialogs;
// Not owned: whoever installs a replacement keeps it alive while it is installed and deletes it
// afterwards.
TUserDialogs* Installed = nullptr;

}  // namespace

TUserDialogs& Dialogs() { return Installed ? *Installed : QtDialogs; }

TUserDialogs* SetDialogs(TUserDialogs* Replacement) {
  // This is nullptr when the Qt dialogs were in use, so handing the result back to SetDialogs
  // restores either state.
  TUserDialogs* before = Installed;
  Installed = Replacement;
  return before;
}

void ShowErrorBox(std::exception_ptr Error) {
  std::string message;
  try {
    // Rethrowing is the way to learn the type behind the pointer, which must not be null.
    // bad_alloc is caught ahead of its base std::exception, or its own message would never be
    // chosen.
    std::rethrow_exception(Error);
  } catch (const std::bad_alloc&) {
    message = "Out of memory";
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  try {
    Dialogs().ShowError(message);
  } catch (...) {
    // A box that cannot be shown must not take the program down.
  }
}

}  // namespace plicorama

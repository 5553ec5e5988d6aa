// Plicorama: Seifert surfaces of knots and links.
#include "app/application.h"
#include "app/program_windows.h"
#include "view/gl_panel.h"

int main(int argc, char** argv) {
  plicorama::SetDefaultGLFormat();
  plicorama::TApplication app(argc, argv);
  const auto windows = plicorama::CreateProgramWindows();
  return app.exec();
}

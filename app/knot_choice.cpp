// Knot choice: every way of choosing a knot ends in NewKnot, which puts the
// text into the braid edit box and rebuilds through the slider pass.
#include <QKeyEvent>

#include "app/app_state.h"
#include "app/braid_diagram.h"
#include "app/main_window.h"
#include "knots/hole_selftest.h"
#include "knots/knot_table.h"
#include "layout/shared_flags.h"
#include "mesh/smoothing_params.h"

namespace plicorama {

void TForm1::NewKnot(const std::string& Word) {
  SmoothedMode = false;
  // A new knot's mesh has edges of another length.
  SmoothingParams.AvgEdgeKnown = false;
  ed_braid->setText(QString::fromStdString(Word));
  pb_braid->repaint();
  tb_SliderChange();
}

void TForm1::pb_braidPaint(QPainter& Canvas, int Width, int Height) {
  DrawBraidDiagram(ed_braid->text().toStdString(), ReadBuildControls().Flip, Canvas, Width, Height);
}

void TForm1::cb_knottableChange() {
  SelectedKnot = cb_knottable->currentIndex() + 1;
  NewKnot(KnotTable[SelectedKnot].Braid);
}

void TForm1::KnotButtonClick(const std::string& Word) {
  // A button's word has no table row, even where it is a table knot's braid.
  SelectedKnot = 0;
  NewKnot(Word);
}

void TForm1::ed_braidKeyUp(int Key) {
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  // A typed knot has no table row.
  SelectedKnot = 0;
  pb_braid->repaint();
  Button5Click();
}

void TForm1::Button5Click() {
  SmoothLoopRunning = false;
  SmoothedMode = false;
  SmoothingParams.AvgEdgeKnown = false;
  NewKnot(ed_braid->text().toStdString());
}

// "Dump holes": the hole-table self-test, reported in the current folder.
void TForm1::Button2Click() { DumpKnotTableHoles("aaa.txt"); }

}  // namespace plicorama

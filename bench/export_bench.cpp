// Image export of the default knot from a real OpenGL panel of 540 x 540:
// Scale 4 and Anti-alias 4 (256 frames) with three filters, against the same
// 256 frames drawn and read back alone. Runs under a virtual X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/export_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

#include "export/image_export.h"
#include "layout/home_view.h"
#include "mesh/build_surface.h"
#include "tests/view/startup_controls.h"
#include "view/camera.h"
#include "view/gl_panel.h"
#include "view/scene.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

constexpr int32_t kScale = 4;
constexpr int32_t kSamples = 4;

TGLPanel* Panel = nullptr;
TSeiffert Surface;
TParams Settings;
TViewControls ViewControls;

struct TQtPump : TMessagePump {
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  bool Terminating() const override { return false; }
};

// The export with one filter at Blur 100 %.
void BM_Export(benchmark::State& state) {
  TExportControls c;
  c.ud_imgscale = kScale;
  c.ud_antialias = kSamples;
  c.Filter.cb_filter = static_cast<int32_t>(state.range(0));
  TQtPump pump;
  for (auto _ : state) {
    const TBitmap24 picture = RenderExportBitmap(*Panel, pump, c);
    benchmark::DoNotOptimize(picture.Pixels.begin());
  }
  state.SetLabel(state.range(0) == kFilterBox ? "Box" : state.range(0) == kFilterMitchell ? "Mitchell" : "Lanczos");
}
BENCHMARK(BM_Export)
    ->Arg(kFilterBox)
    ->Arg(kFilterMitchell)
    ->Arg(kFilterLanczos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same frames, each drawn with its tile set and read back, and nothing else.
void BM_FramesAlone(benchmark::State& state) {
  DynArray<uint8_t> tile;
  const int32_t w = ExportTileSide(Panel->FrameWidth()), h = ExportTileSide(Panel->FrameHeight());
  for (auto _ : state) {
    ImageScale = kScale;
    SampleCount = kSamples;
    for (TileRow = kScale; TileRow >= 1; --TileRow)
      for (TileColumn = 1; TileColumn <= kScale; ++TileColumn)
        for (int32_t s = 0; s < kSamples * kSamples; ++s) {
          JitterX = (s % kSamples) * 0.25 - 0.375;
          JitterY = (s / kSamples) * 0.25 - 0.375;
          Panel->Redraw();
          Panel->ReadFrame(w, h, tile);
          if (s % 6 == 5) QCoreApplication::processEvents();
        }
    ImageScale = 0;
    SampleCount = 1;
    JitterX = JitterY = 0;
    Panel->Redraw();
    benchmark::DoNotOptimize(tile.begin());
  }
}
BENCHMARK(BM_FramesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

// The panel of the main window at start-up, showing the default knot.
bool ShowDefaultKnot() {
  Settings = ParamsFromControls(testing::StartupControls(), TParamsState{});
  BuildSurface("AbAb", Surface, Settings, TBuildControls{});
  ResetView(SurfaceCenter, View);
  Panel = new TGLPanel;
  Panel->resize(540, 540);
  Panel->OnGLInit = [](TGLPanel& p) { InitSceneGL(p.PixelWidth(), p.PixelHeight()); };
  Panel->OnResize = [](TGLPanel& p) { InvalidateScene(p); };
  Panel->OnRedraw = [](TGLPanel& p) {
    RedrawScene(p.PixelWidth(), p.PixelHeight(), Surface, Settings, ViewControls,
                [](TParams& s) { s = ParamsFromControls(testing::StartupControls(), TParamsState{}); });
  };
  Panel->show();
  QElapsedTimer timer;
  timer.start();
  while (!Panel->ContextReady() && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return Panel->ContextReady() && Panel->FrameWidth() == 540;
}

}  // namespace
}  // namespace plicorama

int main(int argc, char** argv) {
  plicorama::SetDefaultGLFormat();
  QApplication app(argc, argv);
  if (!plicorama::ShowDefaultKnot()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete plicorama::Panel;
  return 0;
}

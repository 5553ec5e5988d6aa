// The texture handlers of the main window: the two pictures loaded from
// files, the switches that rebuild once a picture is loaded, and the texture
// coordinates recomputed when the band's shape changes.
#include "app/advanced_window.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/texture_files.h"
#include "app/user_dialogs.h"
#include "mesh/texture_coords.h"
#include "view/background_gl.h"
#include "view/scene.h"
#include "view/texture_gl.h"

namespace plicorama {

namespace {

constexpr const char* kPictureFilter =
    "Pictures (*.bmp *.png *.jpg *.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|All files (*)|*";

}  // namespace

TTextureControls TForm1::ReadTextureControls() const {
  TTextureControls c;
  c.ud_twid = forma_.ud_twid->Position();
  c.ud_toff = forma_.ud_toff->Position();
  c.ud_tstretch = forma_.ud_tstretch->Position();
  c.cb_texhidecracks = forma_.cb_texhidecracks->isChecked();
  c.TexWidth = SurfaceTexture.TexWidth;
  c.TexHeight = SurfaceTexture.TexHeight;
  return c;
}

bool TForm1::ChoosePictureTexture(unsigned List, TIMAGESOURCE& Source) {
  std::string name = Source.FileName;
  if (!Dialogs().ChooseOpenFile(kPictureFilter, name)) return false;
  Source.FileName = name;
  // The picture is sized to the largest texture GL takes, and loaded in the panel's context.
  GLPanel1->makeCurrent();
  const TTexturePicture picture = ReadTexturePicture(name, MaxTextureSize());
  if (!LoadTexture(picture, List, Source)) Dialogs().ShowError(kNot24BitMessage);
  return true;
}

void TForm1::but_loadbitmapClick() {
  if (!ChoosePictureTexture(kRailTextureList, SurfaceTexture)) return;
  if (CurSettings.TextureMapped) ComputeTextureCoords(CurSurface, ReadTextureControls());
  InvalidateScene(*GLPanel1);
}

void TForm1::Button26Click() {
  if (!ChoosePictureTexture(kSkyTextureList, SkyTexture)) return;
  InvalidateScene(*GLPanel1);
}

void TForm1::cb_texturemappedClick() {
  // Until the panel's first paint no picture is loaded and nothing rebuilds.
  if (SurfaceTexture.PicWidth != 0) RebuildSurface();
}

void TForm1::UpdateTextureCoords() {
  ComputeTextureCoords(CurSurface, ReadTextureControls());
  InvalidateScene(*GLPanel1);
}

}  // namespace plicorama

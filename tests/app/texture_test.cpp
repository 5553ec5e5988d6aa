// Texture pictures from files, and the texture handlers of the windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include "app/texture_files.h"
#include "tests/app/window_fixture.h"
#include "tests/view/gl_test_support.h"
#include "view/texture_gl.h"

namespace plicorama::testing {
namespace {

// Builds picture files byte by byte, feeds them to the picture reader and to the load buttons, and
// checks what comes out. One table pairs each file with its expected outcome: a plain test runs
// all of it against ReadTexturePicture, and a window test sends the rows that are not accepted
// through the file dialog as well. The window tests work on the program's global textures and
// surface, comparing rebuild counts, coordinates or pixels around an action. They call
// ShowMainWindow before reading a texture or a frame, since no picture is loaded before the first
// paint.
void PutLE(QByteArray& B, uint32_t V, int Size) {
  // The lowest byte goes first: 1078 (0x436) written with Size 4 becomes 36 04 00 00.
  for (int i = 0; i < Size; ++i) B.append(static_cast<char>(V >> (8 * i) & 0xFF));
}

// A BMP with a 40-byte info header, W x H pixels of Bits bits (8 with a grey
// palette, 16 as 5-5-5, 24, 32), pixel (x, y) counted from the top taking
// Colour(x, y); rows stored from the bottom unless TopDown. With HeaderOnly
// the pixel rows the header promises are left out.
using TColourAt = std::function<QRgb(int, int)>;
QByteArray Bmp(int W, int H, int Bits, const TColourAt& Colour, bool TopDown = false, bool HeaderOnly = false) {
  // Rows are rounded up to whole 4-byte words: 100 pixels of 24 bits are 2400 bits, (2400 + 31) /
  // 32 = 75 words, so 300 bytes. At width 2 the 6 colour bytes take 8.
  const int64_t rowBytes = (int64_t{W} * Bits + 31) / 32 * 4;
  const int palette = Bits == 8 ? 256 * 4 : 0;
  // The sums are 64-bit because the 30000 x 30000 header claims 90000 * 30000 = 2.7 billion bytes,
  // more than a 32-bit int holds, though it still fits the unsigned fields below.
  const int64_t offset = 14 + 40 + palette, size = offset + rowBytes * H;
  QByteArray b("BM");
  PutLE(b, static_cast<uint32_t>(size), 4);
  PutLE(b, 0, 4);
  PutLE(b, static_cast<uint32_t>(offset), 4);
  PutLE(b, 40, 4);
  PutLE(b, static_cast<uint32_t>(W), 4);
  // The sign of the height tells the row order: a top-down file stores it negative, so 60 rows
  // become 0xFFFFFFC4.
  PutLE(b, static_cast<uint32_t>(TopDown ? -H : H), 4);
  PutLE(b, 1, 2);
  PutLE(b, static_cast<uint32_t>(Bits), 2);
  PutLE(b, 0, 4);
  PutLE(b, static_cast<uint32_t>(rowBytes * H), 4);
  PutLE(b, 2835, 4);
  PutLE(b, 2835, 4);
  PutLE(b, Bits == 8 ? 256 : 0, 4);
  PutLE(b, 0, 4);
  // Entry i has blue, green and red all equal to i and a zero fourth byte, so a grey value is its
  // own palette index.
  for (int i = 0; i < palette / 4; ++i) PutLE(b, static_cast<uint32_t>(i * 0x010101), 4);
  if (HeaderOnly) return b;
  for (int r = 0; r < H; ++r) {
    // For a bottom-up file the first row written is the picture's last: with H = 60, r = 0 gives y
    // = 59.
    const int y = TopDown ? r : H - 1 - r;
    QByteArray row;
    for (int x = 0; x < W; ++x) {
      const QRgb c = Colour(x, y);
      if (Bits == 8) row.append(static_cast<char>(qGray(c)));
      // Each channel keeps its top five bits. Colour (15, 7, 7) gives 1 << 10 = 1024, stored as 00
      // 04.
      if (Bits == 16) PutLE(row, (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3, 2);
      if (Bits >= 24) row.append(static_cast<char>(qBlue(c))).append(static_cast<char>(qGreen(c))).append(static_cast<char>(qRed(c)));
      if (Bits == 32) row.append('\0');
    }
    // Zero bytes fill the row up to rowBytes; at width 2 that is 8 - 6 = 2 bytes. Without them
    // every later row would start too early.
    row.append(QByteArray(static_cast<int>(rowBytes - row.size()), '\0'));
    b.append(row);
  }
  return b;
}

// The colour encodes its own position, so a swapped axis, a flipped row order or exchanged
// channels show up in the value read back. Red and green wrap at 256; the points checked one by
// one stay below that.
QRgb Gradient(int X, int Y) { return qRgb(X & 255, Y & 255, 7); }
TColourAt OneColour(int R, int G, int B) {
  return [=](int, int) { return qRgb(R, G, B); };
}

// The image itself has 24 bits per pixel, yet the table expects Not24Bit for its PNG and JPEG
// forms: only a 24-bit BMP counts as accepted. The JPEG may alter the colours, which does no harm
// because the table checks just the size.
QByteArray Encoded(const char* Format) {
  QImage image(16, 8, QImage::Format_RGB888);
  image.fill(qRgb(10, 200, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, Format);
  return bytes;
}

// Accepted means the pixel rows are handed on, Not24Bit that the size is reported with Is24Bit
// false and no rows, and Refused that the reader throws.
enum class TOutcome { Accepted, Not24Bit, Refused };

struct TPictureFile {
  const char* Name;
  const char* File;
  // A function rather than the bytes themselves, so that a picture is built when its row is run
  // and not while the table is set up.
  std::function<QByteArray()> Bytes;
  TOutcome Outcome;
  const char* Message;  // part of the error's message when refused
  int Width, Height;    // the size handed on (accepted or not 24-bit)
};

// The truncated file keeps its 54 header bytes and 30 of its 60 rows of 300 bytes. The two
// header-only files are 54 bytes long, and their expected message quotes the size, so the size
// must be judged before the missing pixels are noticed.
const TPictureFile kPictureFiles[] = {
    {"24-bit BMP", "a.bmp", [] { return Bmp(100, 60, 24, Gradient); }, TOutcome::Accepted, "", 100, 60},
    {"24-bit BMP stored top-down", "b.bmp", [] { return Bmp(100, 60, 24, Gradient, true); }, TOutcome::Accepted, "",
     100, 60},
    {"24-bit BMP too large for the texture buffer", "c.bmp", [] { return Bmp(2048, 1024, 24, Gradient); },
     TOutcome::Accepted, "", 1024, 512},
    {"8-bit BMP", "d.bmp", [] { return Bmp(16, 8, 8, Gradient); }, TOutcome::Not24Bit, "", 16, 8},
    {"16-bit BMP", "e.bmp", [] { return Bmp(16, 8, 16, Gradient); }, TOutcome::Not24Bit, "", 16, 8},
    {"32-bit BMP", "f.bmp", [] { return Bmp(16, 8, 32, Gradient); }, TOutcome::Not24Bit, "", 16, 8},
    {"PNG", "g.png", [] { return Encoded("PNG"); }, TOutcome::Not24Bit, "", 16, 8},
    {"JPEG", "h.jpg", [] { return Encoded("JPG"); }, TOutcome::Not24Bit, "", 16, 8},
    {"truncated BMP", "i.bmp", [] { return Bmp(100, 60, 24, Gradient).left(54 + 300 * 30); }, TOutcome::Refused,
     "is truncated", 0, 0},
    {"\"BM\" then garbage", "j.bmp", [] { return QByteArray("BM") + QByteArray(40, '\x7f'); }, TOutcome::Refused,
     "not a valid bitmap", 0, 0},
    {"an empty file", "k.bmp", [] { return QByteArray(); }, TOutcome::Refused, "is empty", 0, 0},
    {"a header claiming 30000 x 30000", "l.bmp", [] { return Bmp(30000, 30000, 24, Gradient, false, true); },
     TOutcome::Refused, "30000 x 30000 pixels", 0, 0},
    {"width 10923", "m.bmp", [] { return Bmp(10923, 2, 24, Gradient); }, TOutcome::Refused, "10923 x 2 pixels", 0, 0},
    {"8192 x 8192", "n.bmp", [] { return Bmp(8192, 8192, 24, Gradient, false, true); }, TOutcome::Refused,
     "8192 x 8192 pixels", 0, 0},
    {"not a picture", "o.png", [] { return QByteArray("no picture at all"); }, TOutcome::Refused,
     "Cannot read the picture", 0, 0},
};

// An existing file of that name is overwritten. The QFile closes on return, so the bytes are on
// disk before the caller hands the path on; the path is good only while Dir lives.
QString WriteFile(const QTemporaryDir& Dir, const char* Name, const QByteArray& Bytes) {
  const QString path = Dir.filePath(Name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Bytes);
  return path;
}

TEST(TextureFilesTest, OnlyA24BitBitmapIsHandedOnAndFaultyFilesAreRefusedBeforeDecoding) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const TPictureFile& c : kPictureFiles) {
    SCOPED_TRACE(c.Name);
    const std::string path = WriteFile(dir, c.File, c.Bytes()).toStdString();
    if (c.Outcome == TOutcome::Refused) {
      try {
        ReadTexturePicture(path, 16384);
        ADD_FAILURE() << "not refused";
      } catch (const PlicoramaError& e) {
        EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << "the message names the file";
      }
      continue;
    }
    const TTexturePicture p = ReadTexturePicture(path, 16384);
    EXPECT_EQ(p.Is24Bit, c.Outcome == TOutcome::Accepted);
    EXPECT_EQ(p.Width, c.Width);
    EXPECT_EQ(p.Height, c.Height);
    // Rows holds three bytes per pixel with no padding between rows. The 2048 x 1024 picture,
    // scaled to 1024 x 512, must give 3 * 1024 * 512 = 1572864 bytes.
    EXPECT_EQ(p.Rows.Length(), p.Is24Bit ? 3 * p.Width * p.Height : 0);
  }
  // The rows come top row first, whichever way the file stores them.
  for (const bool topDown : {false, true}) {
    const std::string path = WriteFile(dir, "rows.bmp", Bmp(100, 60, 24, Gradient, topDown)).toStdString();
    const TTexturePicture p = ReadTexturePicture(path, 16384);
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {42, 17}}) {
      // Byte index of the pixel's red value: point (42, 17) is pixel 1742, so its bytes start at
      // 5226 and must read 42, 17, 7.
      const int64_t i = 3 * (int64_t{100} * y + x);
      EXPECT_EQ(p.Rows[i], x) << x << "," << y;
      EXPECT_EQ(p.Rows[i + 1], y) << x << "," << y;
      EXPECT_EQ(p.Rows[i + 2], 7) << x << "," << y;
    }
  }
  // 4096 x 4096 is scaled to the buffer's 1024 x 1024, and a tall picture to GL's largest side.
  const std::string big = WriteFile(dir, "big.bmp", Bmp(4096, 4096, 24, OneColour(50, 60, 70))).toStdString();
  const TTexturePicture scaled = ReadTexturePicture(big, 16384);
  EXPECT_EQ(scaled.Width, 1024);
  EXPECT_EQ(scaled.Height, 1024);
  // The green byte of the first pixel in row 512. Averaging equal colours changes nothing, so 60
  // must survive the scaling.
  EXPECT_EQ(scaled.Rows[3 * 1024 * 512 + 1], 60);
  // Fitting 40000 rows into 16384 shrinks the width of 2 to about 0.82, which must not end up as
  // 0; hence the lower bound of 1 below.
  const std::string tall = WriteFile(dir, "tall.bmp", Bmp(2, 40000, 24, Gradient)).toStdString();
  const TTexturePicture fitted = ReadTexturePicture(tall, 16384);
  EXPECT_EQ(fitted.Height, 16384);
  EXPECT_LE(fitted.Width, 2);
  EXPECT_GE(fitted.Width, 1);
  EXPECT_THROW(ReadTexturePicture(dir.filePath("missing.bmp").toStdString(), 16384), IOError);
}

class TextureWindowTest : public WindowTest {
 protected:
  TFrame Frame() {
    Main().GLPanel1->Redraw();
    return ReadFrame(*Main().GLPanel1);
  }
  // Sizes are compared first, so the loop never indexes past the end of the shorter frame. A
  // single differing pixel is enough for false.
  static bool SameFrame(const TFrame& A, const TFrame& B) {
    if (A.W != B.W || A.H != B.H) return false;
    for (int64_t i = 0; i < A.Pixels.Length(); ++i)
      if (A.Pixels[i] != B.Pixels[i]) return false;
    return true;
  }
  // Destroyed with the fixture, after TearDown has closed the windows, so the files outlast the
  // textures' use of them.
  QTemporaryDir dir_;
};

TEST_F(TextureWindowTest, TextureSwitchesRebuildOnlyAfterTheFirstPaint) {
  TForm1& w = Main();
  Tforma& a = Advanced();
  QCheckBox* switches[] = {a.cb_texturemapped, a.cb_texturemappedrace, a.cb_texonmesh, a.cb_texhidecracks,
                           a.cb_useskystand,   a.cb_useskyrace,        w.cb_world_light};
  int before = w.RebuildCount;
  for (QCheckBox* cb : switches) cb->toggle();
  EXPECT_EQ(w.RebuildCount, before) << "no picture is loaded before the first paint";
  // The second round puts each switch back, so the window is shown with its start-up settings.
  for (QCheckBox* cb : switches) cb->toggle();

  ShowMainWindow();
  EXPECT_EQ(SurfaceTexture.PicWidth, 64) << "the built-in rail";
  for (QCheckBox* cb : switches) {
    // Read afresh for each switch, since the toggles before it have already raised the count.
    before = w.RebuildCount;
    cb->toggle();
    EXPECT_EQ(w.RebuildCount - before, 1) << cb->objectName().toStdString();
  }
  for (const std::string& e : dialogs_.Errors) ADD_FAILURE() << e;
}

TEST_F(TextureWindowTest, TheBandsShapeRecomputesTheCoordinatesWithoutARebuild) {
  TForm1& w = Main();
  Tforma& a = Advanced();
  ShowMainWindow();
  a.cb_texturemapped->setChecked(true);  // "Use standard": the build lays the coordinates
  const auto farthest = [] {
    double v = 0;
    for (int32_t i = 0; i < CurSurface.Mesh.NVerts; ++i) v = std::max(v, CurSurface.Mesh.Texture[i].TexV);
    return v;
  };
  // A reference, so the check after SetPosition sees the recomputed value in place; a copy would
  // still hold -1.6.
  const TVertexTexture& knot = CurSurface.Mesh.Texture[CurSurface.Links[0].Points[0]];
  EXPECT_DOUBLE_EQ(knot.TexV, -1 - 3.0 / 5);
  const double at5 = farthest();
  const int rebuilds = w.RebuildCount;
  a.ud_twid->SetPosition(10);
  EXPECT_EQ(w.RebuildCount, rebuilds);
  EXPECT_DOUBLE_EQ(knot.TexV, -1 - 3.0 / 10);
  // Distances count about half as many band widths (u steps, and with them
  // the seam's edges, change too).
  EXPECT_NEAR(farthest() + 1.3, (at5 + 1.6) / 2, 0.01 * at5);
  EXPECT_FALSE(RebuildList) << "the scene was redrawn";
  a.ud_twid->SetPosition(0);
  EXPECT_TRUE(std::isfinite(farthest()));
  for (const std::string& e : dialogs_.Errors) ADD_FAILURE() << e;
}

TEST_F(TextureWindowTest, PictureFilesLoadOrGiveOneBoxAndKeepTheTextureInUse) {
  TForm1& w = Main();
  Tforma& a = Advanced();
  ShowMainWindow();
  a.cb_texturemapped->setChecked(true);  // "Use standard"
  a.cb_texonmesh->setChecked(true);      // "Mesh": the whole picture on every quad
  // FileAnswer is still empty, which the recording dialogs treat as a cancel.
  a.but_loadbitmap->click();
  EXPECT_EQ(SurfaceTexture.PicWidth, 64) << "a cancelled dialog loads nothing";

  const QString blue = WriteFile(dir_, "blue.bmp", Bmp(8, 8, 24, OneColour(0, 0, 255)));
  dialogs_.FileAnswer = blue.toStdString();
  a.but_loadbitmap->click();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors.front();
  EXPECT_EQ(SurfaceTexture.FileName, blue.toStdString());
  EXPECT_EQ(SurfaceTexture.PicWidth, 8);
  const TFrame loaded = Frame();
  int blueOnly = 0;
  for (int32_t y = 0; y < loaded.H; ++y)
    for (int32_t x = 0; x < loaded.W; ++x) {
      const TRgb p = loaded.At(x, y);
      // Shading may darken the blue, so any blue above 40 counts as long as red and green stay
      // near zero.
      blueOnly += p.R <= 3 && p.G <= 3 && p.B > 40;
    }
  EXPECT_GT(blueOnly, loaded.W * loaded.H / 100) << "the surface shows the blue picture";

  // Refused pictures are of another shape (16 x 8) than the one in use
  // (8 x 8): the texture coordinates follow the sizes' aspect.
  const TIMAGESOURCE inUse = SurfaceTexture;
  const auto coordinates = [] {
    std::vector<std::pair<double, double>> uv;
    for (int32_t i = 0; i < CurSurface.Mesh.NVerts; ++i)
      uv.emplace_back(CurSurface.Mesh.TextureOf(i).TexU, CurSurface.Mesh.TextureOf(i).TexV);
    return uv;
  };
  // Taken once before the loop, so a change made by any of the files also shows in the checks
  // after it.
  const auto laid = coordinates();
  for (const TPictureFile& c : kPictureFiles) {
    // An accepted picture would replace the texture, and the comparisons with inUse would no
    // longer hold.
    if (c.Outcome == TOutcome::Accepted) continue;
    SCOPED_TRACE(c.Name);
    dialogs_.Errors.clear();
    dialogs_.FileAnswer = WriteFile(dir_, c.File, c.Bytes()).toStdString();
    a.but_loadbitmap->click();
    ASSERT_EQ(dialogs_.Errors.size(), 1u);
    if (c.Outcome == TOutcome::Not24Bit) {
      EXPECT_EQ(dialogs_.Errors[0], "24 bit bitmap expected");
    } else {
      EXPECT_NE(dialogs_.Errors[0].find(c.Message), std::string::npos) << dialogs_.Errors[0];
    }
    // The file name moves on even though the load failed, while the sizes, extents and pixels
    // checked below stay those of the blue picture.
    EXPECT_EQ(SurfaceTexture.FileName, dialogs_.FileAnswer) << "the next dialog starts from it";
    EXPECT_EQ(SurfaceTexture.PicWidth, inUse.PicWidth);
    EXPECT_EQ(SurfaceTexture.PicHeight, inUse.PicHeight);
    EXPECT_EQ(SurfaceTexture.TexWidth, inUse.TexWidth);
    EXPECT_EQ(SurfaceTexture.TexHeight, inUse.TexHeight);
    EXPECT_EQ(SurfaceTexture.UExtent, inUse.UExtent);
    EXPECT_EQ(SurfaceTexture.VExtent, inUse.VExtent);
    EXPECT_TRUE(SurfaceTexture.Loaded);
    EXPECT_TRUE(coordinates() == laid) << "the texture coordinates changed";
    EXPECT_TRUE(SameFrame(Frame(), loaded)) << "the texture in use changed";
  }
  (void)w;
}

TEST_F(TextureWindowTest, TheSkyLoadButtonPutsThePictureOnTheSky) {
  Tforma& a = Advanced();
  ShowMainWindow();
  a.cb_useskystand->setChecked(true);
  dialogs_.FileAnswer = WriteFile(dir_, "sky.bmp", Bmp(20, 10, 24, OneColour(30, 160, 90))).toStdString();
  a.Button26->click();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors.front();
  EXPECT_EQ(SkyTexture.FileName, dialogs_.FileAnswer);
  EXPECT_EQ(SkyTexture.TexWidth, 32);
  // The 20 picture columns lie in a texture 32 wide, so they cover u from 0 to 0.625.
  EXPECT_DOUBLE_EQ(SkyTexture.UExtent, 20.0 / 32);
  const TFrame f = Frame();
  int sky = 0;
  for (int32_t y = 0; y < f.H; ++y)
    for (int32_t x = 0; x < f.W; ++x) {
      const TRgb p = f.At(x, y);
      // The sky must show the picture's colour almost unchanged, within 1 per channel.
      sky += std::abs(p.R - 30) <= 1 && std::abs(p.G - 160) <= 1 && std::abs(p.B - 90) <= 1;
    }
  EXPECT_GT(sky, f.W * f.H / 4);
}

}  // namespace
}  // namespace plicorama::testing

// Pictures saved by the image buttons, read back by Qt's image reader.
#include "export/picture_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "export/image_export.h"
#include "tests/export/fake_panel.h"
#include "tests/support/file_size_limit.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

namespace fs = std::filesystem;
using testing::TColour;
using testing::TFakePanel;

// Pictures contain zero bytes and line-end codes, so the file is read as binary into a string that
// keeps them all.
std::string ReadAll(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

uint32_t LittleEndian(const std::string& Bytes, size_t At, int Count) {
  uint32_t v = 0;
  // Goes from the highest byte down: the bytes 54, 1 give 1 * 256 + 54 = 310. The cast is needed
  // because char may be signed, and bytes from 128 up would then count as negative. Count may be
  // at most 4.
  for (int i = Count - 1; i >= 0; --i) v = v * 256 + static_cast<uint8_t>(Bytes[At + i]);
  return v;
}

// A smooth scene, for the JPEG's few levels of loss.
TColour Smooth(int32_t X, int32_t Y) {
  // At the 80 x 64 pixels used here the channels stay within 40 to 119, 137 to 200 and 90 to 161,
  // so none wraps round and leaves a sharp edge.
  return {static_cast<uint8_t>(40 + X), static_cast<uint8_t>(200 - Y), static_cast<uint8_t>(90 + (X + Y) / 2)};
}

class PictureFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = ::testing::TempDir() + "picXXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    Reset();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Reset();
  }
  static void Reset() {
    ExportBusy = ExportCancel = false;
    Race = TRaceState{};
  }
  // A panel whose save dialog answers Name in the test's folder.
  TFakePanel Panel(int32_t W, int32_t H, const std::string& Name, int32_t Scale, int32_t Samples, bool Jpeg) {
    TFakePanel p(W, H);
    // If Name is already an absolute path, joining it to the folder yields Name itself, so a test
    // can pass either form.
    p.DialogAnswer = (dir_ / Name).string();
    p.Controls.ud_imgscale = Scale;
    p.Controls.ud_antialias = Samples;
    p.Controls.cb_jpg = Jpeg;
    return p;
  }
  int Files() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  }
  fs::path dir_;
};

// The 43 x 30 panel is cut to 40 x 28. The dialog answers without an extension, so ".bmp" must be
// added before the file is written.
TEST_F(PictureFilesTest, TheBmpOfOneSampleIsTheFrameAndReadsAsA24BitBitmap) {
  TFakePanel panel = Panel(43, 30, "picture", 1, 1, false);
  ExportImage(TImageButton::Save, panel, panel);
  EXPECT_EQ(panel.DialogFilters, std::vector<std::string>{"Windows bitmap images (*.bmp)|*.bmp"});
  EXPECT_EQ(panel.CaptionsDuringExport, std::vector<std::string>{"CANCEL"});
  EXPECT_EQ(panel.Captions[0], "Save image");
  const fs::path file = dir_ / "picture.bmp";
  ASSERT_TRUE(fs::exists(file));

  const std::string bytes = ReadAll(file);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Offset 2 of the header holds the size of the whole file and offset 28 the bits per pixel, both
  // with the lowest byte first.
  EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size());
  EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u) << "bits per pixel";
  const QImage img(QString::fromStdString(file.string()));
  ASSERT_FALSE(img.isNull());
  ASSERT_EQ(img.width(), 40);
  ASSERT_EQ(img.height(), 28);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 40; ++x) {
      // Picture rows count from the top and frame rows from the bottom, so picture row 0 is frame
      // row 27; rows 28 and 29 of the frame were cut off.
      const TColour f = panel.FramePixel(x, 27 - y);
      ASSERT_EQ(img.pixel(x, y), qRgb(f[0], f[1], f[2])) << x << "," << y;
    }
}

TEST_F(PictureFilesTest, BmpRowsArePaddedToFourBytes) {
  TBitmap24 p;
  p.Width = 5;
  p.Height = 3;
  p.Pixels.SetLength(45);
  // The largest value is 44 * 5 = 220, so all 45 bytes differ and a misplaced one is noticed.
  for (int32_t i = 0; i < 45; ++i) p.Pixels[i] = static_cast<uint8_t>(i * 5);
  const fs::path file = dir_ / "five.bmp";
  SaveBmpFile(file.string(), p);
  const std::string bytes = ReadAll(file);
  // Five pixels take 15 bytes and one byte of padding. With 54 bytes of headers the file has 54 +
  // 48 = 102.
  ASSERT_EQ(bytes.size(), 54u + 16 * 3);
  // The bottom row (picture row 2) comes first, then its padding byte.
  EXPECT_EQ(static_cast<uint8_t>(bytes[54]), p.Pixels[30]);
  EXPECT_EQ(bytes[54 + 15], '\0');
  EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 16]), p.Pixels[15]);
  const QImage img(QString::fromStdString(file.string()));
  ASSERT_EQ(img.width(), 5);
  // The last pixel of the top row has bytes 12 to 14 as blue, green, red, so they are passed to
  // qRgb in reverse.
  EXPECT_EQ(img.pixel(4, 0), qRgb(p.Pixels[14], p.Pixels[13], p.Pixels[12]));
}

TEST_F(PictureFilesTest, TheJpegIsBaselineAtTheScaledSizeWithinAFewLevels) {
  TFakePanel panel = Panel(41, 33, "picture", 2, 2, true);
  panel.Scene = Smooth;
  panel.Controls.ud_jpqual = 90;
  panel.Controls.Filter.ud_jitter = 0;  // the fake draws jitter to whole pixels
  ExportImage(TImageButton::Save, panel, panel);
  EXPECT_EQ(panel.DialogFilters, std::vector<std::string>{"JPEG images (*.jpg)|*.jpg"});
  // Scale 2 gives four tiles and Anti-alias 2 four samples for each: 16 frames, all drawn while
  // the button offers to cancel.
  EXPECT_EQ(panel.CaptionsDuringExport, std::vector<std::string>(16, "Cancel"));
  const fs::path file = dir_ / "picture.jpg";
  const std::string bytes = ReadAll(file);
  // FF C0 marks a baseline frame and FF C2 a progressive one. In coded image data a byte FF is
  // followed by 0 or a restart marker, so the search cannot find either pair there.
  EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "no baseline frame";
  EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos) << "progressive";

  QImageReader reader(QString::fromStdString(file.string()));
  EXPECT_EQ(reader.format(), "jpeg");
  const QImage img = reader.read();
  ASSERT_EQ(img.width(), 80);
  ASSERT_EQ(img.height(), 64);
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 80; ++x) {
      // The 40 x 32 tile doubled is 80 x 64, so picture row y shows scene row 63 - y.
      const TColour c = Smooth(x, 63 - y);
      const QRgb q = img.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(q) - c[0]), std::abs(qGreen(q) - c[1]), std::abs(qBlue(q) - c[2])});
    }
  EXPECT_LE(worst, 6);
}

TEST_F(PictureFilesTest, AJpegUnderAnyNameAndTheSameBytesEveryTime) {
  TBitmap24 p;
  p.Width = 16;
  p.Height = 8;
  p.Pixels.SetLength(16 * 8 * 3);
  for (int32_t i = 0; i < p.Pixels.Length(); ++i) p.Pixels[i] = static_cast<uint8_t>(i);
  const fs::path file = dir_ / "picture.png";
  SaveJpegFile(file.string(), p, 90);
  // The reader must recognise the content in spite of the ending .png; SaveJpegFile writes a JPEG
  // whatever the name says.
  EXPECT_EQ(QImageReader(QString::fromStdString(file.string())).format(), "jpeg");
  // The file and this call are two separate encodings, so equal bytes mean that the encoder adds
  // nothing that changes from run to run.
  EXPECT_EQ(ReadAll(file), EncodeJpeg(p, 90));
  EXPECT_NE(EncodeJpeg(p, 90), EncodeJpeg(p, 20));
  EXPECT_EQ(EncodeJpeg(p, 0), EncodeJpeg(p, 1)) << "qualities below 1 are 1";
}

TEST_F(PictureFilesTest, AFailedWriteLeavesTheOldPictureAndRestoresTheButtons) {
  for (const bool jpeg : {true, false}) {
    SCOPED_TRACE(jpeg ? "JPEG" : "BMP");
    const fs::path file = dir_ / (jpeg ? "old.jpg" : "old.bmp");
    std::ofstream(file, std::ios::binary) << "the good picture";
    TFakePanel panel = Panel(200, 120, file.string(), 2, 1, jpeg);
    // During a ride the export presses the pause button, so a failed write must also release it,
    // besides restoring the caption and the busy flag.
    Race.Active = true;
    {
      // Even the smaller of the two pictures shows 400 x 240 pixels, so writing breaks off at 1
      // kB. The limit ends with the block, before the old file is read back.
      const testing::TFileSizeLimit limit(1024);
      EXPECT_THROW(ExportImage(TImageButton::Save, panel, panel), IOError);
    }
    EXPECT_EQ(ReadAll(file), "the good picture");
    EXPECT_EQ(Files(), 1) << "a temporary file was left behind";
    EXPECT_EQ(panel.Questions.size(), 1u);
    EXPECT_EQ(panel.Captions[0], "Save image");
    EXPECT_FALSE(ExportBusy);
    EXPECT_FALSE(panel.Pause) << "the pause pressed for the export is released";
    EXPECT_EQ(ImageScale, 0);
    // Removed so that the second pass again starts from an empty folder and its file count of 1
    // holds.
    fs::remove(file);
  }
  // A folder that does not exist.
  TFakePanel panel = Panel(20, 20, "no/such/folder/picture", 1, 1, true);
  EXPECT_THROW(ExportImage(TImageButton::Save, panel, panel), IOError);
  EXPECT_FALSE(ExportBusy);
}

TEST_F(PictureFilesTest, NoDialogNoOverwriteNoPicture) {
  const fs::path file = dir_ / "old.jpg";
  std::ofstream(file, std::ios::binary) << "the good picture";
  TFakePanel declined = Panel(20, 20, "old.jpg", 1, 1, true);
  declined.AnswerYes = false;
  ExportImage(TImageButton::Save, declined, declined);
  EXPECT_EQ(declined.Questions, std::vector<std::string>{"File " + file.string() + " already exists. Overwrite?"});

  TFakePanel cancelled = Panel(20, 20, "new", 1, 1, true);
  // An empty answer stands for a dialog closed without choosing a name.
  cancelled.DialogAnswer.reset();
  ExportImage(TImageButton::Save, cancelled, cancelled);

  // Both ways of stopping come before the first export frame, and the caption must be back
  // although nothing was saved.
  for (const TFakePanel* p : {&declined, &cancelled}) {
    EXPECT_EQ(p->ExportFrames, 0);
    EXPECT_EQ(p->Captions[0], "Save image");
  }
  EXPECT_EQ(ReadAll(file), "the good picture");
  EXPECT_EQ(Files(), 1);
  EXPECT_FALSE(ExportBusy);

  // A JPEG taller than the format allows is refused before it is drawn.
  TFakePanel tall = Panel(8, 700, "tall", 100, 1, true);
  EXPECT_THROW(ExportImage(TImageButton::Save, tall, tall), RangeError);
  EXPECT_EQ(tall.ExportFrames, 0);
  EXPECT_FALSE(ExportBusy);
}

TEST_F(PictureFilesTest, CopyDuringARideKeepsTheRiderPausedAndCopiesThePicture) {
  for (const bool pausedBefore : {false, true}) {
    TFakePanel panel(24, 20);
    panel.Controls.ud_imgscale = 2;
    panel.Controls.ud_antialias = 1;
    panel.Pause = pausedBefore;
    Race.Active = true;
    ExportImage(TImageButton::Copy, panel, panel);
    // Four tiles of one sample are each drawn twice, so eight frames are recorded, and the rider
    // has to be paused in every one of them.
    EXPECT_EQ(panel.PauseDuringExport, std::vector<bool>(8, true));
    EXPECT_EQ(panel.Pause, pausedBefore) << "a pause the user pressed stays";
    ASSERT_EQ(panel.Clipboard.size(), 1u);
    const TBitmap24& p = panel.Clipboard[0];
    ASSERT_EQ(p.Width, 48);
    ASSERT_EQ(p.Height, 40);
    // Scene row 0 is the bottom, so the last pixel of picture row 39 shows scene pixel (47, 0).
    const TColour c = testing::DistinctColour(47, 0);
    const int64_t i = (39 * 48 + 47) * 3;  // the bottom right pixel
    EXPECT_EQ(p.Pixels[i], c[2]);
    EXPECT_EQ(p.Pixels[i + 2], c[0]);
  }
}

}  // namespace
}  // namespace plicorama

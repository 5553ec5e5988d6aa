/*
 * Saves small surfaces and link tubes as OBJ files and compares the text line by line, then has
 * assimp load a complete knot. Most tests build a TSeiffert by hand, write it into a fresh folder
 * through the fixture and read the lines back. Line positions follow from the order of the file:
 * two comment lines, the surface's vertices and quads, then each tube strip by strip, with vertex
 * numbers running from 1 through the whole file. Expected tubes come from SweepLinkLine, the sweep
 * the view uses, so file and view are held to the same geometry. The ride flag in the global Race
 * changes the number of tube sides, which is why each test starts and ends with it reset.
 */
#include "export/obj_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/file_size_limit.h"
#include "tests/view/startup_controls.h"
#include "view/link_tube.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test's files.
class ObjFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable string that
    // ends in them.
    std::string templ = ::testing::TempDir() + "objXXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    Race = TRaceState{};
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Race = TRaceState{};
  }
  std::string PathOf(const std::string& Name) const { return (dir_ / Name).string(); }

  static std::string ReadAll(const std::string& Path) {
    // Opened as binary so that the CR characters reach the checks in Lines unchanged.
    std::ifstream in(Path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The lines of a file written with CR LF ends; fails on any other line end.
  static std::vector<std::string> Lines(const std::string& Path) {
    const std::string text = ReadAll(Path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      EXPECT_NE(end, std::string::npos) << "last line without an end";
      // The expectation above does not stop the function, so the loop must. npos + 1 is 0, and
      // reading would start again at the first line without end.
      if (end == std::string::npos) break;
      EXPECT_TRUE(end > start && text[end - 1] == '\r') << "line " << lines.size() + 1 << " does not end in CR LF";
      // Leaves out the CR before the line feed; a CR still found in the line is a stray one.
      const std::string line = text.substr(start, end - start - 1);
      EXPECT_EQ(line.find('\r'), std::string::npos);
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
  static int CountPrefix(const std::vector<std::string>& Lines, const std::string& Prefix) {
    int n = 0;
    // Searching from position 0 backwards can match only at the start of the line. The space in
    // prefixes such as "v " keeps longer keywords from being counted.
    for (const auto& l : Lines) n += l.rfind(Prefix, 0) == 0;
    return n;
  }
  // Each call writes the same out.obj, so the lines of an earlier call have to be taken before the
  // next one.
  std::vector<std::string> Save(TSeiffert& S, const TParams& P, const TObjControls& C = {}) {
    const std::string path = PathOf("out.obj");
    SaveObjFile(path, S, P, C);
    return Lines(path);
  }

  fs::path dir_;
};

// Three quads of colours 0, 1 and 2 over eight vertices, and, optionally, a
// square link line over the first four.
TSeiffert SmallSurface(bool WithLink) {
  TSeiffert s;
  TMesh& m = s.Mesh;
  m.Verts.SetLength(8);
  m.NVerts = 8;
  // The eight vertices are the corners of a unit cube, with the bits of i as coordinates: i = 3
  // gives (1, 1, 0) and i = 4 gives (0, 0, 1).
  for (int i = 0; i < 8; ++i) SetVector(m.Verts[i].Pos, i % 2, (i / 2) % 2, i / 4);
  m.Faces.SetLength(3);
  m.NFaces = 3;
  const std::array<std::array<int32_t, 4>, 3> corners{{{0, 1, 2, 3}, {4, 5, 7, 6}, {0, 1, 5, 4}}};
  for (int f = 0; f < 3; ++f) {
    m.Faces[f].V = corners[static_cast<size_t>(f)];
    // The third quad has colour 2, which is not written to the file, so a filter on colours that
    // fails shows as a third face.
    m.Faces[f].Color = f;
  }
  if (WithLink) {
    s.Links.SetLength(1);
    s.NLinks = 1;
    // Goes round the square's edge, hence 3 before 2. The first point is not repeated at the end;
    // the tube closes by itself.
    s.Links[0].Points = {0, 1, 3, 2};
    s.Links[0].NPoints = 4;
  }
  return s;
}

// Settings with tubes of 16 sides.
TParams SmallSettings() {
  TParams p;
  p.Resolution = 4;
  p.LinkRadius = 0.05;
  for (bool& b : p.Show) b = true;
  return p;
}

TEST(ObjVertexLine, CoordinatesAreTenWideWithSevenDecimals) {
  // Each number is right-aligned in ten characters after a space. One that needs more, such as
  // -12.2500000 with eleven, is written in full and makes the line longer.
  EXPECT_EQ(ObjVertexLine(TVector{0.5f, -0.25f, 12.25f}), "v  0.5000000 -0.2500000 12.2500000");
  EXPECT_EQ(ObjVertexLine(TVector{-12.25f, 0, 1e-8f}), "v -12.2500000  0.0000000  0.0000000");
  // The single-precision value is what is written.
  EXPECT_EQ(ObjVertexLine(TVector{0.1f, 0, 0}), "v  0.1000000  0.0000000  0.0000000");
  EXPECT_EQ(ObjVertexLine(TVector{1.0f / 3, 0, 0}).substr(0, 12), "v  0.3333333");
}

// The 14 lines are two comments, eight vertices and a material line with one face for each of
// colours 0 and 1. Vertex numbers start at 1 and corners run backwards, so corners 4, 5, 7, 6
// become "f 7 8 6 5".
TEST_F(ObjFileTest, TheSurfaceIsWrittenByColourWithCornersReversed) {
  TSeiffert s = SmallSurface(false);
  const auto lines = Save(s, SmallSettings());
  ASSERT_EQ(lines.size(), 2u + 8 + 4);
  EXPECT_EQ(lines[0].rfind("#", 0), 0u);
  EXPECT_EQ(lines[1].rfind("#", 0), 0u);
  EXPECT_EQ(lines[2], "v  0.0000000  0.0000000  0.0000000");
  EXPECT_EQ(lines[5], "v  1.0000000  1.0000000  0.0000000");
  EXPECT_EQ(lines[10], "usemtl red");
  EXPECT_EQ(lines[11], "f 4 3 2 1");
  EXPECT_EQ(lines[12], "usemtl green");
  EXPECT_EQ(lines[13], "f 7 8 6 5");
}

// Hiding a colour removes its quads and material line but keeps all eight vertices, so numbering
// does not change. Switching the surfaces off removes the vertices too, and the tubes then start
// at number 1.
TEST_F(ObjFileTest, HiddenColoursAndLinksLeaveNoLines) {
  struct Case {
    const char* Name;
    bool Surfaces, Colour0, Colour1, Links;
    int Vertices, Faces, Materials, Tubes;
  };
  // One tube of 4 points and no hairpin: 5 strips of 2 x 16 points and 16 quads.
  const Case cases[] = {
      {"everything", true, true, true, true, 8 + 160, 2 + 80, 2, 1},
      {"both colours hidden", true, false, false, true, 8 + 160, 80, 0, 1},
      {"colour 1 hidden", true, true, false, true, 8 + 160, 1 + 80, 1, 1},
      {"surfaces off", false, true, true, true, 160, 80, 0, 1},
      {"links off", true, true, true, false, 8, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TSeiffert s = SmallSurface(true);
    TParams p = SmallSettings();
    p.Show[0] = c.Colour0;
    p.Show[1] = c.Colour1;
    // Links take their visibility from entries 3 to 6, after those of the surface colours.
    for (int i = 3; i <= 6; ++i) p.Show[i] = c.Links;
    TObjControls controls;
    controls.cb_showsurfaces = c.Surfaces;
    const auto lines = Save(s, p, controls);
    EXPECT_EQ(CountPrefix(lines, "v "), c.Vertices);
    EXPECT_EQ(CountPrefix(lines, "f "), c.Faces);
    EXPECT_EQ(CountPrefix(lines, "usemtl "), c.Materials);
    EXPECT_EQ(CountPrefix(lines, "setmatl "), c.Tubes);
    EXPECT_EQ(CountPrefix(lines, "#"), 2);
    if (!c.Surfaces) {
      // The first tube vertex is number 1.
      EXPECT_EQ(lines[2], "setmatl link1");
      // After two comments and the tube's name come the 32 vertices of the first strip, so its
      // first quad is at index 35. Ring A has the numbers 1 to 16 and ring B 17 to 32.
      EXPECT_EQ(lines[3 + 32], "f 1 17 18 2");
    }
  }
}

// A strip of 16 sides writes 32 vertices and 16 quads, 48 lines, and moves the counter on by 32.
// The last quad has to wrap: from 101 it joins 116 and 132 back to 117 and 101.
TEST_F(ObjFileTest, AStripNumbersItsQuadsFromTheCounter) {
  TextFileWriter file(PathOf("strip.obj"));
  TVectorArray a(16), b(16);
  int32_t counter = 101;
  WriteSweptRing(file, counter, a, b, 0);
  EXPECT_EQ(counter, 133);
  WriteSweptRing(file, counter, a, b, 5);
  EXPECT_EQ(counter, 165);
  file.Commit();
  const auto lines = Lines(PathOf("strip.obj"));
  ASSERT_EQ(lines.size(), 2u * 48);
  EXPECT_EQ(lines[32], "f 101 117 118 102");
  EXPECT_EQ(lines[47], "f 116 132 117 101");
  // A turned strip joins point k of A to point k + offset of B.
  EXPECT_EQ(lines[48 + 32], "f 133 154 155 134");
  // Ring B starts at 149. For k = 15 and offset 5, (15 + 5) % 16 = 4 gives 153, and the next point
  // is 149 + 5 = 154.
  EXPECT_EQ(lines[48 + 47], "f 148 153 154 133");

  // Room for 20 more numbers is less than the 32 a strip needs, so the counter must raise an error
  // and not wrap to negative vertex numbers.
  int32_t nearTheEnd = INT32_MAX - 20;
  EXPECT_THROW(WriteSweptRing(file, nearTheEnd, a, b, 0), OverflowError);
}

// A trefoil of N points: its tube closes with a turned start ring.
TSeiffert TrefoilLink(int N) {
  TSeiffert s;
  s.Mesh.Verts.SetLength(N);
  s.Mesh.NVerts = N;
  s.Links.SetLength(1);
  s.NLinks = 1;
  s.Links[0].Points.SetLength(N);
  s.Links[0].NPoints = N;
  for (int i = 0; i < N; ++i) {
    const double t = 2 * std::numbers::pi * i / N;
    SetVector(s.Mesh.Verts[i].Pos, std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t), -std::sin(3 * t));
    s.Links[0].Points[i] = i;
  }
  return s;
}

TEST_F(ObjFileTest, TubesAreTheSweepOfTheViewStripByStrip) {
  TSeiffert s = TrefoilLink(24);
  TParams p = SmallSettings();
  TObjControls controls;
  controls.cb_showsurfaces = false;
  for (const bool ride : {false, true}) {
    SCOPED_TRACE(ride ? "during a ride" : "outside a ride");
    Race.Active = ride;
    const int32_t K = ride ? 32 : 16;
    std::vector<std::pair<TVectorArray, TVectorArray>> rings;
    int32_t closingOffset = -1;
    // The rings are copied, because they are compared only after the sweep has ended.
    SweepLinkLine(s.Mesh, s.Links[0], p, K, [&](const TTubeStrip& t) {
      rings.emplace_back(t.APoints, t.BPoints);
      if (t.Closing) closingOffset = t.Offset;
    });
    ASSERT_EQ(rings.size(), 25u);
    // Still -1 if no strip was marked as closing, and 0 if the closing strip were not turned.
    // Either would leave the turned numbering below untested.
    ASSERT_GT(closingOffset, 0);

    const auto lines = Save(s, p, controls);
    // The 3 is two comments and the tube's name; each strip has 2 K vertices and K quads. That
    // makes 1203 lines for 16 sides and 2403 for 32.
    ASSERT_EQ(static_cast<int>(lines.size()), 3 + 25 * 3 * K);
    for (size_t r = 0; r < rings.size(); ++r) {
      const size_t first = 3 + r * 3 * K;
      EXPECT_EQ(lines[first], ObjVertexLine(rings[r].first[0])) << "strip " << r;
      EXPECT_EQ(lines[first + K], ObjVertexLine(rings[r].second[0])) << "strip " << r;
    }
    // The closing strip's first quad starts on the turned start ring.
    const int32_t b = 1 + 24 * 2 * K;
    const size_t face = 3 + 24 * 3 * K + 2 * K;
    EXPECT_EQ(lines[face], "f " + std::to_string(b) + " " + std::to_string(b + K + closingOffset) + " " +
                               std::to_string(b + K + closingOffset + 1) + " " + std::to_string(b + 1));
  }
}

// The number in a name is the link's place in the list, not a count of the tubes written, so
// hiding link 2 leaves link 3 with its name.
TEST_F(ObjFileTest, TubesAreNamedByTheirLinkNumber) {
  TSeiffert s = SmallSurface(true);
  s.Links.SetLength(6);
  s.NLinks = 6;
  for (int i = 1; i < 6; ++i) s.Links[i] = s.Links[0];
  TParams p = SmallSettings();
  // Visibility entries repeat every four links, so entry 4 hides both the second and the sixth.
  p.Show[4] = false;  // links 2 and 6
  const auto lines = Save(s, p);
  std::vector<std::string> names;
  for (const auto& l : lines)
    if (l.rfind("setmatl ", 0) == 0) names.push_back(l);
  EXPECT_EQ(names, (std::vector<std::string>{"setmatl link1", "setmatl link3", "setmatl link4", "setmatl link5"}));
}

TEST_F(ObjFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::string path = PathOf("knot.obj");
  {
    std::ofstream old(path, std::ios::binary);
    old << "the good file";
  }
  // With 200 points the tube's vertex lines alone exceed 200 kB, far beyond the 4 kB limit, so the
  // failure comes while data is being written.
  TSeiffert s = TrefoilLink(200);
  TParams p = SmallSettings();

  {
    // The file system refuses to let the file grow beyond 4 kB.
    const testing::TFileSizeLimit limit(4096);
    EXPECT_THROW(SaveObjFile(path, s, p, TObjControls{}), IOError);
  }

  EXPECT_EQ(ReadAll(path), "the good file");
  // Only knot.obj may remain: the new data must neither replace it nor stay beside it under
  // another name.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1) << "a temporary file was left behind";

  EXPECT_THROW(SaveObjFile(PathOf("no/such/folder.obj"), s, p, TObjControls{}), IOError);
}

TEST_F(ObjFileTest, AnInconsistentMeshIsAnErrorAndWritesNothing) {
  // Corners and link points beyond the vertices in use, within the arrays or not.
  for (const int32_t beyond : {6, 99}) {
    TSeiffert s = SmallSurface(true);
    s.Mesh.NVerts = 6;
    s.Mesh.Faces[0].V[2] = beyond;
    // This quad uses vertices 6 and 7, which are now out of use. Giving it the unwritten colour
    // leaves the first quad as the only cause of the error.
    s.Mesh.Faces[1].Color = 2;  // not written
    EXPECT_THROW(Save(s, SmallSettings()), BoundsError) << beyond;
    s = SmallSurface(true);
    s.Mesh.NVerts = 6;
    s.Links[0].Points[3] = beyond;
    EXPECT_THROW(Save(s, SmallSettings()), BoundsError) << beyond;
  }
  EXPECT_FALSE(fs::exists(PathOf("out.obj")));
}

// The counts "assimp info -r" reports for a file: faces (as read, no
// triangulation), vertices (one per face corner) and the bounding box.
struct TAssimpInfo {
  // -1 stands for a count that was not found in the output, so a missing or failing reader cannot
  // match an expected number.
  long Faces = -1, Vertices = -1;
  double Min[3] = {0, 0, 0}, Max[3] = {0, 0, 0};
};

TAssimpInfo ReadWithAssimp(const std::string& Path) {
  TAssimpInfo info;
  // The path is quoted for the shell, and the error output is merged so that the pipe carries both
  // streams.
  const std::string command = std::string(PLICORAMA_ASSIMP) + " info \"" + Path + "\" -r 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return info;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) {
    const std::string line(buf);
    long n = 0;
    // Matches only a line that starts with the label; the space in the format accepts whatever run
    // of blanks pads the number.
    if (sscanf(line.c_str(), "Faces: %ld", &n) == 1) info.Faces = n;
    if (sscanf(line.c_str(), "Vertices: %ld", &n) == 1) info.Vertices = n;
    sscanf(line.c_str(), "Minimum point (%lf %lf %lf)", &info.Min[0], &info.Min[1], &info.Min[2]);
    sscanf(line.c_str(), "Maximum point (%lf %lf %lf)", &info.Max[0], &info.Max[1], &info.Max[2]);
  }
  pclose(pipe);
  return info;
}

TEST_F(ObjFileTest, AnOBJReaderLoadsTheDefaultKnot) {
  SmoothedMode = false;
  const TParamsControls controls = testing::StartupControls();
  TParams p = ParamsFromControls(controls, TParamsState{});
  TSeiffert s;
  BuildSurface("AbAb", s, p, TBuildControls{});
  ASSERT_EQ(s.NLinks, 1);

  // What the file must hold: the quads of colours 0 and 1, and the tube's
  // strips; the box of every corner of them.
  const int32_t K = LinkTubeSides(p, 0, false);
  long surfaceQuads = 0;
  // Start values far outside the model, so the first corner replaces them on every axis.
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  const auto extend = [&](const TVector& v) {
    const double c[3] = {v.X, v.Y, v.Z};
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], c[i]);
      hi[i] = std::max(hi[i], c[i]);
    }
  };
  for (int32_t f = 0; f < s.Mesh.NFaces; ++f) {
    if (s.Mesh.Faces[f].Color > 1) continue;
    ++surfaceQuads;
    // The box is taken over face corners, not over all vertices: the reader makes its vertices
    // from the corners, so one that no written quad uses would not count in its box.
    for (const int32_t v : s.Mesh.Faces[f].V) extend(s.Mesh.Verts[v].Pos);
  }
  long strips = 0;
  SweepLinkLine(s.Mesh, s.Links[0], p, K, [&](const TTubeStrip& t) {
    ++strips;
    for (const TVector& v : t.APoints) extend(v);
    for (const TVector& v : t.BPoints) extend(v);
  });
  // One strip for each point and one to close the tube; hairpins add more, so this is a lower
  // bound.
  EXPECT_GE(strips, s.Links[0].NPoints + 1);

  const std::string path = PathOf("abab.obj");
  SaveObjFile(path, s, p, TObjControls{});
  const TAssimpInfo info = ReadWithAssimp(path);
  const long faces = surfaceQuads + strips * K;
  EXPECT_EQ(info.Faces, faces) << "assimp did not read every quad";
  // The reader shares no vertices between faces, so each quad accounts for four.
  EXPECT_EQ(info.Vertices, 4 * faces);
  for (int i = 0; i < 3; ++i) {
    // Seven decimals in the file round by up to 0.00000005; the rest of the tolerance is for the
    // reader's own precision and printing.
    EXPECT_NEAR(info.Min[i], lo[i], 2e-6) << "axis " << i;
    EXPECT_NEAR(info.Max[i], hi[i], 2e-6) << "axis " << i;
  }
}

}  // namespace
}  // namespace plicorama

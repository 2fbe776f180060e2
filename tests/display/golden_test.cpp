// Golden pictures: scenes made by tests/fixtures/screen/make_goldens.py from the video rules,
// rendered here and compared byte for byte; a mismatch leaves the actual picture and a diff.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/screen_fixture.h"
#include "machine/text_util.h"

namespace tvc_test {
namespace {

// Scenes and their expected pictures sit side by side in this folder, named after the scene, e.g.
// bars2.scene and bars2.png.
const std::filesystem::path kGoldens = std::filesystem::path(TVC_FIXTURES) / "screen";

// A palette register write held back until the whole scene is loaded, then replayed with the frame
// time it names.
struct PaletteWrite {
  int32_t frame_t;
  int reg;
  uint8_t value;
};

// Sets the machine up from a scene file; returns whether the scene uses the DIB path.
bool LoadScene(const std::filesystem::path& path, std::vector<PaletteWrite>& writes) {
  // A missing scene fails the check but still renders: the loop reads nothing and the DIB path is
  // returned.
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  bool dib = true;
  std::string line;
  // Recognised lines are path, port (hex port, hex value), crtc (decimal register, decimal value),
  // mem (hex address, then hex byte pairs, e.g. "mem 8000 0AFF" stores 0x0A at 0x8000 and 0xFF at
  // 0x8001; an odd last digit is dropped) and palette; any other kind is skipped.
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, a, b, c;
    // Words a line lacks stay empty strings.
    words >> kind >> a >> b >> c;
    // Any path word other than "dib" selects the GDI path.
    if (kind == "path") dib = a == "dib";
    else if (kind == "port") z80::Ports[TextUtil::HexVal(a)] = static_cast<uint8_t>(TextUtil::HexVal(b));
    else if (kind == "crtc") HW::CRTCReg[std::stoi(a)] = std::stoi(b);
    else if (kind == "mem")
      for (size_t i = 0; i + 1 < b.size(); i += 2)
        z80::Mem.at(TextUtil::HexVal(a) + i / 2) = static_cast<uint8_t>(TextUtil::HexVal(b.substr(i, 2)));
    else if (kind == "palette")
      writes.push_back({std::stoi(a), std::stoi(b), static_cast<uint8_t>(TextUtil::HexVal(c))});
  }
  // Palette lines are only collected here; the caller replays them after choosing the path.
  return dib;
}

// Matching pixels at a quarter of their brightness, differing ones magenta.
RgbImage Diff(const RgbImage& expected, const RgbImage& actual) {
  // Starting from a copy of the actual picture means that, when the sizes differ, the actual
  // picture comes back unchanged.
  RgbImage diff = actual;
  if (expected.width != actual.width || expected.height != actual.height) return diff;
  // Steps over whole RGB triples; a partial triple at the end is left as copied.
  for (size_t i = 0; i + 2 < diff.rgb.size(); i += 3) {
    const bool same = std::equal(&expected.rgb[i], &expected.rgb[i + 3], &actual.rgb[i]);
    // A differing pixel becomes 255, 0, 255; a matching channel of 200 becomes 50.
    for (int k = 0; k < 3; ++k)
      diff.rgb[i + k] = same ? static_cast<uint8_t>(actual.rgb[i + k] / 4) : (k == 1 ? 0 : 255);
  }
  return diff;
}

using ScreenGoldens = ScreenFixture;

TEST_F(ScreenGoldens, PicturesMatchTheirGoldens) {
  for (const char* name : {"bars2", "bars4", "bars16", "swatch16", "swatch16_gdi", "col80"}) {
    SCOPED_TRACE(name);
    // SetUp runs again for each scene so ports, memory and CRTC values from the previous scene do
    // not leak into the next.
    SetUp();
    std::vector<PaletteWrite> writes;
    // The path must be set before the palette writes and the redraw, which both run after it.
    Controls::TScreen::xScreenDIB = LoadScene(kGoldens / (std::string(name) + ".scene"), writes);
    for (const auto& w : writes) {
      // Each write is made at its own frame time, so FrameT is set before the OUT; register 2 goes
      // to port 0x62.
      z80::FrameT = w.frame_t;
      z80::PortOut(static_cast<uint8_t>(0x60 + w.reg), w.value);
    }
    z80::FrameT = 62500;
    Screen::redraw();
    const RgbImage actual = Controls::TScreen::xScreenDIB ? DibImage() : GdiImage();
    RgbImage expected;
    // An unreadable golden stops the whole test, so the remaining scenes are not drawn.
    ASSERT_EQ(ReadPng(kGoldens / (std::string(name) + ".png"), expected), "");
    if (actual == expected) continue;
    // The folder is under the working directory, and a later mismatch of the same scene overwrites
    // its files.
    const auto out = std::filesystem::current_path() / "screen_goldens";
    std::filesystem::create_directories(out);
    EXPECT_EQ(WritePng(out / (std::string(name) + "_actual.png"), actual), "");
    EXPECT_EQ(WritePng(out / (std::string(name) + "_diff.png"), Diff(expected, actual)), "");
    ADD_FAILURE() << name << " differs from its golden (" << actual.width << "x" << actual.height << " against "
                  << expected.width << "x" << expected.height << "); actual and diff in " << out;
  }
}

}  // namespace
}  // namespace tvc_test

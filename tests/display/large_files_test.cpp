// Media files far larger than their formats (sparse files of 1 GiB) and links to /dev/zero: each
// loader refuses them or reads no more than its format holds, and a refusal changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "display/cartridge_menu.h"
#include "display/cassette_image.h"
#include "display/screen_dump.h"
#include "display/snapshot.h"
#include "display/tim_image.h"
#include "media_fixture.h"

using namespace tvc_test;
using z80::Mem;

namespace {

constexpr uint64_t kHuge = uint64_t{1} << 30;

// A file of bytes followed by a hole up to size.
void WriteSparse(const std::filesystem::path& path, const std::vector<uint8_t>& start, uint64_t size) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
  std::filesystem::resize_file(path, size);
}

struct Loader {
  const char* file;
  std::function<bool(const std::string&)> load;
  bool takes_huge;   // read bounded rather than refused
  const char* huge_says;
  uint8_t behind_page;   // Mem[0x14000] after a bounded read: the cartridge region, or untouched
};

}  // namespace

TEST_F(MediaFixture, LoadersReadNoMoreThanTheirFormatAndRefuseWhatIsNotAFile) {
  const std::vector<uint8_t> tim_header = {0, 0, 0, 2, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  const Loader loaders[] = {
      {"huge.tvs", Media::LoadSnapShot, false, "Snapshot not valid!", 0},
      {"huge.cas", [](const std::string& n) { return Media::LoadCAS(n); }, false, "huge.cas does not fit in RAM from 0x19EF", 0},
      {"huge.tim", Media::LoadTIM, true, "", 0x77},
      {"huge.crt", Media::LoadCRT, true, "", 0},
      {Media::kScreenFile, [](const std::string&) { return Media::LoadScreen(); }, true, "", 0x77},
  };
  for (const Loader& l : loaders) {
    SCOPED_TRACE(l.file);
    // The cartridge comes from the program's folder, the others from the current directory.
    const std::filesystem::path path = std::string(l.file).ends_with(".crt") ? folder_ / l.file : media_ / l.file;
    WriteSparse(path, std::string(l.file).ends_with(".tim") ? tim_header : std::vector<uint8_t>{}, kHuge);
    std::fill_n(Mem.begin() + 0x10000, 0x4000, 0x99);
    Mem[0x14000] = 0x77;
    const Machine before = Capture();
    messages_.clear();
    EXPECT_EQ(l.load(l.file), l.takes_huge);
    if (l.takes_huge) {
      EXPECT_TRUE(messages_.empty());
      // Video page 0 from the hole (or rebuilt by the cartridge's power-on).
      EXPECT_TRUE(std::all_of(Mem.begin() + 0x10000, Mem.begin() + 0x14000, [](uint8_t b) { return b == 0; }));
      EXPECT_EQ(Mem[0x14000], l.behind_page);
    } else {
      EXPECT_TRUE(Capture() == before);
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0].text, l.huge_says);
    }

    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    const Machine linked = Capture();
    messages_.clear();
    EXPECT_FALSE(l.load(l.file));
    EXPECT_TRUE(Capture() == linked);
    ASSERT_EQ(messages_.size(), 1u);
    if (!std::string(l.file).ends_with(".tvs")) {
      EXPECT_EQ(messages_[0].text, std::string(l.file) + " is not a file");
    }
    std::filesystem::remove(path);
  }
}

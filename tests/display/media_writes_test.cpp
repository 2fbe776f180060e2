// Every media writer: a failed write is reported and keeps the old file; empty names are refused.
#include <gtest/gtest.h>

#include <functional>

#include "display/cassette_image.h"
#include "display/screen_dump.h"
#include "display/snapshot.h"
#include "media_fixture.h"

using namespace tvc_test;

namespace {

struct Writer {
  const char* file;
  std::function<bool()> save;
};

// Each writer is paired with the file name it produces from its arguments.
const Writer kWriters[] = {
    {"x.tvs", [] { return Media::SaveSnapshot("x"); }},
    {"x.cas", [] { return Media::SaveCAS("x", {0x19EF, 0x3000}); }},
    {"screen.bin", [] { return Media::SaveScreen(); }},
    {"ramdump.bin", [] { return Media::MemDump(); }},
};

}  // namespace

TEST_F(MediaFixture, FailedWriteKeepsTheOldFileAndIsReported) {
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  for (const Writer& w : kWriters) {
    WriteMedia(w.file, old);
    messages_.clear();
    bool saved = true;
    {
      // The limit ends at the closing brace, so the checks below read and list files without it.
      FileSizeLimit limit(64);   // the disk fills up part way through the new file
      saved = w.save();
    }
    EXPECT_FALSE(saved) << w.file;
    EXPECT_EQ(ReadMedia(w.file), old) << w.file;
    ASSERT_EQ(messages_.size(), 1u) << w.file;
    EXPECT_EQ(messages_[0].title, "Error");
    size_t entries = 0;
    // Exactly one entry means the writer left no partial or temporary file beside the old one.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 1u) << w.file << ": nothing is left beside the old file";
    std::filesystem::remove(w.file);
  }
}

TEST_F(MediaFixture, SaveIntoAFolderThatIsAFileIsReported) {
  WriteMedia("afile", {1});
  messages_.clear();
  // Both names lead through a regular file, so neither save can open its file, and each is
  // reported separately.
  EXPECT_FALSE(Media::SaveSnapshot("afile/x"));
  EXPECT_FALSE(Media::SaveCAS("afile/x", {0x19EF, 0x1A00}));
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(ReadMedia("afile"), std::vector<uint8_t>{1});
}

TEST_F(MediaFixture, EmptyNameIsRefusedBeforeAnythingIsWritten) {
  EXPECT_FALSE(Media::SaveSnapshot(""));
  EXPECT_FALSE(Media::SaveCAS("", {0x19EF, 0x1A00}));
  EXPECT_EQ(messages_.size(), 2u);
  // No file may be created, not even an empty one.
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// File reads: a file that cannot be read gives nothing rather than a throw or a partial read, sizes
// are learned first and limits kept, what is not a regular file is refused unread, part reads.
#include "machine/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "machine_fixture.h"

using namespace tvc_test;

class FileIo : public MachineFixture {};

TEST_F(FileIo, UnreadablePathsGiveNothing) {
  std::filesystem::create_directory(folder_ / "a_folder");
  // A folder and a missing path both give an empty result from the whole read and from the padded
  // one.
  for (const char* name : {"a_folder", "missing"}) {
    EXPECT_FALSE(file_io::ReadWhole(folder_ / name)) << name;
    EXPECT_FALSE(file_io::ReadPadded(folder_ / name, 16)) << name;
  }
}

TEST_F(FileIo, ReadPaddedFillsBeyondTheEndWithZero) {
  WriteFile("three", {1, 2, 3});
  EXPECT_EQ(file_io::ReadWhole(folder_ / "three"), (std::vector<uint8_t>{1, 2, 3}));
  // ReadPadded gives exactly the asked size: 3 bytes asked as 5 gain two zeros, and asked as 2
  // lose the third.
  EXPECT_EQ(file_io::ReadPadded(folder_ / "three", 5), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
  EXPECT_EQ(file_io::ReadPadded(folder_ / "three", 2), (std::vector<uint8_t>{1, 2}));
}

TEST_F(FileIo, ReadsLearnTheSizeFirstAndTakeNoMoreThanTheLimit) {
  WriteFile("ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::ofstream(folder_ / "huge").close();
  // Growing an empty file to 1 GiB leaves it sparse, so the size test needs no gigabyte of disk.
  std::filesystem::resize_file(folder_ / "huge", uint64_t{1} << 30);   // sparse
  struct Case {
    const char* name;
    uint64_t limit;
    file_io::Excess excess;
    file_io::Fault fault;
    size_t bytes;
  };
  // A limit equal to the size passes; one byte under with Refuse gives TooLarge and no bytes;
  // Truncate keeps the first limit bytes and reports no fault.
  const Case cases[] = {
      {"ten", 10, file_io::Excess::Refuse, file_io::Fault::None, 10},
      {"ten", 9, file_io::Excess::Refuse, file_io::Fault::TooLarge, 0},
      {"ten", 4, file_io::Excess::Truncate, file_io::Fault::None, 4},
      {"huge", file_io::kLargestFile, file_io::Excess::Refuse, file_io::Fault::TooLarge, 0},
      {"huge", 100, file_io::Excess::Truncate, file_io::Fault::None, 100},
  };
  for (const Case& c : cases) {
    const file_io::ReadResult r = file_io::Read(folder_ / c.name, c.limit, c.excess);
    EXPECT_EQ(r.fault, c.fault) << c.name << " " << c.limit;
    EXPECT_EQ(r.bytes.size(), c.bytes) << c.name << " " << c.limit;
    // The file's size is reported even when its bytes are refused.
    EXPECT_EQ(r.file_size, std::filesystem::file_size(folder_ / c.name)) << c.name;
  }
  EXPECT_EQ(file_io::Read(folder_ / "ten", 4, file_io::Excess::Truncate).bytes, (std::vector<uint8_t>{0, 1, 2, 3}));
  // The message names the full size, 1 << 30 = 1073741824 bytes, and the limit.
  EXPECT_EQ(file_io::Describe(file_io::Read(folder_ / "huge", 100, file_io::Excess::Refuse), "huge", 100),
            "huge is too large: 1073741824 bytes, at most 100 are taken");
}

TEST_F(FileIo, DevicesPipesAndFoldersAreRefusedWithoutBeingRead) {
  // A pipe with no writer would block an ordinary open; /dev/zero would never end.
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  // Through the link the path reaches a device, so the refusal goes by what the link points to,
  // not by the link itself.
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero");
  std::filesystem::create_directory(folder_ / "folder");
  file_io::PartReader reader;
  for (const char* name : {"pipe", "zero", "folder"}) {
    EXPECT_EQ(file_io::Read(folder_ / name, 16, file_io::Excess::Truncate).fault, file_io::Fault::NotAFile) << name;
    EXPECT_FALSE(file_io::ReadWhole(folder_ / name)) << name;
    EXPECT_EQ(reader.Open(folder_ / name), file_io::Fault::NotAFile) << name;
  }
  EXPECT_EQ(reader.Open(folder_ / "missing"), file_io::Fault::CannotOpen);
  // A failed Open leaves the reader closed.
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(FileIo, APartReaderGivesLinesAndBlocksAsTheFileHoldsThem) {
  std::string text = "one\r\n\ntwo" + std::string(10, 'x') + "\nlast";
  WriteFile("lines", std::vector<uint8_t>(text.begin(), text.end()));
  file_io::PartReader reader;
  ASSERT_EQ(reader.Open(folder_ / "lines"), file_io::Fault::None);
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line, 8);) lines.push_back(line);
  // With a limit of 8, "\r\n" and "\n" both end a line, an empty line is kept, the 13-character
  // line is cut to its first 8, and the last line counts without a line end.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "twoxxxxx", "last"}));

  std::vector<uint8_t> big(200000);
  // Multiplying by 7 makes neighbouring bytes differ, so a block that is lost, repeated or out of
  // order shows in the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  WriteFile("blocks", big);
  ASSERT_EQ(reader.Open(folder_ / "blocks"), file_io::Fault::None);
  std::vector<uint8_t> got, part(25);
  while (const size_t n = reader.ReadSome(part)) got.insert(got.end(), part.begin(), part.begin() + static_cast<long>(n));
  EXPECT_EQ(got, big);
}

// A line is one line however long: of a longer one only the first characters are kept, the rest
// read through to its end ("\n" or "\r\n"), also where that end is the first byte of the reader's
// next 64 KiB part, straddles two parts, or lies parts further on.
TEST_F(FileIo, APartReaderLineIsOneLineHoweverLong) {
  using Lines = std::vector<std::string>;
  struct Case { const char* shape; std::string text; size_t filler_lines; Lines lines; };
  // 8191 lines of 8 bytes fill 65528 bytes, so the case's line starts 8 bytes before the 64 KiB
  // boundary; "bbbbbbbb" then ends at byte 65535 and its "\n" is the first byte of the next part.
  const size_t filler_lines = (64 * 1024 - 8) / 8;
  std::string filler;
  for (size_t i = 0; i < filler_lines; ++i) filler += "aaaaaaa\n";
  // Dropping one byte moves the line one byte earlier, so its "\r" is the last byte of the part
  // and its "\n" the first of the next.
  const std::string filler_one_shorter = filler.substr(1);
  const Case cases[] = {
      {"exact", "12345678\nnext\n", 0, {"12345678", "next"}},
      {"exact, last", "first\n12345678", 0, {"first", "12345678"}},
      {"exact, CR LF", "12345678\r\nnext", 0, {"12345678", "next"}},
      {"one shorter, CR LF", "1234567\r\nnext", 0, {"1234567", "next"}},
      {"one longer", "123456789\nnext", 0, {"12345678", "next"}},
      {"one longer, CR LF", "123456789\r\nnext", 0, {"12345678", "next"}},
      {"twice exact", "1234567812345678\nnext", 0, {"12345678", "next"}},
      {"longer, last", "first\n123456789", 0, {"first", "12345678"}},
      {"longer, a CR inside that is no end", "1234567\r9\r\nnext", 0, {"1234567\r", "next"}},
      {"longer than three parts", std::string(200000, 'c') + "\r\nnext", 0, {"cccccccc", "next"}},
      {"exact, end in the next part", filler + "bbbbbbbb\nend", filler_lines, {"bbbbbbbb", "end"}},
      {"exact, CR LF across two parts", filler_one_shorter + "bbbbbbbb\r\nend", filler_lines, {"bbbbbbbb", "end"}},
      {"one shorter, CR LF across two parts", filler + "bbbbbbb\r\nend", filler_lines, {"bbbbbbb", "end"}},
      {"longer, CR LF across two parts", filler + std::string(15, 'b') + "\r\nend", filler_lines, {"bbbbbbbb", "end"}},
  };
  file_io::PartReader reader;
  // The one reader is opened again for each case, so Open must replace what the previous case left
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    WriteFile("lines", std::vector<uint8_t>(c.text.begin(), c.text.end()));
    ASSERT_EQ(reader.Open(folder_ / "lines"), file_io::Fault::None);
    std::string line;
    // Only six a's are checked, because in the shorter filler the first line lost one of its
    // seven.
    for (size_t i = 0; i < c.filler_lines; ++i) ASSERT_TRUE(reader.ReadLine(line, 8) && line.starts_with("aaaaaa")) << i;
    Lines lines;
    while (reader.ReadLine(line, 8)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
  }
}

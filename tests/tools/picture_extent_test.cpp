// Where a picture file's picture ends: GIF blocks and JPEG segments walked to their end, whatever
// follows; every cut short of it and every block that runs past the file refused; BMP and others whole.
#include "tools/assembler/picture_extent.h"

#include <gtest/gtest.h>

#include <string>

#include "picture_files.h"

namespace tvc_test {
namespace {

using assembler::PictureExtent;

struct Shape {
  const char* name;
  Bytes bytes;
};

// The walked shapes: both GIF versions, with and without colour tables and extensions, and the
// JPEG shape, also with stray bytes and an 0xFF 0x00 before a marker (which decoders pass over).
std::vector<Shape> Shapes() {
  Bytes bare = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0};
  bare.insert(bare.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 0, 0, 0, 0xFF, 0xFF, 0xFF, 2, 2, 0x4C, 1, 0, 0x3B});
  Bytes stray = MakeJpegShape();
  stray.insert(stray.begin() + 2, {0x00, 0x3B, 0xD9, 0xFF, 0x00});
  return {{"GIF89a", MakeGif(16, 12)}, {"GIF87a, a local table only", bare}, {"JPEG", MakeJpegShape()},
          {"JPEG, stray bytes", stray}};
}

TEST(PictureExtent, AWholePictureEndsAtItsOwnEndWhateverFollows) {
  for (const Shape& shape : Shapes())
    for (const size_t count : {0, 1, 200, 8000})
      for (const bool zeros : {true, false}) {
        SCOPED_TRACE(std::string(shape.name) + " + " + std::to_string(count) + (zeros ? " zeros" : " bytes"));
        EXPECT_EQ(PictureExtent(Joined(shape.bytes, Following(count, zeros))), shape.bytes.size());
      }
}

// From its first three bytes on a file is known by its format's mark; shorter, it is any file.
TEST(PictureExtent, EveryCutBeforeTheEndIsRefused) {
  for (const Shape& shape : Shapes())
    for (size_t cut = 3; cut < shape.bytes.size(); ++cut)
      ASSERT_EQ(PictureExtent(std::span(shape.bytes).first(cut)), std::nullopt) << shape.name << " cut at " << cut;
}

TEST(PictureExtent, ABlockThatRunsPastTheFileOrIsNoBlockIsRefused) {
  const Bytes gif = MakeGif(16, 12);
  const Bytes jpeg = MakeJpegShape();
  const auto without_end = [](const Bytes& bytes, size_t end_size) {
    return Bytes(bytes.begin(), bytes.end() - static_cast<long>(end_size));
  };
  // A sub-block of 200 bytes or a segment of 256 with 10 left, then the end the format marks.
  const Bytes long_comment = Joined(without_end(gif, 1), Joined({0x21, 0xFE, 200}, Joined(Bytes(10, 'x'), {0x3B})));
  const Bytes long_segment = Joined(without_end(jpeg, 2), Joined({0xFF, 0xFE, 0x01, 0x00}, Joined(Bytes(10, 'x'), {0xFF, 0xD9})));
  Bytes gif88 = gif;
  gif88[4] = '8';
  Bytes unknown_block = without_end(gif, 1);
  unknown_block.insert(unknown_block.end(), {0x00, 0x3B});
  Bytes short_length = without_end(jpeg, 2);
  short_length.insert(short_length.end(), {0xFF, 0xFE, 0x00, 0x01, 0xFF, 0xD9});
  Bytes second_start = without_end(jpeg, 2);
  second_start.insert(second_start.end(), {0xFF, 0xD8, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9});
  const Shape refused[] = {
      {"GIF, a sub-block past the end", long_comment},  {"JPEG, a segment past the end", long_segment},
      {"GIF88a", gif88},                                {"GIF, no block introducer", unknown_block},
      {"JPEG, a length below 2", short_length},         {"JPEG, a second start of image", second_start},
  };
  for (const Shape& shape : refused) EXPECT_EQ(PictureExtent(shape.bytes), std::nullopt) << shape.name;
}

TEST(PictureExtent, ABmpThatReachesItsDeclaredSizeAndAnyOtherFileAreTakenWhole) {
  const auto bmp = [](uint32_t declared, size_t size) {
    Bytes bytes(size, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<uint8_t>(declared >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<size_t> extent;
  };
  const Case cases[] = {
      {"BMP of its size", bmp(70, 70), 70},
      {"BMP with bytes after its size", bmp(70, 90), 90},
      {"BMP short of its size", bmp(70, 69), std::nullopt},
      {"BMP of 70 000 000 bytes", bmp(70'000'000, 100), std::nullopt},
      {"BMP without a size", Bytes{'B', 'M', 1, 0}, std::nullopt},
      {"PNG", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0}, 9},
      {"empty", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureExtent(c.bytes), c.extent) << c.name;
}

}  // namespace
}  // namespace tvc_test

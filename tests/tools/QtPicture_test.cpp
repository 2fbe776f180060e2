// Picture files decoded for the picture box: a whole GIF or JPEG whatever follows its end, a cut or
// overrunning one refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <iterator>
#include <string>

#include "picture_files.h"
#include "qt_environment.h"
#include "tools/QtPicture.h"

namespace tvc_test {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kBackground = 0x00F0F0F0;

// The picture of MakeGif as the image tool's JPEG writer writes it, baseline or progressive.
Bytes MakeJpeg(bool progressive) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.setPixel(x, y, x < kWidth / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(picture));
  return Bytes(data.begin(), data.end());
}

// Red on the left half, blue on the right, as far as the JPEG's loss allows.
bool ShowsThePicture(const QImage& image) {
  if (image.width() != kWidth || image.height() != kHeight) return false;
  const QRgb left = image.pixel(4, kHeight / 2), right = image.pixel(kWidth - 5, kHeight / 2);
  return qRed(left) > 200 && qBlue(left) < 50 && qBlue(right) > 200 && qRed(right) < 50;
}

TEST(PictureDecoding, AWholePictureIsDecodedWhateverFollowsItsEndAndACutOrOverrunningOneIsRefused) {
  struct Picture {
    const char* name;
    Bytes bytes;
    Bytes end;   // the mark of its end, after which an overrunning block is put
  };
  const Picture pictures[] = {{"GIF", MakeGif(kWidth, kHeight), {0x3B}},
                              {"JPEG", MakeJpeg(false), {0xFF, 0xD9}},
                              {"progressive JPEG", MakeJpeg(true), {0xFF, 0xD9}}};
  const uint8_t progressive_frame[] = {0xFF, 0xC2};   // several scans
  ASSERT_NE(std::search(pictures[2].bytes.begin(), pictures[2].bytes.end(), std::begin(progressive_frame),
                        std::end(progressive_frame)),
            pictures[2].bytes.end());
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const Bytes& whole = picture.bytes;
    const Bytes before_end(whole.begin(), whole.end() - static_cast<long>(picture.end.size()));
    // A comment block that claims 200 bytes or a comment segment 256, of which 10 follow; then the end.
    const Bytes overrun_block = picture.end.size() == 1 ? Bytes{0x21, 0xFE, 200} : Bytes{0xFF, 0xFE, 0x01, 0x00};
    struct Case {
      std::string file;
      Bytes bytes;
      bool decoded;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"1 byte after its end", Joined(whole, Following(1, true)), true},
        {"200 zeros after its end", Joined(whole, Following(200, true)), true},
        {"8000 bytes after its end", Joined(whole, Following(8000, false)), true},
        {"cut at a third", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 3)), false},
        {"cut at a half", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)), false},
        {"cut 20 bytes short", Bytes(whole.begin(), whole.end() - 20), false},
        {"cut before its end mark", before_end, false},
        {"a block past the end", Joined(before_end, Joined(overrun_block, Joined(Bytes(10, 'x'), picture.end))), false},
    };
    for (const Case& c : cases) {
      const auto image = assembler::DecodePicture(c.bytes, kBackground);
      EXPECT_EQ(image.has_value(), c.decoded) << c.file;
      if (image) {
        EXPECT_TRUE(ShowsThePicture(*image)) << c.file;
      }
    }
  }
}

}  // namespace
}  // namespace tvc_test

// Decoding picture files into the picture box, bounded in file size and in decoded size.
#include "tools/QtPicture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

#include "machine/file_io.h"
#include "tools/assembler/assembler.h"
#include "tools/assembler/picture_extent.h"

namespace assembler {

namespace {

constexpr uint64_t kLargestPictureFile = uint64_t{64} << 20;
constexpr int kLargestDecodeMb = 128;   // what the decoder may allocate for one picture

// The picture laid over the background in place, pixel by pixel, so that a large picture is held
// once and no painter allocates for its size.
void OverBackground(QImage& image, uint32_t background) {
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  const int under[3] = {static_cast<int>(background & 0xFF), static_cast<int>((background >> 8) & 0xFF),
                        static_cast<int>((background >> 16) & 0xFF)};
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int clear = 255 - qAlpha(line[x]);
      if (clear == 0) continue;
      const auto over = [clear](int picture, int behind) { return picture + (behind * clear + 127) / 255; };
      line[x] = qRgb(over(qRed(line[x]), under[0]), over(qGreen(line[x]), under[1]), over(qBlue(line[x]), under[2]));
    }
  }
  image.reinterpretAsFormat(QImage::Format_RGB32);   // every pixel is opaque now
}

}  // namespace

std::optional<QImage> DecodePicture(std::span<const uint8_t> bytes, uint32_t background) {
  // The decoders fill what a cut-short file lacks with whatever they like, and are not shown what
  // follows the picture's end.
  const auto extent = PictureExtent(bytes);
  if (!extent) return std::nullopt;
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(*extent));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kLargestDecodeMb);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  OverBackground(image, background);
  return image;
}

std::optional<QImage> ReadPictureFile(const std::filesystem::path& path, uint32_t background) {
  const auto bytes = file_io::ReadWhole(path, kLargestPictureFile);
  if (!bytes) return std::nullopt;
  return DecodePicture(*bytes, background);
}

Picture PictureOf(const QImage& image, uint32_t background) {
  Picture picture{std::min(image.width(), kLoaderReach), std::min(image.height(), kLoaderReach), {}, background};
  picture.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const QRgb pixel = image.pixel(x, y);
      picture.pixels.push_back(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  return picture;
}

}  // namespace assembler

// PNG reading and writing through libpng's simplified interface.
#include "display/png_image.h"

#include <png.h>

namespace tvc_test {

// Returns libpng's message on failure or an empty string on success; if the finish step fails,
// image already has its width, height and a zeroed buffer.
std::string ReadPng(const std::filesystem::path& path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return png.message;
  // Setting the format after begin_read makes libpng convert whatever the file holds to 8-bit RGB,
  // so PNG_IMAGE_SIZE gives width × height × 3.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return png.message;
  return {};
}

std::string WritePng(const std::filesystem::path& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows packed from the top with no padding, which is RgbImage's layout.
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr)) return png.message;
  return {};
}

}  // namespace tvc_test

// 8-bit RGB pictures read from and written to PNG files, for the golden screen tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvc_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;   // rows from the top, three bytes a pixel

  bool operator==(const RgbImage&) const = default;
};

// Empty error on success.
std::string ReadPng(const std::filesystem::path& path, RgbImage& image);
std::string WritePng(const std::filesystem::path& path, const RgbImage& image);

}  // namespace tvc_test

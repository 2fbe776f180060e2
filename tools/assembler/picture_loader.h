// The picture loaders of the assembler's file panel: a picture's pixels into TVC video page 0 in
// the 2-, 4- or 16-colour layout, by fixed thresholds.
#pragma once

#include <cstdint>
#include <vector>

namespace assembler {

// The hidden picture box: pixels 0x00BBGGRR row by row from the top-left; points the picture does
// not cover read as the box's background.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
  uint32_t background = 0;

  uint32_t At(int32_t x, int32_t y) const;
};

// The loaders read no point this many pixels or more right of or below the top-left corner.
inline constexpr int32_t kLoaderReach = 512;

// The box's picture before any is chosen: 512 x 512, a gray ramp from left to right.
Picture DesignPicture(uint32_t background);

// The loader buttons of the panel.
enum class PictureButton { Command9, Command10, Command16, Command17, Command18, Command19, Command20 };

// One button: the bytes from Mem 0x10000 on, then, for the first three, the video mode through
// the system variable 0x0B13 and port 6. threshold is the panel's scroll bar, 0 to 100.
void LoadPicture(const Picture& picture, int32_t threshold, PictureButton button);

}  // namespace assembler

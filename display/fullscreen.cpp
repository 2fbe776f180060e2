// Full-screen picture placement.
#include "display/fullscreen.h"

#include "machine/rounding.h"

namespace FullScreen {

using numeric::RoundHalfEven;

// Height is 0.8 of the screen's, width the whole screen height times the window's aspect, both cut
// to multiples of 8: a 1080-high screen and a 648 x 640 window give 1088 x 864.
Placement PicturePlacement(int screen_width, int screen_height, int main_width, int main_height) {
  Placement p{};
  const double s = screen_height;
  p.height = static_cast<int>(RoundHalfEven(s * 0.8) / 8 * 8);
  p.width = main_height > 0 ? static_cast<int>(RoundHalfEven(s * main_width / main_height) / 8 * 8) : 0;
  p.top = static_cast<int>(RoundHalfEven(s - p.height) / 2);
  p.left = static_cast<int>(RoundHalfEven(static_cast<double>(screen_width) - p.width) / 2);
  return p;
}

// A zero or negative full-screen extent gives 0 rather than dividing by it.
float MapToPicture(float coordinate, int picture_extent, int fullscreen_extent) {
  if (fullscreen_extent <= 0) return 0;
  return static_cast<float>(picture_extent) * coordinate / static_cast<float>(fullscreen_extent);
}

}  // namespace FullScreen

// Geometry of the full-screen view: where the stretched picture sits, and mouse mapping back.
#pragma once

namespace FullScreen {

struct Placement {
  int width;
  int height;
  int left;
  int top;
};

// The picture for a screen of screen_width x screen_height when the main window is
// main_width x main_height: 0.8 of the screen's height, the main window's aspect applied to the
// height only, both lowered to multiples of 8, centred.
Placement PicturePlacement(int screen_width, int screen_height, int main_width, int main_height);

// A point over the full-screen picture as the same point of the main window's picture.
float MapToPicture(float coordinate, int picture_extent, int fullscreen_extent);

}  // namespace FullScreen

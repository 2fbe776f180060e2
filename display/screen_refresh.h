// The screen refresh at a frame end: builds the picture, then has the main window show it.
#pragma once

#include <cstdint>
#include <vector>

namespace Screen {

// The picture box's place in the main window, in pixels; the window applies these numbers.
struct PictureBox {
  int32_t Left = 64;
  int32_t Top = 32;
  int32_t Width = 512;
  int32_t Height = 480;
};
inline PictureBox PicD;

// Bounds on R1 (columns of 8 pixels) and R6 (rows of 8 pixels): the widest values a CRTC write
// can store, so buffers stay bounded whatever a snapshot brings.
constexpr int32_t kMaxColumns = 255;
constexpr int32_t kMaxRows = 127;

// The 32-bit path's pixels (blue, green, red, 0), indexes 0 to BitmapSize.
inline std::vector<uint8_t> GdiBitmap;
inline int32_t BitmapSize = 0;

// What the last redraw left for the window to present.
enum class Drawn { Nothing, Dib, Gdi };
inline Drawn PictureDrawn = Drawn::Nothing;   // the buffer a renderer filled
inline bool BorderDrawn = false;              // Timeline::BorderRows were refreshed

// Places the picture box from R1, R2, R5, R6 and R7.
void PlacePicture();

// Re-creates GdiBitmap (black) when the picture box's size changed.
void SizeGdiBitmap();

void redraw();

}  // namespace Screen

// The screen refresh at a frame end: builds the picture, then has the main window show it.
#pragma once

namespace Screen {

void redraw();

}  // namespace Screen

// A companion's first show of its window, as its starter asked for it.
#pragma once

class QWidget;

namespace platform {

// Started minimised (by the emulator): the window maps minimised and leaves the keyboard focus where
// it is; otherwise it is shown normally. True when it was shown minimised.
bool ShowAsStarted(QWidget& window);

}  // namespace platform

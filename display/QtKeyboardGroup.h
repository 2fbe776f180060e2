// The name of the keyboard group (the layout) that a key event was typed in.
#pragma once

#include <string>

class QKeyEvent;

namespace QtKeyboardGroup {

// As the X server's keyboard names it ("Hungarian", "English (US)"); empty off X11 or when the
// server names no such group.
std::string Name(const QKeyEvent& event);

}  // namespace QtKeyboardGroup

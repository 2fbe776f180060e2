// Qt key events as virtual-key codes and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
#pragma once

class QKeyEvent;

namespace QtKeys {

int VirtualKey(const QKeyEvent& event);
int ShiftMask(const QKeyEvent& event);

}  // namespace QtKeys

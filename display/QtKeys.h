// Qt key events as virtual-key codes and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
#pragma once

class QKeyEvent;

namespace QtKeys {

// A press gives the code of the key as the layout now stands and is remembered by its native scan
// code; its auto-repeats and its release give that code again (a release with no press seen, or a key
// with no scan code, gives its code as it now stands).
int VirtualKey(const QKeyEvent& event);
int ShiftMask(const QKeyEvent& event);

}  // namespace QtKeys

// Virtual-key codes from Qt key events: letters and digits by symbol, other keys by their position in
// the event's keyboard layout where the platform reports it, else by Qt's key code; a key's release
// and repeats give the code its press gave.
#include "display/QtKeys.h"

#include <QKeyEvent>

#include <unordered_map>

#include "display/QtKeyboardGroup.h"
#include "display/host_keys.h"

namespace QtKeys {

namespace {

// Qt names a letter key by its letter and a digit key by its digit whatever Shift and Ctrl do to the
// text (Ctrl+Z types a control character).
int LetterOrDigit(int key) {
  return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ? key : 0;
}

// The keys other than letters and digits, for a platform that reports no key position.
int VirtualKeyOfQtKey(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Space: return 32;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    case Qt::Key_Less: return 226;
    default: return 0;
  }
}

// The event's code as its symbol and place give it now; the layout is asked for only where it counts,
// letters and digits going by their symbol in every layout.
int CurrentVirtualKey(const QKeyEvent& event) {
  const int symbol = LetterOrDigit(event.key());
  const int keycode = static_cast<int>(event.nativeScanCode());
  const HostKeys::Layout layout = symbol == 0 && keycode != 0 ? HostKeys::LayoutNamed(QtKeyboardGroup::Name(event))
                                                              : HostKeys::Layout::kUsPositions;
  if (const int vk = HostKeys::VirtualKey(symbol, keycode, layout); vk != 0) return vk;
  return VirtualKeyOfQtKey(event.key());
}

// The code that the press of each held key gave, by the key's native scan code: the layout or group
// may change while the key is held.
std::unordered_map<quint32, int>& HeldKeys() {
  static std::unordered_map<quint32, int> held;
  return held;
}

}  // namespace

int VirtualKey(const QKeyEvent& event) {
  const quint32 scan_code = event.nativeScanCode();
  if (scan_code == 0) return CurrentVirtualKey(event);
  auto& held = HeldKeys();
  const bool press = event.type() == QEvent::KeyPress;
  // A new press is looked at afresh, as its release may have gone to another window.
  if (const auto found = held.find(scan_code); found != held.end() && (event.isAutoRepeat() || !press)) {
    const int vk = found->second;
    if (!press && !event.isAutoRepeat()) held.erase(found);
    return vk;
  }
  const int vk = CurrentVirtualKey(event);
  if (press) held[scan_code] = vk;
  return vk;
}

int ShiftMask(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace QtKeys

// Keyboard group names from the X server's keyboard description, asked at each key event so that a
// layout switched meanwhile is seen at once.
#include "display/QtKeyboardGroup.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <X11/XKBlib.h>

namespace QtKeyboardGroup {

namespace {

// The group sits in bits 13 and 14 of an X key event's state.
int GroupOf(const QKeyEvent& event) { return static_cast<int>(event.nativeModifiers() >> 13) & 3; }

std::string AtomName(Display* display, Atom atom) {
  if (atom == 0) return {};
  char* text = XGetAtomName(display, atom);
  if (text == nullptr) return {};
  std::string name = text;
  XFree(text);
  return name;
}

}  // namespace

std::string Name(const QKeyEvent& event) {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return {};
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (keyboard == nullptr) return {};
  keyboard->device_spec = XkbUseCoreKbd;
  Atom group = 0;
  if (XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names != nullptr)
    group = keyboard->names->groups[GroupOf(event)];
  XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
  return AtomName(display, group);
}

}  // namespace QtKeyboardGroup

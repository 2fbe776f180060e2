// Keyboard group names from the X server's keyboard description, read once and again after the
// server reports a new keyboard description (setxkbmap sends one), so that key events ask nothing
// of the server; a read that failed is made again at the next key that needs the names.
#include "display/QtKeyboardGroup.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <utility>

#include <X11/XKBlib.h>
#include <xcb/xcb.h>

#include "display/keyboard_group_names.h"

namespace QtKeyboardGroup {

namespace {

using KeyboardGroups::GroupNames;

// The group sits in bits 13 and 14 of an X key event's state.
int GroupOf(const QKeyEvent& event) { return static_cast<int>(event.nativeModifiers() >> 13) & 3; }

// The atom's name; nothing where the server gives none for an atom it was given.
std::optional<std::string> AtomName(Display* display, Atom atom) {
  if (atom == 0) return std::string();   // no such group
  char* text = XGetAtomName(display, atom);
  if (text == nullptr) return std::nullopt;
  std::string name = text;
  XFree(text);
  return name;
}

// The names of the four group atoms; nothing if one of them has none.
std::optional<GroupNames> NamesOf(Display* display, const XkbNamesRec& names) {
  GroupNames result;
  for (int group = 0; group < 4; ++group) {
    std::optional<std::string> name = AtomName(display, names.groups[group]);
    if (!name) return std::nullopt;
    result[group] = std::move(*name);
  }
  return result;
}

// The four group names of the core keyboard, or nothing where the server gave no answer.
std::optional<GroupNames> ReadGroupNames(Display* display) {
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (keyboard == nullptr) return std::nullopt;
  keyboard->device_spec = XkbUseCoreKbd;
  std::optional<GroupNames> names;
  if (XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names != nullptr)
    names = NamesOf(display, *keyboard->names);
  XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
  return names;
}

// The four group names of the application's display, marked stale by the XKB events that Qt's
// connection selects and receives when the keyboard description changes (a new description, a new
// key map); it lives as long as the application.
class DisplayGroupNames : public QObject, public QAbstractNativeEventFilter {
 public:
  DisplayGroupNames(QGuiApplication* app, Display* display)
      : QObject(app), cache_([display] { return ReadGroupNames(display); }) {
    int opcode = 0;
    int error_base = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &xkb_event_, &error_base, &major, &minor))
      app->installNativeEventFilter(this);
  }

  const std::string& Name(int group) { return cache_.Name(group); }

  // Every XKB event has the extension's event code and its own kind in the byte after it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool xkb = (event->response_type & 0x7f) == xkb_event_;
    if (xkb && (event->pad0 == XkbNewKeyboardNotify || event->pad0 == XkbMapNotify)) cache_.MarkStale();
    return false;
  }

 private:
  int xkb_event_ = -1;
  KeyboardGroups::NameCache cache_;
};

}  // namespace

std::string Name(const QKeyEvent& event) {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return {};
  static QPointer<DisplayGroupNames> names;
  if (names == nullptr) names = new DisplayGroupNames(qGuiApp, display);
  return names->Name(GroupOf(event));
}

}  // namespace QtKeyboardGroup

// Keyboard group names from the X server's keyboard description, read once and again after the
// server reports a new keyboard description (setxkbmap sends one), so that key events ask nothing
// of the server.
#include "display/QtKeyboardGroup.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <array>

#include <X11/XKBlib.h>
#include <xcb/xcb.h>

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

// The four group names of the application's display, marked stale by the XKB events that Qt's
// connection selects and receives when the keyboard description changes (a new description, a new
// key map); it lives as long as the application.
class GroupNames : public QObject, public QAbstractNativeEventFilter {
 public:
  GroupNames(QGuiApplication* app, Display* display) : QObject(app), display_(display) {
    int opcode = 0;
    int error_base = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &xkb_event_, &error_base, &major, &minor))
      app->installNativeEventFilter(this);
  }

  const std::string& Name(int group) {
    if (stale_) Read();
    return names_[group];
  }

  // Every XKB event has the extension's event code and its own kind in the byte after it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool xkb = (event->response_type & 0x7f) == xkb_event_;
    if (xkb && (event->pad0 == XkbNewKeyboardNotify || event->pad0 == XkbMapNotify)) stale_ = true;
    return false;
  }

 private:
  void Read() {
    stale_ = false;
    names_ = {};
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard == nullptr) return;
    keyboard->device_spec = XkbUseCoreKbd;
    if (XkbGetNames(display_, XkbGroupNamesMask, keyboard) == Success && keyboard->names != nullptr)
      for (int group = 0; group < 4; ++group) names_[group] = AtomName(display_, keyboard->names->groups[group]);
    XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
  }

  Display* display_;
  int xkb_event_ = -1;
  bool stale_ = true;
  std::array<std::string, 4> names_;
};

}  // namespace

std::string Name(const QKeyEvent& event) {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return {};
  static QPointer<GroupNames> names;
  if (names == nullptr) names = new GroupNames(qGuiApp, display);
  return names->Name(GroupOf(event));
}

}  // namespace QtKeyboardGroup

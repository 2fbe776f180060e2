// Minimised first show on X11: the state must be on the native window before it is mapped.
#include "platform/QtCompanionWindow.h"

#include <QLayout>
#include <QWidget>

#include "ipc/companion.h"

namespace platform {

bool ShowAsStarted(QWidget& window) {
  if (!companion::StartedMinimised()) {
    window.show();
    return false;
  }
  // Mapped with the window manager told not to focus it (a zero user time) ...
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  // ... and iconic. A fixed-size layout that first takes effect at the show resizes the window and
  // drops a minimised state set before, and a state set before the native window exists is not
  // passed on to it: so the layout first, then the native window, then the state.
  if (QLayout* layout = window.layout()) layout->activate();
  window.winId();
  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  window.show();
  return true;
}

}  // namespace platform

// SIGTERM and SIGHUP end a program as closing its window does.
#pragma once

class QWidget;

namespace platform {

// From now on either signal closes the window from the event loop, which a run loop's yield or a
// message box's own loop also serves. Called once per program.
void CloseOnEndSignals(QWidget& window);

}  // namespace platform

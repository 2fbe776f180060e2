// SIGTERM and SIGHUP end a program as closing its window does.
#pragma once

class QWidget;

namespace platform {

// From now on the first of the two signals closes the window from the event loop, which a run loop's yield
// or a message box's own loop also serves; a second one, or one that comes once the window's close has begun,
// ends the program as the signal does by default. Called once per program.
void CloseOnEndSignals(QWidget& window);

}  // namespace platform

// SIGTERM, SIGHUP and SIGINT end a program as closing its window does.
#pragma once

class QWidget;

namespace platform {

// From now on the first of the end signals closes the window from the event loop, which a run loop's yield
// or a message box's own loop also serves; signals within a second of it ask for the same close. A later one,
// one after a close that no signal asked for, or one once the window is gone, ends the program as the signal
// does by default. A signal ignored when the program started stays ignored. Called once per program.
void CloseOnEndSignals(QWidget& window);

}  // namespace platform

// SIGTERM, SIGHUP and SIGINT end a program as closing its window does; nothing else the system sends ends it
// without that close.
#pragma once

class QWidget;

namespace platform {

// From now on the first of the end signals closes the window from the event loop, which a run loop's yield
// or a message box's own loop also serves; signals within a second of it ask for the same close. A later one,
// one after a close that no signal asked for, or one once the window is gone, ends the program as the signal
// does by default. A signal ignored when the program started stays ignored. SIGXFSZ is ignored, so a write
// past the file size limit fails with "File too large" as a write to a full disk fails. Called once per program.
void CloseOnEndSignals(QWidget& window);

}  // namespace platform

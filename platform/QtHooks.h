// Installs the window layer's hooks: message boxes, yielding to the event loop, ending the program.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The title of plain message boxes.
inline std::string ProgramTitle = "KavriTVC";

// Without a display (the offscreen platform, or TVC_NO_MESSAGE_BOXES set) messages are printed
// to standard error and kept here instead of waiting for a click.
inline std::vector<std::string> RecordedMessages;

void InstallQtHooks();

// Ends the program at once with this exit code, through quick_exit: its handlers close the shared blocks
// (and, in the emulator, finish the recordings).
[[noreturn]] void EndNow(int code);

}  // namespace platform

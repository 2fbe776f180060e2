// The single-instance test of a program: the first start holds the program's presence name.
#pragma once

#include <string>

#include "ipc/presence.h"

namespace single_instance {

constexpr const char* kAlreadyRunning = "Application is already running!";

// Claims the program's name into holder for the life of the process. When another instance
// holds it, shows "Application is already running!" (critical icon, the program's title) and
// returns false: the caller then ends without showing a window.
bool Claim(const std::string& program, presence::Holder& holder);

}  // namespace single_instance

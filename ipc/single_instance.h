// The single-instance test of a program: the first start holds the program's presence name.
#pragma once

#include <string>

namespace single_instance {

constexpr const char* kAlreadyRunning = "Application is already running!";

// True when another process holds the program's name; otherwise this process holds it from now
// on for its whole life, and every later call answers false.
bool AnotherInstanceRuns(const std::string& program);

// The start-up form: when another instance runs, shows "Application is already running!"
// (critical icon, the program's title) and returns false: the caller then ends without a window.
bool Claim(const std::string& program);

}  // namespace single_instance

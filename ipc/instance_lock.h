// The single-instance test: a running program holds a presence name made from its name and folder.
#pragma once

#include <string>

namespace ipc {

// The abstract socket name that an instance of program in the current program folder holds.
std::string InstanceName(const std::string& program);

// True when another process holds the name; otherwise this process takes it (for its lifetime) and
// every later call in it answers false.
bool AnotherInstanceRuns(const std::string& program);

}  // namespace ipc

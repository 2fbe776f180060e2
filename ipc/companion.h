// Starting a companion program that lies in the program's folder.
#pragma once

#include <string>
#include <sys/types.h>

namespace companion {

struct Started {
  bool ok = false;
  pid_t pid = -1;
  std::string error;   // why it could not be started
};

// Starts the program folder's file of this name, with no arguments, in the current directory.
// The child is reaped when it ends, so nothing is left behind.
Started Start(const std::string& file_name);

}  // namespace companion

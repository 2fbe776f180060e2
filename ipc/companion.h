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

// How the companion's window is to be shown, as a program starter asks for it.
enum class Show { Normal, Minimised };

// Set in a companion's environment when it is to show its window minimised.
constexpr const char* kShowMinimisedVariable = "TVC_SHOW_MINIMISED";

// Starts the program folder's file of this name, with no arguments, in the current directory.
// The child is reaped when it ends, so nothing is left behind.
Started Start(const std::string& file_name, Show show = Show::Normal);

// In a companion: whether its starter asked for its window minimised.
bool StartedMinimised();

}  // namespace companion

// Companion start by posix_spawn of its absolute path; a detached waiter reaps it when it ends.
#include "ipc/companion.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/program_folder.h"

extern char** environ;

namespace companion {

Started Start(const std::string& file_name) {
  const std::string path = (platform::ProgramFolder() / file_name).string();
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  Started result;
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    result.error = path + ": " + std::strerror(error);
    return result;
  }
  // The waiter touches no machine state; it only keeps the ended child from lingering.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  result.ok = true;
  result.pid = pid;
  return result;
}

}  // namespace companion

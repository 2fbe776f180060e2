// Companion start by posix_spawn of its absolute path; a detached waiter reaps it when it ends.
#include "ipc/companion.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/program_folder.h"

extern char** environ;

namespace companion {

namespace {

// This process's environment for the child, the show state set as asked (never inherited).
std::vector<std::string> ChildEnvironment(Show show) {
  const std::string prefix = std::string(kShowMinimisedVariable) + "=";
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) variables.emplace_back(*entry);
  }
  if (show == Show::Minimised) variables.push_back(prefix + "1");
  return variables;
}

}  // namespace

Started Start(const std::string& file_name, Show show) {
  const std::string path = (platform::ProgramFolder() / file_name).string();
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  std::vector<std::string> variables = ChildEnvironment(show);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  Started result;
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data());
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

bool StartedMinimised() {
  const char* value = std::getenv(kShowMinimisedVariable);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace companion

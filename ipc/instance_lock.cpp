// Presence names as abstract-namespace Unix sockets: the kernel drops them when their process ends.
#include "ipc/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "platform/program_folder.h"

namespace ipc {

namespace {

std::map<std::string, int> held;   // name -> socket this process keeps open

}  // namespace

std::string InstanceName(const std::string& program) {
  const size_t folder_hash = std::hash<std::string>{}(platform::ProgramFolder().string());
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016zx", folder_hash);
  return program + ".instance." + suffix;
}

bool AnotherInstanceRuns(const std::string& program) {
  const std::string name = InstanceName(program);
  if (held.count(name) != 0) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;   // no way to tell: let this one run
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    const bool in_use = errno == EADDRINUSE;
    ::close(fd);
    return in_use;
  }
  held[name] = fd;
  return false;
}

}  // namespace ipc

// Presence names as abstract Unix sockets: binding is the claim, a taken address is "exists".
#include "ipc/presence.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace presence {

namespace {

// The user's id is part of the name, so two users' emulators do not see each other.
std::string AddressName(Kind kind, const std::string& name) {
  const char* infix = ".program.";
  switch (kind) {
    case Kind::Window: infix = ".window."; break;
    case Kind::Program: infix = ".program."; break;
    case Kind::Lock: infix = ".lock."; break;
  }
  return std::string("tvc.") + std::to_string(::getuid()) + infix + name;
}

// The names one holder may take: a program or lock name itself; for a caption the name itself, then
// its further slots "name#1" ... for the windows that share it.
std::string SlotName(const std::string& name, int slot) {
  return slot == 0 ? name : name + "#" + std::to_string(slot);
}

int Slots(Kind kind) { return kind == Kind::Window ? kWindowsPerCaption : 1; }

enum class BindResult { Bound, Taken, Failed };

// Binds a fresh socket to the name; on Bound the socket is left in fd.
BindResult Bind(Kind kind, const std::string& name, int& fd, std::string& error) {
  fd = -1;
  const std::string address_name = AddressName(kind, name);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path[0] stays 0: the abstract namespace; the name follows, not 0-terminated.
  if (address_name.size() > sizeof(address.sun_path) - 1) {
    error = "Presence name too long: " + name;
    return BindResult::Failed;
  }
  std::memcpy(address.sun_path + 1, address_name.data(), address_name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + address_name.size());

  // Close-on-exec: a companion started by this process must not keep the name alive.
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    error = std::string("Presence socket: ") + std::strerror(errno);
    return BindResult::Failed;
  }
  if (::bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const int bind_error = errno;
    ::close(s);
    if (bind_error == EADDRINUSE) return BindResult::Taken;
    error = std::string("Presence name ") + name + ": " + std::strerror(bind_error);
    return BindResult::Failed;
  }
  fd = s;
  return BindResult::Bound;
}

}  // namespace

Holder& Holder::operator=(Holder&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool Holder::Claim(Kind kind, const std::string& name, std::string* error) {
  Release();
  std::string why;
  for (int slot = 0; slot < Slots(kind); ++slot) {
    int fd = -1;
    switch (Bind(kind, SlotName(name, slot), fd, why)) {
      case BindResult::Bound:
        fd_ = fd;
        return true;
      case BindResult::Taken:
        continue;
      case BindResult::Failed:
        if (error) *error = why;
        return false;
    }
  }
  if (error) *error = "Presence name in use: " + name;
  return false;
}

void Holder::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Exists(Kind kind, const std::string& name) {
  for (int slot = 0; slot < Slots(kind); ++slot) {
    std::string ignored;
    int fd = -1;
    const BindResult result = Bind(kind, SlotName(name, slot), fd, ignored);
    if (result == BindResult::Bound) ::close(fd);   // it was free: give it back at once
    if (result == BindResult::Taken) return true;
  }
  return false;
}

}  // namespace presence

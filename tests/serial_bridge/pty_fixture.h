// A pseudo-terminal standing in for the serial device: the bridge opens its slave side by path,
// the test plays the far end of the line on its master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace tvc_test {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::abort();
    path_ = ::ptsname(master_);
  }
  ~PseudoTerminal() { ::close(master_); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& path() const { return path_; }
  int master() const { return master_; }

  // The far end sends bytes down the line.
  void Send(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  }

  // What the far end received: waits until `count` bytes came or two seconds passed, then
  // takes whatever else arrives within 50 ms, so extra bytes show too.
  std::string Receive(size_t count) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      const int wait = bytes.size() < count ? 20 : 50;
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, wait) != 1) {
        if (bytes.size() >= count) break;
        continue;
      }
      char chunk[256];
      const ssize_t got = ::read(master_, chunk, sizeof chunk);
      if (got <= 0) break;
      bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  std::string path_;
};

// Bytes 0, 1, 2, ... as a text, the way they travel.
inline std::string Sequence(size_t count, int first = 0) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(first + static_cast<int>(i)));
  return bytes;
}

}  // namespace tvc_test

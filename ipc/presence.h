// Presence names: what a window caption or a running program is to other processes.
// A name is an abstract-namespace Unix socket bound while its holder lives, so it vanishes with
// the process, however it ends. Window captions stand in for a look-up of windows by caption;
// program names give the single-instance test; lock names guard short steps between processes.
// A program or lock name has one holder at a time; a window caption, like a caption on the screen,
// may be held by several windows at once (up to kWindowsPerCaption), and exists while any holds it.
#pragma once

#include <string>

namespace presence {

enum class Kind { Window, Program, Lock };

constexpr int kWindowsPerCaption = 8;

class Holder {
 public:
  Holder() = default;
  ~Holder() { Release(); }
  Holder(Holder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Holder& operator=(Holder&& other) noexcept;
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // Takes the name; false when another holder has it (for a caption: when kWindowsPerCaption do)
  // or it cannot be used (error says which).
  bool Claim(Kind kind, const std::string& name, std::string* error = nullptr);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Whether some process holds the name.
bool Exists(Kind kind, const std::string& name);

}  // namespace presence

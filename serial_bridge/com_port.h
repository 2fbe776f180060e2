// The real serial port of the bridge: one terminal device, opened for exclusive use, read and
// written in 32-byte pieces with the short timeouts that keep the bridge's 20 ms step going.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace bridge {

// Milliseconds. A read ends 10 ms after the last byte, or 1 ms per requested byte plus 1 ms after
// it began; a write gives up 1 ms per byte plus 10 ms after it began.
struct PortTimeouts {
  int read_interval = 10;
  int read_total_multiplier = 1;
  int read_total_constant = 1;
  int write_total_multiplier = 1;
  int write_total_constant = 10;
};

constexpr PortTimeouts kTimeouts{};
constexpr size_t kComBufferSize = 32;

class ComPort {
 public:
  ComPort() = default;
  ~ComPort() { ComClose(); }
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;

  // Opens the device and sets the line; true on success. A device that is missing or busy gives
  // false with OpenFailure() saying why; a line that cannot be set shows its message as well.
  bool ComOpen(const std::string& port, const std::string& settings);
  // One read of up to 32 bytes; empty when nothing came (or there is no port).
  std::string ComRead();
  // Writes the bytes in pieces of at most 32; without a port they go nowhere.
  void ComWrite(const std::string& text);
  // Waits until the output is sent.
  void ComFlush();
  void ComClose();

  bool IsOpen() const { return ComHandle >= 0; }

  // The system call each piece goes out by; tests put one in place that sees every call.
  using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
  WriteCall write_call = ::write;
  const std::string& OpenFailure() const { return open_failure_; }

 private:
  bool Refuse(const std::string& why);
  void WritePiece(const uint8_t* bytes, size_t count);

  int ComHandle = -1;   // the open device; -1 when opening failed
  uint8_t ComBuffer[kComBufferSize] = {};
  std::string open_failure_;
};

}  // namespace bridge

// The serial port over termios: non-blocking reads and writes paced by poll against the port timeouts.
#include "serial_bridge/com_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "machine/hooks.h"
#include "serial_bridge/line_settings.h"

namespace bridge {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps at zero so that a deadline already passed gives poll a zero timeout, which returns at
// once; a negative timeout would make poll wait without end.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// Waits for the device to become ready for `events`; false on timeout or a hung-up line.
bool WaitReady(int fd, short events, int milliseconds) {
  pollfd ready{fd, events, 0};
  int result;
  do {
    // A signal restarts the wait with the same full timeout, so interrupted waits can run past the
    // deadline.
    result = ::poll(&ready, 1, milliseconds);
  } while (result < 0 && errno == EINTR);
  // Only one descriptor is watched, so readiness means a result of 1. A hang-up or error sets
  // revents without the requested bit and counts as not ready.
  return result == 1 && (ready.revents & events) != 0;
}

std::string ErrorSuffix(int error) { return " Error: " + std::to_string(error); }

}  // namespace

// Every failure of ComOpen ends here, leaving ComHandle at -1 so IsOpen() is false and
// OpenFailure() holds the reason.
bool ComPort::Refuse(const std::string& why) {
  open_failure_ = why;
  ComClose();
  return false;
}

bool ComPort::ComOpen(const std::string& port, const std::string& settings) {
  // Closing first means a second ComOpen drops the earlier device, and a failed reopen leaves no
  // port at all.
  ComClose();
  open_failure_.clear();
  // O_NONBLOCK keeps read and write from ever blocking, since all pacing comes from poll. O_NOCTTY
  // keeps the device from becoming the program's controlling terminal.
  ComHandle = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (ComHandle < 0) return Refuse("No serial port " + port + ": " + std::strerror(errno));
  // No sharing: a port that another program holds counts as busy.
  if (::flock(ComHandle, LOCK_EX | LOCK_NB) != 0) return Refuse("Serial port " + port + " is busy");
  ::ioctl(ComHandle, TIOCEXCL);

  termios modes{};
  if (::tcgetattr(ComHandle, &modes) != 0) {
    const std::string message = "Unable to set timeouts for port " + port + ErrorSuffix(errno);
    hooks::ShowMessage(message);
    return Refuse(message);
  }
  const auto line = ParseSettings(settings);
  if (!line) {
    const std::string message = "Unable to build Comm DCB " + settings + ErrorSuffix(EINVAL);
    hooks::ShowMessage(message);
    return Refuse(message);
  }
  // Stays EINVAL when ApplySettings refuses text that parsed, such as "14400,n,8,1", whose baud
  // has no terminal speed.
  int set_error = EINVAL;
  if (ApplySettings(*line, modes)) {
    set_error = ::tcsetattr(ComHandle, TCSANOW, &modes) == 0 ? 0 : errno;
  }
  if (set_error != 0) {
    const std::string message = "Unable to set Comm DCB " + settings + ErrorSuffix(set_error);
    hooks::ShowMessage(message);
    return Refuse(message);
  }
  return true;
}

std::string ComPort::ComRead() {
  if (!IsOpen()) return {};
  // With the default timeouts this is 1 × 32 + 1 = 33 ms from the start of the read.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeouts.read_total_multiplier * kComBufferSize +
                                                                 kTimeouts.read_total_constant);
  size_t count = 0;
  int wait = MillisecondsLeft(deadline);   // the first byte may take the whole read time
  while (count < kComBufferSize && WaitReady(ComHandle, POLLIN, wait)) {
    const ssize_t got = ::read(ComHandle, ComBuffer + count, kComBufferSize - count);
    // poll may report ready while no byte is left to read; the loop goes back to poll with the
    // same wait.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) break;   // a failed or hung-up line ends the read quietly
    count += static_cast<size_t>(got);
    // After the first byte, each further wait is the 10 ms gap, capped by the total. For example,
    // 3 ms left gives a 3 ms wait, and 25 ms left gives 10 ms.
    wait = std::min(kTimeouts.read_interval, MillisecondsLeft(deadline));
  }
  // When nothing came, the call waits for pending output to drain before returning empty.
  if (count == 0) {
    ComFlush();
    return {};
  }
  return std::string(reinterpret_cast<const char*>(ComBuffer), count);
}

void ComPort::WritePiece(const uint8_t* bytes, size_t count) {
  // For a full 32-byte piece this gives 32 + 10 = 42 ms to get the whole piece out.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeouts.write_total_multiplier * count +
                                                                 kTimeouts.write_total_constant);
  size_t done = 0;
  while (done < count) {
    const ssize_t put = write_call(ComHandle, bytes + done, count - done);
    // A partial write moves `done` forward and retries at once with the rest.
    if (put > 0) {
      done += static_cast<size_t>(put);
      continue;
    }
    if (put < 0 && errno != EAGAIN && errno != EINTR) return;   // the line failed: the rest is dropped
    // Waits only for the time left. When poll gives up, the unsent tail of the piece is dropped.
    if (!WaitReady(ComHandle, POLLOUT, MillisecondsLeft(deadline))) return;   // timed out
  }
}

void ComPort::ComWrite(const std::string& text) {
  if (!IsOpen()) return;
  // Text of 70 bytes goes out as pieces of 32, 32 and 6. ComRead uses the same ComBuffer, so after
  // a write the buffer holds the last piece.
  for (size_t first = 0; first < text.size(); first += kComBufferSize) {
    const size_t count = std::min(kComBufferSize, text.size() - first);
    std::memcpy(ComBuffer, text.data() + first, count);
    WritePiece(ComBuffer, count);
  }
}

void ComPort::ComFlush() {
  if (IsOpen()) ::tcdrain(ComHandle);
}

void ComPort::ComClose() {
  // Setting -1 after closing makes a second ComClose, such as the destructor's after Form_Unload,
  // do nothing.
  if (ComHandle >= 0) ::close(ComHandle);
  ComHandle = -1;
}

}  // namespace bridge

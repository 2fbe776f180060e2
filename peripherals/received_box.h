// The serial window's box "Buffer in: " kept in step with SerialRx at the cost of what changed: the
// bytes the TVC read leave its front, the bytes received join its end.
//
// The box shows each byte as one character of the OEM code page, except the line breaks: CR, LF
// and CR LF are each one, and a line runs to kLongestLine characters at most, so that no line the
// box lays out again grows with the bytes waiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace SerialPort {

class ReceivedBox {
 public:
  static constexpr size_t kLongestLine = 1024;

  // How the box's text changes: `dropped` characters leave its front, then `text` (UTF-8) joins its
  // end; with `replace`, `text` is the whole new text.
  struct Change {
    bool replace = false;
    size_t dropped = 0;
    std::string text;
  };

  // The whole of SerialRx, from which Follow goes on.
  Change ShowAll();
  // What the TVC read and what came in since the last ShowAll or Follow.
  Change Follow();

 private:
  // A shown byte that is not one character: 0 for the LF of a CR LF, 2 for a character that a
  // line too long broke before.
  struct Mark {
    uint64_t position;
    uint8_t characters;
  };

  size_t DropFront(size_t bytes);
  std::string Append(size_t first);

  uint64_t shown_from_ = 0;    // RxReadCount at the box's first byte
  size_t shown_ = 0;           // bytes the box shows
  size_t line_length_ = 0;     // characters of the box's last line
  std::deque<Mark> marks_;     // oldest first
};

}  // namespace SerialPort

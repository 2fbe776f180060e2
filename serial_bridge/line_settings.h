// The serial line's settings text ("115200,n,8,1": baud, parity, data bits, stop bits) and its terminal modes.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

namespace bridge {

struct LineSettings {
  long baud = 0;
  char parity = 'n';      // n none, e even, o odd, m mark, s space
  int data_bits = 8;      // 4 to 8
  int stop_bits_x2 = 2;   // twice the stop bits: 2, 3 (1.5) or 4
};

// Reads the four comma-separated fields; nullopt when the text is not of that form.
std::optional<LineSettings> ParseSettings(const std::string& text);

// A raw 8-bit line with these settings, receiver on, no modem control, no flow control;
// false when the line cannot carry them (a baud rate without a terminal speed, 4 data bits, 1.5 stop bits).
bool ApplySettings(const LineSettings& settings, termios& modes);

}  // namespace bridge

// Settings text to terminal modes: the form is checked first, what the line can carry second.
#include "serial_bridge/line_settings.h"

#include <cctype>
#include <utility>
#include <vector>

#include "machine/text_util.h"

namespace bridge {

namespace {

// A baud rate missing from this table, such as 14400, parses but makes ApplySettings return false.
constexpr std::pair<long, speed_t> kSpeeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

// Indexed by data_bits - 4, so 8 bits gives CS8. Index 0 is never used because ApplySettings
// refuses fewer than 5 bits.
constexpr tcflag_t kDataBits[] = {0, CS5, CS6, CS7, CS8};   // from 4 data bits on; 4 has no mode

// Nine digits at most keep std::stol within even a 32-bit long, whose limit is above 999,999,999.
bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Spaces around each field are dropped, so " 9600 , N , 8 , 1 " is read like "9600,n,8,1".
std::string Trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::optional<LineSettings> ParseSettings(const std::string& text) {
  std::vector<std::string> fields = TextUtil::SplitStr(text, ",");
  if (fields.size() != 4) return std::nullopt;
  for (auto& field : fields) field = Trimmed(field);
  LineSettings settings;
  // Both "0" and "000" are refused as a zero baud.
  if (!AllDigits(fields[0]) || std::stol(fields[0]) == 0) return std::nullopt;
  settings.baud = std::stol(fields[0]);
  if (fields[1].size() != 1) return std::nullopt;
  // Parity is lowered first, so "E" and "e" both mean even.
  settings.parity = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
  if (std::string("neoms").find(settings.parity) == std::string::npos) return std::nullopt;
  if (fields[2].size() != 1 || fields[2][0] < '4' || fields[2][0] > '8') return std::nullopt;
  settings.data_bits = fields[2][0] - '0';
  // Stop bits are kept doubled so that 1.5 fits an int: "1" gives 2, "1.5" gives 3, "2" gives 4.
  // Any other text, such as "1.0", is refused.
  if (fields[3] == "1") {
    settings.stop_bits_x2 = 2;
  } else if (fields[3] == "1.5") {
    settings.stop_bits_x2 = 3;
  } else if (fields[3] == "2") {
    settings.stop_bits_x2 = 4;
  } else {
    return std::nullopt;
  }
  return settings;
}

bool ApplySettings(const LineSettings& settings, termios& modes) {
  speed_t speed = 0;
  bool known = false;
  for (const auto& [baud, code] : kSpeeds) {
    if (baud == settings.baud) {
      speed = code;
      known = true;
    }
  }
  // 1.5 stop bits have no termios flag, so they parse but cannot be applied.
  if (!known || settings.data_bits < 5 || settings.stop_bits_x2 == 3) return false;

  ::cfmakeraw(&modes);
  modes.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CREAD switches the receiver on, and CLOCAL ignores the modem control lines.
  modes.c_cflag |= CREAD | CLOCAL | kDataBits[settings.data_bits - 4];
  modes.c_iflag &= ~(IXON | IXOFF | IXANY);
  switch (settings.parity) {
    case 'e': modes.c_cflag |= PARENB; break;
    case 'o': modes.c_cflag |= PARENB | PARODD; break;
    // With CMSPAR, the parity bit is fixed. With PARODD it is always 1 (mark), and without PARODD
    // it is always 0 (space).
    case 'm': modes.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 's': modes.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (settings.stop_bits_x2 == 4) modes.c_cflag |= CSTOPB;
  modes.c_cc[VMIN] = 0;    // reads are paced by poll, never by the terminal's own timer
  modes.c_cc[VTIME] = 0;
  // Input and output use the same speed; failing to set either one refuses the line.
  return ::cfsetispeed(&modes, speed) == 0 && ::cfsetospeed(&modes, speed) == 0;
}

}  // namespace bridge

// The bridge's serial port on a pseudo-terminal: line settings, bytes both ways, and the ports it refuses.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/hooks.h"
#include "pty_fixture.h"
#include "serial_bridge/com_port.h"
#include "serial_bridge/line_settings.h"

using namespace tvc_test;
using bridge::ComPort;

namespace {

struct SettingsCase {
  const char* text;
  bool parses;
  bool applies;
  tcflag_t frame = 0;   // the character size, parity and stop bits it sets
};

constexpr tcflag_t kFrameBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;

class SettingsText : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsText, ParsesAndAppliesAsTheLineAllows) {
  const SettingsCase& c = GetParam();
  const auto settings = bridge::ParseSettings(c.text);
  ASSERT_EQ(settings.has_value(), c.parses);
  if (!settings) return;
  termios modes{};
  modes.c_cflag = PARENB | CRTSCTS | CS5;   // whatever the device had before
  ASSERT_EQ(bridge::ApplySettings(*settings, modes), c.applies);
  if (!c.applies) return;
  EXPECT_EQ(modes.c_cflag & kFrameBits, c.frame);
  EXPECT_EQ(modes.c_cflag & (CRTSCTS | CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, SettingsText,
    ::testing::Values(SettingsCase{"115200,n,8,1", true, true, CS8}, SettingsCase{"9600,E,7,2", true, true, CS7 | PARENB | CSTOPB},
                      SettingsCase{"300, o, 5, 1", true, true, CS5 | PARENB | PARODD},
                      SettingsCase{"2400,m,8,1", true, true, CS8 | PARENB | CMSPAR | PARODD},
                      SettingsCase{"2400,s,6,1", true, true, CS6 | PARENB | CMSPAR},
                      SettingsCase{"12345,n,8,1", true, false}, SettingsCase{"9600,n,4,1", true, false},
                      SettingsCase{"9600,n,8,1.5", true, false}, SettingsCase{"9600,x,8,1", false, false},
                      SettingsCase{"fast,n,8,1", false, false}, SettingsCase{"9600,n,9,1", false, false},
                      SettingsCase{"9600,n,8", false, false}, SettingsCase{"", false, false},
                      SettingsCase{"0,n,8,1", false, false}, SettingsCase{"9600,n,8,3", false, false}));

class BridgePort : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string&, hooks::MessageIcon) {
      messages_.push_back(text);
    };
  }
  void TearDown() override { hooks::installed = {}; }

  std::vector<std::string> messages_;
};

TEST_F(BridgePort, OpensThePseudoTerminalAsARawLineOfItsSettings) {
  PseudoTerminal line;
  ComPort port;
  ASSERT_TRUE(port.ComOpen(line.path(), "115200,n,8,1")) << port.OpenFailure();
  termios modes{};
  ASSERT_EQ(::tcgetattr(line.master(), &modes), 0);   // a master reports its slave's modes
  EXPECT_EQ(::cfgetospeed(&modes), B115200);
  EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(modes.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(modes.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(modes.c_oflag & OPOST, 0u);
  EXPECT_TRUE(messages_.empty());

  // Opening again replaces the first attachment. (A pseudo-terminal keeps 8 bits without parity.)
  ASSERT_TRUE(port.ComOpen(line.path(), "9600,n,8,2"));
  ASSERT_EQ(::tcgetattr(line.master(), &modes), 0);
  EXPECT_EQ(::cfgetospeed(&modes), B9600);
  EXPECT_EQ(modes.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
}

TEST_F(BridgePort, CarriesEveryByteValueBothWaysInOrder) {
  PseudoTerminal line;
  ComPort port;
  ASSERT_TRUE(port.ComOpen(line.path(), "115200,n,8,1"));

  // Longer than a piece: 70 bytes go out as 32, 32 and 6, and arrive as one text.
  static std::vector<size_t> writes;
  writes.clear();
  port.write_call = [](int fd, const void* bytes, size_t count) {
    writes.push_back(count);
    return ::write(fd, bytes, count);
  };
  port.ComWrite(Sequence(70, 0xC0));
  EXPECT_EQ(writes, (std::vector<size_t>{32, 32, 6}));
  EXPECT_EQ(line.Receive(70), Sequence(70, 0xC0));
  port.ComWrite(Sequence(256));   // 0x03, 0x0D, 0x11, 0x13, 0x7F and 0xFF travel unchanged
  EXPECT_EQ(line.Receive(256), Sequence(256));

  // A read takes at most 32 bytes; the rest wait in the line for the next read.
  line.Send(Sequence(40, 0x80));
  EXPECT_EQ(port.ComRead(), Sequence(32, 0x80));
  EXPECT_EQ(port.ComRead(), Sequence(8, 0x80 + 32));
}

TEST_F(BridgePort, AReadWithNothingComingEndsEmptyWithinItsTimeout) {
  PseudoTerminal line;
  ComPort port;
  ASSERT_TRUE(port.ComOpen(line.path(), "115200,n,8,1"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.ComRead(), "");
  // 33 ms by the timeouts; the bound only catches a read that waits for data.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(BridgePort, AMissingOrBusyDeviceIsRefusedQuietlyAndThePortDoesNothing) {
  PseudoTerminal line;
  ComPort first;
  ASSERT_TRUE(first.ComOpen(line.path(), "115200,n,8,1"));

  ComPort port;
  EXPECT_FALSE(port.ComOpen("/dev/no-such-serial-device", "115200,n,8,1"));
  EXPECT_EQ(port.OpenFailure(), "No serial port /dev/no-such-serial-device: No such file or directory");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.ComRead(), "");
  port.ComWrite("dropped");
  port.ComFlush();

  EXPECT_FALSE(port.ComOpen(line.path(), "115200,n,8,1"));   // no sharing
  EXPECT_EQ(port.OpenFailure(), "Serial port " + line.path() + " is busy");
  EXPECT_TRUE(messages_.empty());   // neither is a message box: the bridge runs on without a port

  first.ComWrite("still");   // the holder's line is untouched
  EXPECT_EQ(line.Receive(5), "still");
}

TEST_F(BridgePort, ALineThatCannotBeSetIsReportedAndClosed) {
  PseudoTerminal line;
  const std::string not_a_terminal =
      (std::filesystem::temp_directory_path() / ("bridge-port-" + std::to_string(::getpid()))).string();
  std::fclose(std::fopen(not_a_terminal.c_str(), "w"));
  struct Case {
    std::string port;
    std::string settings;
    std::string message;
  };
  const Case cases[] = {
      {not_a_terminal, "115200,n,8,1", "Unable to set timeouts for port " + not_a_terminal + " Error: 25"},
      {line.path(), "9600,x,8,1", "Unable to build Comm DCB 9600,x,8,1 Error: 22"},
      {line.path(), "12345,n,8,1", "Unable to set Comm DCB 12345,n,8,1 Error: 22"},
  };
  for (const Case& c : cases) {
    messages_.clear();
    ComPort port;
    EXPECT_FALSE(port.ComOpen(c.port, c.settings)) << c.settings;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    EXPECT_EQ(port.OpenFailure(), c.message);
  }
  std::filesystem::remove(not_a_terminal);

  ComPort again;   // a refused port was closed: the device is free for the next try
  EXPECT_TRUE(again.ComOpen(line.path(), "115200,n,8,1"));
}

}  // namespace

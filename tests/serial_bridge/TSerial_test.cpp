// The bridge's window offscreen on a pseudo-terminal: the lamps and byte boxes after each step,
// "CTRL+C", the emulator watch, and serving the mailbox without a port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <string>

#include "ipc/mmapper.h"
#include "ipc/presence.h"
#include "ipc/serial_mailbox.h"
#include "machine/hooks.h"
#include "pty_fixture.h"
#include "qt_environment.h"
#include "serial_bridge/TSerial.h"

using namespace tvc_test;

namespace {

class BridgeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = "test-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    settings_.port = line_.path();
    settings_.block = name + "-MMRS232";
    settings_.emulator_caption = name + "-KavriTVC";
    ASSERT_FALSE(emulator_.CreateMap(settings_.block, SerialMailbox::kBlockSize));
  }
  void TearDown() override { emulator_.CloseMap(); }

  // The emulator's side of the block.
  void EmulatorSends(const std::string& bytes) {
    SerialMailbox::Fill(emulator_, SerialMailbox::kTx, reinterpret_cast<const uint8_t*>(bytes.data()),
                        static_cast<uint8_t>(bytes.size()));
  }
  std::string EmulatorTakes() {
    const auto bytes = SerialMailbox::Take(emulator_, SerialMailbox::kRx, SerialMailbox::Counts(emulator_).rx);
    return std::string(bytes.begin(), bytes.end());
  }

  static bool Green(const QLabel* lamp) { return lamp->styleSheet().contains("#00ff00"); }
  static bool Red(const QLabel* lamp) { return lamp->styleSheet().contains("#ff0000"); }

  PseudoTerminal line_;
  bridge::BridgeSettings settings_;
  MMapper emulator_;
};

TEST_F(BridgeWindow, EachStepShowsWhatWentEachWayOnTheLamps) {
  bridge::TSerial window(settings_);
  EXPECT_EQ(window.windowTitle(), "KavriUART");
  window.Form_Load();
  EXPECT_TRUE(window.Com.IsOpen());
  EXPECT_TRUE(window.Timer1->isActive());
  EXPECT_EQ(window.Timer1->interval(), 20);
  EXPECT_TRUE(window.Timer2->isActive());
  EXPECT_EQ(window.Timer2->interval(), 5000);
  window.Timer1->stop();   // the test steps it

  EmulatorSends("TVC\x8e");
  window.Timer1_Timer();
  EXPECT_TRUE(Green(window.Label5));
  EXPECT_EQ(window.Text1->toPlainText(), QString::fromUtf8("TVC\u00c4"));   // OEM 852 byte 0x8E
  EXPECT_EQ(line_.Receive(4), "TVC\x8e");
  EXPECT_TRUE(Green(window.Label4));   // the incoming slot was free: the port was read

  line_.Send("ok");
  window.Timer1_Timer();
  EXPECT_TRUE(Red(window.Label5));
  EXPECT_EQ(window.Text1->toPlainText(), "TVC\u00c4");   // the last bytes sent stay shown
  EXPECT_EQ(window.Text2->toPlainText(), "ok");
  EXPECT_EQ(window.Text2->textCursor().position(), 2);

  line_.Send("later");
  window.Timer1_Timer();   // the emulator has not taken "ok": the port waits
  EXPECT_TRUE(Red(window.Label4));
  EXPECT_EQ(EmulatorTakes(), "ok");
  window.Timer1_Timer();
  EXPECT_TRUE(Green(window.Label4));
  EXPECT_EQ(window.Text2->toPlainText(), "later");
  EXPECT_EQ(EmulatorTakes(), "later");

  QTest::mouseClick(window.Command8, Qt::LeftButton);
  EXPECT_EQ(line_.Receive(2), "\x03\r");
}

TEST_F(BridgeWindow, TheProgramEndsOnlyWhenTheEmulatorsWindowIsGone) {
  bridge::TSerial window(settings_);
  window.Form_Load();
  {
    presence::Holder emulator_window;
    ASSERT_TRUE(emulator_window.Claim(presence::Kind::Window, settings_.emulator_caption));
    EXPECT_NO_THROW(window.Timer2_Timer());
  }
  EXPECT_THROW(window.Timer2_Timer(), hooks::ProgramEnded);
}

// A message of the port's opening waits for its OK: the emulator watch already runs meanwhile.
TEST_F(BridgeWindow, TheEmulatorWatchRunsWhileTheStartsMessageIsShown) {
  settings_.settings = "fast,n,8,1";
  bridge::TSerial window(settings_);
  bool watching = false;
  std::string shown;
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string&, hooks::MessageIcon) {
    shown = text;
    watching = window.Timer2->isActive();
  };
  window.Form_Load();
  hooks::installed.ShowMessage = nullptr;
  EXPECT_NE(shown.find("Unable to build Comm DCB fast,n,8,1"), std::string::npos) << shown;
  EXPECT_TRUE(watching);
}

TEST_F(BridgeWindow, WithoutADeviceItSaysWhyAndStillServesTheMailbox) {
  settings_.port = "/dev/no-such-serial-device";
  bridge::TSerial window(settings_);
  window.Form_Load();
  EXPECT_FALSE(window.Com.IsOpen());
  EXPECT_TRUE(window.PortState->text().contains("No serial port /dev/no-such-serial-device"));
  window.Timer1->stop();

  EmulatorSends("gone");
  window.Timer1_Timer();
  EXPECT_TRUE(Green(window.Label5));
  EXPECT_EQ(SerialMailbox::Counts(emulator_).tx, 0);   // taken, so the emulator's queue moves on
  QTest::mouseClick(window.Command8, Qt::LeftButton);   // nothing to send it to: no fault
}

TEST_F(BridgeWindow, ClosingTheWindowFreesThePortAndTheBlock) {
  {
    bridge::TSerial window(settings_);
    window.Form_Load();
    window.show();
    window.close();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_FALSE(window.Com.IsOpen());
    EXPECT_FALSE(window.SerialMap.IsOpen());
  }
  bridge::ComPort again;
  EXPECT_TRUE(again.ComOpen(line_.path(), "115200,n,8,1"));
}

}  // namespace

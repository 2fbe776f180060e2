// The bridge's mailbox step against the emulator's serial card in the same process, with a
// pseudo-terminal as the real port: bytes from the TVC's port 0x20 to the line and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/serial_mailbox.h"
#include "machine/ports.h"
#include "peripherals/serial_card.h"
#include "peripherals/serial_fixture.h"
#include "pty_fixture.h"
#include "serial_bridge/mailbox_step.h"

using namespace tvc_test;
using bridge::MailboxStep;
using bridge::StepResult;

namespace {

class BridgeStep : public SerialFixture {
 protected:
  void SetUp() override {
    SerialFixture::SetUp();
    ASSERT_TRUE(port_.ComOpen(line_.path(), "115200,n,8,1")) << port_.OpenFailure();
  }
  void TearDown() override {
    port_.ComClose();
    SerialFixture::TearDown();
  }

  StepResult Step() { return MailboxStep(bridge_, port_); }

  static void TvcWrites(const std::string& bytes) {
    for (const char b : bytes) z80::PortOut(0x20, static_cast<uint8_t>(b));
  }
  static std::string TvcReads() {
    std::string bytes;
    while (z80::PortIn(0x21) == 0x87) bytes.push_back(static_cast<char>(z80::PortIn(0x20)));
    return bytes;
  }

  PseudoTerminal line_;
  bridge::ComPort port_;
};

TEST_F(BridgeStep, TheOutgoingSlotGoesToTheLineInOneStep) {
  TvcWrites("HELLO");
  SerialPort::SerialExchange();
  ASSERT_EQ(BlockByte(513), 5);

  const StepResult step = Step();
  EXPECT_TRUE(step.sent);
  EXPECT_EQ(step.sent_bytes, "HELLO");
  EXPECT_EQ(BlockByte(513), 0);   // the slot is free for the emulator's next bytes
  EXPECT_EQ(line_.Receive(5), "HELLO");

  const StepResult idle = Step();   // nothing waits: the lamp goes back to red
  EXPECT_FALSE(idle.sent);
  EXPECT_EQ(line_.Receive(0), "");

  // A slot of 255 and the rest: each slot goes out whole and in order.
  TvcWrites(Sequence(300));
  SerialPort::SerialExchange();
  Step();
  SerialPort::SerialExchange();
  Step();
  EXPECT_EQ(line_.Receive(300), Sequence(300));
}

TEST_F(BridgeStep, TheLineFillsTheIncomingSlotOnlyWhileItIsFree) {
  line_.Send(Sequence(40, 0x41));
  const StepResult first = Step();
  EXPECT_TRUE(first.port_read);
  EXPECT_EQ(first.received, Sequence(32, 0x41));
  EXPECT_EQ(BlockByte(512), 32);

  // The emulator has not taken the slot: the port is not read, the 8 bytes wait in the line.
  const StepResult full = Step();
  EXPECT_FALSE(full.port_read);
  EXPECT_EQ(full.received, "");
  EXPECT_EQ(BlockByte(512), 32);

  SerialPort::SerialExchange();
  const StepResult rest = Step();
  EXPECT_TRUE(rest.port_read);
  EXPECT_EQ(rest.received, Sequence(8, 0x41 + 32));
  SerialPort::SerialExchange();
  EXPECT_EQ(TvcReads(), Sequence(40, 0x41));
  EXPECT_EQ(z80::PortIn(0x20), 0);
}

TEST_F(BridgeStep, BothWaysInOneStepAndAnIdleStepWritesNothing) {
  const std::vector<uint8_t> before = Block();
  const StepResult idle = Step();
  EXPECT_FALSE(idle.sent);
  EXPECT_TRUE(idle.port_read);
  EXPECT_EQ(Block(), before);

  TvcWrites("ping\r");
  SerialPort::SerialExchange();
  line_.Send("pong\r");
  const StepResult step = Step();
  EXPECT_EQ(step.sent_bytes, "ping\r");
  EXPECT_EQ(step.received, "pong\r");
  EXPECT_EQ(line_.Receive(5), "ping\r");
  SerialPort::SerialExchange();
  EXPECT_EQ(TvcReads(), "pong\r");

  // Only the counts and the data they publish changed; the reserved bytes stay 0.
  const std::vector<uint8_t> after = Block();
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 514, after.end()), std::vector<uint8_t>(21, 0));
}

TEST_F(BridgeStep, WithoutAPortOutgoingBytesAreTakenAndDropped) {
  port_.ComClose();
  TvcWrites("lost");
  SerialPort::SerialExchange();
  line_.Send("unheard");
  const StepResult step = Step();
  EXPECT_TRUE(step.sent);
  EXPECT_EQ(BlockByte(513), 0);
  EXPECT_TRUE(step.port_read);
  EXPECT_EQ(step.received, "");
  EXPECT_EQ(BlockByte(512), 0);
}

TEST_F(BridgeStep, AClosedBlockIsRaised) {
  bridge_.CloseMap();
  EXPECT_THROW(Step(), MMapperError);
}

}  // namespace

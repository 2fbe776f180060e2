// The serial card through its ports and the mailbox block: status, reads, the slots each way, and the
// rules that keep each byte of the block to one writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#include "ipc/peer_process.h"
#include "ipc/serial_mailbox.h"
#include "machine/ports.h"
#include "serial_fixture.h"

using namespace tvc_test;
using z80::PortIn;
using z80::PortOut;

namespace {

using SerialCard = SerialFixture;

std::vector<uint8_t> Sequence(int count, int first = 0) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(first + i));
  return bytes;
}

void TvcWrites(const std::vector<uint8_t>& bytes) {
  for (const uint8_t b : bytes) PortOut(0x20, b);
}

}  // namespace

TEST_F(SerialCard, ReceivedBytesAreReadInOrderAndTheStatusFollowsThem) {
  EXPECT_EQ(PortIn(0x21), 0x85);
  EXPECT_EQ(PortIn(0x20), 0);

  BridgeSends({0x41, 0x42});
  EXPECT_TRUE(SerialPort::SerialExchange());
  EXPECT_EQ(BlockByte(512), 0);   // the slot is free again for the bridge
  EXPECT_EQ(PortIn(0x21), 0x87);
  EXPECT_EQ(PortIn(0x20), 0x41);
  EXPECT_EQ(PortIn(0x21), 0x87);
  EXPECT_EQ(PortIn(0x20), 0x42);
  EXPECT_EQ(PortIn(0x21), 0x85);
  EXPECT_EQ(PortIn(0x20), 0);

  // Received bytes gather until the TVC reads them.
  BridgeSends({'A', 'B'});
  SerialPort::SerialExchange();
  BridgeSends({'C'});
  SerialPort::SerialExchange();
  EXPECT_EQ(SerialPort::SerialRx, std::deque<uint8_t>({'A', 'B', 'C'}));
  EXPECT_EQ(PortIn(0x20), 'A');
  EXPECT_EQ(SerialPort::SerialRx, std::deque<uint8_t>({'B', 'C'}));
}

// While SerialRx has no room for the slot's bytes the slot stays the bridge's, full, so the bridge
// keeps what it has not handed over; once the TVC has read enough, the same bytes come in.
TEST_F(SerialCard, FullReceiveQueueLeavesTheSlotToTheBridge) {
  SerialPort::SerialRx.assign(SerialPort::kRxLimit - 1, 'x');
  BridgeSends({'N', 'O'});
  EXPECT_FALSE(SerialPort::SerialExchange());
  EXPECT_EQ(BlockByte(512), 2);
  EXPECT_EQ(SerialPort::SerialRx.size(), SerialPort::kRxLimit - 1);

  EXPECT_EQ(PortIn(0x20), 'x');
  EXPECT_TRUE(SerialPort::SerialExchange());
  EXPECT_EQ(BlockByte(512), 0);
  ASSERT_EQ(SerialPort::SerialRx.size(), SerialPort::kRxLimit);
  EXPECT_EQ(SerialPort::SerialRx[SerialPort::kRxLimit - 2], 'N');
  EXPECT_EQ(SerialPort::SerialRx.back(), 'O');
}

TEST_F(SerialCard, WrittenBytesGoOutOneSlotAtATimeInOrder) {
  TvcWrites(Sequence(10, 0x30));
  EXPECT_FALSE(SerialPort::SerialExchange());
  EXPECT_EQ(BlockByte(513), 10);
  EXPECT_EQ(TxSlot(), Sequence(10, 0x30));
  EXPECT_TRUE(SerialPort::SerialTx.empty());

  // The bridge has not taken the slot: later bytes wait and the slot stays as it was.
  TvcWrites(Sequence(3, 0x60));
  SerialPort::SerialExchange();
  EXPECT_EQ(TxSlot(), Sequence(10, 0x30));
  TvcWrites(Sequence(2, 0x63));
  BridgeTakesTx();
  SerialPort::SerialExchange();
  EXPECT_EQ(TxSlot(), Sequence(5, 0x60));
  EXPECT_TRUE(messages_.empty());
  // Port 0x20's writes go to the card, not to its latch.
  EXPECT_EQ(z80::Ports[0x20], 0);
}

TEST_F(SerialCard, SendsAndReceivesInOneStep) {
  TvcWrites({0x11});
  BridgeSends({0x22});
  EXPECT_TRUE(SerialPort::SerialExchange());
  EXPECT_EQ(BlockByte(513), 1);
  EXPECT_EQ(BlockByte(256), 0x11);
  EXPECT_EQ(BlockByte(512), 0);
  EXPECT_EQ(PortIn(0x20), 0x22);
}

TEST_F(SerialCard, StepWritesNoByteItDoesNotOwn) {
  // The bridge's slot is filled but the count not yet published; stale outgoing data lies in the
  // free slot; the reserved bytes carry a pattern. Nothing waits on the emulator's side.
  std::vector<uint8_t> pattern(SerialMailbox::kBlockSize);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(0xA5 ^ i);
  pattern[512] = pattern[513] = 0;
  bridge_.WriteMap(pattern.data(), SerialMailbox::kBlockSize);
  EXPECT_FALSE(SerialPort::SerialExchange());
  EXPECT_EQ(Block(), pattern);

  // A full outgoing slot is the bridge's until it frees it: waiting bytes do not touch it.
  pattern[513] = 7;
  bridge_.WriteMap(&pattern[513], 1, 513);
  TvcWrites(Sequence(20));
  SerialPort::SerialExchange();
  EXPECT_EQ(Block(), pattern);
  EXPECT_EQ(SerialPort::SerialTx.size(), 20u);
}

TEST_F(SerialCard, MoreThanASlotWaitingIsReportedOnceAndNothingIsLost) {
  const std::vector<uint8_t> bytes = Sequence(600);
  TvcWrites(bytes);
  SerialPort::SerialExchange();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Buffer underrun TX!");
  EXPECT_EQ(messages_[0].title, "");
  EXPECT_EQ(BlockByte(513), 255);

  std::vector<uint8_t> sent = TxSlot();
  for (int slot = 0; slot < 2; ++slot) {
    BridgeTakesTx();
    SerialPort::SerialExchange();
    const std::vector<uint8_t> next = TxSlot();
    sent.insert(sent.end(), next.begin(), next.end());
  }
  EXPECT_EQ(sent, bytes);   // 255, 255 and 90, in order
  EXPECT_EQ(messages_.size(), 1u);

  // A new overflow after the queue fitted a slot again is reported again.
  BridgeTakesTx();
  TvcWrites(Sequence(256));
  SerialPort::SerialExchange();
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(SerialCard, ExchangeAfterCloseRaisesTheBlocksError) {
  SerialPort::SerialClose();
  try {
    SerialPort::SerialExchange();
    FAIL() << "no error raised";
  } catch (const MMapperError& error) {
    EXPECT_EQ(error.number, MMapperErrors::kReadNotOpen);
  }
  EXPECT_EQ(PortIn(0x21), 0x85);   // the ports still answer
}

// A bridge in another process, on the mailbox helpers, echoes what the TVC sends in pieces of its
// read size; the TVC gets every byte back in order while both sides poll with no lock.
TEST_F(SerialCard, BridgeInAnotherProcessEchoesEveryByteInOrder) {
  bridge_.CloseMap();   // the peer is the bridge now
  const std::string name = "test-" + std::to_string(::getpid()) + "-echo-MMRS232";
  SerialPort::SerialOpen(name);
  constexpr int kBytes = 700;
  PeerProcess peer([&](PeerProcess&) {
    MMapper map;
    if (!map.CreateMap(name, SerialMailbox::kBlockSize)) return 1;
    std::vector<uint8_t> pending;
    for (int echoed = 0, polls = 0; echoed < kBytes; ++polls) {
      if (polls > 20000) return 2;
      const auto counts = SerialMailbox::Counts(map);
      if (counts.tx != 0) {
        const auto bytes = SerialMailbox::Take(map, SerialMailbox::kTx, counts.tx);
        pending.insert(pending.end(), bytes.begin(), bytes.end());
      }
      if (counts.rx == 0 && !pending.empty()) {
        const auto count = static_cast<uint8_t>(std::min<size_t>(pending.size(), SerialMailbox::kRx.capacity));
        SerialMailbox::Fill(map, SerialMailbox::kRx, pending.data(), count);
        pending.erase(pending.begin(), pending.begin() + count);
        echoed += count;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
  });

  const std::vector<uint8_t> sent = Sequence(kBytes, 3);
  TvcWrites(sent);
  std::vector<uint8_t> received;
  for (int polls = 0; received.size() < sent.size() && polls < 20000; ++polls) {
    SerialPort::SerialExchange();
    while (PortIn(0x21) == 0x87) received.push_back(PortIn(0x20));
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(received, sent);
  EXPECT_EQ(peer.Join(), 0);
}

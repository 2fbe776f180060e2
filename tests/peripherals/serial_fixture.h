// A powered-on machine whose serial card is attached to a mailbox of its own, and a stand-in bridge on it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/mmapper.h"
#include "ipc/serial_mailbox.h"
#include "machine/machine_fixture.h"
#include "peripherals/serial_card.h"

namespace tvc_test {

class SerialFixture : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    ResetCard();
    const std::string name = "test-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-MMRS232";
    SerialPort::SerialOpen(name);
    ASSERT_TRUE(bridge_.CreateMap(name, SerialMailbox::kBlockSize));   // the card created it
  }

  void TearDown() override {
    SerialPort::SerialClose();
    bridge_.CloseMap();
    ResetCard();
    MachineFixture::TearDown();
  }

  static void ResetCard() {
    SerialPort::SerialRx.clear();
    SerialPort::SerialTx.clear();
    SerialPort::TxUnderrun = false;
  }

  // The bridge's side, by the block's byte offsets as listed: RxData 0, TxData 256, RxCount 512, TxCount 513.
  void BridgeSends(const std::vector<uint8_t>& bytes) {
    bridge_.WriteMap(bytes.data(), static_cast<int32_t>(bytes.size()), 0);
    const auto count = static_cast<uint8_t>(bytes.size());
    bridge_.WriteMap(&count, 1, 512);
  }
  void BridgeTakesTx() {
    const uint8_t free_slot = 0;
    bridge_.WriteMap(&free_slot, 1, 513);
  }
  uint8_t BlockByte(int32_t offset) const {
    uint8_t value = 0;
    bridge_.ReadMap(&value, 1, offset);
    return value;
  }
  std::vector<uint8_t> Block() const {
    std::vector<uint8_t> bytes(SerialMailbox::kBlockSize);
    bridge_.ReadMap(bytes.data(), SerialMailbox::kBlockSize);
    return bytes;
  }
  std::vector<uint8_t> TxSlot() const {
    std::vector<uint8_t> bytes(BlockByte(513));
    bridge_.ReadMap(bytes.data(), static_cast<int32_t>(bytes.size()), 256);
    return bytes;
  }

  MMapper bridge_;
};

}  // namespace tvc_test

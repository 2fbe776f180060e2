// The table-driven disassembler: its line texts, lengths, modes and wrapping at the top of memory.
#include "machine/disassembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/controls.h"
#include "machine/optables.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "optable_rows.h"

namespace {

using z80::Disassemble;

class Disassembler : public ::testing::Test {
 protected:
  void SetUp() override {
    Controls::TScreen::x32KB = false;
    z80::Ports.fill(0);
    z80::RebuildPageTable();
    z80::Ports[2] = 0xB0;   // RAM in all four pages, so every address is Mem[address]
    z80::RebuildPageTable();
    z80::Mem.fill(0);
    z80::LoadOpTables();
  }

  static void Put(int32_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) z80::MemWrite(static_cast<uint16_t>(address++ & 0xFFFF), b);
  }
};

struct Example {
  std::vector<uint8_t> bytes;
  const char* text;
  int32_t length;
};

TEST_F(Disassembler, ExampleLinesInBothModes) {
  const Example examples[] = {
      {{0x21, 0x34, 0x12}, "LD HL,1234", 3},
      {{0xDD, 0x36, 0x05, 0x7F}, "LD (IX+05),7F", 4},
      {{0xFD, 0x77, 0xFE}, "LD (IY+FE),A", 3},   // the displacement as stored, not -2
      {{0x18, 0xFE}, "JR 1000", 2},              // a jump shows its resolved target
      {{0xDD, 0xCB, 0x02, 0xC6}, "SET 0,(IX+02)", 4},
      {{0xDD, 0xCB, 0x01, 0x07}, "LD A,RLC (IX+01)*", 4},
      {{0xED, 0x77}, "Unknown!>ED77", 2},
      {{0x00}, "NOP", 1},
      {{0x08}, "EX AF,AF\x92", 1},
      {{0x3E, 0x9C}, "LD A,9C", 2},
      {{0xED, 0x43, 0xCD, 0xAB}, "LD (ABCD),BC", 4},
      {{0xDB, 0x58}, "IN A,(58)", 2},
      {{0x10, 0x05}, "DJNZ 1007", 2},
      {{0x20, 0x80}, "JR NZ,0F82", 2},
      {{0xFD, 0xCB, 0xFF, 0x7E}, "BIT 7,(IY+FF)", 4},
      {{0xDD, 0x26, 0x42}, "LD IXH,42*", 3},
      {{0xFD, 0x34, 0x10}, "INC (IY+10)", 3},
      {{0xED, 0x70}, "IN F,(C)* / IN (C)*", 2},
      {{0xFF}, "RST 38H", 1},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.text);
    Put(0x1000, example.bytes);
    int32_t address = 0x1000;
    EXPECT_EQ(Disassemble(address, 1, z80::kMnemonicsOnly), example.text);
    EXPECT_EQ(address, 0x1000 + example.length);
    address = 0x1000;
    EXPECT_EQ(Disassemble(address, 1, z80::kWithAddress), std::string(" 1000 ") + example.text);
    EXPECT_EQ(address, 0x1000 + example.length);
  }
}

TEST_F(Disassembler, SeveralLinesAreJoinedWithoutATrailingLineEnd) {
  Put(0x2000, {0x3E, 0x01, 0xED, 0x77, 0xC9});
  int32_t address = 0x2000;
  EXPECT_EQ(Disassemble(address, 3, z80::kWithAddress), " 2000 LD A,01\r\n 2002 Unknown!>ED77\r\n 2004 RET");
  EXPECT_EQ(address, 0x2005);
}

TEST_F(Disassembler, CountZeroGivesNothingAndKeepsTheAddress) {
  int32_t address = 0x1234;
  EXPECT_EQ(Disassemble(address, 0, z80::kWithAddress), "");
  EXPECT_EQ(address, 0x1234);
}

TEST_F(Disassembler, ReadsAndAddressesWrapAtTheTopOfMemory) {
  Put(0xFFFE, {0xC3, 0x00, 0x80});   // JP 8000 with its high byte at address 0
  Put(0x0001, {0x18, 0xFB});         // JR back across address 0
  int32_t address = 0xFFFE;
  EXPECT_EQ(Disassemble(address, 2, z80::kWithAddress), " FFFE JP 8000\r\n 0001 JR FFFE");
  EXPECT_EQ(address, 0x0003);

  Put(0xFFF0, {0x18, 0x7F});
  address = 0xFFF0;
  EXPECT_EQ(Disassemble(address, 1, z80::kMnemonicsOnly), "JR 0071");
}

TEST_F(Disassembler, TrapOpcodesAndPrefixRunsAreUnknown) {
  // ED 77 and ED 7F are not in the table; DD DD and FD ED have no row either.
  const Example unknowns[] = {
      {{0xED, 0x7F}, "Unknown!>ED7F", 2},
      {{0xED, 0x00}, "Unknown!>ED00", 2},
      {{0xDD, 0xDD}, "Unknown!>DDDD", 2},
      {{0xFD, 0xED}, "Unknown!>FDED", 2},
      {{0xDD, 0x00}, "Unknown!>DD00", 2},
  };
  for (const Example& example : unknowns) {
    SCOPED_TRACE(example.text);
    Put(0x3000, example.bytes);
    int32_t address = 0x3000;
    EXPECT_EQ(Disassemble(address, 1, z80::kMnemonicsOnly), example.text);
    EXPECT_EQ(address, 0x3000 + example.length);
  }
}

// For every key of the table, the address advances by the key's bytes plus the operands that
// its mnemonic names, and the placeholders are all filled in.
TEST_F(Disassembler, EveryKeyAdvancesByTheLengthItsTextImplies) {
  const auto rows = tvc_test::OpcodeRows(z80::OpTable);
  ASSERT_EQ(rows.size(), 1268u);
  for (const tvc_test::OpcodeRow& row : rows) {
    SCOPED_TRACE(row.key + " " + row.text);
    std::vector<uint8_t> bytes = tvc_test::KeyBytes(row.key);
    if (bytes.size() == 3) bytes.insert(bytes.begin() + 2, 0x44);   // DD CB d op
    bytes.resize(4, 0x44);
    Put(0x4000, bytes);
    int32_t address = 0x4000;
    const std::string line = Disassemble(address, 1, z80::kMnemonicsOnly);
    EXPECT_EQ(address - 0x4000, tvc_test::ImpliedLength(row.key, row.text));
    EXPECT_EQ(line.find("Unknown!"), std::string::npos);
    EXPECT_EQ(line.find("+d)"), std::string::npos);
    EXPECT_EQ(line.find("PC+e"), std::string::npos);
    EXPECT_EQ(line.find("nn"), std::string::npos);
  }
}

}  // namespace

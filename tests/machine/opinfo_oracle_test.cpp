// Z80OPINFO's T-states and fixed flag effects checked by running every instruction on libz80ex.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "machine/optables.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "optable_rows.h"

namespace {

using namespace tvc_test;

constexpr uint16_t kStart = 0x1000;

struct Machine {
  std::array<uint8_t, 0x10000> memory{};
};

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* user) {
  return static_cast<Machine*>(user)->memory[address];
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user) {
  static_cast<Machine*>(user)->memory[address] = value;
}
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0; }
void WritePort(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
Z80EX_BYTE ReadVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

struct Outcome {
  int tstates;
  uint8_t flags_before;
  uint8_t flags_after;
  bool repeats;   // a block instruction that goes round again: its flags are not yet final
};

struct Setting {
  uint8_t flags;
  uint16_t bc;
};

// Together these make every condition and every repeat go once each way: a repeat on B ends at
// B = 1, one on BC at BC = 1.
const Setting kSettings[] = {{0x00, 0x0202}, {0xFF, 0x0101}, {0xFF, 0x0001}};

// One instruction from kStart, prefixes included.
Outcome RunOnce(const std::vector<uint8_t>& bytes, const Setting& setting) {
  Machine machine;
  std::copy(bytes.begin(), bytes.end(), machine.memory.begin() + kStart);
  Z80EX_CONTEXT* cpu = z80ex_create(ReadMemory, &machine, WriteMemory, &machine, ReadPort, nullptr,
                                    WritePort, nullptr, ReadVector, nullptr);
  z80ex_set_reg(cpu, regAF, 0x5500 | setting.flags);
  z80ex_set_reg(cpu, regBC, setting.bc);
  z80ex_set_reg(cpu, regDE, 0xA000);
  z80ex_set_reg(cpu, regHL, 0x9000);
  z80ex_set_reg(cpu, regIX, 0x9000);
  z80ex_set_reg(cpu, regIY, 0x9000);
  z80ex_set_reg(cpu, regSP, 0x8000);
  z80ex_set_reg(cpu, regPC, kStart);
  int tstates = 0;
  do {
    tstates += z80ex_step(cpu);
  } while (z80ex_last_op_type(cpu) != 0);
  const Outcome outcome{tstates, setting.flags, static_cast<uint8_t>(z80ex_get_reg(cpu, regAF) & 0xFF),
                        z80ex_get_reg(cpu, regPC) == kStart};
  z80ex_destroy(cpu);
  return outcome;
}

std::vector<uint8_t> SampleBytes(const std::string& key, const std::string& text) {
  std::vector<uint8_t> bytes = KeyBytes(key);
  if (key.size() == 6) bytes.insert(bytes.begin() + 2, 0x05);
  bytes.resize(static_cast<size_t>(ImpliedLength(key, text)), 0x05);
  return bytes;
}

// F bits of the flag columns C, N, P/V, H, Z, S.
constexpr uint8_t kFlagBits[6] = {0x01, 0x02, 0x04, 0x10, 0x40, 0x80};

// Where Zilog's manual, which the rows follow, and the chip that libz80ex models part ways: in
// the block I/O instructions C and N follow the byte moved, where the manual gives C unaffected
// and N set. Those two columns are not compared for them.
const std::set<std::string> kBlockIo = {"INI", "IND", "OUTI", "OUTD", "INIR", "INDR", "OTIR", "OTDR"};
constexpr int kCarryColumn = 0, kSubtractColumn = 1;

TEST(OpInfoOracle, EveryRowGivesTheTStatesAndFixedFlagsOfTheChip) {
  z80::LoadOpTables();
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) {
    SCOPED_TRACE(row.key + " " + row.text);
    const auto bytes = SampleBytes(row.key, row.text);
    std::vector<Outcome> runs;
    std::set<int> times;
    for (const Setting& setting : kSettings) {
      runs.push_back(RunOnce(bytes, setting));
      times.insert(runs.back().tstates);
    }
    // One figure, or the taken (longer) and the not-taken case.
    std::string observed = std::to_string(*times.rbegin());
    if (times.size() > 1) observed += "/" + std::to_string(*times.begin());
    // A spelling may have several rows (ED 63 repeats LD (nn),HL); one of them is this opcode's.
    bool matched = false;
    for (const InfoRow& info : InfoRowsFor(z80::OpInfo, row.text)) {
      if (info.length != ImpliedLength(row.key, row.text) || info.tstates != observed) continue;
      matched = true;
      for (int column = 0; column < 6; ++column) {
        if (kBlockIo.count(row.text) && (column == kCarryColumn || column == kSubtractColumn)) continue;
        const uint8_t bit = kFlagBits[column];
        for (const Outcome& run : runs) {
          if (run.repeats) continue;
          switch (info.flags[static_cast<size_t>(column)]) {
            case '-': EXPECT_EQ(run.flags_after & bit, run.flags_before & bit) << "column " << column; break;
            case '0': EXPECT_EQ(run.flags_after & bit, 0) << "column " << column; break;
            case '1': EXPECT_EQ(run.flags_after & bit, bit) << "column " << column; break;
            default: break;
          }
        }
      }
      break;
    }
    EXPECT_TRUE(matched) << "libz80ex takes " << observed;
  }
}

}  // namespace

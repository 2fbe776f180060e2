// The per-instruction reference cases for real Z80 hardware (testdata/z80-fuse), run through the
// run loop's Step over flat RAM. Compared: the registers, the flag bits S Z H P/V N C, IFF1, IFF2,
// IM, the halt state and all 64 KB of memory, and the T-states where the exception table does not
// say this machine differs. Never compared: R (this machine counts it its own way) and the flag
// bits 3 and 5 (only CP, POP AF and EX AF,AF' write them here). Compared in part, with the reason:
// - 76 (HALT): PC stays on the HALT byte here; the reference moves past it.
// - ed5f (LD A,R): A and the S and Z flags follow this machine's R.
// - db, db_1 to db_3, ed40 to ed78 (IN): the reference answers the high byte of a 16-bit port;
//   here the port number is 8 bits and the TVC's port map answers, so the loaded register and
//   (for IN r,(C)) the S, Z and P/V flags are left out.
// - eda3, edab and their variants (OUTI, OUTD): their flags here are those of DEC B: S and Z only.
// - ed4d (RETI): here RETI leaves IFF1 as it is.
// Refused opcodes (the ED mirrors and NOPs, INI, IND, INIR, INDR, OTIR, OTDR, IN F,(C), OUT (C),0,
// DD and FD before an instruction without HL, the register-copy DD CB and FD CB forms other than
// SLL, and DD FD) are only checked to be refused.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cpu_fixture.h"
#include "machine/flags.h"
#include "known_differences.h"
#include "machine/paging.h"

namespace tvc_test {

namespace {

struct CpuState {
  std::array<int, 12> words{};   // AF BC DE HL AF' BC' DE' HL' IX IY SP PC
  int i = 0, r = 0, iff1 = 0, iff2 = 0, im = 0, halted = 0, tstates = 0;
};

struct MemoryBlock {
  int address;
  std::vector<uint8_t> bytes;
};

struct Case {
  std::string name;
  CpuState in, out;
  std::vector<MemoryBlock> memory, changed;
};

bool ReadState(std::istream& text, CpuState& state) {
  std::string line;
  if (!std::getline(text, line)) return false;
  std::istringstream words(line);
  for (int& w : state.words) words >> std::hex >> w;
  if (!std::getline(text, line)) return false;
  std::istringstream rest(line);
  rest >> std::hex >> state.i >> state.r >> std::dec >> state.iff1 >> state.iff2 >> state.im >> state.halted >>
      state.tstates;
  return !words.fail() && !rest.fail();
}

// "addr byte byte ... -1" lines, up to a line "-1" (input) or an empty line (expected).
std::vector<MemoryBlock> ReadMemory(std::istream& text) {
  std::vector<MemoryBlock> blocks;
  std::string line;
  while (std::getline(text, line) && !line.empty() && line != "-1") {
    std::istringstream words(line);
    MemoryBlock block;
    words >> std::hex >> block.address;
    std::string byte;
    while (words >> byte && byte != "-1") block.bytes.push_back(static_cast<uint8_t>(std::stoi(byte, nullptr, 16)));
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<Case> LoadCases() {
  std::ifstream in(std::string(TVC_TESTDATA) + "/z80-fuse/tests.in");
  std::ifstream expected(std::string(TVC_TESTDATA) + "/z80-fuse/tests.expected");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    Case c;
    c.name = line;
    if (!ReadState(in, c.in)) break;
    c.memory = ReadMemory(in);
    cases.push_back(c);
  }
  size_t index = 0;
  while (std::getline(expected, line) && index < cases.size()) {
    if (line.empty()) continue;
    Case& c = cases[index++];
    if (line != c.name) return {};   // the two files disagree: no cases, and the count check fails
    std::streampos position = expected.tellg();
    while (std::getline(expected, line) && !line.empty() && line[0] == ' ') position = expected.tellg();
    expected.seekg(position);
    ReadState(expected, c.out);
    c.changed = ReadMemory(expected);
  }
  return cases;
}

void SetRegisters(const CpuState& s) {
  using namespace z80;
  const auto& w = s.words;
  A = w[0] >> 8;
  SplitF(w[0] & 0xFF);
  SetBC(w[1]);
  SetDE(w[2]);
  SetHL(w[3]);
  A_ = w[4] >> 8;
  const int32_t f = BuildF();
  SplitF(w[4] & 0xFF);
  SF_ = SF, ZF_ = ZF, YF_ = YF, HF_ = HF, XF_ = XF, PF_ = PF, NF_ = NF, CF_ = CF;
  SplitF(f);
  B_ = w[5] >> 8, C_ = w[5] & 0xFF, D_ = w[6] >> 8, E_ = w[6] & 0xFF, H_ = w[7] >> 8, L_ = w[7] & 0xFF;
  IX = w[8], IY = w[9], SP = w[10], PC = w[11];
  I = s.i, R = s.r, IFF1 = s.iff1, IFF2 = s.iff2, IM = s.im, Halted = s.halted;
}

int AltF() {
  using namespace z80;
  return SF_ << 7 | ZF_ << 6 | YF_ << 5 | HF_ << 4 | XF_ << 3 | PF_ << 2 | NF_ << 1 | CF_;
}

// The partly compared cases: which register word to leave out, and which flag bits to compare.
struct Partial {
  int skip_word = -1;     // index into the 12 words, or -1
  bool skip_a = false;
  int flag_mask = 0xD7;
  bool skip_pc = false;
  bool skip_iff1 = false;
};

Partial PartialFor(const std::string& name, const Instruction& in) {
  Partial p;
  const std::string base = name.substr(0, name.find('_'));
  if (base == "76") p.skip_pc = true;
  if (base == "ed5f") p.skip_a = true, p.flag_mask = 0x17;
  if (base == "db") p.skip_a = true;
  if (in.b[0] == 0xED && (in.b[1] & 0xC7) == 0x40 && in.b[1] != 0x70) {
    const int r = (in.b[1] >> 3) & 7;   // B C D E H L - A
    if (r == 7) {
      p.skip_a = true;
    } else {
      p.skip_word = 1 + r / 2;          // BC, DE or HL hold the loaded register
    }
    p.flag_mask = 0x13;
  }
  if (base == "eda3" || base == "edab") p.flag_mask = 0xC0;
  if (base == "ed4d") p.skip_iff1 = true;
  return p;
}

using Z80Reference = CpuFixture;

TEST_F(Z80Reference, EveryReferenceCaseAgreesWhereThisMachineDoesNotDiffer) {
  // A clone on its own has no reference data beside it; where the data folder is, every case counts.
  if (!std::filesystem::is_directory(TVC_TESTDATA))
    GTEST_SKIP() << "no reference data: " << TVC_TESTDATA << " does not exist";
  const std::vector<Case> cases = LoadCases();
  ASSERT_EQ(cases.size(), 1335u);
  z80::UndocOn = 1;
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    z80::Ports[2] = 0xB0;
    z80::RebuildPageTable();
    std::fill(z80::Mem.begin(), z80::Mem.begin() + 0x10000, 0);
    for (const auto& block : c.memory) {
      for (size_t i = 0; i < block.bytes.size(); ++i) z80::Mem[(block.address + i) & 0xFFFF] = block.bytes[i];
    }

    SetRegisters(c.in);
    const int start_pc = z80::PC;
    Instruction in{};
    for (int i = 0; i < 4; ++i) in.b[i] = z80::Mem[(start_pc + i) & 0xFFFF];
    const TimingContext before{z80::SF, z80::ZF, z80::PF, z80::CF, 0};

    message_lines_.clear();
    int64_t tstates = 0;
    int passes = 0;
    do {
      tstates += StepOnce();
      ++passes;
    } while (tstates < c.in.tstates && passes < 1000);

    if (MachineRefuses(in)) {
      EXPECT_FALSE(message_lines_.empty()) << "refused opcode ran";
      ++refused;
      continue;
    }
    EXPECT_TRUE(message_lines_.empty()) << "accepted opcode refused";
    const Partial partial = PartialFor(c.name, in);
    using namespace z80;
    const int ours[12] = {A << 8 | BuildF(), BC(), DE(), HL(), A_ << 8 | AltF(), B_ << 8 | C_, D_ << 8 | E_,
                          H_ << 8 | L_, IX, IY, SP, PC};
    for (int w = 0; w < 12; ++w) {
      if (w == partial.skip_word || (w == 11 && partial.skip_pc)) continue;
      int mine = ours[w], theirs = c.out.words[w];
      if (w == 0 || w == 4) {
        const int mask = w == 0 ? partial.flag_mask : 0xD7;
        mine &= mask | (partial.skip_a && w == 0 ? 0 : 0xFF00);
        theirs &= mask | (partial.skip_a && w == 0 ? 0 : 0xFF00);
      }
      EXPECT_EQ(mine, theirs) << "register word " << w;
    }
    if (partial.skip_pc) {
      EXPECT_EQ(PC, start_pc) << "HALT keeps PC on its byte";
    }
    EXPECT_EQ(I, c.out.i);
    if (!partial.skip_iff1) {
      EXPECT_EQ(IFF1, c.out.iff1);
    }
    EXPECT_EQ(IFF2, c.out.iff2);
    EXPECT_EQ(IM, c.out.im);
    EXPECT_EQ(Halted, c.out.halted);

    std::vector<uint8_t> expected(0x10000, 0);
    for (const auto& list : {c.memory, c.changed}) {
      for (const auto& block : list) {
        for (size_t i = 0; i < block.bytes.size(); ++i) expected[(block.address + i) & 0xFFFF] = block.bytes[i];
      }
    }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Mem.begin())) << "memory";

    TimingContext timing = before;
    timing.bc_after = BC();
    const std::optional<int> differing = passes == 1 ? MachineTstates(in, timing) : std::nullopt;
    EXPECT_EQ(tstates, differing.value_or(c.out.tstates)) << "T-states";
  }
  EXPECT_GT(refused, 100);
}

}  // namespace

}  // namespace tvc_test

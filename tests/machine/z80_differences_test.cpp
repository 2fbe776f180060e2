// Where this processor deliberately differs from a real Z80: T-states, R, PC after each kind of
// instruction, the refused opcodes and their gate, the bit 3 and 5 writers, RETI, 8-bit port
// numbers and the trap opcodes.
#include <string>
#include <vector>

#include "cpu_fixture.h"
#include "machine/flags.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "known_differences.h"

namespace tvc_test {

namespace {

// The test code sits here; Neutral points HL, DE, IX, IY and SP well above it, so no load or store
// lands on the instruction bytes.
constexpr int kStart = 0x1000;

// Loops call Neutral before each case, since a step changes registers, memory and ports that the
// next case would otherwise start from.
class Z80Differences : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    // UndocOn stays 1 unless a test sets it back, so the undocumented forms run rather than being
    // refused.
    z80::UndocOn = 1;
    Neutral();
  }

  // Registers that keep every instruction's memory away from the code at 0x1000.
  static void Neutral() {
    using namespace z80;
    PC = kStart;
    // The stack starts at 0xF000, where tests load a little-endian return address for RET, RETN
    // and EX (SP),HL to read.
    SP = 0xF000;
    SetHL(0x8000);
    SetDE(0x9000);
    // B is 0 and C is 5, so (C) port forms and OUTI use port 5 unless a test sets BC.
    SetBC(0x0005);
    // With the displacement 1 the tests use, every indexed form addresses 0x8101.
    IX = IY = 0x8100;
    A = 0;
    SplitF(0);
    R = 0;
    IFF1 = IFF2 = 0;
    // Clearing pending requests and Halted keeps a request or halt from one case out of the next
    // step.
    IntReq = NmiReq = ResetReq = Halted = 0;
    Ports[2] = 0xB0;
    // Paging is built from port 2, so the table is rebuilt after that port is written.
    z80::RebuildPageTable();
    // The reset trap test reads this port back afterwards.
    Ports[0x59] = 0xBF;
  }

  // Bytes go to kStart, where PC points after Neutral.
  static void At(std::initializer_list<int> bytes) { Load(kStart, bytes); }
};

// One instruction's expected cost under this processor's own counts, one row per kind of
// instruction.
struct TimingRow {
  const char* name;
  std::vector<int> bytes;
  int bc, f;         // BC and the F byte before
  int tstates, r;    // T-states and R added
  int pc;            // PC afterwards
};

// Return addresses and jump targets below all lead to 0x2345.
const TimingRow kTimingRows[] = {
    {"DAA", {0x27}, 5, 0, 7, 1, 0x1001},
    {"SBC A,n", {0xDE, 1}, 5, 0, 4, 1, 0x1002},
    {"XOR n", {0xEE, 1}, 5, 0, 2, 1, 0x1002},
    {"OR n", {0xF6, 1}, 5, 0, 2, 1, 0x1002},
    {"AND n", {0xE6, 1}, 5, 0, 7, 1, 0x1002},
    {"LD SP,HL", {0xF9}, 5, 0, 10, 1, 0x1001},
    {"RET NZ taken", {0xC0}, 5, 0x00, 10, 2, 0x2345},
    {"RET NZ not taken", {0xC0}, 5, 0x40, 5, 2, 0x1001},
    {"RET", {0xC9}, 5, 0, 10, 1, 0x2345},
    {"JP NZ,nn not taken", {0xC2, 0x45, 0x23}, 5, 0x40, 10, 1, 0x1003},
    {"JP Z,nn not taken", {0xCA, 0x45, 0x23}, 5, 0x00, 6, 1, 0x1003},
    {"JP Z,nn taken", {0xCA, 0x45, 0x23}, 5, 0x40, 10, 1, 0x2345},
    {"CALL NZ,nn not taken", {0xC4, 0x45, 0x23}, 5, 0x40, 10, 1, 0x1003},
    {"RST 38h", {0xFF}, 5, 0, 11, 1, 0x0038},
    {"RST 08h", {0xCF}, 5, 0, 11, 2, 0x0008},
    {"EX (SP),HL", {0xE3}, 5, 0, 19, 2, 0x1001},
    {"IN A,(n)", {0xDB, 0xFE}, 5, 0, 11, 3, 0x1002},
    {"HALT", {0x76}, 5, 0, 4, 1, 0x1000},
    {"DJNZ with B = 1", {0x10, 0x10}, 0x0100, 0, 8, 1, 0x1002},
    {"DJNZ with B = 0", {0x10, 0x10}, 0x0000, 0, 13, 1, 0x1012},
    {"RLC B", {0xCB, 0x00}, 5, 0, 2, 1, 0x1002},
    {"RLC (HL)", {0xCB, 0x06}, 5, 0, 4, 1, 0x1002},
    {"RRC (HL)", {0xCB, 0x0E}, 5, 0, 15, 1, 0x1002},
    {"SRL B", {0xCB, 0x38}, 5, 0, 8, 1, 0x1002},
    {"SRL (HL)", {0xCB, 0x3E}, 5, 0, 8, 1, 0x1002},
    {"BIT 0,B", {0xCB, 0x40}, 5, 0, 4, 1, 0x1002},
    {"BIT 6,(HL)", {0xCB, 0x76}, 5, 0, 12, 1, 0x1002},
    {"BIT 7,(HL)", {0xCB, 0x7E}, 5, 0, 4, 1, 0x1002},
    {"RES 0,B", {0xCB, 0x80}, 5, 0, 2, 1, 0x1002},
    {"RES 0,(HL)", {0xCB, 0x86}, 5, 0, 2, 1, 0x1002},
    {"SET 0,B", {0xCB, 0xC0}, 5, 0, 8, 1, 0x1002},
    {"SET 0,(HL)", {0xCB, 0xC6}, 5, 0, 15, 1, 0x1002},
    {"SLL A", {0xCB, 0x37}, 5, 0, 8, 1, 0x1002},
    {"ADC HL,SP", {0xED, 0x7A}, 5, 0, 11, 1, 0x1002},
    {"ADC HL,BC", {0xED, 0x4A}, 5, 0, 15, 1, 0x1002},
    {"LDI with BC 5", {0xED, 0xA0}, 5, 0, 21, 1, 0x1002},
    {"LDI with BC 1", {0xED, 0xA0}, 1, 0, 16, 1, 0x1002},
    {"LDIR repeating", {0xED, 0xB0}, 2, 0, 21, 1, 0x1000},
    {"LDIR last step", {0xED, 0xB0}, 1, 0, 16, 1, 0x1002},
    {"CPI", {0xED, 0xA1}, 5, 0, 16, 0, 0x1002},
    {"CPIR repeating", {0xED, 0xB1}, 5, 0, 21, 0, 0x1000},
    {"OUTI", {0xED, 0xA3}, 5, 0, 16, 0, 0x1002},
    {"LD I,A", {0xED, 0x47}, 5, 0, 9, 0, 0x1002},
    {"LD A,I", {0xED, 0x57}, 5, 0, 9, 1, 0x1002},
    {"LD A,R", {0xED, 0x5F}, 5, 0, 9, 2, 0x1002},
    {"IM 1", {0xED, 0x56}, 5, 0, 8, 2, 0x1002},
    {"LD (nn),BC", {0xED, 0x43, 0, 0xA0}, 5, 0, 20, 2, 0x1004},
    {"LD BC,(nn)", {0xED, 0x4B, 0, 0xA0}, 5, 0, 20, 1, 0x1004},
    {"RRD", {0xED, 0x67}, 5, 0, 18, 5, 0x1002},
    {"NEG", {0xED, 0x44}, 5, 0, 8, 1, 0x1002},
    {"RETN", {0xED, 0x45}, 5, 0, 14, 1, 0x2345},
    {"LD IX,nn", {0xDD, 0x21, 0, 0}, 5, 0, 19, 1, 0x1004},
    {"INC IX", {0xDD, 0x23}, 5, 0, 6, 1, 0x1002},
    {"INC IY", {0xFD, 0x23}, 5, 0, 6, 1, 0x1002},
    {"DEC IX", {0xDD, 0x2B}, 5, 0, 6, 1, 0x1002},
    {"DEC IY", {0xFD, 0x2B}, 5, 0, 10, 2, 0x1002},
    {"POP IX", {0xDD, 0xE1}, 5, 0, 10, 1, 0x1002},
    {"LD (IX+d),H", {0xDD, 0x74, 1}, 5, 0, 19, 1, 0x1003},
    {"LD (IY+d),H", {0xFD, 0x74, 1}, 5, 0, 20, 1, 0x1003},
    {"LD (IX+d),n", {0xDD, 0x36, 1, 7}, 5, 0, 19, 1, 0x1004},
    {"LD (nn),IX", {0xDD, 0x22, 0, 0xA0}, 5, 0, 20, 2, 0x1004},
    {"LD B,(IX+d)", {0xDD, 0x46, 1}, 5, 0, 19, 1, 0x1003},
    {"LD H,(IX+d)", {0xDD, 0x66, 1}, 5, 0, 19, 2, 0x1003},
    {"LD B,(IY+d)", {0xFD, 0x46, 1}, 5, 0, 19, 2, 0x1003},
    {"INC IXH", {0xDD, 0x24}, 5, 0, 8, 2, 0x1002},
    {"LD IXH,n", {0xDD, 0x26, 1}, 5, 0, 11, 2, 0x1003},
    {"ADD A,IYL", {0xFD, 0x85}, 5, 0, 8, 2, 0x1002},
    {"EX (SP),IX", {0xDD, 0xE3}, 5, 0, 23, 2, 0x1002},
    {"LD SP,IX", {0xDD, 0xF9}, 5, 0, 10, 2, 0x1002},
    {"JP (IX)", {0xDD, 0xE9}, 5, 0, 8, 1, 0x8100},
    {"ADD IX,IX", {0xDD, 0x29}, 5, 0, 15, 1, 0x1002},
    {"ADD IY,IY", {0xFD, 0x29}, 5, 0, 15, 4, 0x1002},
    {"ADD IY,SP", {0xFD, 0x39}, 5, 0, 15, 4, 0x1002},
    {"ADC A,(IX+d)", {0xDD, 0x8E, 1}, 5, 0, 19, 1, 0x1003},
    {"ADC A,(IY+d)", {0xFD, 0x8E, 1}, 5, 0, 19, 4, 0x1003},
    {"SBC A,(IY+d)", {0xFD, 0x9E, 1}, 5, 0, 19, 5, 0x1003},
    {"INC (IX+d)", {0xDD, 0x34, 1}, 5, 0, 23, 1, 0x1003},
    {"INC (IY+d)", {0xFD, 0x34, 1}, 5, 0, 23, 2, 0x1003},
    {"SLA (IX+d)", {0xDD, 0xCB, 1, 0x26}, 5, 0, 6, 1, 0x1004},
    {"SLA (IY+d)", {0xFD, 0xCB, 1, 0x26}, 5, 0, 23, 1, 0x1004},
    {"RLC (IY+d)", {0xFD, 0xCB, 1, 0x06}, 5, 0, 20, 1, 0x1004},
    {"RRC (IY+d)", {0xFD, 0xCB, 1, 0x0E}, 5, 0, 23, 6, 0x1004},
    {"RES 0,(IX+d)", {0xDD, 0xCB, 1, 0x86}, 5, 0, 23, 1, 0x1004},
    {"RES 0,(IY+d)", {0xFD, 0xCB, 1, 0x86}, 5, 0, 20, 1, 0x1004},
    {"SET 0,(IY+d)", {0xFD, 0xCB, 1, 0xC6}, 5, 0, 20, 1, 0x1004},
    {"BIT 0,(IX+d)", {0xDD, 0xCB, 1, 0x46}, 5, 0, 20, 1, 0x1004},
    {"SLL (IY+d)", {0xFD, 0xCB, 1, 0x36}, 5, 0, 23, 1, 0x1004},
    {"SLL (IX+d),B", {0xDD, 0xCB, 1, 0x30}, 5, 0, 23, 1, 0x1004},
    {"FD F0 with IFF1 = 0", {0xFD, 0xF0}, 5, 0, 0, 0, 0x1002},
};

// Each row is one StepOnce from a fresh Neutral with the row's BC and F, comparing the T-states
// returned, R grown from 0 and the new PC.
TEST_F(Z80Differences, TstatesRAndPcOfEachKindOfInstruction) {
  for (const TimingRow& row : kTimingRows) {
    SCOPED_TRACE(row.name);
    Neutral();
    for (size_t i = 0; i < row.bytes.size(); ++i) z80::Mem[kStart + i] = static_cast<uint8_t>(row.bytes[i]);
    // 0x2345 at SP is what every taken RET, RETN and EX (SP),HL row reads.
    Load(0xF000, {0x45, 0x23});   // the stack holds 0x2345
    // DJNZ rows give BC 0x0100, so B = 1 drops to 0 and falls through to 0x1002, and 0x0000, so B
    // wraps to 0xFF and jumps 0x10 past 0x1002 to 0x1012.
    z80::SetBC(row.bc);
    // F 0x40 is Z set: RET NZ and JP NZ then fall through while JP Z jumps.
    z80::SplitF(row.f);
    z80::Mem[0x8000] = 0x11;      // CPIR does not find A (0) at once
    // Cleared so the empty check below shows the step refused nothing.
    message_lines_.clear();
    EXPECT_EQ(StepOnce(), row.tstates);
    EXPECT_EQ(z80::R, row.r);
    EXPECT_EQ(z80::PC, row.pc);
    // A prefixed instruction must finish within the one step, leaving no prefix pending for the
    // next.
    EXPECT_EQ(z80::Prefix, 0);
    EXPECT_TRUE(message_lines_.empty());
  }
}

// What one instruction adds to R, from the rules of each opcode table; refused opcodes add nothing.
int ExpectedR(const Instruction& in) {
  // For the DD CB and FD CB forms the operation byte is b[3], not op.
  const int p = in.b[0], op = in.b[1];
  // A refused opcode adds nothing, whichever table it would fall in.
  if (MachineRefuses(in)) return 0;
  switch (p) {
    case 0xCB: return 1;
    case 0xED:
      // LD I,A, the compare block instructions and OUTI and OUTD add nothing to R.
      if (OneOf(op, {0x47, 0xA1, 0xA9, 0xB1, 0xB9, 0xA3, 0xAB})) return 0;
      // IM, LD (nn),rr and LD A,R add 2; RRD and RLD below add 5.
      if (OneOf(op, {0x46, 0x56, 0x5E, 0x43, 0x53, 0x63, 0x73, 0x5F})) return 2;
      if (OneOf(op, {0x67, 0x6F})) return 5;
      return 1;
    case 0xDD:
      if (op == 0xCB) return 1;
      // Undocumented index forms plus LD (nn),IX, LD H,(IX+d), LD A,(IX+d), EX (SP),IX and LD
      // SP,IX add 2.
      if (IndexUndocumented(op) || OneOf(op, {0x22, 0x66, 0x7E, 0xE3, 0xF9})) return 2;
      return 1;
    case 0xFD:
      // Under FD CB only RRC (IY+d), operation byte 0x0E, adds 6; every other one adds 1.
      if (op == 0xCB) return in.b[3] == 0x0E ? 6 : 1;
      // FD F0 to F3 are the trap opcodes, which add nothing themselves.
      if (op >= 0xF0 && op <= 0xF3) return 0;
      if (IndexUndocumented(op) || OneOf(op, {0x22, 0x2B, 0x34, 0x35, 0xE3, 0xF9})) return 2;
      if (OneOf(op, {0x46, 0x4E, 0x56, 0x5E, 0x66, 0x6E, 0x7E})) return 2;
      if (OneOf(op, {0x29, 0x39, 0x8E})) return 4;
      if (op == 0x9E) return 5;
      return 1;
    default:
      // Masking with 0xC7 keeps the top two and low three bits, so 0xC0 matches C0, C8 up to F8,
      // and 0xC7 matches C7 up to FF.
      if ((p & 0xC7) == 0xC0) return 2;                  // RET cc, taken or not
      // RST 38h, 0xFF, is left to the final return and adds 1.
      if ((p & 0xC7) == 0xC7 && p != 0xFF) return 2;     // RST 00h to 30h
      if (p == 0xE3) return 2;                           // EX (SP),HL
      if (p == 0xDB) return 3;                           // IN A,(n)
      return 1;
  }
}

// Every opcode of every table, each run once from the same registers.
TEST_F(Z80Differences, REveryOpcodeAddsWhatItsTableSays) {
  std::vector<Instruction> all;
  for (int op = 0; op < 256; ++op) {
    // Prefix bytes are not single opcodes, so the unprefixed table skips them; operand bytes 1 and
    // 1 follow.
    if (!OneOf(op, {0xCB, 0xDD, 0xED, 0xFD})) all.push_back({{static_cast<uint8_t>(op), 1, 1, 0}});
    all.push_back({{0xCB, static_cast<uint8_t>(op), 1, 0}});
    all.push_back({{0xED, static_cast<uint8_t>(op), 1, 0}});
    for (uint8_t prefix : {0xDD, 0xFD}) {
      // FD F1 and F2 are left to the trap test: the NMI entry and the reset set R themselves.
      if (op != 0xCB && !(prefix == 0xFD && (op == 0xF1 || op == 0xF2)))
        all.push_back({{prefix, static_cast<uint8_t>(op), 1, 1}});
      // DD CB and FD CB forms take displacement 1 with the operation as the fourth byte, so op
      // covers all 256 operations.
      all.push_back({{prefix, 0xCB, 1, static_cast<uint8_t>(op)}});
    }
  }
  for (const Instruction& in : all) {
    Neutral();
    z80::A = 0x20;   // LD R,A then gives 0x21, and no compare finds A at once
    // Port 5 is the one C names after Neutral; it starts each case at 0.
    z80::Ports[5] = 0;
    Load(0xF000, {0x45, 0x23});
    for (int i = 0; i < 4; ++i) z80::Mem[kStart + i] = in.b[i];
    StepOnce();
    // LD R,A, ED 4F, is the one case not counted from 0: it sets R to A + 1, here 0x20 + 1 = 0x21.
    const int expected = in.b[0] == 0xED && in.b[1] == 0x4F ? 0x21 : ExpectedR(in);
    EXPECT_EQ(z80::R, expected) << std::hex << int{in.b[0]} << " " << int{in.b[1]} << " " << int{in.b[2]}
                                << " " << int{in.b[3]};
  }
}

// b is B before the step; s, z, h and pv are the flags that must follow.
struct OutBlockRow {
  int b;
  int s, z, h, pv;
};

TEST_F(Z80Differences, OutiAndOutdTakeTheFlagsOfDecrementingB) {
  // 0x01 to 0 sets Z; 0x00 wraps to 0xFF, setting S and H; 0x80 to 0x7F sets H and overflow; 0x10
  // to 0x0F borrows from bit 4, setting H; 0x11 to 0x10 sets none.
  const OutBlockRow rows[] = {
      {0x01, 0, 1, 0, 0}, {0x00, 1, 0, 1, 0}, {0x80, 0, 0, 1, 1}, {0x10, 0, 0, 1, 0}, {0x11, 0, 0, 0, 0},
  };
  // 0xA3 is OUTI, moving HL up, and 0xAB is OUTD, moving it down.
  for (int op : {0xA3, 0xAB}) {
    for (const OutBlockRow& row : rows) {
      SCOPED_TRACE(std::to_string(op) + " with B = " + std::to_string(row.b));
      Neutral();
      At({0xED, op});
      // C stays 5, so the byte at HL must reach port 5.
      z80::SetBC(row.b << 8 | 0x05);
      // Every flag the other way round from what the step should leave; carry set.
      z80::SplitF((1 - row.s) << 7 | (1 - row.z) << 6 | (1 - row.h) << 4 | (1 - row.pv) << 2 | 0x01);
      z80::Mem[0x8000] = 0x5A;
      StepOnce();
      EXPECT_EQ(z80::B, (row.b - 1) & 0xFF);
      EXPECT_EQ(z80::Ports[5], 0x5A);
      EXPECT_EQ(z80::HL(), op == 0xA3 ? 0x8001 : 0x7FFF);
      EXPECT_EQ(z80::SF, row.s);
      EXPECT_EQ(z80::ZF, row.z);
      EXPECT_EQ(z80::HF, row.h);
      EXPECT_EQ(z80::PF, row.pv);
      EXPECT_EQ(z80::NF, 1);
      // N is set and carry keeps the 1 it had before, untouched by the step.
      EXPECT_EQ(z80::CF, 1);
    }
  }
}

TEST_F(Z80Differences, RIsAPlainCounterKeptToItsLowEightBits) {
  z80::R = 0x7F;
  At({0x00, 0x00});
  StepOnce();
  EXPECT_EQ(z80::R, 0x80);   // bit 7 is counted into, not kept
  // From 0xFF the count wraps to 0, kept in eight bits.
  z80::R = 0xFF;
  StepOnce();
  EXPECT_EQ(z80::R, 0x00);

  // LD R,A stores A + 1; with A = 0xFF that is 0x100, of which LD A,R sees the low byte.
  Neutral();
  z80::A = 0xFF;
  At({0xED, 0x4F, 0xED, 0x5F});
  StepOnce();
  EXPECT_EQ(z80::R, 0);
  // LD A,R reads R before its own count: A gets 0, then R ends at 2, since LD A,R adds 2.
  StepOnce();
  EXPECT_EQ(z80::A, 0);
  EXPECT_EQ(z80::ZF, 1);
  EXPECT_EQ(z80::R, 2);
}

TEST_F(Z80Differences, OnlyComparesPopAfAndExAfWriteBits3And5) {
  struct Row {
    const char* name;
    std::vector<int> bytes;
    int yf, xf;   // afterwards, from YF = XF = 0, with A = 0x28 and 0x08 at HL and on the stack
  };
  const Row rows[] = {
      {"CP n takes the operand's bits", {0xFE, 0x28}, 1, 1},
      {"CPI takes the bits of the byte at HL", {0xED, 0xA1}, 0, 1},
      {"POP AF", {0xF1}, 0, 1},
      {"ADD A,n leaves them", {0xC6, 0x28}, 0, 0},
      {"AND n leaves them", {0xE6, 0x28}, 0, 0},
      {"INC A leaves them", {0x3C}, 0, 0},
      {"RLCA leaves them", {0x07}, 0, 0},
      {"BIT 3,A leaves them", {0xCB, 0x5F}, 0, 0},
      {"BIT 3,(HL) leaves them", {0xCB, 0x5E}, 0, 0},
      {"ADD HL,HL leaves them", {0x29}, 0, 0},
      {"SCF leaves them", {0x37}, 0, 0},
      {"DAA leaves them", {0x27}, 0, 0},
      {"LDI leaves them", {0xED, 0xA0}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Neutral();
    // A 0x28 has bits 5 and 3 set, YF and XF; the byte at HL, 0x08, has only bit 3.
    z80::A = 0x28;
    z80::Mem[0x8000] = 0x08;
    // POP AF takes F = 0x08 from the lower address and A = 0x28, so only XF comes out set.
    Load(0xF000, {0x08, 0x28});
    for (size_t i = 0; i < row.bytes.size(); ++i) z80::Mem[kStart + i] = static_cast<uint8_t>(row.bytes[i]);
    StepOnce();
    EXPECT_EQ(z80::YF, row.yf);
    EXPECT_EQ(z80::XF, row.xf);
  }

  // EX AF,AF' carries them with the other flags.
  Neutral();
  // After the swap YF_ holds the 0 that Neutral's SplitF(0) left in YF.
  z80::YF_ = 1;
  z80::XF_ = 0;
  At({0x08});
  StepOnce();
  EXPECT_EQ(z80::YF, 1);
  EXPECT_EQ(z80::XF, 0);
  EXPECT_EQ(z80::YF_, 0);
}

TEST_F(Z80Differences, RetnCopiesIff2AndRetiLeavesIff1) {
  // ED 4D is RETI and ED 45 below is RETN; both pop the 0x2000 loaded at the stack.
  At({0xED, 0x4D});
  Load(0xF000, {0x00, 0x20});
  z80::IFF1 = 0;
  z80::IFF2 = 1;
  StepOnce();
  EXPECT_EQ(z80::PC, 0x2000);
  EXPECT_EQ(z80::IFF1, 0);
  // Neutral leaves memory alone, so RETN still pops the 0x2000 at 0xF000.
  Neutral();
  At({0xED, 0x45});
  z80::IFF1 = 0;
  z80::IFF2 = 1;
  StepOnce();
  EXPECT_EQ(z80::IFF1, 1);
}

TEST_F(Z80Differences, PortNumbersAreEightBitsWhateverAOrBHolds) {
  // Row 3 reads back inverted, 0xFF - 0x21 = 0xDE.
  HW::KeyMatrix[3] = 0x21;
  z80::Ports[3] = 3;   // keyboard row 3, read inverted
  // Neutral never writes port 3, so this row choice holds for every case in the test.
  z80::RebuildPageTable();
  const uint8_t row3 = 0xFF - 0x21;

  // On a real Z80 A would be the high byte of the port address; here only 0x58 counts.
  z80::A = 0x12;
  At({0xDB, 0x58});
  StepOnce();
  EXPECT_EQ(z80::A, row3) << "IN A,(n)";

  Neutral();
  // B 0x77 is ignored; C alone names port 0x58.
  z80::B = 0x77;
  z80::C = 0x58;
  At({0xED, 0x50});   // IN D,(C)
  StepOnce();
  EXPECT_EQ(z80::D, row3);

  Neutral();
  z80::A = 0x45;
  At({0xD3, 0x04});
  StepOnce();
  EXPECT_EQ(z80::Ports[4], 0x45) << "OUT (n),A";

  Neutral();
  // B 0x99 is ignored; E goes to port 5.
  z80::B = 0x99;
  z80::C = 0x05;
  z80::E = 0x3C;
  At({0xED, 0x59});   // OUT (C),E
  StepOnce();
  EXPECT_EQ(z80::Ports[5], 0x3C);

  // OUTI sends (HL) to port C and decrements B with the flags of DEC B.
  Neutral();
  z80::B = 1;
  // C is 1 here rather than Neutral's 5, so the byte must reach port 1.
  z80::C = 0x01;
  z80::Mem[0x8000] = 0x5A;
  At({0xED, 0xA3});
  StepOnce();
  EXPECT_EQ(z80::Ports[1], 0x5A);
  EXPECT_EQ(z80::B, 0);
  EXPECT_EQ(z80::ZF, 1);
  EXPECT_EQ(z80::NF, 1);
  EXPECT_EQ(z80::HL(), 0x8001);
}

// Every opcode of every table is refused exactly where the tables say, with and without UndocOn.
TEST_F(Z80Differences, RefusedOpcodesAndTheirGate) {
  // -1 marks no prefix; a second byte of CB builds the four-byte indexed CB form with displacement
  // 1.
  const int prefixes[][2] = {{-1, -1}, {0xCB, -1}, {0xED, -1}, {0xDD, -1}, {0xFD, -1}, {0xDD, 0xCB}, {0xFD, 0xCB}};
  for (int undoc = 0; undoc <= 1; ++undoc) {
    for (const auto& prefix : prefixes) {
      for (int op = 0; op < 256; ++op) {
        Instruction in{};
        if (prefix[0] < 0) {
          // Prefix bytes are not tested as plain opcodes.
          if (OneOf(op, {0xCB, 0xDD, 0xED, 0xFD})) continue;
          in = {{static_cast<uint8_t>(op), 0, 0, 0}};
        } else if (prefix[1] < 0) {
          in = {{static_cast<uint8_t>(prefix[0]), static_cast<uint8_t>(op), 0, 0}};
        } else {
          in = {{static_cast<uint8_t>(prefix[0]), 0xCB, 0x01, static_cast<uint8_t>(op)}};
        }
        Neutral();
        z80::UndocOn = undoc;
        At({in.b[0], in.b[1], in.b[2], in.b[3]});
        message_lines_.clear();
        StepOnce();
        // A refusal shows only as a message line; MachineRefuses gives the table's answer for this
        // UndocOn, and the assertion stops at the first mismatch.
        ASSERT_EQ(!message_lines_.empty(), MachineRefuses(in, undoc != 0))
            << std::hex << int{in.b[0]} << " " << int{in.b[1]} << " " << int{in.b[3]} << " UndocOn " << undoc;
      }
    }
  }
}

TEST_F(Z80Differences, RefusedOpcodeSkipsAndLandsWhereItsTableSays) {
  struct Row {
    const char* name;
    std::vector<int> bytes;
    int undoc;
    int pc;   // after the refusing pass
  };
  const Row rows[] = {
      {"ED mirror of NEG", {0xED, 0x4C}, 1, 0x1002},
      {"IN F,(C)", {0xED, 0x70}, 1, 0x1002},
      {"INI", {0xED, 0xA2}, 1, 0x1002},
      {"OTIR", {0xED, 0xB3}, 1, 0x1002},
      {"DD before an instruction without HL", {0xDD, 0x00}, 1, 0x1002},
      {"DD DD is refused, not chained", {0xDD, 0xDD}, 1, 0x1002},
      {"FD ED", {0xFD, 0xED}, 1, 0x1002},
      {"DD F3 is no trap", {0xDD, 0xF3}, 1, 0x1002},
      {"DD CB register copy: PC on the operation byte", {0xDD, 0xCB, 0x01, 0x00}, 1, 0x1003},
      {"FD CB register copy: PC on the displacement", {0xFD, 0xCB, 0x01, 0x00}, 1, 0x1002},
      {"SLL A without UndocOn", {0xCB, 0x37}, 0, 0x1002},
      {"INC IXH without UndocOn", {0xDD, 0x24}, 0, 0x1002},
      {"SLL (IX+d) without UndocOn", {0xDD, 0xCB, 0x01, 0x36}, 0, 0x1003},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Neutral();
    z80::UndocOn = row.undoc;
    // A and IX hold marked values so that any part of a refused instruction that ran would show in
    // them.
    z80::A = 0x80;
    z80::IX = 0xFF10;
    for (size_t i = 0; i < row.bytes.size(); ++i) z80::Mem[kStart + i] = static_cast<uint8_t>(row.bytes[i]);
    message_lines_.clear();
    // A refused pass costs no T-states, adds nothing to R and leaves no prefix pending.
    EXPECT_EQ(StepOnce(), 0);
    EXPECT_EQ(z80::PC, row.pc);
    EXPECT_EQ(z80::R, 0);
    EXPECT_EQ(z80::Prefix, 0);
    EXPECT_EQ(z80::A, 0x80);
    EXPECT_EQ(z80::IX, 0xFF10);
    EXPECT_EQ(message_lines_, std::vector<std::string>{"Unknown Opcode!"});
  }

  // The operation byte of a refused DD CB form then runs on its own: 00 is a NOP.
  Neutral();
  // After the refusal PC is 0x1003, on the 00 operation byte; the second step runs it as a NOP of
  // 4 T-states and moves to 0x1004.
  At({0xDD, 0xCB, 0x01, 0x00, 0x00});
  StepOnce();
  EXPECT_EQ(StepOnce(), 4);
  EXPECT_EQ(z80::PC, 0x1004);
}

TEST_F(Z80Differences, TrapOpcodesRequestFromInsideTheMachine) {
  // FD F0 with interrupts enabled: the interrupt is taken at the end of the same pass.
  z80::IFF1 = z80::IFF2 = 1;
  At({0xFD, 0xF0});
  StepOnce();
  // The interrupt pushes 0x1002, the address after the two trap bytes, and goes to 0x38.
  EXPECT_EQ(z80::PC, 0x38);
  EXPECT_EQ(z80::Mem[0xEFFE], 0x02);   // return address 0x1002
  EXPECT_EQ(z80::Mem[0xEFFF], 0x10);
  EXPECT_TRUE(beeps_.empty());

  // With IFF1 = 0 it requests nothing: enabling interrupts afterwards finds no request.
  Neutral();
  // FD F0, then EI at 0x1002 and NOP at 0x1003.
  At({0xFD, 0xF0, 0xFB, 0x00});
  StepOnce();
  EXPECT_EQ(z80::IntReq, 0);
  // The second step runs EI and nothing is taken, so PC stops at 0x1003.
  StepOnce();
  EXPECT_EQ(z80::PC, 0x1003);

  Neutral();
  z80::R = 0x10;
  At({0xFD, 0xF1});
  StepOnce();
  EXPECT_EQ(z80::PC, 0x66);
  // NmiReq back at 0 shows the request was served within the same pass.
  EXPECT_EQ(z80::NmiReq, 0);
  EXPECT_EQ(z80::R, 0x11) << "the trap adds nothing, the NMI entry 1";

  Neutral();
  At({0xFD, 0xF2});
  StepOnce();
  EXPECT_EQ(z80::PC, 0);
  // The reset sends PC to 0 and clears the request it served.
  EXPECT_EQ(z80::ResetReq, 0);
  EXPECT_EQ(z80::Ports[0x59], 0xBF) << "the machine was reset";

  Neutral();
  At({0xFD, 0xF3, 0x00});
  // Run goes on until Running drops to 0; FD F3 stops it with PC on the NOP, which never runs.
  core::Run();
  EXPECT_EQ(z80::PC, 0x1002);
  EXPECT_EQ(core::Running, 0);

  // Beeps add up over the whole test; none came from the first FD F0, so these three come from the
  // later passes.
  ASSERT_EQ(beeps_.size(), 3u);
  EXPECT_EQ(beeps_[0].frequency, 600);
  EXPECT_EQ(beeps_[0].ms, 500);
  EXPECT_EQ(beeps_[1].ms, 500);
  EXPECT_EQ(beeps_[2].ms, 200);
}

}  // namespace

}  // namespace tvc_test

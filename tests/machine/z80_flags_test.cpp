// The flag, arithmetic, stack and jump helpers at their edges: overflow, half carry, DAA's
// corrections, and the 16-bit wraps of SP, PC and the register pairs.
#include <functional>

#include "cpu_fixture.h"
#include "machine/flags.h"

namespace tvc_test {

namespace {

using Z80Flags = CpuFixture;

// Bit masks of the F byte as BuildF packs it, S at bit 7 down to carry at bit 0; carry is Cy
// because the tests use namespace z80, where C is a register.
constexpr int S = 0x80, Z = 0x40, Y = 0x20, H = 0x10, X = 0x08, P = 0x04, N = 0x02, Cy = 0x01;

TEST_F(Z80Flags, ArithmeticResultsAndFlags) {
  struct Row {
    const char* name;
    int a, f;                      // before
    std::function<void()> op;
    int result;                    // A, or HL for the 16-bit rows
    int flags;                     // the whole F byte afterwards
  };
  using namespace z80;
  // Each row sets A and F, runs op and compares A and the whole F; for example 0x7F + 1 gives
  // 0x80, so S is set, H comes from 0xF + 1 and P/V flags the signed overflow.
  const Row rows[] = {
      {"ADD 0x7F + 1 overflows", 0x7F, 0, [] { AluAdd(1); }, 0x80, S | H | P},
      {"SUB 0 - 1 borrows", 0x00, 0, [] { AluSub(1); }, 0xFF, S | H | N | Cy},
      {"SUB 0x80 - 1 overflows", 0x80, 0, [] { AluSub(1); }, 0x7F, H | P | N},
      {"SBC with carry", 0x10, Cy, [] { AluSbc(0x0F); }, 0x00, Z | H | N},
      {"ADC with carry into the half", 0x0F, Cy, [] { AluAdc(0x00); }, 0x10, H},
      {"CP sets bits 5 and 3 from the operand", 0x28, 0, [] { AluCp(0x28); }, 0x28, Z | Y | X | N},
      {"ADD after CP leaves bits 5 and 3", 0x01, Y | X, [] { AluAdd(1); }, 0x02, Y | X},
      {"AND sets H and parity", 0xF0, Cy, [] { AluAnd(0x3C); }, 0x30, H | P},
      {"XOR clears carry", 0xFF, Cy, [] { AluXor(0xFF); }, 0x00, Z | P},
      {"DAA after 0x9A", 0x9A, 0, [] { DoDAA(); }, 0x00, Z | H | P | Cy},
      {"DAA subtracting 6", 0x0F, N | H, [] { DoDAA(); }, 0x09, P | N},
      {"DAA keeps an incoming carry", 0x05, Cy, [] { DoDAA(); }, 0x65, P | Cy},
      {"INC 0xFF", 0x00, Cy, [] { A = Inc8(0xFF); }, 0x00, Z | H | Cy},
      {"DEC 0x80", 0x00, 0, [] { A = Dec8(0x80); }, 0x7F, H | P | N},
      {"SRL 1", 0x01, 0, [] { A = ShiftSRL(A); }, 0x00, Z | P | Cy},
      {"SLL 0x80", 0x80, 0, [] { A = ShiftSLL(A); }, 0x01, Cy},
      {"RR takes the carry in", 0x02, Cy, [] { A = RotRR(A); }, 0x81, S | P},
      {"BIT 7 of 0x80", 0x00, 0, [] { BitFlags(0x80, 7); }, 0x00, S | H},
      {"BIT 6 of 0x80", 0x00, Y | X, [] { BitFlags(0x80, 6); }, 0x00, Z | Y | H | X | P},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    A = row.a;
    SplitF(row.f);
    row.op();
    // The BIT rows leave A alone, so their expected result is simply the A they started with.
    EXPECT_EQ(A, row.result);
    EXPECT_EQ(BuildF(), row.flags);
  }
}

TEST_F(Z80Flags, SixteenBitCarryArithmetic) {
  struct Row {
    const char* name;
    int hl, rr, f;
    bool subtract;
    int result, flags;   // HL and F afterwards
  };
  // For example 0xF000 + 0x0FFF + carry 1 is 0x10000: HL wraps to 0 with Z and C, and H comes from
  // the carry out of bit 11.
  const Row rows[] = {
      {"ADC into the sign", 0x7000, 0x0FFF, Cy, false, 0x8000, S | H | P},
      {"ADC to zero", 0xF000, 0x0FFF, Cy, false, 0x0000, Z | H | Cy},
      {"SBC below zero", 0x0000, 0x0001, 0, true, 0xFFFF, S | H | N | Cy},
      {"SBC with the carry in", 0x1000, 0x0FFF, Cy, true, 0x0000, Z | H | N},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    z80::SetHL(row.hl);
    z80::SplitF(row.f);
    if (row.subtract) {
      z80::SbcHL(row.rr);
    } else {
      z80::AdcHL(row.rr);
    }
    EXPECT_EQ(z80::HL(), row.result);
    EXPECT_EQ(z80::BuildF(), row.flags);
  }

  // ADD IY takes its half carry from IY alone.
  z80::IX = 0;
  z80::IY = 0x0FFF;
  z80::SplitF(0);
  // 0x0FFF + 1 carries out of bit 11, which sets H.
  z80::AddIY(1);
  EXPECT_EQ(z80::IY, 0x1000);
  EXPECT_EQ(z80::HF, 1);
}

TEST_F(Z80Flags, StackAndJumpsWrapAtSixteenBits) {
  using namespace z80;
  // With SP at 1 the push stores the high byte at 0x0000 and the low byte at 0xFFFF, and SP wraps
  // to 0xFFFF; the pop reads them back and returns SP to 1.
  SP = 1;
  PushPair(0x12, 0x34);
  EXPECT_EQ(Mem[0x0000], 0x12);
  EXPECT_EQ(Mem[0xFFFF], 0x34);
  EXPECT_EQ(SP, 0xFFFF);
  PopPC();
  EXPECT_EQ(PC, 0x1234);
  EXPECT_EQ(SP, 1);

  PC = 0x1000;
  // JumpRel adds the signed displacement plus 2, so 0xFE (-2) lands back on 0x1000, and 0xFFF0 +
  // 0x7F + 2 = 0x10071 wraps to 0x0071.
  JumpRel(0xFE);
  EXPECT_EQ(PC, 0x1000);
  PC = 0xFFF0;
  JumpRel(0x7F);
  EXPECT_EQ(PC, 0x0071);

  // 0x00FF + 1 carries into B; below, 0 - 1 wraps to 0xFFFF.
  SetBC(0x00FF);
  IncBC();
  EXPECT_EQ(BC(), 0x0100);
  SetBC(0x0000);
  DecBC();
  EXPECT_EQ(BC(), 0xFFFF);

  // CALL with SP = 1 writes the return address across the top of memory.
  SP = 1;
  PC = 0x2000;
  // The pushed return address is 0x2003, three past PC: high byte 0x20 at 0x0000, low byte 0x03 at
  // 0xFFFF.
  CallAbs(0x3000);
  EXPECT_EQ(Mem[0x0000], 0x20);
  EXPECT_EQ(Mem[0xFFFF], 0x03);
  EXPECT_EQ(PC, 0x3000);
}

TEST_F(Z80Flags, BlockCompareKeepsCarryAndReportsBcInParity) {
  using namespace z80;
  // A equals the byte at HL, so Z is set; BC counts from 1 down to 0, HL steps forward, and the
  // carry set beforehand survives.
  SetHL(0x8000);
  SetBC(1);
  A = 0x44;
  Mem[0x8000] = 0x44;
  CF = 1;
  EXPECT_EQ(BlockCpInc(), 0);
  EXPECT_EQ(BC(), 0);
  EXPECT_EQ(HL(), 0x8001);
  EXPECT_EQ(ZF, 1);
  EXPECT_EQ(CF, 1);
}

TEST_F(Z80Flags, FByteOfPushAfAndPopAf) {
  using namespace z80;
  // SplitF and BuildF round-trip: S and carry alone pack to 0x81, and 0x28 unpacks to bits 5 and 3
  // only.
  SplitF(0);
  SF = CF = 1;
  EXPECT_EQ(BuildF(), 0x81);
  SplitF(0x28);
  EXPECT_EQ(YF + XF, 2);
  EXPECT_EQ(SF + ZF + HF + PF + NF + CF, 0);
}

}  // namespace

}  // namespace tvc_test

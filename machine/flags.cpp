// The Z80 helpers that are too long to inline: DAA, RRD, RLD, IN r,(C), the block compares, F.
#include "machine/flags.h"

#include "machine/ports.h"

namespace z80 {

// Counts the eight low bits: 0x03 has two set bits and gives 1, 0x07 has three and gives 0.
int32_t ParityOf(int32_t v) {
  int32_t ones = 0;
  for (int32_t bit = 7; bit >= 0; --bit) ones += (v >> bit) & 1;
  return (ones & 1) == 0 ? 1 : 0;
}

void DoDAA() {
  const int32_t a = A;
  int32_t correction = 0;
  if (HF == 1 || (a & 0xF) > 9) correction = 6;
  // With A 0x9A and HF, CF and NF clear, the low digit over 9 gives 6 and this adds 0x60, so 0x66
  // is added, A becomes 0x00 and carry is set.
  if (CF == 1 || a > 0x9F || (a > 0x8F && (a & 0xF) > 9)) correction |= 0x60;
  const int32_t carry = a > 0x99 ? 1 : CF;
  if (NF == 1) {
    AluSub(correction);
  } else {
    AluAdd(correction);
  }
  // AluAdd and AluSub set CF from the correction itself, so the carry worked out above is put
  // back.
  CF = carry;
  // DAA's PF is the parity of the result, not the overflow the add or subtract left.
  PF = Parity(A);
}

namespace {

void DigitFlags() {
  SetSZ(A);
  PF = Parity(A);
  HF = 0;
  NF = 0;
}

}  // namespace

void DoRRD() {
  const auto at = static_cast<uint16_t>(HL());
  const int32_t old = A;
  A = (A & 0xF0) + (MemRead(at) & 0xF);
  // With A 0x12 and (HL) 0x34, A becomes 0x14 and (HL) 0x23; memory is unchanged until this write,
  // so the second MemRead gives the same byte.
  MemWrite(at, static_cast<uint8_t>((old & 0xF) * 16 + MemRead(at) / 16));
  DigitFlags();
}

void DoRLD() {
  const auto at = static_cast<uint16_t>(HL());
  const int32_t old = A;
  const int32_t m = MemRead(at);
  A = (A & 0xF0) + m / 16;
  MemWrite(at, static_cast<uint8_t>(((m * 16) & 0xFF) + (old & 0xF)));
  DigitFlags();
}

int32_t InRegC() {
  const int32_t v = PortIn(static_cast<uint8_t>(C));
  SetSZ(v);
  PF = Parity(v);
  HF = 0;
  NF = 0;
  return v;
}

namespace {

int32_t BlockCp(void (*step_hl)()) {
  const int32_t carry = CF;
  AluCp(MemRead(static_cast<uint16_t>(HL())));
  step_hl();
  DecBC();
  // PF is 1 while BC is still nonzero after the step, and the function returns that same value.
  PF = BC() != 0;
  // The compare must not change the carry, so CF from before AluCp is put back.
  CF = carry;
  return PF;
}

}  // namespace

int32_t BlockCpInc() { return BlockCp(IncHL); }
int32_t BlockCpDec() { return BlockCp(DecHL); }

int32_t BuildF() {
  // Each cell counts as set when it is nonzero, so a cell holding 2 still gives a single bit.
  return (SF != 0) << 7 | (ZF != 0) << 6 | (YF != 0) << 5 | (HF != 0) << 4 | (XF != 0) << 3 |
         (PF != 0) << 2 | (NF != 0) << 1 | (CF != 0);
}

void SplitF(int32_t f) {
  SF = (f >> 7) & 1;
  ZF = (f >> 6) & 1;
  YF = (f >> 5) & 1;
  HF = (f >> 4) & 1;
  XF = (f >> 3) & 1;
  PF = (f >> 2) & 1;
  NF = (f >> 1) & 1;
  CF = f & 1;
}

}  // namespace z80

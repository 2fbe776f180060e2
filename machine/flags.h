// Z80 flag, arithmetic, register-pair, stack and jump helpers shared by the executors.
// They work on the register and flag cells directly, add no T-states and leave R alone
// (Rst38 alone does both). Only AluCp, POP AF and EX AF,AF' ever write YF and XF.
#pragma once

#include <cstdint>

#include "machine/paging.h"
#include "machine/state.h"

namespace z80 {

// 1 when v has an even number of set bits in its low byte, else 0 (fills ParityTab).
int32_t ParityOf(int32_t v);

inline int32_t Parity(int32_t v) { return ParityTab[v & 0xFF]; }
inline int32_t SignedByte(int32_t v) { return static_cast<int8_t>(v & 0xFF); }   // a byte read as two's complement

inline int32_t BC() { return B * 256 + C; }
inline int32_t DE() { return D * 256 + E; }
inline int32_t HL() { return H * 256 + L; }
inline void SetBC(int32_t v) { B = (v >> 8) & 0xFF; C = v & 0xFF; }
inline void SetDE(int32_t v) { D = (v >> 8) & 0xFF; E = v & 0xFF; }
inline void SetHL(int32_t v) { H = (v >> 8) & 0xFF; L = v & 0xFF; }

// Sign and zero of an 8-bit result.
inline void SetSZ(int32_t r) {
  SF = r >> 7;
  ZF = r == 0;
}

// 8-bit arithmetic and logic on A.
inline void AluAdd(int32_t n) {
  const int32_t a = A, sum = a + n, r = sum & 0xFF;
  HF = (a & 0xF) + (n & 0xF) > 0xF;
  PF = ((a ^ n) & 0x80) == 0 && ((a ^ r) & 0x80) != 0;
  NF = 0;
  CF = sum > 0xFF;
  SetSZ(r);
  A = r;
}

inline void AluAdc(int32_t n) {
  const int32_t a = A, c = CF, sum = a + n + c, r = sum & 0xFF;
  HF = (a & 0xF) + (n & 0xF) + c > 0xF;
  PF = ((a ^ n) & 0x80) == 0 && ((a ^ r) & 0x80) != 0;
  NF = 0;
  CF = sum > 0xFF;
  SetSZ(r);
  A = r;
}

// The subtraction flags shared by SUB and CP; returns the 8-bit difference.
inline int32_t SubFlags(int32_t n, int32_t c) {
  const int32_t a = A, diff = a - n - c, r = diff & 0xFF;
  HF = (a & 0xF) - (n & 0xF) - c < 0;
  PF = ((a ^ n) & 0x80) != 0 && ((a ^ r) & 0x80) != 0;
  NF = 1;
  CF = diff < 0;
  SetSZ(r);
  return r;
}

inline void AluSub(int32_t n) { A = SubFlags(n, 0); }
inline void AluSbc(int32_t n) { A = SubFlags(n, CF); }

// Compare: YF and XF take bits 5 and 3 of the operand, not of the difference.
inline void AluCp(int32_t n) {
  SubFlags(n, 0);
  YF = (n >> 5) & 1;
  XF = (n >> 3) & 1;
}

inline void LogicFlags(int32_t r, int32_t half) {
  SetSZ(r);
  HF = half;
  PF = Parity(r);
  NF = 0;
  CF = 0;
  A = r;
}

inline void AluAnd(int32_t n) { LogicFlags(A & n, 1); }
inline void AluOr(int32_t n) { LogicFlags(A | n, 0); }
inline void AluXor(int32_t n) { LogicFlags(A ^ n, 0); }

// The eight operations of the ALU opcode column (bits 5 to 3): ADD ADC SUB SBC AND XOR OR CP.
inline void AluOp(int32_t operation, int32_t n) {
  switch (operation) {
    case 0: AluAdd(n); break;
    case 1: AluAdc(n); break;
    case 2: AluSub(n); break;
    case 3: AluSbc(n); break;
    case 4: AluAnd(n); break;
    case 5: AluXor(n); break;
    case 6: AluOr(n); break;
    default: AluCp(n); break;
  }
}

inline int32_t Inc8(int32_t v) {
  const int32_t r = (v + 1) & 0xFF;
  SetSZ(r);
  HF = (v & 0xF) == 0xF;
  PF = v == 0x7F;
  NF = 0;
  return r;
}

inline int32_t Dec8(int32_t v) {
  const int32_t r = (v - 1) & 0xFF;
  SetSZ(r);
  HF = (v & 0xF) == 0;
  PF = v == 0x80;
  NF = 1;
  return r;
}

// 16-bit addition into a register; SF, ZF and PF stay.
inline int32_t Add16(int32_t to, int32_t rr) {
  HF = (to & 0xFFF) + (rr & 0xFFF) > 0xFFF;
  CF = to + rr > 0xFFFF;
  NF = 0;
  return (to + rr) & 0xFFFF;
}

inline void AddHL(int32_t rr) { SetHL(Add16(HL(), rr)); }
inline void AddIX(int32_t rr) { IX = Add16(IX, rr); }
inline void AddIY(int32_t rr) { IY = Add16(IY, rr); }

inline void AdcHL(int32_t rr) {
  const int32_t hl = HL(), c = CF, s = hl + rr + c, r = s & 0xFFFF;
  SF = r >> 15;
  ZF = r == 0;
  HF = (hl & 0xFFF) + (rr & 0xFFF) + c > 0xFFF;
  PF = ((hl ^ rr) & 0x8000) == 0 && ((hl ^ r) & 0x8000) != 0;
  NF = 0;
  CF = s > 0xFFFF;
  SetHL(r);
}

inline void SbcHL(int32_t rr) {
  const int32_t hl = HL(), c = CF, s = hl - rr - c, r = s & 0xFFFF;
  SF = r >> 15;
  ZF = r == 0;
  HF = (hl & 0xFFF) - (rr & 0xFFF) - c < 0;
  PF = ((hl ^ rr) & 0x8000) != 0 && ((hl ^ r) & 0x8000) != 0;
  NF = 1;
  CF = s < 0;
  SetHL(r);
}

// Flags of the CB rotates and shifts: S, Z and parity of the result, H and N cleared.
inline int32_t ShiftFlags(int32_t r, int32_t carry) {
  CF = carry;
  SetSZ(r);
  PF = Parity(r);
  HF = 0;
  NF = 0;
  return r;
}

inline int32_t RotRLC(int32_t v) { return ShiftFlags(((v << 1) | (v >> 7)) & 0xFF, v >> 7); }
inline int32_t RotRRC(int32_t v) { return ShiftFlags((v >> 1) | ((v & 1) << 7), v & 1); }
inline int32_t RotRL(int32_t v) { return ShiftFlags(((v << 1) | CF) & 0xFF, v >> 7); }
inline int32_t RotRR(int32_t v) { return ShiftFlags((v >> 1) | (CF << 7), v & 1); }
inline int32_t ShiftSLA(int32_t v) { return ShiftFlags((v << 1) & 0xFF, v >> 7); }
inline int32_t ShiftSRA(int32_t v) { return ShiftFlags((v >> 1) | (v & 0x80), v & 1); }
inline int32_t ShiftSLL(int32_t v) { return ShiftFlags(((v << 1) | 1) & 0xFF, v >> 7); }
inline int32_t ShiftSRL(int32_t v) { return ShiftFlags(v >> 1, v & 1); }

// The eight operations of the CB rotate and shift group (bits 5 to 3).
inline int32_t RotShift(int32_t operation, int32_t v) {
  switch (operation) {
    case 0: return RotRLC(v);
    case 1: return RotRRC(v);
    case 2: return RotRL(v);
    case 3: return RotRR(v);
    case 4: return ShiftSLA(v);
    case 5: return ShiftSRA(v);
    case 6: return ShiftSLL(v);
    default: return ShiftSRL(v);
  }
}

inline int32_t BitTest(int32_t v, int32_t n) { return (v & Pow2[n]) != 0; }
inline int32_t BitSet(int32_t v, int32_t n) { return v | Pow2[n]; }
inline int32_t BitRes(int32_t v, int32_t n) { return v & (255 - Pow2[n]); }

inline void BitFlags(int32_t v, int32_t n) {
  const int32_t set = BitTest(v, n);
  ZF = PF = 1 - set;
  SF = n == 7 && set;
  HF = 1;
  NF = 0;
}

// Register-pair steps (no flags): each byte wraps on its own, the carry moving into the high byte.
inline void StepPair(int32_t& high, int32_t& low, int32_t delta) {
  const int32_t v = (high * 256 + low + delta) & 0xFFFF;
  high = v >> 8;
  low = v & 0xFF;
}
inline void IncBC() { StepPair(B, C, 1); }
inline void IncDE() { StepPair(D, E, 1); }
inline void IncHL() { StepPair(H, L, 1); }
inline void DecBC() { StepPair(B, C, -1); }
inline void DecDE() { StepPair(D, E, -1); }
inline void DecHL() { StepPair(H, L, -1); }
inline void IncSP() { SP = (SP + 1) & 0xFFFF; }
inline void DecSP() { SP = (SP - 1) & 0xFFFF; }

inline void PushPair(int32_t high, int32_t low) {
  DecSP();
  MemWrite(static_cast<uint16_t>(SP), static_cast<uint8_t>(high));
  DecSP();
  MemWrite(static_cast<uint16_t>(SP), static_cast<uint8_t>(low));
}

// Pops a word; the low byte comes first.
inline int32_t PopWord() {
  const int32_t low = MemRead(static_cast<uint16_t>(SP));
  IncSP();
  const int32_t high = MemRead(static_cast<uint16_t>(SP));
  IncSP();
  return high * 256 + low;
}

inline void PopPC() { PC = PopWord(); }

// PC still addresses the CALL opcode; the return address is past its three bytes.
inline void CallAbs(int32_t target) {
  const int32_t back = (PC + 3) & 0xFFFF;
  PushPair(back >> 8, back & 0xFF);
  PC = target & 0xFFFF;
}

inline void RstTo(int32_t p) {
  const int32_t back = (PC + 1) & 0xFFFF;
  PushPair(back >> 8, back & 0xFF);
  PC = p;
}

// The mode 1 interrupt entry: PC already addresses the next instruction.
inline void Rst38() {
  PushPair(PC >> 8, PC & 0xFF);
  PC = 0x38;
  Tstates += 11;
  R += 1;
}

// PC still addresses the JR or DJNZ opcode.
inline void JumpRel(int32_t e) { PC = (PC + 2 + SignedByte(e)) & 0xFFFF; }

// Accumulator, memory and port procedures.
void DoDAA();
void DoRRD();
void DoRLD();
int32_t InRegC();
int32_t BlockCpInc();
int32_t BlockCpDec();

// PUSH AF's F byte and POP AF's split of it (YF and XF included).
int32_t BuildF();
void SplitF(int32_t f);

}  // namespace z80

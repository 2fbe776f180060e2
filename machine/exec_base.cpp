// The unprefixed opcode table; one arm per row. Every opcode 0 to 255 is executed.
#include "machine/executors.h"

#include <utility>

#include "machine/exec_common.h"
#include "machine/ports.h"

namespace z80 {

using namespace exec;

namespace {

// Register code 6 stands for (HL) and has no entry in kReg8, so it is read from memory at HL
// instead; every other code reads its register cell directly.
int32_t ReadOperand(int32_t code) { return code == kMemoryOperand ? Read(HL()) : *kReg8[code]; }

// Flags live in separate cells rather than a packed F byte, so EX AF,AF' swaps A and each of the
// eight flag cells with its shadow.
void ExchangeAF() {
  std::swap(A, A_);
  std::swap(SF, SF_);
  std::swap(ZF, ZF_);
  std::swap(YF, YF_);
  std::swap(HF, HF_);
  std::swap(XF, XF_);
  std::swap(PF, PF_);
  std::swap(NF, NF_);
  std::swap(CF, CF_);
}

// Only BC, DE and HL are swapped with their shadows; AF, IX, IY and SP keep their values.
void Exx() {
  std::swap(B, B_);
  std::swap(C, C_);
  std::swap(D, D_);
  std::swap(E, E_);
  std::swap(H, H_);
  std::swap(L, L_);
}

// LD r,r' (0x40 to 0x7F but HALT).
template <int32_t op>
void Load8() {
  // Bits 5-3 pick the destination and bits 2-0 the source. For example, 0x78 gives dst 7 and src
  // 0, which is LD A,B. 0x76 (both 6) never reaches here because Run's HALT case takes it first.
  constexpr int32_t dst = (op >> 3) & 7, src = op & 7;
  if constexpr (dst == kMemoryOperand) {
    Write(HL(), *kReg8[src]);
    // This is 7 T-states, R + 1 and PC + 1; the memory forms cost 3 T-states more than the
    // register form.
    Finish(7, 1, 1);
  } else if constexpr (src == kMemoryOperand) {
    *kReg8[dst] = Read(HL());
    Finish(7, 1, 1);
  } else {
    *kReg8[dst] = *kReg8[src];
    Finish(4, 1, 1);
  }
}

// ADD, ADC, SUB, SBC, AND, XOR, OR, CP with a register or (HL) (0x80 to 0xBF).
template <int32_t op>
void Alu8() {
  constexpr int32_t src = op & 7;
  // Bits 5-3 choose the operation for AluOp. For example, 0x90 gives operation 2 with source B,
  // which is SUB B.
  AluOp((op >> 3) & 7, ReadOperand(src));
  Finish(src == kMemoryOperand ? 7 : 4, 1, 1);
}

// The immediate ALU forms; three of them are quicker than the rest.
int32_t AluImmediateTstates(int32_t operation) {
  // Takes the operation number from bits 5-3 of the opcode. For example, 0xEE gives 5 and so 2
  // T-states.
  switch (operation) {
    case 3: return 4;   // SBC A,n
    case 5: return 2;   // XOR n
    case 6: return 2;   // OR n
    default: return 7;
  }
}

// A prefix records itself in Prefix, steps PC and fetches the byte after it for its executor.
void Prefixed(int32_t byte) {
  // The sub-executor reads OpCode from the byte after the prefix, and its Finish counts PC from
  // there. For example, in DD 21 nn nn this moves PC onto 21, and Finish(19, 1, 3) then steps past
  // nn nn.
  Prefix = byte;
  PC = (PC + 1) & 0xFFFF;
  OpCode = Read(PC);
}

// TableOf instantiates Run<0> to Run<255>, so op is a constant and each handler keeps just its own
// arm.
struct BaseOps {
  template <int32_t op>
  static void Run();
};

template <int32_t op>
void BaseOps::Run() {
  switch (op) {
    case 0x00: Finish(4, 1, 1); break;                                            // NOP
    case 0x01: case 0x11: case 0x21: case 0x31:                                   // LD rr,nn
      // op >> 4 is the pair code, so 0x21 gives 2, which is HL. OperandWord reads the two bytes
      // after the opcode low byte first.
      SetPair(op >> 4, OperandWord(1));
      Finish(10, 1, 3);
      break;
    case 0x02: Write(BC(), A); Finish(7, 1, 1); break;                            // LD (BC),A
    case 0x12: Write(DE(), A); Finish(7, 1, 1); break;                            // LD (DE),A
    case 0x0A: A = Read(BC()); Finish(7, 1, 1); break;                            // LD A,(BC)
    case 0x1A: A = Read(DE()); Finish(7, 1, 1); break;                            // LD A,(DE)
    case 0x03: IncBC(); Finish(6, 1, 1); break;                                   // INC rr
    case 0x13: IncDE(); Finish(6, 1, 1); break;
    case 0x23: IncHL(); Finish(6, 1, 1); break;
    case 0x33: IncSP(); Finish(6, 1, 1); break;
    case 0x0B: DecBC(); Finish(6, 1, 1); break;                                   // DEC rr
    case 0x1B: DecDE(); Finish(6, 1, 1); break;
    case 0x2B: DecHL(); Finish(6, 1, 1); break;
    case 0x3B: DecSP(); Finish(6, 1, 1); break;
    case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x3C:  // INC r
      *kReg8[op >> 3] = Inc8(*kReg8[op >> 3]);
      Finish(4, 1, 1);
      break;
    case 0x34: Write(HL(), Inc8(Read(HL()))); Finish(11, 1, 1); break;            // INC (HL)
    case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x3D:  // DEC r
      *kReg8[op >> 3] = Dec8(*kReg8[op >> 3]);
      Finish(4, 1, 1);
      break;
    case 0x35: Write(HL(), Dec8(Read(HL()))); Finish(11, 1, 1); break;            // DEC (HL)
    case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x3E:  // LD r,n
      *kReg8[op >> 3] = Operand(1);
      Finish(7, 1, 2);
      break;
    case 0x36: Write(HL(), Operand(1)); Finish(10, 1, 2); break;                  // LD (HL),n
    case 0x07:                                                                    // RLCA
      // Bit 7 goes to both CF and bit 0. For example, A = 0x81 gives CF 1 and A = 0x03.
      CF = A >> 7;
      A = ((A << 1) | CF) & 0xFF;
      HF = NF = 0;
      Finish(4, 1, 1);
      break;
    case 0x0F:                                                                    // RRCA
      CF = A & 1;
      A = (A >> 1) | (CF << 7);
      HF = NF = 0;
      Finish(4, 1, 1);
      break;
    case 0x17: {                                                                  // RLA
      const int32_t carry = CF;
      CF = A >> 7;
      // The old carry enters bit 0. For example, A = 0x80 with CF 1 gives A = 0x01 and CF 1.
      A = ((A * 2) & 0xFF) + carry;
      HF = NF = 0;
      Finish(4, 1, 1);
      break;
    }
    case 0x1F: {                                                                  // RRA
      const int32_t carry = CF;
      CF = A & 1;
      // The old carry enters bit 7. For example, A = 0x01 with CF 0 gives A = 0x00 and CF 1.
      A = A / 2 + carry * 128;
      HF = NF = 0;
      Finish(4, 1, 1);
      break;
    }
    case 0x08: ExchangeAF(); Finish(4, 1, 1); break;                              // EX AF,AF'
    case 0x09: case 0x19: case 0x29: case 0x39:                                   // ADD HL,rr
      // HL is passed as the value for pair code 2, so 0x29 adds HL to itself.
      AddHL(Pair(op >> 4, HL()));
      Finish(11, 1, 1);
      break;
    case 0x10:                                                                    // DJNZ e
      // B wraps, so B = 1 falls through to PC + 2, while B = 0 becomes 0xFF and loops 255 more
      // times.
      B = (B - 1) & 0xFF;
      if (B == 0) {
        Finish(8, 1, 2);
      } else {
        // JumpRel sets PC from the displacement byte, so FinishJump leaves PC where it put it.
        JumpRel(Operand(1));
        FinishJump(13, 1);
      }
      break;
    case 0x18: JumpRel(Operand(1)); FinishJump(12, 1); break;                     // JR e
    case 0x20: case 0x28: case 0x30: case 0x38:                                   // JR cc,e
      // Only two condition bits are used here. 0x20, 0x28, 0x30 and 0x38 give 0 to 3, which are
      // NZ, Z, NC and C.
      if (Condition((op >> 3) & 3)) {
        JumpRel(Operand(1));
        FinishJump(12, 1);
      } else {
        Finish(7, 1, 2);
      }
      break;
    case 0x22: {                                                                  // LD (nn),HL
      const int32_t nn = OperandWord(1);
      // L goes to nn and H to nn + 1. Write masks the address, so nn = 0xFFFF puts H at 0x0000.
      Write(nn, L);
      Write(nn + 1, H);
      Finish(16, 1, 3);
      break;
    }
    case 0x2A: {                                                                  // LD HL,(nn)
      const int32_t nn = OperandWord(1);
      L = Read(nn);
      H = Read(nn + 1);
      Finish(16, 1, 3);
      break;
    }
    case 0x32: Write(OperandWord(1), A); Finish(13, 1, 3); break;                 // LD (nn),A
    case 0x3A: A = Read(OperandWord(1)); Finish(13, 1, 3); break;                 // LD A,(nn)
    case 0x27: DoDAA(); Finish(7, 1, 1); break;                                   // DAA
    // XOR with 0xFF inverts all eight bits of A.
    case 0x2F: A ^= 0xFF; HF = NF = 1; Finish(4, 1, 1); break;                    // CPL
    case 0x37: CF = 1; HF = NF = 0; Finish(4, 1, 1); break;                       // SCF
    // HF takes the old carry before CF is flipped.
    case 0x3F: HF = CF; CF = 1 - CF; NF = 0; Finish(4, 1, 1); break;              // CCF
    // A PC step of 0 leaves PC on the HALT opcode.
    case 0x76: Halted = 1; Finish(4, 1, 0); break;                                // HALT
    case 0xC6: case 0xCE: case 0xD6: case 0xDE: case 0xE6: case 0xEE: case 0xF6: case 0xFE:
      AluOp((op >> 3) & 7, Operand(1));                                           // ALU n
      // Bits 5-3 give the operation, for example 0xFE gives 7, which is CP. Its T-states come from
      // AluImmediateTstates.
      Finish(AluImmediateTstates((op >> 3) & 7), 1, 2);
      break;
    case 0xC0: case 0xC8: case 0xD0: case 0xD8: case 0xE0: case 0xE8: case 0xF0: case 0xF8:
      // All three condition bits are used here, unlike JR cc. For example, 0xC8 gives 1 (Z) and
      // 0xF8 gives 7 (M).
      if (Condition((op >> 3) & 7)) {                                             // RET cc
        PopPC();
        FinishJump(10, 2);
      } else {
        Finish(5, 2, 1);
      }
      break;
    case 0xC9: PopPC(); FinishJump(10, 1); break;                                 // RET
    case 0xC1: SetBC(PopWord()); Finish(10, 1, 1); break;                         // POP rr
    case 0xD1: SetDE(PopWord()); Finish(10, 1, 1); break;
    case 0xE1: SetHL(PopWord()); Finish(10, 1, 1); break;
    case 0xF1: {                                                                  // POP AF
      const int32_t af = PopWord();
      // The popped low byte is split into the flag cells and the high byte becomes A.
      SplitF(af & 0xFF);
      A = af >> 8;
      Finish(10, 1, 1);
      break;
    }
    case 0xC5: PushPair(B, C); Finish(11, 1, 1); break;                           // PUSH rr
    case 0xD5: PushPair(D, E); Finish(11, 1, 1); break;
    case 0xE5: PushPair(H, L); Finish(11, 1, 1); break;
    // BuildF packs the flag cells into one byte so it can be pushed below A.
    case 0xF5: PushPair(A, BuildF()); Finish(11, 1, 1); break;                    // PUSH AF
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: case 0xE2: case 0xEA: case 0xF2: case 0xFA:
      if (Condition((op >> 3) & 7)) {                                             // JP cc,nn
        PC = OperandWord(1);
        FinishJump(10, 1);
      } else {
        // When not taken, JP NZ costs 10 T-states and the other conditions 6. All of them skip the
        // 2-byte address.
        Finish(op == 0xC2 ? 10 : 6, 1, 3);
      }
      break;
    case 0xC3: PC = OperandWord(1); FinishJump(10, 1); break;                     // JP nn
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xE4: case 0xEC: case 0xF4: case 0xFC:
      if (Condition((op >> 3) & 7)) {                                             // CALL cc,nn
        CallAbs(OperandWord(1));
        FinishJump(17, 1);
      } else {
        Finish(10, 1, 3);
      }
      break;
    case 0xCD: CallAbs(OperandWord(1)); FinishJump(17, 1); break;                 // CALL nn
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
      // op & 0x38 is the target address, so 0xEF jumps to 0x28.
      RstTo(op & 0x38);                                                           // RST p
      // RST 38 adds 1 to R and the other RSTs add 2.
      FinishJump(11, op == 0xFF ? 1 : 2);
      break;
    case 0xD3:                                                                    // OUT (n),A
      // The port number comes from the immediate byte and the value from A, both narrowed to 8
      // bits.
      PortOut(static_cast<uint8_t>(Operand(1)), static_cast<uint8_t>(A));
      Finish(11, 1, 2);
      break;
    case 0xDB: A = PortIn(static_cast<uint8_t>(Operand(1))); Finish(11, 3, 2); break;  // IN A,(n)
    case 0xD9: Exx(); Finish(4, 1, 1); break;                                     // EXX
    case 0xE3: {                                                                  // EX (SP),HL
      // Both stack bytes are read before either is written, so the old words are not overwritten
      // before HL takes them.
      const int32_t low = Read(SP), high = Read(SP + 1);
      Write(SP, L);
      Write(SP + 1, H);
      L = low;
      H = high;
      Finish(19, 2, 1);
      break;
    }
    // PC takes the value of HL itself; memory at HL is not read.
    case 0xE9: PC = HL(); FinishJump(4, 1); break;                                // JP (HL)
    case 0xEB: {                                                                  // EX DE,HL
      const int32_t de = DE();
      SetDE(HL());
      SetHL(de);
      Finish(4, 1, 1);
      break;
    }
    case 0xF3: IFF1 = IFF2 = 0; Finish(4, 1, 1); break;                           // DI
    case 0xFB: IFF1 = IFF2 = 1; Finish(4, 1, 1); break;                           // EI, at once
    case 0xF9: SP = HL(); Finish(10, 1, 1); break;                                // LD SP,HL
    // The prefix executor completes the whole instruction, including its T-states, R, PC and
    // resetting Prefix.
    case 0xCB: Prefixed(op); ExecCB(); break;                                     // prefixes
    case 0xDD: Prefixed(op); ExecDD(); break;
    case 0xED: Prefixed(op); ExecED(); break;
    case 0xFD: Prefixed(op); ExecFD(); break;
    default:
      // Every other opcode has its own case, so only 0x40 to 0xBF, apart from 0x76, arrive here.
      if constexpr (op >= 0x40 && op < 0x80) {
        Load8<op>();
      } else if constexpr (op >= 0x80 && op < 0xC0) {
        Alu8<op>();
      }
      break;
  }
}

}  // namespace

// ExecBase indexes this 256-entry table with OpCode & 0xFF.
const OpHandlerTable kBaseOps = TableOf<BaseOps>();

}  // namespace z80

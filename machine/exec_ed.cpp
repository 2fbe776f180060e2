// The ED opcode table: port I/O through C, 16-bit carry arithmetic and loads, NEG, the interrupt
// returns and modes, I and R, RRD and RLD, and the block instructions. The rest is refused.
#include "machine/executors.h"

#include "machine/exec_common.h"
#include "machine/ports.h"

namespace z80 {

using namespace exec;

namespace {

// One LDI or LDD step: DE and HL move by step, BC counts down.
void BlockLoad(int32_t step) {
  Write(DE(), Read(HL()));
  StepPair(D, E, step);
  StepPair(H, L, step);
  DecBC();
  PF = BC() != 0;
  HF = NF = 0;
}

void BlockOut(void (*step_hl)()) {
  PortOut(static_cast<uint8_t>(C), Read(HL()));
  step_hl();
  B = Dec8(B);
}

// A repeating block instruction goes back onto the ED byte while it has to repeat.
void Repeat(bool again, int32_t r) {
  if (again) {
    Finish(21, r, -1);
  } else {
    Finish(16, r, 1);
  }
}

void LoadAFromSpecial(int32_t value) {
  A = value & 0xFF;
  SetSZ(A);
  HF = NF = 0;
  PF = IFF2;
}

struct EDOps {
  template <int32_t op>
  static void Run();
};

template <int32_t op>
void EDOps::Run() {
  constexpr int32_t r = (op >> 3) & 7, rr = (op >> 4) & 3;
  switch (op) {
    case 0x40: case 0x48: case 0x50: case 0x58: case 0x60: case 0x68: case 0x78:  // IN r,(C)
      *kReg8[r] = InRegC();
      Finish(12, 1, 1);
      break;
    case 0x41: case 0x49: case 0x51: case 0x59: case 0x61: case 0x69: case 0x79:  // OUT (C),r
      PortOut(static_cast<uint8_t>(C), static_cast<uint8_t>(*kReg8[r]));
      Finish(12, 1, 1);
      break;
    case 0x42: case 0x52: case 0x62: case 0x72:                                   // SBC HL,rr
      SbcHL(Pair(rr, HL()));
      Finish(15, 1, 1);
      break;
    case 0x4A: case 0x5A: case 0x6A: case 0x7A:                                   // ADC HL,rr
      AdcHL(Pair(rr, HL()));
      Finish(op == 0x7A ? 11 : 15, 1, 1);
      break;
    case 0x43: case 0x53: case 0x63: case 0x73: {                                 // LD (nn),rr
      const int32_t nn = OperandWord(1), v = Pair(rr, HL());
      Write(nn, v & 0xFF);
      Write(nn + 1, v >> 8);
      Finish(20, 2, 3);
      break;
    }
    case 0x4B: case 0x5B: case 0x6B: case 0x7B: {                                 // LD rr,(nn)
      const int32_t nn = OperandWord(1);
      SetPair(rr, Read(nn) + Read(nn + 1) * 256);
      Finish(20, 1, 3);
      break;
    }
    case 0x44: {                                                                  // NEG
      const int32_t old = A;
      A = (0 - old) & 0xFF;
      SetSZ(A);
      HF = (A & 0xF) != 0;
      PF = old == 0x80;
      NF = 1;
      CF = old != 0;
      Finish(8, 1, 1);
      break;
    }
    case 0x45: PopPC(); IFF1 = IFF2; FinishJump(14, 1); break;                    // RETN
    case 0x4D: PopPC(); FinishJump(14, 1); break;                                 // RETI keeps IFF1
    case 0x46: IM = 0; Finish(8, 2, 1); break;                                    // IM 0
    case 0x56: IM = 1; Finish(8, 2, 1); break;                                    // IM 1
    case 0x5E: IM = 2; Finish(8, 2, 1); break;                                    // IM 2
    case 0x47: I = A; Finish(9, 0, 1); break;                                     // LD I,A
    case 0x4F: R = A + 1; Finish(9, 0, 1); break;                                 // LD R,A
    case 0x57: LoadAFromSpecial(I); Finish(9, 1, 1); break;                       // LD A,I
    case 0x5F: LoadAFromSpecial(R); Finish(9, 2, 1); break;                       // LD A,R
    case 0x67: DoRRD(); Finish(18, 5, 1); break;                                  // RRD
    case 0x6F: DoRLD(); Finish(18, 5, 1); break;                                  // RLD
    case 0xA0: BlockLoad(1); Finish(BC() != 0 ? 21 : 16, 1, 1); break;            // LDI
    case 0xA8: BlockLoad(-1); Finish(BC() != 0 ? 21 : 16, 1, 1); break;           // LDD
    case 0xB0: BlockLoad(1); Repeat(BC() != 0, 1); break;                        // LDIR
    case 0xB8: BlockLoad(-1); Repeat(BC() != 0, 1); break;                       // LDDR
    case 0xA1: BlockCpInc(); Finish(16, 0, 1); break;                             // CPI
    case 0xA9: BlockCpDec(); Finish(16, 0, 1); break;                             // CPD
    case 0xB1: BlockCpInc(); Repeat(BC() != 0 && ZF == 0, 0); break;              // CPIR
    case 0xB9: BlockCpDec(); Repeat(BC() != 0 && ZF == 0, 0); break;              // CPDR
    case 0xA3: BlockOut(IncHL); Finish(16, 0, 1); break;                          // OUTI
    case 0xAB: BlockOut(DecHL); Finish(16, 0, 1); break;                          // OUTD
    default: MissingOP(); break;   // mirrors, ED NOPs, IN F,(C), OUT (C),0, INI/IND/OTIR ...
  }
}

}  // namespace

const OpHandlerTable kEDOps = TableOf<EDOps>();

}  // namespace z80

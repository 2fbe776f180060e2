// The DD and FD opcode tables on IX and IY: one table, with the few rows where the two differ
// (T-states, R, where the CB byte leaves PC, and FD's trap opcodes) marked as such.
#include "machine/executors.h"

#include "machine/exec_common.h"
#include "machine/hooks.h"

namespace z80 {

using namespace exec;

namespace {

enum class Index { IX, IY };

template <Index kIndex>
struct Indexed {
  static constexpr bool kFD = kIndex == Index::IY;

  static int32_t& X() {
    if constexpr (kFD) {
      return IY;
    } else {
      return IX;
    }
  }
  static int32_t XH() { return X() >> 8; }
  static int32_t XL() { return X() & 0xFF; }
  static void SetXH(int32_t v) { X() = (v & 0xFF) << 8 | XL(); }
  static void SetXL(int32_t v) { X() = (X() & 0xFF00) | (v & 0xFF); }
  static int32_t Address() { return (X() + Disp) & 0xFFFF; }

  // A register code with H and L standing for XH and XL (the undocumented forms).
  static int32_t ReadHalf(int32_t code) {
    if (code == 4) return XH();
    if (code == 5) return XL();
    return *kReg8[code];
  }
  static void WriteHalf(int32_t code, int32_t v) {
    if (code == 4) {
      SetXH(v);
    } else if (code == 5) {
      SetXL(v);
    } else {
      *kReg8[code] = v;
    }
  }
  static bool IsHalf(int32_t code) { return code == 4 || code == 5; }

  // The undocumented forms run only while UndocOn is set; they all take 8 T-states and R + 2
  // unless the row says otherwise.
  static bool Gated() {
    if (UndocOn != 0) return true;
    MissingOP();
    return false;
  }

  // LD r,r' rows (0x40 to 0x7F): with (X+d) on the real registers, else with XH and XL.
  template <int32_t op>
  static void Load8() {
    constexpr int32_t dst = (op >> 3) & 7, src = op & 7;
    if (dst == kMemoryOperand && src == kMemoryOperand) {
      MissingOP();
    } else if (src == kMemoryOperand) {                       // LD r,(X+d)
      *kReg8[dst] = Read(Address());
      Finish(19, kFD || op == 0x66 || op == 0x7E ? 2 : 1, 2);
    } else if (dst == kMemoryOperand) {                       // LD (X+d),r
      Write(Address(), *kReg8[src]);
      Finish(kFD ? 20 : 19, 1, 2);
    } else if (IsHalf(dst) || IsHalf(src)) {                  // LD r,XH ... LD XL,XL
      if (!Gated()) return;
      WriteHalf(dst, ReadHalf(src));
      Finish(8, 2, 1);
    } else {
      MissingOP();
    }
  }

  // ALU rows (0x80 to 0xBF).
  template <int32_t op>
  static void Alu8() {
    constexpr int32_t operation = (op >> 3) & 7, src = op & 7;
    if (src == kMemoryOperand) {
      AluOp(operation, Read(Address()));
      int32_t r = 1;
      if (kFD && operation == 1) r = 4;   // ADC A,(IY+d)
      if (kFD && operation == 3) r = 5;   // SBC A,(IY+d)
      Finish(19, r, 2);
    } else if (IsHalf(src)) {
      if (!Gated()) return;
      AluOp(operation, ReadHalf(src));
      Finish(8, 2, 1);
    } else {
      MissingOP();
    }
  }

  // FD F0 to FD F3: a program in the machine asks for an interrupt, an NMI, a reset or a stop.
  template <int32_t op>
  static void Trap() {
    switch (op) {
      case 0xF0: if (IFF1 == 1) IntReq = 1; break;
      case 0xF1: NmiReq = 1; hooks::Beep(600, 500); break;
      case 0xF2: ResetReq = 1; hooks::Beep(600, 500); break;
      default: core::Running = 0; hooks::Beep(600, 200); break;
    }
    Finish(0, 0, 1);
  }

  template <int32_t op>
  static void Run() {
    Disp = SignedByte(Operand(1));
    switch (op) {
      case 0x09: case 0x19: case 0x29: case 0x39: {               // ADD X,rr
        const int32_t rr = Pair(op >> 4, X());
        if constexpr (kFD) {
          AddIY(rr);
        } else {
          AddIX(rr);
        }
        Finish(15, kFD && (op == 0x29 || op == 0x39) ? 4 : 1, 1);
        break;
      }
      case 0x21: X() = OperandWord(1); Finish(19, 1, 3); break;   // LD X,nn
      case 0x22: {                                                // LD (nn),X
        const int32_t nn = OperandWord(1);
        Write(nn, XL());
        Write(nn + 1, XH());
        Finish(20, 2, 3);
        break;
      }
      case 0x2A: {                                                // LD X,(nn)
        const int32_t nn = OperandWord(1);
        X() = Read(nn) + Read(nn + 1) * 256;
        Finish(20, 1, 3);
        break;
      }
      case 0x23: X() = (X() + 1) & 0xFFFF; Finish(6, 1, 1); break;   // INC X
      case 0x2B:                                                     // DEC X
        X() = (X() - 1) & 0xFFFF;
        Finish(kFD ? 10 : 6, kFD ? 2 : 1, 1);
        break;
      case 0x24: if (Gated()) { SetXH(Inc8(XH())); Finish(8, 2, 1); } break;   // INC XH
      case 0x2C: if (Gated()) { SetXL(Inc8(XL())); Finish(8, 2, 1); } break;   // INC XL
      case 0x25: if (Gated()) { SetXH(Dec8(XH())); Finish(8, 2, 1); } break;   // DEC XH
      case 0x2D: if (Gated()) { SetXL(Dec8(XL())); Finish(8, 2, 1); } break;   // DEC XL
      case 0x26: if (Gated()) { SetXH(Operand(1)); Finish(11, 2, 2); } break;  // LD XH,n
      case 0x2E: if (Gated()) { SetXL(Operand(1)); Finish(11, 2, 2); } break;  // LD XL,n
      case 0x34: {                                                // INC (X+d)
        const int32_t at = Address();
        Write(at, Inc8(Read(at)));
        Finish(23, kFD ? 2 : 1, 2);
        break;
      }
      case 0x35: {                                                // DEC (X+d)
        const int32_t at = Address();
        Write(at, Dec8(Read(at)));
        Finish(23, kFD ? 2 : 1, 2);
        break;
      }
      case 0x36: Write(Address(), Operand(2)); Finish(19, 1, 3); break;   // LD (X+d),n
      case 0xCB:                                                  // DD CB d op / FD CB d op
        Prefix = Prefix * 256 + 0xCB;
        if constexpr (kFD) {
          ExecFDCB();
        } else {
          PC = (PC + 1) & 0xFFFF;
          ExecDDCB();
        }
        break;
      case 0xE1: {                                                // POP X
        const int32_t low = Read(SP);
        IncSP();
        SetXL(low);
        SetXH(Read(SP));
        IncSP();
        Finish(10, 1, 1);
        break;
      }
      case 0xE3: {                                                // EX (SP),X
        const int32_t low = Read(SP), high = Read(SP + 1);
        Write(SP, XL());
        Write(SP + 1, XH());
        X() = high * 256 + low;
        Finish(23, 2, 1);
        break;
      }
      case 0xE5: PushPair(XH(), XL()); Finish(15, 1, 1); break;   // PUSH X
      case 0xE9: PC = X(); FinishJump(8, 1); break;               // JP (X)
      case 0xF9: SP = X(); Finish(10, 2, 1); break;               // LD SP,X
      case 0xF0: case 0xF1: case 0xF2: case 0xF3:
        if constexpr (kFD) {
          Trap<op>();
        } else {
          MissingOP();
        }
        break;
      default:
        if constexpr (op >= 0x40 && op < 0x80) {
          Load8<op>();
        } else if constexpr (op >= 0x80 && op < 0xC0) {
          Alu8<op>();
        } else {
          MissingOP();   // forms without HL, and DD, ED or FD after the prefix
        }
        break;
    }
  }
};

}  // namespace

const OpHandlerTable kDDOps = TableOf<Indexed<Index::IX>>();
const OpHandlerTable kFDOps = TableOf<Indexed<Index::IY>>();

}  // namespace z80

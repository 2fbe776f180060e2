// Where this machine's processor knowingly differs from a real Z80: the opcodes it refuses and
// the T-state counts that differ from the documented ones. The oracle tests consult these tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tvc_test {

inline bool OneOf(int v, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Instruction bytes from its first prefix on: b[0] is the first byte.
struct Instruction {
  uint8_t b[4];
};

// The opcodes of the undocumented groups that run only while UndocOn is set.
inline bool IndexUndocumented(int op) {
  return OneOf(op, {0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x44, 0x4C, 0x54, 0x5C, 0x7C, 0x45, 0x4D, 0x55,
                    0x5D, 0x7D, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C,
                    0x6D, 0x6F, 0x84, 0x85, 0x8C, 0x8D, 0x94, 0x95, 0x9C, 0x9D, 0xA4, 0xA5, 0xAC, 0xAD,
                    0xB4, 0xB5, 0xBC, 0xBD});
}

inline bool IndexDocumented(int op) {
  return OneOf(op, {0x09, 0x19, 0x29, 0x39, 0x21, 0x22, 0x2A, 0x23, 0x2B, 0x34, 0x35, 0x36, 0x46, 0x4E,
                    0x56, 0x5E, 0x66, 0x6E, 0x7E, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x86, 0x8E,
                    0x96, 0x9E, 0xA6, 0xAE, 0xB6, 0xBE, 0xCB, 0xE1, 0xE3, 0xE5, 0xE9, 0xF9});
}

inline bool EdExecuted(int op) {
  return OneOf(op, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4D, 0x4F,
                    0x50, 0x51, 0x52, 0x53, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5E, 0x5F, 0x60, 0x61,
                    0x62, 0x63, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6F, 0x72, 0x73, 0x78, 0x79, 0x7A, 0x7B,
                    0xA0, 0xA1, 0xA3, 0xA8, 0xA9, 0xAB, 0xB0, 0xB1, 0xB8, 0xB9});
}

// Whether the whole instruction ends in the unknown-opcode handler.
inline bool MachineRefuses(const Instruction& in, bool undoc_on = true) {
  const int p = in.b[0], op = in.b[1];
  switch (p) {
    case 0xCB: return op >= 0x30 && op <= 0x37 && !undoc_on;
    case 0xED: return !EdExecuted(op);
    case 0xDD: case 0xFD: {
      if (op == 0xCB) {
        const int op4 = in.b[3];
        const bool sll = op4 >= 0x30 && op4 <= 0x37;
        if (sll) return !undoc_on;
        return (op4 & 7) != 6;
      }
      if (p == 0xFD && op >= 0xF0 && op <= 0xF3) return false;   // the traps
      if (IndexDocumented(op)) return false;
      return !(IndexUndocumented(op) && undoc_on);
    }
    default: return false;
  }
}

// What the condition flags were before the instruction, and BC after it.
struct TimingContext {
  int sf, zf, pf, cf;
  int bc_after;
};

inline bool ConditionHolds(int code, const TimingContext& c) {
  const int flag[4] = {c.zf, c.cf, c.pf, c.sf};
  return (flag[code >> 1] != 0) == ((code & 1) != 0);
}

// The T-states where this machine differs from the documented Z80; nothing where it agrees.
inline std::optional<int> MachineTstates(const Instruction& in, const TimingContext& c) {
  const int p = in.b[0], op = in.b[1];
  switch (p) {
    case 0xCB: {
      const int group = op >> 6, n = (op >> 3) & 7, code = op & 7;
      const bool memory = code == 6;
      if (group == 0 && n == 0) return memory ? 4 : 2;    // RLC
      if (group == 0 && n == 7 && memory) return 8;       // SRL (HL)
      if (group == 1 && !memory) return 4;                // BIT b,r
      if (group == 1 && n == 7) return 4;                 // BIT 7,(HL)
      if (group == 2) return 2;                           // RES
      return std::nullopt;
    }
    case 0xED:
      if (op == 0x7A) return 11;                                       // ADC HL,SP
      if ((op == 0xA0 || op == 0xA8) && c.bc_after != 0) return 21;   // LDI, LDD
      return std::nullopt;
    case 0xDD: case 0xFD: {
      const bool fd = p == 0xFD;
      if (op == 0xCB) {
        const int op4 = in.b[3];
        if (!fd && OneOf(op4, {0x26, 0x2E, 0x3E})) return 6;           // SLA, SRA, SRL (IX+d)
        if (fd && (op4 == 0x06 || op4 >= 0x80)) return 20;             // RLC, RES, SET (IY+d)
        return std::nullopt;
      }
      if (op == 0x21) return 19;                          // LD X,nn
      if (op == 0x23) return 6;                           // INC X
      if (op == 0x2B && !fd) return 6;                    // DEC IX
      if (op == 0xE1) return 10;                          // POP X
      if (fd && op >= 0x70 && op <= 0x77 && op != 0x76) return 20;   // LD (IY+d),r
      if (fd && op >= 0xF0 && op <= 0xF3) return 0;       // traps
      return std::nullopt;
    }
    default:
      switch (p) {
        case 0x27: return 7;                              // DAA
        case 0xDE: return 4;                              // SBC A,n
        case 0xEE: return 2;                              // XOR n
        case 0xF6: return 2;                              // OR n
        case 0xF9: return 10;                             // LD SP,HL
        default: break;
      }
      if ((p & 0xC7) == 0xC0 && ConditionHolds((p >> 3) & 7, c)) return 10;                 // RET cc
      if ((p & 0xC7) == 0xC2 && p != 0xC2 && !ConditionHolds((p >> 3) & 7, c)) return 6;   // JP cc
      return std::nullopt;
  }
}

}  // namespace tvc_test

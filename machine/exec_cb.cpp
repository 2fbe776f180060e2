// The CB opcode table: rotates and shifts, BIT, RES and SET on a register or (HL).
#include "machine/executors.h"

#include "machine/exec_common.h"

namespace z80 {

using namespace exec;

namespace {

// T-states by group, register operand then (HL); the quick ones are the exceptions to the rule.
int32_t RotShiftTstates(int32_t operation, bool memory) {
  switch (operation) {
    case 0: return memory ? 4 : 2;    // RLC
    case 7: return 8;                 // SRL
    default: return memory ? 15 : 8;
  }
}

int32_t BitTstates(int32_t bit, bool memory) { return memory && bit != 7 ? 12 : 4; }
constexpr int32_t kResTstates = 2;
int32_t SetTstates(bool memory) { return memory ? 15 : 8; }

constexpr int32_t kSll = 6;

void Store(int32_t code, int32_t value) {
  if (code == kMemoryOperand) {
    Write(HL(), value);
  } else {
    *kReg8[code] = value;
  }
}

struct CBOps {
  template <int32_t op>
  static void Run();
};

template <int32_t op>
void CBOps::Run() {
  constexpr int32_t group = op >> 6, n = (op >> 3) & 7, code = op & 7;
  constexpr bool memory = code == kMemoryOperand;
  if (group == 0 && n == kSll && UndocOn == 0) {
    MissingOP();
    return;
  }
  const int32_t v = memory ? Read(HL()) : *kReg8[code];
  int32_t tstates = 0;
  switch (group) {
    case 0:
      Store(code, RotShift(n, v));
      tstates = RotShiftTstates(n, memory);
      break;
    case 1:
      BitFlags(v, n);
      tstates = BitTstates(n, memory);
      break;
    case 2:
      Store(code, BitRes(v, n));
      tstates = kResTstates;
      break;
    default:   // SET writes (HL) back even when the bit was already set
      Store(code, BitSet(v, n));
      tstates = SetTstates(memory);
      break;
  }
  Finish(tstates, 1, 1);
}

}  // namespace

const OpHandlerTable kCBOps = TableOf<CBOps>();

}  // namespace z80

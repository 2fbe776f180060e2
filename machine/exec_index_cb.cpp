// DD CB d op and FD CB d op: rotates, shifts, BIT, RES and SET on (X+d). One table for both;
// they differ in where PC stands, in a few T-states and in RRC (IY+d)'s R.
#include "machine/executors.h"

#include "machine/exec_common.h"

namespace z80 {

using namespace exec;

namespace {

constexpr int32_t kSll = 6;

// FD: PC on the CB byte, d after it, PC + 3 at the end; DD: PC on d, PC + 2 at the end.
template <bool kFD>
struct IndexCBOps {
  template <int32_t op>
  static void Run();
};

template <bool kFD>
template <int32_t op>
void IndexCBOps<kFD>::Run() {
  Disp = SignedByte(Operand(kFD ? 1 : 0));
  const int32_t at = ((kFD ? IY : IX) + Disp) & 0xFFFF;
  constexpr int32_t group = op >> 6, n = (op >> 3) & 7, code = op & 7;
  constexpr bool sll = group == 0 && n == kSll;
  const bool accepted = code == kMemoryOperand ? (!sll || UndocOn != 0) : (sll && UndocOn != 0);
  if (!accepted) {
    MissingOP();
    return;
  }
  const int32_t v = Read(at);
  int32_t tstates = 23, r = 1;
  switch (group) {
    case 0: {
      const int32_t result = RotShift(n, v);
      Write(at, result);
      if constexpr (code != kMemoryOperand) *kReg8[code] = result;   // SLL (X+d) with its register copy
      if (!kFD && (n == 4 || n == 5 || n == 7)) tstates = 6;   // SLA, SRA, SRL (IX+d)
      if (kFD && n == 0) tstates = 20;                          // RLC (IY+d)
      if (kFD && n == 1) r = 6;                                 // RRC (IY+d)
      break;
    }
    case 1:
      BitFlags(v, n);
      tstates = 20;
      break;
    case 2:
      Write(at, BitRes(v, n));
      if (kFD) tstates = 20;
      break;
    default:
      Write(at, BitSet(v, n));
      if (kFD) tstates = 20;
      break;
  }
  Finish(tstates, r, kFD ? 3 : 2);
}

}  // namespace

const OpHandlerTable kDDCBOps = TableOf<IndexCBOps<false>>();
const OpHandlerTable kFDCBOps = TableOf<IndexCBOps<true>>();

}  // namespace z80

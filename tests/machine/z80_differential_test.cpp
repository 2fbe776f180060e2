// Seeded random instruction streams run on this processor and on a reference Z80 library
// (libz80ex), both over flat RAM, compared after every instruction.
//
// The flip-flops and the interrupt mode are random too, so DI, IM n, RETN, LD A,I and LD A,R meet
// both values of IFF2; no interrupt is ever taken (the requests are cleared before each step).
// Left out of the streams, each because this machine deliberately differs or the pair cannot
// be compared: EI, HALT and RETI (interrupt handling is the run loop's and RETI keeps IFF1); any
// OUT that could reach port 2 (it pages the memory away from flat RAM); the trap opcodes FD F0 to
// FD F3 (a real Z80 has none). Refused opcodes are generated but only checked to be refused, and
// the reference is then brought to this machine's state. Compared in part: the flag bits 3 and 5
// only after CP, POP AF and EX AF,AF' (elsewhere this machine leaves them, which is checked
// instead); R never (this machine counts it its own way), so LD A,R neither its value nor the S
// and Z flags it gives; OUTI and OUTD flags S and Z only; the T-states wherever the exception
// table says this machine differs.
#include <z80ex/z80ex.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cpu_fixture.h"
#include "machine/flags.h"
#include "machine/ports.h"
#include "known_differences.h"

namespace tvc_test {

namespace {

// The reference processor over its own flat 64 KB.
class Reference {
 public:
  Reference() {
    cpu_ = z80ex_create(ReadMem, this, WriteMem, this, ReadPort, this, WritePort, this, IntVector, this);
  }
  ~Reference() { z80ex_destroy(cpu_); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  // One whole instruction, prefixes included; returns its T-states.
  int Execute() {
    writes.clear();
    port_writes.clear();
    int tstates = 0;
    do {
      tstates += z80ex_step(cpu_);
    } while (z80ex_last_op_type(cpu_) != 0);
    return tstates;
  }

  int Get(Z80_REG_T reg) const { return z80ex_get_reg(cpu_, reg); }
  void Set(Z80_REG_T reg, int value) { z80ex_set_reg(cpu_, reg, static_cast<Z80EX_WORD>(value)); }

  std::array<uint8_t, 65536> mem{};
  std::vector<int> writes;
  std::vector<std::pair<int, int>> port_writes;

 private:
  static Z80EX_BYTE ReadMem(Z80EX_CONTEXT*, Z80EX_WORD addr, int, void* self) {
    return static_cast<Reference*>(self)->mem[addr];
  }
  static void WriteMem(Z80EX_CONTEXT*, Z80EX_WORD addr, Z80EX_BYTE value, void* self) {
    auto* ref = static_cast<Reference*>(self);
    ref->mem[addr] = value;
    ref->writes.push_back(addr);
  }
  // Fed with what this machine's port map answers for the low byte of the port address.
  static Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD port, void*) {
    return z80::PortIn(static_cast<uint8_t>(port & 0xFF));
  }
  static void WritePort(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* self) {
    static_cast<Reference*>(self)->port_writes.push_back({port & 0xFF, value});
  }
  static Z80EX_BYTE IntVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

  Z80EX_CONTEXT* cpu_;
};

int AltF() {
  using namespace z80;
  return SF_ << 7 | ZF_ << 6 | YF_ << 5 | HF_ << 4 | XF_ << 3 | PF_ << 2 | NF_ << 1 | CF_;
}

void SyncReference(Reference& ref) {
  using namespace z80;
  ref.Set(regAF, A << 8 | BuildF());
  ref.Set(regBC, BC());
  ref.Set(regDE, DE());
  ref.Set(regHL, HL());
  ref.Set(regAF_, A_ << 8 | AltF());
  ref.Set(regBC_, B_ << 8 | C_);
  ref.Set(regDE_, D_ << 8 | E_);
  ref.Set(regHL_, H_ << 8 | L_);
  ref.Set(regIX, IX);
  ref.Set(regIY, IY);
  ref.Set(regSP, SP);
  ref.Set(regPC, PC);
  ref.Set(regI, I);
  ref.Set(regIM, IM);
  ref.Set(regIFF1, IFF1);
  ref.Set(regIFF2, IFF2);
}

// The flags follow this machine on both sides before every instruction: bits 3 and 5 (so PUSH
// AF writes the same byte), and the bits that OUTI and OUTD leave different.
void SyncFlags(Reference& ref) {
  ref.Set(regAF, z80::A << 8 | z80::BuildF());
  ref.Set(regAF_, z80::A_ << 8 | AltF());
}

void RandomRegisters(std::mt19937& rng) {
  using namespace z80;
  auto byte = [&] { return static_cast<int32_t>(rng() & 0xFF); };
  for (int32_t* r : {&A, &B, &C, &D, &E, &H, &L, &A_, &B_, &C_, &D_, &E_, &H_, &L_, &I}) *r = byte();
  for (int32_t* r : {&IX, &IY, &SP, &PC}) *r = static_cast<int32_t>(rng() & 0xFFFF);
  SplitF(byte());
  const int32_t main_f = BuildF();
  SplitF(byte());
  SF_ = SF, ZF_ = ZF, YF_ = YF, HF_ = HF, XF_ = XF, PF_ = PF, NF_ = NF, CF_ = CF;
  SplitF(main_f);
  IFF2 = static_cast<int32_t>(rng() & 1);
  IFF1 = static_cast<int32_t>(rng() & 1);
  IM = static_cast<int32_t>(rng() % 3);
}

bool IsOut(const Instruction& in) {
  if (in.b[0] != 0xED) return false;
  return OneOf(in.b[1], {0x41, 0x49, 0x51, 0x59, 0x61, 0x69, 0x71, 0x79, 0xA3, 0xAB, 0xB3, 0xBB});
}

bool LeftOut(const Instruction& in) {
  const int p = in.b[0], op = in.b[1];
  if (OneOf(p, {0x76, 0xFB})) return true;                             // HALT, EI
  if (p == 0xED && op == 0x4D) return true;                            // RETI
  if (p == 0xFD && op >= 0xF0 && op <= 0xF3) return true;              // traps
  if (IsOut(in) && z80::C == 2) return true;
  return false;
}

Instruction Generate(std::mt19937& rng) {
  for (;;) {
    Instruction in{};
    for (auto& b : in.b) b = static_cast<uint8_t>(rng());
    const unsigned kind = rng() % 100;
    if (kind < 40) {
      if (OneOf(in.b[0], {0xCB, 0xDD, 0xED, 0xFD})) continue;
    } else if (kind < 55) {
      in.b[0] = 0xCB;
    } else if (kind < 72) {
      in.b[0] = 0xED;
      if (rng() % 8 != 0) in.b[1] = static_cast<uint8_t>(rng() % 2 ? 0x40 + rng() % 0x40 : 0xA0 + rng() % 0x20);
    } else if (kind < 90) {
      in.b[0] = kind < 81 ? 0xDD : 0xFD;
    } else {
      in.b[0] = kind < 95 ? 0xDD : 0xFD;
      in.b[1] = 0xCB;
    }
    if (in.b[0] == 0xD3 && in.b[1] == 2) in.b[1] = 3;                   // OUT (2),A pages the memory
    // Ports worth reading (keyboard rows, status latch, CRTC data) and latches worth checking.
    static constexpr uint8_t kReadPorts[4] = {0x58, 0x59, 0x5C, 0x71};
    static constexpr uint8_t kLatchedPorts[4] = {0x01, 0x03, 0x04, 0x05};
    if (rng() % 4 == 0 && in.b[0] == 0xDB) in.b[1] = kReadPorts[rng() % 4];
    if (rng() % 4 == 0 && in.b[0] == 0xD3) in.b[1] = kLatchedPorts[rng() % 4];
    if (LeftOut(in)) continue;
    return in;
  }
}

// CP, POP AF and EX AF,AF' set bits 3 and 5 as a real Z80 does.
bool SetsUndocumentedFlagsAsReal(const Instruction& in) {
  const int p = in.b[0], op = in.b[1];
  if (p == 0xDD || p == 0xFD) return OneOf(op, {0xBC, 0xBD, 0xBE});
  return (p >= 0xB8 && p <= 0xBF) || OneOf(p, {0xFE, 0xF1, 0x08});
}

// The block compares take bits 3 and 5 from the byte at HL, unlike a real Z80.
bool WritesUndocumentedFlags(const Instruction& in) {
  return SetsUndocumentedFlagsAsReal(in) || (in.b[0] == 0xED && OneOf(in.b[1], {0xA1, 0xA9, 0xB1, 0xB9}));
}

bool IsLdAR(const Instruction& in) { return in.b[0] == 0xED && in.b[1] == 0x5F; }

// Which bits of F are compared: OUTI and OUTD only S and Z; LD A,R all but S and Z.
int FlagMask(const Instruction& in) {
  if (in.b[0] == 0xED && OneOf(in.b[1], {0xA3, 0xAB})) return 0xC0;
  if (IsLdAR(in)) return 0x17;
  return SetsUndocumentedFlagsAsReal(in) ? 0xFF : 0xD7;
}

std::string Describe(const Instruction& in, int pc) {
  char text[64];
  std::snprintf(text, sizeof text, "at %04X: %02X %02X %02X %02X", pc, in.b[0], in.b[1], in.b[2], in.b[3]);
  return text;
}

class Z80Differential : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    z80::UndocOn = 1;
    // Keyboard rows of distinct values make the port number visible in what IN reads.
    for (size_t row = 0; row < HW::KeyMatrix.size(); ++row) HW::KeyMatrix[row] = static_cast<uint8_t>(row * 23 + 1);
  }

  // Returns false (with a failure recorded) at the first difference.
  bool Compare(const Reference& ref, const Instruction& in, const std::string& where) {
    using namespace z80;
    const int f_mask = FlagMask(in);
    const std::pair<const char*, std::pair<int, int>> pairs[] = {
        {"A", {A, IsLdAR(in) ? A : ref.Get(regAF) >> 8}},
        {"F", {BuildF() & f_mask, ref.Get(regAF) & f_mask}},
        {"BC", {BC(), ref.Get(regBC)}},
        {"DE", {DE(), ref.Get(regDE)}},
        {"HL", {HL(), ref.Get(regHL)}},
        {"A'", {A_, ref.Get(regAF_) >> 8}},
        {"F'", {AltF() & 0xD7, ref.Get(regAF_) & 0xD7}},
        {"BC'", {B_ << 8 | C_, ref.Get(regBC_)}},
        {"DE'", {D_ << 8 | E_, ref.Get(regDE_)}},
        {"HL'", {H_ << 8 | L_, ref.Get(regHL_)}},
        {"IX", {IX, ref.Get(regIX)}},
        {"IY", {IY, ref.Get(regIY)}},
        {"SP", {SP, ref.Get(regSP)}},
        {"PC", {PC, ref.Get(regPC)}},
        {"I", {I, ref.Get(regI)}},
        {"IFF1", {IFF1, ref.Get(regIFF1)}},
        {"IFF2", {IFF2, ref.Get(regIFF2)}},
        {"IM", {IM, ref.Get(regIM)}},
    };
    for (const auto& [name, values] : pairs) {
      if (values.first != values.second) {
        ADD_FAILURE() << where << ": " << name << " is " << std::hex << values.first << ", reference "
                      << values.second;
        return false;
      }
    }
    for (int address : ref.writes) {
      if (Mem[address] != ref.mem[address]) {
        ADD_FAILURE() << where << ": memory " << std::hex << address << " is " << int{Mem[address]}
                      << ", reference " << int{ref.mem[address]};
        return false;
      }
    }
    return true;
  }
};

TEST_F(Z80Differential, RandomStreamsAgreeWithReferenceZ80) {
  constexpr int kInstructions = 300000;
  constexpr int kRegisterShuffle = 4000;   // fresh registers now and then, so loops and BC vary
  constexpr int kFullMemoryCompare = 64;
  std::mt19937 rng(20240611);
  Reference ref;
  for (int a = 0; a < 0x10000; ++a) z80::Mem[a] = ref.mem[a] = static_cast<uint8_t>(rng());
  int compared = 0, refused = 0;
  std::string previous = "none";
  for (int n = 0; n < kInstructions; ++n) {
    if (n % kRegisterShuffle == 0) {
      RandomRegisters(rng);
      SyncReference(ref);
    }
    const Instruction in = Generate(rng);
    for (int i = 0; i < 4; ++i) z80::Mem[(z80::PC + i) & 0xFFFF] = ref.mem[(z80::PC + i) & 0xFFFF] = in.b[i];
    const std::string where = Describe(in, z80::PC) + " (instruction " + std::to_string(n) + ", after " + previous + ")";
    previous = Describe(in, z80::PC);
    SyncFlags(ref);
    z80::IntReq = z80::NmiReq = 0;
    z80::Ports[0x59] |= 0x1F;
    const TimingContext before{z80::SF, z80::ZF, z80::PF, z80::CF, 0};
    const int32_t yf = z80::YF, xf = z80::XF, yf_alt = z80::YF_, xf_alt = z80::XF_;

    message_lines_.clear();
    const int64_t ours = StepOnce();
    const bool was_refused = !message_lines_.empty();
    ASSERT_EQ(was_refused, MachineRefuses(in)) << where;
    if (was_refused) {
      ++refused;
      SyncReference(ref);
      continue;
    }
    const int theirs = ref.Execute();
    ASSERT_TRUE(Compare(ref, in, where));
    if (!WritesUndocumentedFlags(in)) {
      ASSERT_EQ(z80::YF, yf) << where << ": bit 5 changed";
      ASSERT_EQ(z80::XF, xf) << where << ": bit 3 changed";
    }
    if (in.b[0] != 0x08) {
      ASSERT_TRUE(z80::YF_ == yf_alt && z80::XF_ == xf_alt) << where;
    }
    TimingContext timing = before;
    timing.bc_after = z80::BC();
    ASSERT_EQ(ours, MachineTstates(in, timing).value_or(theirs)) << where << ": T-states";
    for (auto [port, value] : ref.port_writes) {
      if (OneOf(port, {0x01, 0x03, 0x04, 0x05})) {
        ASSERT_EQ(z80::Ports[port], value) << where << ": port latch";
      }
    }
    if (n % kFullMemoryCompare == 0) {
      ASSERT_EQ(std::memcmp(z80::Mem.data(), ref.mem.data(), 0x10000), 0) << where;
    }
    ++compared;
  }
  EXPECT_GT(compared, kInstructions / 2);
  EXPECT_GT(refused, 1000);
}

}  // namespace

}  // namespace tvc_test

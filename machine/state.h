// The emulated TVC's module-level cells, grouped by the module that holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ipc/mmapper.h"

namespace z80 {

constexpr int kMemSize = 0x3C001;       // physical memory image, indexes 0 to 0x3C000
constexpr int kCartBankSize = 0x4000;   // one bank of the banked cartridge
constexpr int kCartBankCount = 256;

// Run and request cells.
inline int32_t Prefix = 0;     // 0, 0xCB, 0xDD, 0xED, 0xFD, 0xDDCB or 0xFDCB
inline int32_t OpCode = 0;
inline int32_t Disp = 0;       // signed displacement of the current indexed instruction
inline int32_t OpStartPC = 0;
inline int32_t Halted = 0;
inline int32_t ResetReq = 0;
inline int32_t NmiReq = 0;
inline int32_t IntReq = 0;     // level style: stays set until port 7 or a reset clears it
inline int32_t UndocOn = 0;

// Cycle counters.
inline int32_t Tstates = 0;    // T-states of the current 62500-T-state frame
inline int32_t FrameT = 0;     // position in the video frame

// Registers: 8-bit cells hold 0 to 255, 16-bit cells 0 to 65535.
inline int32_t H = 0, H_ = 0, L = 0, L_ = 0, B = 0, B_ = 0, C = 0, C_ = 0;
inline int32_t D = 0, D_ = 0, E = 0, E_ = 0, A = 0, A_ = 0;
inline int32_t IX = 0, IY = 0, SP = 0, PC = 0, I = 0, R = 0, IM = 0, IFF1 = 0, IFF2 = 0;

// Flags, one cell per bit of F from bit 7 down; each holds 0 or 1.
inline int32_t SF = 0, ZF = 0, YF = 0, HF = 0, XF = 0, PF = 0, NF = 0, CF = 0;
inline int32_t SF_ = 0, ZF_ = 0, YF_ = 0, HF_ = 0, XF_ = 0, PF_ = 0, NF_ = 0, CF_ = 0;

// Tables built by CpuInit.
inline std::array<int32_t, 16> Pow2{};
inline std::array<uint8_t, 256> ParityTab{};   // 1 for an even number of set bits

// Opcode texts, loaded by LoadOpTables.
inline std::string OpTable;    // Z80OPCODES
inline std::string AsmTable;   // Z80OPCODESJAV
inline std::string OpInfo;     // Z80OPINFO

// Memory image and port latches; Ports(0x59) is the interrupt and status latch.
inline std::array<uint8_t, kMemSize> Mem{};
inline std::array<uint8_t, 256> Ports{};

}  // namespace z80

namespace core {

inline uint8_t Running = 0;      // the run loop repeats while it is 1
inline uint8_t DebugMode = 0;    // the address breakpoint is tested only while set
inline int32_t InstCount = 0;

// The last instruction starts, kept as a ring; index 0 is the oldest and size() - 1 the newest.
class PcHistory {
 public:
  static constexpr size_t kLength = 10;
  void Push(int32_t pc) { cells_[pushed_++ & kRingMask] = pc; }
  int32_t& operator[](size_t i) { return cells_[(pushed_ - kLength + i) & kRingMask]; }
  int32_t operator[](size_t i) const { return cells_[(pushed_ - kLength + i) & kRingMask]; }
  static constexpr size_t size() { return kLength; }
  std::array<int32_t, kLength> InOrder() const {
    std::array<int32_t, kLength> in_order{};
    for (size_t i = 0; i < kLength; ++i) in_order[i] = (*this)[i];
    return in_order;
  }

 private:
  // A power of two above kLength, so that a push is a store and a count.
  static constexpr size_t kRingMask = 15;
  std::array<int32_t, kRingMask + 1> cells_{};
  size_t pushed_ = 0;
};
inline PcHistory LastPCs;
inline int32_t CursorIrqT = 0;   // FrameT when the cursor interrupt last fired
inline bool QuitRequested = false;   // the main window is closing: every run loop and wait unwinds
// The earlier build (KavriTVC29): set by its start-up before anything else runs; the shared code
// reads it at the few places where that build behaves differently.
inline bool EarlierBuild = false;

// The sound hand-off blocks "MMDemo" and "MMDemo2": start-up creates them for the sound player.
inline MMapper SoundMap;
inline MMapper SoundFlagMap;

}  // namespace core

namespace HW {

inline int64_t TotalT = 0;        // T-states of the frames completed since the last Run or Stop
inline int32_t SoundCounter = 0;  // T-states left until the TVC sound timer expires

inline std::array<int32_t, 19> CRTCReg{};    // R0 to R17, then the selected index in cell 18
inline std::array<uint8_t, 11> KeyMatrix{};  // a set bit is a held key
inline std::string CartName;                 // empty when no cartridge is loaded
inline std::vector<uint8_t> CartBanks;       // bank b at b * 0x4000; only for the banked cartridge
inline uint8_t PrintChar = 0;

// The banked cartridge is present while CartName names it and power-on has filled it.
constexpr const char* kBankedCartName = "pelmor.crt";
inline bool BankedCartPresent() {
  return CartName == kBankedCartName &&
         CartBanks.size() == static_cast<size_t>(z80::kCartBankSize) * z80::kCartBankCount;
}

}  // namespace HW

namespace Module1 {

// High-resolution counter at the last frame start, now, and its frequency.
inline int64_t QpcStart = 0;
inline int64_t QpcNow = 0;
inline int64_t QpcFreq = 0;

}  // namespace Module1

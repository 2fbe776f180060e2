// Snapshot layout as a table of cells at fixed offsets, and its writer and loader.
#include "display/snapshot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/media_report.h"
#include "machine/file_io.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace Media {

namespace {

// How a stored value is brought back into its cell's range.
enum class Fit { Byte, Word, Flag, Mode };

// One snapshot field: the state variable at `cell`, stored at `offset`. On load, `fit` narrows the
// stored value back into that variable's range.
struct Item {
  size_t offset;
  size_t size;   // 1 or 4 bytes, little-endian
  int32_t* cell;
  Fit fit;
};

using namespace z80;

constexpr std::array<Item, 42> kItems = {{
    {19, 1, &A, Fit::Byte},   {20, 1, &B, Fit::Byte},   {21, 1, &C, Fit::Byte},   {22, 1, &D, Fit::Byte},
    {23, 1, &E, Fit::Byte},   {24, 1, &H, Fit::Byte},   {25, 1, &L, Fit::Byte},
    {26, 1, &A_, Fit::Byte},  {27, 1, &B_, Fit::Byte},  {28, 1, &C_, Fit::Byte},  {29, 1, &D_, Fit::Byte},
    {30, 1, &E_, Fit::Byte},  {31, 1, &H_, Fit::Byte},  {32, 1, &L_, Fit::Byte},
    {33, 1, &CF, Fit::Flag},  {34, 1, &NF, Fit::Flag},  {35, 1, &PF, Fit::Flag},  {36, 1, &XF, Fit::Flag},
    {37, 1, &HF, Fit::Flag},  {38, 1, &YF, Fit::Flag},  {39, 1, &ZF, Fit::Flag},  {40, 1, &SF, Fit::Flag},
    {41, 1, &CF_, Fit::Flag}, {42, 1, &NF_, Fit::Flag}, {43, 1, &PF_, Fit::Flag}, {44, 1, &XF_, Fit::Flag},
    {45, 1, &HF_, Fit::Flag}, {46, 1, &YF_, Fit::Flag}, {47, 1, &ZF_, Fit::Flag}, {48, 1, &SF_, Fit::Flag},
    {49, 4, &IX, Fit::Word},  {53, 4, &IY, Fit::Word},  {57, 4, &SP, Fit::Word},  {61, 4, &PC, Fit::Word},
    {65, 4, &I, Fit::Byte},   {69, 4, &R, Fit::Byte},
    {73, 4, &IFF1, Fit::Flag}, {77, 4, &IFF2, Fit::Flag}, {81, 4, &IM, Fit::Mode},
    {403, 4, &ResetReq, Fit::Flag}, {407, 4, &IntReq, Fit::Flag}, {411, 4, &NmiReq, Fit::Flag},
}};

constexpr size_t kMagicSize = 10;
constexpr size_t kPortsOffset = 99;
constexpr size_t kRunningOffset = 415;
constexpr size_t kCrtcOffset = 499;
constexpr size_t kMemOffset = 599;
// 246360 − 599 gives kMemSize = 245761, so the memory image ends exactly at the end of the file.
static_assert(kMemOffset + kMemSize == kSnapshotSize);

// A Word cell stored as 0x12345678 loads as 0x5678. A Mode of 3 or −1 loads as 0.
int32_t Fitted(int32_t value, Fit fit) {
  switch (fit) {
    case Fit::Byte: return value & 0xFF;
    case Fit::Word: return value & 0xFFFF;
    case Fit::Flag: return value != 0 ? 1 : 0;
    case Fit::Mode: return value >= 0 && value <= 2 ? value : 0;   // interrupt modes 0, 1, 2
  }
  // Reached only by a Fit value outside the four enumerators.
  return 0;
}

// The low byte goes first, and negative values go in as two's complement: −1 in four bytes is FF
// FF FF FF. A size of 1 keeps only the low byte.
void Put(std::vector<uint8_t>& file, size_t offset, size_t size, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < size; ++i) file[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The caller must keep offset + size within the file. IsSnapshot's exact size check does this for
// every offset in the table.
int32_t Get(const std::vector<uint8_t>& file, size_t offset, size_t size) {
  uint32_t bits = 0;
  for (size_t i = 0; i < size; ++i) bits |= static_cast<uint32_t>(file[offset + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

bool IsSnapshot(const std::vector<uint8_t>& file) {
  // Compares only the ten magic bytes, not a terminator.
  return file.size() == kSnapshotSize && std::memcmp(file.data(), kSnapshotMagic, kMagicSize) == 0;
}

}  // namespace

bool SaveSnapshot(const std::string& name) {
  if (!NameTyped(name)) return false;
  // Starts zeroed, so the bytes between fields are written as 0.
  std::vector<uint8_t> file(kSnapshotSize, 0);
  std::memcpy(file.data(), kSnapshotMagic, kMagicSize);
  for (const Item& item : kItems) Put(file, item.offset, item.size, *item.cell);
  std::copy(Ports.begin(), Ports.end(), file.begin() + kPortsOffset);
  // Stored in a single byte. The loader only tests whether it is nonzero.
  file[kRunningOffset] = core::Running;
  for (size_t i = 0; i < HW::CRTCReg.size(); ++i) Put(file, kCrtcOffset + 4 * i, 4, HW::CRTCReg[i]);
  std::copy(Mem.begin(), Mem.end(), file.begin() + kMemOffset);
  // The extension is appended here, whereas LoadSnapShot opens the name exactly as given.
  return WriteReported(name + kSnapshotExtension, file);
}

bool LoadSnapShot(const std::string& name) {
  if (!FileSelected(name)) return false;
  // A file of another size is refused before it is read.
  const auto file = file_io::ReadWhole(name, kSnapshotSize);
  // Nothing has been written to the machine yet, so a refused file leaves every register and
  // memory byte as it was.
  if (!file || !IsSnapshot(*file)) {
    hooks::ShowMessage("Snapshot not valid!", "Error", hooks::MessageIcon::Critical);
    return false;
  }
  for (const Item& item : kItems) *item.cell = Fitted(Get(*file, item.offset, item.size), item.fit);
  // The file holds no halt: a processor saved on a HALT has its PC on it and halts there again.
  Halted = 0;
  std::copy_n(file->begin() + kPortsOffset, Ports.size(), Ports.begin());
  // Runs after the loaded port latches are in place.
  z80::RebuildPageTable();
  core::Running = (*file)[kRunningOffset] != 0 ? 1 : 0;
  for (size_t i = 0; i < HW::CRTCReg.size(); ++i) {
    const int32_t value = Get(*file, kCrtcOffset + 4 * i, 4);
    // Registers below kCrtcIndexCell take their own mask from kCrtcMask. Every later cell takes
    // kCrtcIndexMask.
    HW::CRTCReg[i] = value & (static_cast<int>(i) < kCrtcIndexCell ? kCrtcMask[i] : kCrtcIndexMask);
  }
  std::copy_n(file->begin() + kMemOffset, Mem.size(), Mem.begin());
  return true;
}

}  // namespace Media

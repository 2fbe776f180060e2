// ROM and cartridge loading at power-on, and the dump of the banked cartridge.
#include "machine/roms.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "machine/controls.h"
#include "machine/file_io.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/power.h"
#include "machine/state.h"
#include "peripherals/fdc.h"
#include "platform/program_folder.h"
#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

namespace Roms {

namespace {

// Each system ROM image and each card window holds 8 KB; the sound card image holds four such
// pages.
constexpr size_t kHalfRom = 0x2000;
constexpr size_t kSoundCardSize = 0x8000;

std::optional<std::vector<uint8_t>> ReadRomFile(const std::string& name, size_t size) {
  return file_io::ReadPadded(RomFile(name), size);
}

// There is no bounds check here: callers keep from + count within bytes and to + count within Mem.
void CopyIntoMem(const std::vector<uint8_t>& bytes, size_t from, size_t count, uint32_t to) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), count, z80::Mem.begin() + to);
}

// The folder a ROM image or cartridge is read from, as the messages name it.
std::string RomFolder(const std::string& name) {
  // The error_code form of absolute does not throw; on failure it yields an empty path, and so an
  // empty folder name.
  std::error_code ignored;
  return std::filesystem::absolute(RomFile(name), ignored).parent_path().string();
}

// Card ROMs and cartridges are optional: one that cannot be read is named with its folder.
void ReportUnreadable(const std::string& name) {
  hooks::ShowMessage("Cannot read " + name + " in " + RomFolder(name), "Error", hooks::MessageIcon::Exclamation);
}

// A file that cannot be read leaves its region 0.
bool LoadOptional(const std::string& name, size_t size, uint32_t to) {
  auto bytes = ReadRomFile(name, size);
  if (!bytes) {
    ReportUnreadable(name);
    return false;
  }
  CopyIntoMem(*bytes, 0, size, to);
  return true;
}

const char* const (&SystemSet(bool basic22))[3] { return basic22 ? kBasic22 : kBasic12; }

// The selected set into its regions; the name of the first image that cannot be read, else empty.
std::string LoadSystemRoms() {
  const auto& set = SystemSet(Controls::TScreen::xBasic);
  // Through the page table, 0x18000 and 0x1A000 fill addresses 0 to 0x3FFF while port 2 bits 3 and
  // 4 are clear. 0x1E000 appears at 0xE000 when port 2 bits 6 and 7 are both set: 0xE000 + 0x10000
  // = 0x1E000.
  static constexpr uint32_t kTargets[3] = {0x18000, 0x1A000, 0x1E000};
  for (int i = 0; i < 3; ++i) {
    auto bytes = ReadRomFile(set[i], kHalfRom);
    // Images before the failing one have already been copied.
    if (!bytes) return set[i];
    CopyIntoMem(*bytes, 0, kHalfRom, kTargets[i]);
  }
  return "";
}

// At start-up: what belongs in the folder, and where the demo firmware comes from. The earlier
// build reads the current directory, where scripts/run puts nothing.
std::string StartupRomHint() {
  const auto& set = SystemSet(Controls::TScreen::xBasic);
  const std::string images = std::string("the TVC's ROM images ") + set[0] + ", " + set[1] + " and " + set[2] +
                             " (and " + kSoundCardRom + " for the sound card)";
  const char* own = " They are the TVC's own firmware and not part of this program";
  if (core::EarlierBuild)
    return "\n\nThis build reads its ROM images from the current directory: start it from the folder that holds " +
           images + "." + own + ".";
  return "\n\nPut " + images + " into that folder." + own +
         "; scripts/run puts a demo firmware there when they are missing.";
}

void LoadSoundCard() {
  auto bytes = ReadRomFile(kSoundCardRom, kSoundCardSize);
  // The image is kept even when card 2 is unchecked; a file that cannot be read leaves it empty,
  // and SelectSoundCardPage then copies nothing.
  SoundCardImage = bytes ? std::move(*bytes) : std::vector<uint8_t>();
  if (!Controls::TScreen::xio2) return;
  if (SoundCardImage.empty()) {
    ReportUnreadable(kSoundCardRom);
    return;
  }
  // Page 3 (offsets 0x6000 to 0x7FFF) goes into the window. The port write that follows passes
  // page 3 to SelectSoundCardPage, which recopies it when the image is the full 32 KB; port 0x36
  // itself is not stored.
  CopyIntoMem(SoundCardImage, 0x6000, kHalfRom, 0x30000);
  z80::PortOut(0x36, 3);
}

}  // namespace

size_t CartridgeRegion(const std::string& name) {
  const size_t bank = static_cast<size_t>(z80::kCartBankSize);
  // The banked cartridge gives kCartBankSize * kCartBankCount bytes; any other name gives one
  // bank.
  return name == HW::kBankedCartName ? bank * z80::kCartBankCount : bank;
}

namespace {

void LoadCartridge() {
  HW::CartBanks.clear();
  // Both cartridge stores are cleared first, so an empty name or an unreadable file leaves no
  // earlier cartridge behind. The banked cartridge goes whole into CartBanks, and any other into
  // Mem at 0x14000, which paging uses when no banked cartridge is present.
  std::fill_n(z80::Mem.begin() + 0x14000, z80::kCartBankSize, 0);
  if (HW::CartName.empty()) return;
  if (HW::CartName == HW::kBankedCartName) {
    auto bytes = ReadRomFile(HW::CartName, CartridgeRegion(HW::CartName));
    if (!bytes) {
      ReportUnreadable(HW::CartName);
      return;
    }
    HW::CartBanks = std::move(*bytes);
    return;
  }
  LoadOptional(HW::CartName, z80::kCartBankSize, 0x14000);
}

}  // namespace

std::filesystem::path RomFile(const std::string& name) {
  if (core::EarlierBuild) return name;
  return platform::ProgramFolder() / name;
}

std::string RomErrorText(const std::string& name) { return "Rom File error: " + name + " in " + RomFolder(name); }

// Each image is read and discarded, only to test that it can be read; the first failure stops the
// check.
bool SystemRomsReadable(bool basic22) {
  for (const char* name : SystemSet(basic22)) {
    if (ReadRomFile(name, kHalfRom)) continue;
    hooks::ShowMessage(RomErrorText(name) + "\nThe setting is left as it was.", "Error",
                       hooks::MessageIcon::Exclamation);
    return false;
  }
  return true;
}

void LoadRoms() {
  // Mem is cleared first, so an optional region whose file cannot be read stays 0.
  z80::Mem.fill(0);
  z80::Ports.fill(0);
  HW::KeyMatrix.fill(0);

  z80::CpuInit();
  FDC::FDCInit();
  saa::SAAInit();
  Sn76489::SNInit();
  YM3812::OPLInit();
  YM2413::OPLLInit();
  MSID::SIDInit();
  m8910::AYInit();

  z80::OpCode = 0;
  z80::Tstates = 0;
  z80::FrameT = 0;
  z80::Prefix = 0;
  z80::ResetReq = 0;
  core::InstCount = 0;
  z80::UndocOn = 1;

  // Missing system ROMs are fatal, whereas card ROMs and the cartridge only produce a message.
  if (const std::string unreadable = LoadSystemRoms(); !unreadable.empty()) {
    hooks::ShowMessage(RomErrorText(unreadable) + StartupRomHint(), "Error", hooks::MessageIcon::Critical);
    hooks::EndProgram();
  }
  if (Controls::TScreen::xio0) LoadOptional(kFloppyRom, 0x4000, 0x38000);
  LoadSoundCard();
  if (Controls::TScreen::xio3) LoadOptional(kCard3Rom, kHalfRom, 0x32000);
  LoadCartridge();
  // The table is rebuilt last, because loading the cartridge may have replaced CartBanks, which
  // paging points into.
  z80::RebuildPageTable();
}

void SelectSoundCardPage(int page) {
  // Only a full 32 KB image is used. For example, page 2 copies offsets 0x4000 to 0x5FFF to
  // 0x30000.
  if (SoundCardImage.size() != kSoundCardSize) return;
  CopyIntoMem(SoundCardImage, static_cast<size_t>(page & 3) * kHalfRom, kHalfRom, 0x30000);
}

void SaveBankedCart() {
  if (!HW::BankedCartPresent()) {
    hooks::ShowMessage("No banked cartridge is loaded", "", hooks::MessageIcon::Exclamation);
    return;
  }
  std::string error;
  // WriteSafely fills error when it fails, and the text is shown as it stands.
  if (!file_io::WriteSafely(kBankedCartDump, HW::CartBanks, error))
    hooks::ShowMessage(error, "Error", hooks::MessageIcon::Exclamation);
}

}  // namespace Roms

// Power-on: the machine's arrays, the processor, the sound chips, the ROM images and the cartridge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Roms {

// System ROM sets, card ROMs and cartridges are read from the program's folder (RomFile).
constexpr const char* kBasic12[3] = {"TVC12_D4.rom", "TVC12_D3.rom", "TVC12_D7.rom"};
constexpr const char* kBasic22[3] = {"TVC22_D6.rom", "TVC22_D4.rom", "TVC22_D7.rom"};
constexpr const char* kFloppyRom = "hbf.rom";
constexpr const char* kSoundCardRom = "varsk.rom";
constexpr const char* kCard3Rom = "io3.rom";
constexpr const char* kBankedCartDump = "pelmor.bin";

// The last image of "varsk.rom" read at power-on (32 KB), empty when it could not be read.
inline std::vector<uint8_t> SoundCardImage;

// Where a ROM image or cartridge is read from: the program's folder; the earlier build opens them
// by their bare names, that is from the current directory.
std::filesystem::path RomFile(const std::string& name);

// The bytes of a cartridge that power-on uses: 4 MB for the banked cartridge, one 16 KB bank for any other.
size_t CartridgeRegion(const std::string& name);

// Power-on. A missing system ROM shows "Rom File error: " and ends the program.
void LoadRoms();

// Copies 8 KB page (0 to 3) of the sound card image into the window of I/O card 2.
void SelectSoundCardPage(int page);

// Writes the banked cartridge whole to "pelmor.bin" in the current directory.
void SaveBankedCart();

}  // namespace Roms

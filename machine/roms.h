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

// "Rom File error: " followed by the image's name and the folder it is read from.
std::string RomErrorText(const std::string& name);

// Power-on. A system ROM image that cannot be read shows "Rom File error: " with its name and
// folder, says what belongs there, and ends the program.
void LoadRoms();

// Before a menu change powers the machine on again: true when the three system ROM images of the
// 1.2 or 2.2 set can be read; otherwise names the first that cannot, says that the setting stays as
// it was, and answers false, and the caller changes nothing.
bool SystemRomsReadable(bool basic22);

// Copies 8 KB page (0 to 3) of the sound card image into the window of I/O card 2.
void SelectSoundCardPage(int page);

// Writes the banked cartridge whole to "pelmor.bin" in the current directory.
void SaveBankedCart();

}  // namespace Roms

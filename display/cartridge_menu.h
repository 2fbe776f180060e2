// Loading and unloading a cartridge from the File menu: both rebuild the machine.
#pragma once

#include <string>

namespace Media {

// Makes the file of that bare name in the program's folder the cartridge and powers the machine
// on with it. Nothing selected, or a file that cannot be read there, or a system ROM image that
// cannot be read, is reported and changes nothing.
bool LoadCRT(const std::string& name);

// Removes the cartridge: CPU reset, then power-on without it; with a system ROM image that cannot be
// read, reported, nothing changes.
void UnloadCRT();

// The caption of the "Unload" item: "Unload: " and the cartridge's name, or "Unload" with none.
std::string UnloadCaption();

}  // namespace Media

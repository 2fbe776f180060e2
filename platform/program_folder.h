// The program's folder (where the ROM images, cartridges and companions lie).
#pragma once

#include <filesystem>

namespace platform {

// The folder of the running executable, unless a test has set another.
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace platform

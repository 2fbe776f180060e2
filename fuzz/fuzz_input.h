// What every fuzz target shares: a scratch current directory, quiet hooks, and the input as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A fresh folder of its own as the current directory, and message hooks that show nothing.
void EnterScratchFolder();

// Writes the bytes as the file called name in the current directory.
void WriteInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz

// Fuzzes the assembler's two passes: the input up to its first zero byte is the source, the rest
// the file that its INCBIN lines include ("INC.BIN" in the current directory).
#include <algorithm>
#include <string_view>

#include "fuzz_input.h"
#include "tools/assembler/assembler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* split = std::find(data, data + size, 0);
  const std::string_view source(reinterpret_cast<const char*>(data), static_cast<size_t>(split - data));
  const uint8_t* rest = split == data + size ? split : split + 1;
  fuzz::WriteInput("INC.BIN", rest, static_cast<size_t>(data + size - rest));
  assembler::Assembler assembler;
  assembler.Compile(source);
  return 0;
}

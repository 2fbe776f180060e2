// Fuzzes the ".tvcasm" converter and the assembler on what it makes of the text.
#include <string>

#include "tools/assembler/assembler.h"
#include "tools/assembler/dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string converted = assembler::ConvertTvcasm(std::string_view(reinterpret_cast<const char*>(data), size));
  assembler::Assembler assembler;
  assembler.Compile(converted);
  return 0;
}

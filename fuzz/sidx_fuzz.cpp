// Fuzzes the SIDX text dump: opened past its header and played a line per frame to its end.
#include "fuzz_input.h"
#include "sound/sid/sid_dump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.sidx", data, size);
  auto input = MSID::DumpInput::Open("input.sidx", MSID::DumpInput::Kind::Text, true);
  if (!input) return 0;
  MSID::DumpInput::Current = std::move(*input);
  for (size_t frame = 0; frame <= size; ++frame) MSID::SIDXLine();
  MSID::DumpInput::Close();
  return 0;
}

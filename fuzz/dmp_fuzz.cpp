// Fuzzes the binary register dump: played a record per frame to its end.
#include "fuzz_input.h"
#include "sound/sid/sid_dump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.dmp", data, size);
  auto input = MSID::DumpInput::Open("input.dmp", MSID::DumpInput::Kind::Binary, true);
  if (!input) return 0;
  MSID::DumpInput::Current = std::move(*input);
  for (size_t frame = 0; frame <= size / MSID::kDmpRecordBytes + 1; ++frame) MSID::DMPFrame();
  MSID::DumpInput::Close();
  return 0;
}

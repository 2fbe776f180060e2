// Fuzzes the cassette input: the file put into the deck and every sample played from it.
#include "fuzz_input.h"
#include "peripherals/tape.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.wav", data, size);
  if (!Tape::TapeOpen("input.wav")) return 0;
  Tape::TapeRewind();
  for (size_t i = 0; i <= size; ++i) Tape::TapeIn();
  return 0;
}

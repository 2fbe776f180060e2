// Fuzzes the ".tim" screen image loader.
#include "display/tim_image.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

// The loader's result is ignored, so a load that fails is an ordinary outcome for any input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.tim", data, size);
  Media::LoadTIM("input.tim");
  return 0;
}

// Fuzzes the cassette image loader with whatever a ".cas" file may hold.
#include "display/cassette_image.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.cas", data, size);
  Media::LoadCAS("input.cas");
  return 0;
}

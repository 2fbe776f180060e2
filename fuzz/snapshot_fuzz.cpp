// Fuzzes the snapshot loader with whatever a ".tvs" file may hold.
#include "display/snapshot.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.tvs", data, size);
  Media::LoadSnapShot("input.tvs");
  return 0;
}

// The AY-3-8910's volume table, reset, address latch and register writes.
#include "sound/ay8910/ay8910.h"

namespace m8910 {

void AYInit() {
  AYvolTab[15] = 1;
  for (int n = 14; n >= 0; --n) AYvolTab[n] = AYvolTab[n + 1] * 0.75f;
  AYvolTab[0] = 0;
  AYReset();
}

void AYReset() {
  AYreg.fill(0);
  AYreg[7] = 0xFF;
}

void AYOut(uint8_t port, uint8_t value) { AYWrite(port, value); }

void AYWrite(uint8_t port, uint8_t value) {
  if ((port & 1) == 0) {
    AYaddr = value;
  } else if (AYaddr < kRegisters) {
    AYreg[AYaddr] = value;
  }
}

}  // namespace m8910

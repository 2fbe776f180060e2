// Conversion of quoted assembler text to TVC character codes.
#include "tools/assembler/tvcasc.h"

namespace assembler {

namespace {

struct Letter {
  uint8_t windows;
  uint8_t tvc;
};

// Á É Í Ó Ö Ő Ú Ü Ű, then their small letters.
constexpr Letter kAccented[] = {
    {0xC1, 0x80}, {0xC9, 0x81}, {0xCD, 0x82}, {0xD3, 0x83}, {0xD6, 0x84}, {0xD5, 0x85},
    {0xDA, 0x86}, {0xDC, 0x87}, {0xDB, 0x88}, {0xE1, 0x90}, {0xE9, 0x91}, {0xED, 0x92},
    {0xF3, 0x93}, {0xF6, 0x94}, {0xF5, 0x95}, {0xFA, 0x96}, {0xFC, 0x97}, {0xFB, 0x98},
};

}  // namespace

int32_t TVCASC(int32_t code) {
  for (const Letter& letter : kAccented)
    if (code == letter.windows) return letter.tvc;
  return code;
}

}  // namespace assembler

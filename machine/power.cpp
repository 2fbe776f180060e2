// Processor power-on and reset, and the machine reset.
#include "machine/power.h"

#include "machine/flags.h"
#include "machine/optables.h"
#include "machine/paging.h"
#include "machine/roms.h"
#include "machine/state.h"
#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

namespace z80 {

namespace {

// Power-on and reset share this: the main and alternate registers get 255, IX, IY and SP get
// 0xFFFF, the rest get 0, and every flag cell gets 1.
void SetRegistersToResetValues() {
  for (int32_t* r : {&A, &B, &C, &D, &E, &H, &L, &A_, &B_, &C_, &D_, &E_, &H_, &L_}) *r = 255;
  IX = IY = SP = 0xFFFF;
  I = R = PC = IFF1 = IFF2 = IM = 0;
  for (int32_t* f : {&SF, &ZF, &YF, &HF, &XF, &PF, &NF, &CF, &SF_, &ZF_, &YF_, &HF_, &XF_, &PF_, &NF_, &CF_})
    *f = 1;
}

}  // namespace

void CpuInit() {
  SetRegistersToResetValues();
  // Pow2[i] is 1 << i for bits 0 to 15, and ParityTab holds the parity of every byte value.
  // LoadRoms calls this before it loads any image.
  for (int i = 0; i < 16; ++i) Pow2[i] = 1 << i;
  for (int v = 0; v < 256; ++v) ParityTab[v] = static_cast<uint8_t>(ParityOf(v));
  LoadOpTables();
}

void CpuReset() {
  SetRegistersToResetValues();
  ResetReq = NmiReq = IntReq = Halted = 0;
  Tstates += 3;
}

}  // namespace z80

namespace HW {

void HwReset() {
  z80::Ports.fill(0);
  KeyMatrix.fill(0);
  // The status cell starts at 0xBF, and CRTC register 10 starts at 0x20.
  z80::Ports[0x59] = 0xBF;
  z80::Ports[5] = 0xFF;
  z80::Ports[2] = 0;
  CRTCReg.fill(0);
  CRTCReg[10] = 0x20;
  saa::SAAReset();
  YM3812::OPLReset();
  Sn76489::SNReset();
  YM2413::OPLLReset();
  MSID::SIDReset();
  m8910::AYReset();
  YM2413::OPLLReset();
  z80::CpuReset();
  // Ports 2 and 0x18 are zeroed again after the chip and processor resets. The page table is then
  // rebuilt from these values, so the first memory access after a reset sees ROM in page 0.
  z80::Ports[2] = 0;
  z80::Ports[0x18] = 0;
  z80::RebuildPageTable();
}

void PowerOn() {
  Roms::LoadRoms();
  HwReset();
}

void CpuResetAndPowerOn() {
  z80::CpuReset();
  PowerOn();
}

}  // namespace HW

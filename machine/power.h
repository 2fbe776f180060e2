// Processor power-on and reset, and the machine's reset button.
#pragma once

namespace z80 {

void CpuInit();    // processor power-on: registers, tables, opcode texts
void CpuReset();   // processor reset: registers, requests, Tstates + 3

}  // namespace z80

namespace HW {

// Clears the ports, keyboard and CRTC, resets every sound chip and the processor; keeps memory.
void HwReset();

// Power-on (LoadRoms) followed by a reset, as every change of the machine's configuration does;
// the I/O-card and cartridge items reset the processor first.
void PowerOn();
void CpuResetAndPowerOn();

}  // namespace HW

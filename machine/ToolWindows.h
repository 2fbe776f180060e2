// The tool windows of the emulator, each made hidden at its first use and shown by the main window's
// View and Media items; each is wired to the hooks and cells through which the machine reaches it.
#pragma once

#include <memory>

#include "machine/ToolWindow.h"
#include "peripherals/TFloppy.h"
#include "peripherals/TPrint.h"
#include "peripherals/TSerial.h"
#include "peripherals/TTape.h"
#include "sound/FDXFWindow.h"
#include "sound/ay8910/T8910.h"
#include "sound/saa1099/Fsaa.h"
#include "sound/sid/FSID.h"
#include "sound/sn76489/FSN76489.h"
#include "sound/ym2413/FYM2413.h"
#include "sound/ym3812/FYM3812.h"
#include "tools/Asse.h"
#include "tools/Assmon.h"
#include "tools/CPUmon.h"
#include "tools/ErrorSim.h"
#include "tools/TTools.h"
#include "tools/TVCmon.h"

class TScreen;

// Closing a window destroys it, except the Z80 monitor, which hides itself, and the windows whose
// contents the user would lose: the assembler keeps its source by staying made. The printer's paper and
// the serial card's received bytes live in the machine, so those windows show them again when remade.
struct ToolWindows {
  explicit ToolWindows(TScreen& screen);
  ~ToolWindows();

  CPUmon monitor;    // its "Run" handler is the run entry of start-up
  std::unique_ptr<assmon> textMonitor;   // the earlier build's only, shown and hidden with the Z80 monitor
  FDXFWindow soundOutput;   // loaded hidden and never shown

  ToolWindow<TSerial> serial;   // made at start-up: its timer serves the mailbox while it exists
  ToolWindow<TTape> tape;
  ToolWindow<TFloppy> floppy;
  ToolWindow<TPrint> printer;   // made by the first printed character or the menu
  ToolWindow<TTools> tools;
  ToolWindow<ErrorSimWindow> errorSim;
  ToolWindow<Fsaa> saa;
  ToolWindow<FSN76489> sn76489;
  ToolWindow<T8910> ay8910;
  ToolWindow<FYM3812> opl;
  ToolWindow<FYM2413> opll;
  ToolWindow<FSID> sid;
  ToolWindow<TVCmon> hwMonitor;
  ToolWindow<asse> assembler;   // made by the View item or the monitor's Step
};

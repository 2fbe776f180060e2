// The tool windows of the emulator, made hidden at start-up and shown by the main window's
// View and Media items; each is wired to the hooks and cells through which the machine reaches it.
#pragma once

#include <memory>

#include "peripherals/TFloppy.h"
#include "peripherals/TPrint.h"
#include "peripherals/TTape.h"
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

struct ToolWindows {
  explicit ToolWindows(TScreen& screen);
  ~ToolWindows();

  CPUmon monitor;    // its "Run" handler is the run entry of start-up
  TTape tape;
  TFloppy floppy;
  TPrint printer;
  TTools tools;
  ErrorSimWindow errorSim;
  Fsaa saa;
  FSN76489 sn76489;
  T8910 ay8910;
  FYM3812 opl;       // its gates and pass-through switch are read by the chip and the ports
  FYM2413 opll;
  FSID sid;          // its file list and test boxes are read by the chip every frame
  TVCmon hwMonitor;  // its timer trims the floppy log, shown or not

  // The assembler window exists from its first use until it is closed; then it is made again.
  std::unique_ptr<asse> assembler;
  asse& Assembler();

  std::unique_ptr<assmon> textMonitor;   // the earlier build's only, shown and hidden with the Z80 monitor
};

// Start-up and shutdown of the emulator, in the order the machine and its companions rely on.
#include "machine/Main.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "display/FScreen.h"
#include "display/TScreen.h"
#include "ipc/bridge_start.h"
#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/hooks.h"
#include "machine/power.h"
#include "machine/roms.h"
#include "machine/state.h"
#include "peripherals/TFloppy.h"
#include "peripherals/TPrint.h"
#include "peripherals/TTape.h"
#include "peripherals/fdc.h"
#include "peripherals/fdc_log.h"
#include "peripherals/serial_card.h"
#include "peripherals/tape.h"
#include "platform/QtHooks.h"
#include "sound/ay8910/T8910.h"
#include "sound/fdxf.h"
#include "sound/saa1099/Fsaa.h"
#include "sound/sn76489/FSN76489.h"
#include "sound/sound_cells.h"
#include "sound/sound_frame.h"
#include "tools/CPUmon.h"
#include "tools/ErrorSim.h"
#include "tools/TTools.h"

namespace Startup {

namespace {

constexpr const char* kProgram = "KavriTVC";
constexpr const char* kCaption = "KavriTVC";

// The main window takes its outer size: the frame the window manager adds is taken off.
void SetOuterSize(TScreen& screen) {
  const QSize frame = screen.frameGeometry().size() - screen.geometry().size();
  screen.resize(TScreen::kOuterWidth - frame.width(), TScreen::kOuterHeight - frame.height());
}

// The View or Media item of the form shows the window (made hidden at start-up) and raises it.
void OnShow(TScreen& screen, const char* form, QWidget& window) {
  screen.ShowWindow[form] = [&window] {
    window.show();
    window.raise();
  };
}

void InstallWindowHooks(TScreen& screen) {
  hooks::installed.Redraw = [&screen] { screen.Present(); };
  hooks::installed.SetMessageLine = [&screen](const std::string& text) {
    screen.Label1->setText(QString::fromStdString(text));
  };
  hooks::installed.Yield = [] {
    QCoreApplication::processEvents();
    FDXF::PollPlayer();
  };
}

}  // namespace

int Main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InstallQtHooks();

  if (!single_instance::Claim(kProgram)) return 0;

  TScreen screen;
  screen.show();
  screen.setWindowTitle(kCaption);
  SetOuterSize(screen);
  presence::Holder caption;   // what the companions look for while the window exists
  caption.Claim(presence::Kind::Window, kCaption);
  InstallWindowHooks(screen);
  screen.ShowFullScreen = [&screen] {
    auto* full = new FScreen(&screen);
    full->show();
    screen.hide();
    full->FPic1->setFocus();
  };
  screen.OnUnload = [&caption] {
    SerialPort::SerialClose();
    SFX::SoundOff();
    FDXF::Form_QueryUnload();
    caption.Release();
  };

  Roms::LoadRoms();
  HW::HwReset();
  Tape::TapeOpen(Tape::kLoadFile);
  FDC::LoadDSK("default.dsk");
  SoundFX::SoundInit();
  SerialPort::SerialOpen("MMRS232");
  bridge_start::StartSerialBridge();
  if (!FDXF::DXinit()) {
    QObject::connect(screen.Timer2, &QTimer::timeout, [] { FDXF::Timer2Tick(); });
    screen.Timer2->start();
    SFX::Paced = true;   // the timer stands in for the device's requests
  }

  Fsaa saa_window;
  OnShow(screen, "Fsaa", saa_window);
  // The disk window, shown by "Disk Load"; the hardware monitor's 20 ms trim of the floppy log
  // runs whether or not that monitor is shown.
  TFloppy floppy;
  OnShow(screen, "TFloppy", floppy);
  QTimer floppyLogTrim;
  QObject::connect(&floppyLogTrim, &QTimer::timeout, [] { FDC::TrimLog(); });
  floppyLogTrim.start(20);
  // The sound-chip windows are made hidden; their renderers draw into them from the first frame on.
  FSN76489 sn76489;
  OnShow(screen, "FSN76489", sn76489);
  T8910 ay8910;
  OnShow(screen, "T8910", ay8910);

  // The Z80 monitor is made hidden here; the machine runs inside its "Run" handler.
  CPUmon monitor;
  hooks::installed.RedrawMonitor = [&monitor] { monitor.redraw(); };
  monitor.ShowSpeed = [&screen](const QString& figure) { screen.Label2->setText(figure); };
  OnShow(screen, "CPUmon", monitor);
  TTape tape;
  tape.FocusScreen = [&screen] { screen.PicD->setFocus(); };
  OnShow(screen, "TTape", tape);

  // The tool windows are made hidden; the printer's loads itself at the first printed character.
  TPrint printer;
  hooks::installed.PaperAppended = [&printer] { printer.PaperAppended(); };
  screen.ShowWindow["TPrint"] = [&printer] {
    printer.Load();
    printer.show();
    printer.raise();
  };
  TTools tools;
  OnShow(screen, "TTools", tools);
  ErrorSimWindow errorSim;
  OnShow(screen, "ErrorSim", errorSim);

  screen.PicD->setFocus();
  monitor.Command1_Click();
  if (core::QuitRequested) return 0;
  return app.exec();
}

}  // namespace Startup

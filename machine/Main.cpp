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
#include "peripherals/fdc.h"
#include "peripherals/serial_card.h"
#include "peripherals/tape.h"
#include "platform/QtHooks.h"
#include "sound/fdxf.h"
#include "sound/sound_cells.h"
#include "sound/sound_frame.h"
#include "sound/ym2413/FYM2413.h"
#include "sound/ym3812/FYM3812.h"
#include "tools/CPUmon.h"

namespace Startup {

namespace {

constexpr const char* kProgram = "KavriTVC";
constexpr const char* kCaption = "KavriTVC";

// The main window takes its outer size: the frame the window manager adds is taken off.
void SetOuterSize(TScreen& screen) {
  const QSize frame = screen.frameGeometry().size() - screen.geometry().size();
  screen.resize(TScreen::kOuterWidth - frame.width(), TScreen::kOuterHeight - frame.height());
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
  Tape::TapeOpen("load.wav");
  FDC::LoadDSK("default.dsk");
  SoundFX::SoundInit();
  SerialPort::SerialOpen("MMRS232");
  bridge_start::StartSerialBridge();
  if (!FDXF::DXinit()) {
    QObject::connect(screen.Timer2, &QTimer::timeout, [] { FDXF::Timer2Tick(); });
    screen.Timer2->start();
    SFX::Paced = true;   // the timer stands in for the device's requests
  }

  // The Z80 monitor is made hidden here; the machine runs inside its "Run" handler.
  CPUmon monitor;
  hooks::installed.RedrawMonitor = [&monitor] { monitor.redraw(); };
  monitor.ShowSpeed = [&screen](const QString& figure) { screen.Label2->setText(figure); };
  screen.ShowWindow["CPUmon"] = [&monitor] {
    monitor.show();
    monitor.raise();
  };
  FYM3812 opl_window;   // hidden; its gates and pass-through switch are read by the chip and the ports
  screen.ShowWindow["FYM3812"] = [&opl_window] {
    opl_window.show();
    opl_window.raise();
  };
  FYM2413 opll_window;   // hidden; refreshed by the chip after every sounding frame
  hooks::installed.ShowOPLLFrame = [&opll_window](bool draw_scopes) { opll_window.ShowFrame(draw_scopes); };
  screen.ShowWindow["FYM2413"] = [&opll_window] {
    opll_window.show();
    opll_window.raise();
  };
  screen.PicD->setFocus();
  monitor.Command1_Click();
  if (core::QuitRequested) return 0;
  return app.exec();
}

}  // namespace Startup

// Start-up and shutdown of the emulator, in the order the machine and its companions rely on.
#include "machine/Main.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>

#include "display/FScreen.h"
#include "display/QtOuterSize.h"
#include "display/TScreen.h"
#include "ipc/bridge_start.h"
#include "ipc/mmapper.h"
#include "ipc/player_start.h"
#include "ipc/serial_mailbox.h"
#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/ToolWindows.h"
#include "machine/hooks.h"
#include "machine/power.h"
#include "machine/roms.h"
#include "machine/shutdown.h"
#include "machine/state.h"
#include "peripherals/fdc.h"
#include "peripherals/serial_card.h"
#include "peripherals/tape.h"
#include "platform/QtEndSignals.h"
#include "platform/QtHooks.h"
#include "platform/QtPictures.h"
#include "sound/beep.h"
#include "sound/fdxf.h"
#include "sound/sound_cells.h"
#include "sound/sound_frame.h"
#include "sound/sound_handoff.h"
#include "sound/sound_recording.h"

namespace Startup {

namespace {

// The earlier build is a program of its own, under the same caption: the companions look for that.
const char* ProgramName() { return core::EarlierBuild ? "KavriTVC29" : "KavriTVC"; }
constexpr const char* kCaption = "KavriTVC";

void InstallWindowHooks(TScreen& screen) {
  hooks::installed.Redraw = [&screen] { screen.Present(); };
  hooks::installed.SetMessageLine = [&screen](const std::string& text) {
    screen.Label1->setText(QString::fromStdString(text));
  };
  hooks::installed.Yield = [] {
    QCoreApplication::processEvents();
    // Paced, the player is served at the block ends only, where the block is whole.
    if (!SoundFX::FramesPaced()) FDXF::PollPlayer();
  };
  hooks::installed.Beep = SoundFX::Beep;   // the trap opcodes' tone
}

}  // namespace

int Main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setWindowIcon(pictures::ProgramIcon());
  platform::InstallQtHooks();
  platform::ProgramTitle = ProgramName();

  if (!single_instance::Claim(ProgramName())) return 0;
  Shutdown::FinishRecordingsAtEveryEnd();

  TScreen screen;
  platform::CloseOnEndSignals(screen);
  screen.show();
  screen.setWindowTitle(kCaption);
  // Outer size: the frame the window manager adds, once it has, is taken off.
  new display::OuterSize(screen, {TScreen::kOuterWidth, TScreen::kOuterHeight});
  // What the companions look for while the window exists; the other build's window may hold it too.
  presence::Holder caption;
  if (std::string error; !caption.Claim(presence::Kind::Window, kCaption, &error))
    hooks::ShowMessage("The companion programs cannot see this window: " + error, "", hooks::MessageIcon::Exclamation);
  InstallWindowHooks(screen);
  screen.ShowFullScreen = [&screen] {
    auto* full = new FScreen(&screen);
    screen.hide();
    full->show();
    full->TakeKeyboard();
  };
  std::optional<ToolWindows> windows;
  screen.OnUnload = [&caption, &windows] {
    if (windows && windows->serial.Existing()) windows->serial.Existing()->Form_Unload();
    SerialPort::SerialClose();
    core::SoundFlagMap.CloseMap();
    SFX::SoundOff();
    FDXF::Form_QueryUnload();
    caption.Release();
  };

  Roms::LoadRoms();
  HW::HwReset();
  Tape::TapeOpen(Tape::kLoadFile);
  FDC::LoadDSK("default.dsk");
  SoundFX::SoundInit();
  try {
    // The sound player finds its blocks here; only the earlier build hands its sound over in them.
    core::SoundMap.CreateMap(SoundHandOff::kBlockName, SoundHandOff::kBlockSize);
    core::SoundFlagMap.CreateMap(SoundHandOff::kFlagName, SoundHandOff::kFlagSize);
  } catch (const MMapperError& error) {
    MMapperErrors::ReportUnhandled(error);
  }
  if (core::EarlierBuild && std::getenv(SoundFX::MixRecording::kTestRecordVariable)) SoundFX::MixRecording::Start();
  if (core::EarlierBuild) player_start::StartSoundPlayer();
  try {
    SerialPort::SerialOpen(SerialMailbox::kBlockName);
  } catch (const MMapperError& error) {
    MMapperErrors::ReportUnhandled(error);
  }
  // The tool windows are made hidden: the serial window's timer serves the mailbox before the bridge
  // is started.
  windows.emplace(screen);
  bridge_start::StartSerialBridge();
  // The earlier build has no sound output of its own: the player's requests pace it.
  if (!core::EarlierBuild && !FDXF::DXinit()) {
    QObject::connect(screen.Timer2, &QTimer::timeout, [] { FDXF::Timer2Tick(); });
    screen.Timer2->start();
    SFX::Paced = true;   // the timer stands in for the device's requests
  }

  // The machine runs inside the Z80 monitor's "Run" handler.
  screen.Focus();
  windows->monitor.Command1_Click();
  if (core::QuitRequested) return 0;
  return app.exec();
}

}  // namespace Startup

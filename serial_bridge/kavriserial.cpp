// The serial bridge's entry point: one instance, its window caption held, its window shown as started.
#include <QApplication>

#include <cstdio>

#include "ipc/mmapper.h"
#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/hooks.h"
#include "platform/QtCompanionWindow.h"
#include "platform/QtEndSignals.h"
#include "platform/QtHooks.h"
#include "serial_bridge/TSerial.h"
#include "serial_bridge/bridge_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::ProgramTitle = bridge::kProgramName;
  platform::InstallQtHooks();
  // Ending at once, as when the emulator's window is gone: the block is closed, the system releases the port.
  hooks::installed.EndProgram = [] { platform::EndNow(0); };
  if (!single_instance::Claim(bridge::kProgramName)) return 0;

  bridge::TSerial window(bridge::SettingsFromEnvironment());
  platform::CloseOnEndSignals(window);
  try {
    window.Form_Load();
  } catch (const MMapperError& error) {
    MMapperErrors::ReportUnhandled(error);
  }
  if (!window.Com.IsOpen()) std::fprintf(stderr, "%s: %s\n", bridge::kProgramName, window.Com.OpenFailure().c_str());
  presence::Holder caption;   // what the emulator's start-up looks for
  caption.Claim(presence::Kind::Window, bridge::kCaption);
  platform::ShowAsStarted(window);   // the emulator starts it minimised, keeping the keyboard
  return app.exec();
}

// The sound player program: plays the earlier build's sound blocks until its window is gone.
#include <QApplication>

#include "platform/QtEndSignals.h"
#include "platform/QtHooks.h"
#include "sound_player/FSAA.h"
#include "sound_player/sonvel_player.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::ProgramTitle = "Sonvel";
  platform::InstallQtHooks();

  Sonvel::SonvelPlayer player;
  // The watchdog's end is the normal one; it may come during a request's wait.
  player.End = [] { platform::EndNow(0); };
  FSAA window(player);
  platform::CloseOnEndSignals(window);
  if (!window.Form_Load()) return 0;
  return app.exec();
}

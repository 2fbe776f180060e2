// The sound player's window: controls over SonvelPlayer, the scopes painted from its points.
#include "sound_player/FSAA.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/QtCompanionWindow.h"
#include "sound/BlockScopePicture.h"

// Builds the controls and the two scopes, forwards each control to the player, and hands the
// player the callbacks it uses to restore the window, restart the watchdog and repaint the scopes.
FSAA::FSAA(Sonvel::SonvelPlayer& player) : player_(player) {
  setWindowTitle(Sonvel::kCaption);
  Frame1 = new QGroupBox(this);
  cmdStartPlay = new QPushButton("Play", Frame1);
  Cstop = new QPushButton("Stop", Frame1);
  TextR = new QLineEdit("0", Frame1);
  TextR->setReadOnly(true);
  Check7 = new QCheckBox("Osc", Frame1);
  PL = new BlockScopePicture(player_.Scopes.PL);
  PR = new BlockScopePicture(player_.Scopes.PR);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(cmdStartPlay), static_cast<QWidget*>(Cstop),
                     static_cast<QWidget*>(TextR), static_cast<QWidget*>(Check7)})
    buttons->addWidget(w);
  auto* frame = new QVBoxLayout(Frame1);
  frame->addLayout(buttons);
  frame->addWidget(PL);
  frame->addWidget(PR);
  (new QVBoxLayout(this))->addWidget(Frame1);

  connect(cmdStartPlay, &QPushButton::clicked, [this] { player_.cmdStartPlay_Click(); });
  connect(Cstop, &QPushButton::clicked, [this] { player_.Cstop_Click(); });
  connect(Check7, &QCheckBox::toggled, [this](bool on) { player_.Check7 = on; });

  // The watchdog is only configured here; Form_Load starts it, and the player's RestartTimer1
  // restarts it after each delivered block.
  Timer1 = new QTimer(this);
  Timer1->setInterval(Sonvel::kWatchdogMs);
  connect(Timer1, &QTimer::timeout, [this] { player_.Timer1_Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(Sonvel::kMinimiseMs);
  // Fires once, 800 ms after the start: it minimises the window and then stops itself.
  connect(Timer2, &QTimer::timeout, [this] {
    setWindowState(windowState() | Qt::WindowMinimized);
    Timer2->stop();
  });
  // Every millisecond the player may serve a due request, and the block counter is refreshed.
  poll_ = new QTimer(this);
  poll_->setInterval(1);
  connect(poll_, &QTimer::timeout, [this] {
    player_.Poll();
    TextR->setText(QString::number(player_.TextR));
  });

  player_.ShowRestored = [this] {
    // Started minimised by the emulator, it stays so and leaves the emulator the keyboard.
    if (platform::ShowAsStarted(*this)) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
  };
  player_.RestartTimer1 = [this] { Timer1->start(); };
  player_.ScopesDrawn = [this] {
    PL->repaint();
    PR->repaint();
  };
}

bool FSAA::Form_Load() {
  // The watch runs from the start: a message box of the start ends with the program.
  Timer1->start();
  // When another player runs, neither Timer2 nor the poll is started.
  if (!player_.Form_Load()) return false;
  Timer2->start();
  poll_->start();
  return true;
}

void FSAA::closeEvent(QCloseEvent* event) {
  // The poll stops before the unload, so Poll is not called again while the player is being
  // released.
  poll_->stop();
  player_.Form_QueryUnload();
  event->accept();
}

// The sound player's window "Vanechor": Play, Stop, the block counter, the "Osc" box and the two scopes.
#pragma once

#include <QWidget>

#include "sound_player/sonvel_player.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

class FSAA : public QWidget {
 public:
  explicit FSAA(Sonvel::SonvelPlayer& player);

  // Start: false when another player runs.
  bool Form_Load();

  QGroupBox* Frame1 = nullptr;
  QPushButton* cmdStartPlay = nullptr;
  QPushButton* Cstop = nullptr;
  QLineEdit* TextR = nullptr;
  QCheckBox* Check7 = nullptr;
  QWidget* PL = nullptr;
  QWidget* PR = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Sonvel::SonvelPlayer& player_;
  QTimer* poll_ = nullptr;   // lets the audio output ask for its next half
};

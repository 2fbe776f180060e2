// The sound output window "Vanechor", loaded hidden and never shown: Play, Stop, the request count and the
// "Osc" pictures of the blocks handed to the audio output.
#pragma once

#include <QWidget>

class BlockScopePicture;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class FDXFWindow : public QWidget {
 public:
  FDXFWindow();
  ~FDXFWindow() override;

  QPushButton* cmdStartPlay = nullptr;   // "Play"
  QPushButton* Cstop = nullptr;          // "Stop"
  QLineEdit* TextR = nullptr;            // blocks handed to the player
  QGroupBox* Frame1 = nullptr;
  QCheckBox* Check7 = nullptr;           // "Osc"
  BlockScopePicture* PL = nullptr;       // left channel of the last block
  BlockScopePicture* PR = nullptr;       // right channel

 private:
  void BlockHanded();
};

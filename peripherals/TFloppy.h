// The disk window "Floppy": a list of the disk images in the current directory; a double click
// loads one into drive A. Drive B is shown but disabled.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

class TFloppy : public QWidget {
 public:
  TFloppy();

  // Loads the double-clicked image; its name goes under drive A once it is in the drive.
  void File1_DblClick();
  // Reads the current directory's "*.dsk" names afresh.
  void File1_Refresh();

  QListWidget* File1 = nullptr;
  QLabel* Picture1 = nullptr;   // drive A
  QLabel* Label2 = nullptr;     // the image in drive A, "-" with none
  QLabel* Picture2 = nullptr;   // drive B (disabled)
  QLabel* Label3 = nullptr;     // drive B's image (disabled)

 protected:
  void showEvent(QShowEvent* event) override;
};

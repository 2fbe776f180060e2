// The SAA1099 window "SAA1099P": one oscilloscope per channel; the manual register editor, the piano keys
// and the recording button of the mixed sound are there but hidden in this build.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "sound/saa1099/saa_editor.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

class Fsaa : public QWidget {
 public:
  Fsaa();

  void Check2_Click();     // "Manual"
  void Check10_Click();    // "Circuit"
  void bil_Click(int index);
  void Command1_Click();   // "Record"
  // Every 100 ms: the labels, the oscilloscopes and the "Record" button's colour from the machine's cells;
  // while "Manual" is checked, the editor's registers into the chip.
  void Timer1_Timer();

  // The editor's controls as the chip's manual settings.
  saa::ManualSettings Settings() const;

  std::array<QLabel*, 6> Pic1{};
  std::array<QScrollBar*, 6> HScroll1{};
  std::array<QScrollBar*, 6> HScroll2{};
  std::array<QScrollBar*, 6> HScroll3{};
  std::array<QScrollBar*, 6> HScroll4{};
  std::array<QCheckBox*, 6> Check1{};
  std::array<QCheckBox*, 6> Check3{};
  std::array<QScrollBar*, 2> HScroll5{};
  std::array<QScrollBar*, 2> HScroll6{};
  std::array<QCheckBox*, 2> Check7{};
  std::array<QCheckBox*, 2> Check6{};
  std::array<QCheckBox*, 2> Check5{};
  std::array<QCheckBox*, 2> Check4{};
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QCheckBox* Check8 = nullptr;
  QCheckBox* Check9 = nullptr;
  QCheckBox* Check11 = nullptr;
  QCheckBox* Check12 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check10 = nullptr;
  std::array<QPushButton*, saa::kPianoKeys> bil{};
  QPushButton* Command1 = nullptr;
  QLabel* Label11 = nullptr;
  QFrame* Frame1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* BuildChannel(int c);
  QGroupBox* BuildNoise(int n);
  QGroupBox* BuildEnvelope(int e);
  QWidget* BuildPiano();
  void PaintRecordButton();
  void DrawScopes();

  uint32_t scopes_drawn_ = 0;
  uint32_t record_colour_shown_ = 0;
};

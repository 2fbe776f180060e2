// The SN76489 window "SN76489": four oscilloscopes and the manual editor with its hidden "Manual" and
// "Circuit" boxes.
#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTimer;
class ScopePicture;

class FSN76489 : public QWidget {
 public:
  FSN76489();
  ~FSN76489() override;

  void Check3_Click();   // "Manual"
  void Check1_Click();   // "Circuit"
  void Timer1_Timer();   // the manual editor, every 100 ms while "Manual" is checked

  std::array<ScopePicture*, 4> Pic1{};
  std::array<QScrollBar*, 4> HScroll3{};   // "Freq": the tones' period editors, then the noise rate
  std::array<QScrollBar*, 4> HScroll4{};   // "Volume"
  std::array<QLabel*, 4> Label6{};         // the tones' frequencies; the noise's is never written
  QCheckBox* Check2 = nullptr;             // "Periodic Noise "
  QCheckBox* Check3 = nullptr;             // "Manual"
  QCheckBox* Check1 = nullptr;             // "Circuit"
  QGroupBox* Frame1 = nullptr;
  QLabel* Image1 = nullptr;                // the chip's picture, beside its description
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* ChannelFrame(int channel);
};

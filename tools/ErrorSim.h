// The error simulator window "Error simulation": the video RAM bit mask and fault mode, "Enabled",
// and the pattern fill of RAM banks U0 to U3. (The class carries "Window" in its name because the
// namespace ErrorSim holds the simulator's cells and routines.)
#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

class ErrorSimWindow : public QWidget {
 public:
  ErrorSimWindow();

  void CH0_Click();      // any of the eight bit boxes: the mask is rebuilt from all of them
  void Check1_Click();   // "Enabled"

  QGroupBox* Frame1 = nullptr;
  std::array<QCheckBox*, 8> CH0{};
  std::array<QRadioButton*, 3> Option1{};
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check5 = nullptr;

 protected:
  // Shown again after a closing, the boxes show the mask and the switch that stayed in force.
  void showEvent(QShowEvent* event) override;
  // Closing destroys the window's own controls: mode "bit=0", no bank fill.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowCells();
};

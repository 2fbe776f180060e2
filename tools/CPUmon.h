// The Z80 monitor window "Z80mon": registers and flags to edit, Run/Stop/Step, requests, Poke,
// the address breakpoint, the disassembly, the history, the memory and port views and the speed figure.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "tools/z80_monitor.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

class CPUmon : public QWidget {
 public:
  CPUmon();

  // "Run": the entry through which the whole emulation runs; returns when the run loop stops.
  void Command1_Click();
  void Command6_Click();   // "Stop"
  void Command7_Click();   // "Step"

  // Refreshes every display from the machine cells.
  void redraw();
  void PrintLastOPS();
  void Timer1_Timer();

  // Set by start-up: the main window's speed field, and the assembler's listing selection.
  std::function<void(const QString& figure)> ShowSpeed;
  std::function<void(const std::string& address)> AssemblerDline;

  QPushButton* Command1 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;
  QLineEdit* Text12 = nullptr;
  QLineEdit* Text13 = nullptr;
  QCheckBox* Check4 = nullptr;
  QGroupBox* Frame8 = nullptr;
  QLineEdit* Text5 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check6 = nullptr;
  std::array<QLineEdit*, 14> Text1{};
  std::array<QLineEdit*, 16> Text2{};
  std::array<QLineEdit*, 6> Text3{};
  std::array<QLineEdit*, 3> Text4{};
  std::array<QLineEdit*, 8> TextA{};
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text14 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLabel* Picture1 = nullptr;
  QLabel* Picture4 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* Picture3 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QScrollBar* VScroll2 = nullptr;
  int32_t Text10 = 0;   // hidden: the first address of the memory view
  int32_t Text11 = 0;   // hidden: the first port of the port view
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
  QFrame* Shape4 = nullptr;
  QFrame* Shape3 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label3 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QPushButton* Command8 = nullptr;
  // The earlier build's "redraw", "IFF1=0" and "IFF1=1"; null in the current build.
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;
  QPushButton* Command11 = nullptr;
  QListWidget* File1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildRegisters();
  QWidget* BuildButtons();
  QWidget* BuildViews();
  void PaintStopButton();
  void Command8_Click();
  void File1_Click();

  Z80Monitor::SpeedMeter speed_;
};

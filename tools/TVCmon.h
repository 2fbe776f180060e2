// The hardware monitor window "HW Monitor": the TVC's devices shown live every 20 ms, the floppy log,
// the disk info and the hidden "Record" and "Int enabled" boxes.
#pragma once

#include <QWidget>

#include <array>
#include <cstddef>

#include "sound/scope_trace.h"
#include "tools/hardware_monitor.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class ScopePicture;

class TVCmon : public QWidget {
 public:
  TVCmon();

  // Shows the "Record" box as its cell says; while the window is shown, refreshes every field from the machine.
  void redraw();
  void Check1_Click();   // "Record"
  void Command1_Click(); // "X": clears the log, its first line too

  // Memory Bank: the page lamps by column (captions of Tools::kPageColumns), the kSelectors groups.
  std::array<std::array<QLabel*, 4>, 4> PageLamps{};
  std::array<std::array<QLabel*, 4>, 3> SelectorLamps{};
  QLabel* Label53 = nullptr;
  QLabel* Label54 = nullptr;
  QLabel* CasA = nullptr;
  QLabel* CasB = nullptr;

  // FDD: the FD1793 rows, and per drive its lamp, "M", "H", "DD", "SS", track and sector.
  std::array<QLabel*, 7> FdcRows{};
  struct DriveLabels {
    QLabel* selected = nullptr;
    std::array<QLabel*, 4> lamps{};
    QLabel* track = nullptr;
    QLabel* sector = nullptr;
  };
  std::array<DriveLabels, 2> Drives{};
  QLabel* Label116 = nullptr;
  QLabel* Label118 = nullptr;
  QLabel* Label120 = nullptr;
  QLabel* Label122 = nullptr;
  QLabel* Label124 = nullptr;
  QLabel* Label126 = nullptr;
  QListWidget* List4 = nullptr;
  QPushButton* Command1 = nullptr;

  // CRTC: R0 to R17 in 0 to 17, " Counter" in 36, the "Cu/ha IT" lamp in 38.
  std::array<QLabel*, 39> Label11{};
  QLabel* Label12 = nullptr;   // palette, ports 0x60 to 0x63
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label19 = nullptr;   // "Mode"
  QLabel* Label2 = nullptr;    // "Border"
  QCheckBox* Check2 = nullptr; // "Int enable" (hidden, read by nothing)

  // SOUND
  QLabel* SoundIt = nullptr;
  QLabel* Hz = nullptr;
  QLabel* Pitch = nullptr;
  QLabel* Volume = nullptr;
  QLabel* OutEnable = nullptr;
  QLabel* Counter = nullptr;
  QLabel* Active = nullptr;
  QLabel* Irq = nullptr;
  QLabel* Label39 = nullptr;   // hidden: WavPos
  ScopePicture* Picture1 = nullptr;
  ScopePicture* Picture2 = nullptr;
  QCheckBox* Check1 = nullptr; // "Record" (hidden)
  QCheckBox* Check3 = nullptr; // "Int enabled" (hidden, checked)

  // Serial
  QLabel* Baud = nullptr;
  QLabel* DataBits = nullptr;
  QLabel* ParityCheck = nullptr;
  QLabel* OddEven = nullptr;
  QLabel* StopBits = nullptr;
  QLabel* SerialOk = nullptr;

  std::array<QLabel*, 4> Slots{};
  std::array<QLabel*, 5> IntLatch{};   // "CSTL0" to "CSTL3", "CU/SO"

  QTimer* Timer3 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing destroys the window as the design does: the log, the disk info and the boxes start afresh.
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* BuildFdd();
  QGroupBox* BuildDiskInfo();
  QGroupBox* BuildMemoryBank();
  QGroupBox* BuildInterrupts();
  QGroupBox* BuildSlots();
  QGroupBox* BuildSound();
  QGroupBox* BuildCrtc();
  QGroupBox* BuildCassette();
  QGroupBox* BuildSerial();
  void Show(const HwMonitor::Panel& panel);
  void ShowLog();
  void ShowDiskInfo();
  void ShowRecordBox();

  SoundFX::ScopeTrace wave_;
  SoundFX::ScopeTrace events_;
  size_t logShown_ = 0;   // lines of the log cell already in List4
};

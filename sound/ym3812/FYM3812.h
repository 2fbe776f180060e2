// The YM3812 window "YM3812": the register grid, nine channel gates, the channel-0 patch editor with its
// hexadecimal patch boxes and note keys, "reset", and the "Direct I/O port:" pass-through switch.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "sound/ym3812/opl_panel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

class FYM3812 : public QWidget {
 public:
  FYM3812();

  void Timer1_Timer();
  void OPLShowRegs();
  void Label1_MouseMove(int index);
  void Command1_Click();
  void Picture1_KeyDown(int key_code);
  void Picture1_KeyUp();
  void Text1_KeyDown(int index, int key_code);
  void HScroll1_Scroll(int index);
  void HScroll1_Change(int index);
  void Check2_Click(int index);

  std::array<QGroupBox*, 9> Frame2{};
  std::array<QCheckBox*, 9> Check1{};
  std::array<QLabel*, 9> Pic1{};
  std::array<QScrollBar*, 9> HScroll3{};
  std::array<QScrollBar*, 9> HScroll4{};
  std::array<QLabel*, 9> Label6{};
  std::array<QLabel*, 9> Label7{};
  QGroupBox* Frame3 = nullptr;
  std::vector<QLabel*> Label1;
  std::array<QLabel*, 9> Label2{};
  QLabel* Label5 = nullptr;
  QTimer* Timer1 = nullptr;
  std::array<QGroupBox*, 2> Frame4{};
  std::array<QScrollBar*, 18> HScroll1{};
  std::array<QCheckBox*, 8> Check2{};
  std::array<QLineEdit*, 8> Text1{};
  QPushButton* Command1 = nullptr;
  QLabel* Picture1 = nullptr;
  QCheckBox* Check3 = nullptr;
  QLineEdit* Text2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A closed window comes back as new: every control at its design value; the chip keeps its state.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildChannels();
  QWidget* BuildRegisters();
  QWidget* BuildEditor();
  QWidget* BuildOperator(int frame, const std::array<int, 9>& scrolls, const std::array<int, 4>& boxes);
  QWidget* BuildBottom();
  YM3812::Patch EditorPatch() const;
  void ShowPatch(const YM3812::Patch& patch);
  void SetDesignValues();

  YM3812::DirectPortCheck portCheck_;
};

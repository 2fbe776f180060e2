// The YM2413 window "YM2413": per channel a gate, a scope, its frequency and instrument name; the
// rhythm bits; and the register grid.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTimer;

class FYM2413 : public QWidget {
 public:
  FYM2413();

  void Timer1_Timer();
  void OPLLShowRegs();
  void Label1_MouseMove(int index);
  // The refresh after a sounding frame: labels and rhythm boxes, the scopes when asked.
  void ShowFrame(bool draw_scopes);

  std::array<QGroupBox*, 9> Frame2{};
  std::array<QCheckBox*, 9> Check7{};
  std::array<QLabel*, 9> Pic1{};
  std::array<QLabel*, 9> Label6{};
  std::array<QLabel*, 9> Label7{};
  std::array<QLabel*, 9> Label8{};
  std::array<QScrollBar*, 9> HScroll3{};
  std::array<QScrollBar*, 9> HScroll4{};
  QCheckBox* Check1 = nullptr;
  std::array<QCheckBox*, 5> Check2to6{};   // Check2..Check6: the five drum bits
  QGroupBox* Frame3 = nullptr;
  std::vector<QLabel*> Label1;
  QLabel* Label5 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* HScroll2 = nullptr;
  QScrollBar* HScroll5 = nullptr;
  QLabel* Label2 = nullptr;
  QTimer* Timer1 = nullptr;

  // The scopes' drawing surfaces, kept between repaints.
  std::array<QPixmap, 9> Scope;

 protected:
  // Closing puts the gates and their cells back to checked (the window is then destroyed).
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildChannels();
  QWidget* BuildRhythm();
  void DrawScope(int c);
  void SetDesignValues();
};

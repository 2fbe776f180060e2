// The Tools window "Tools": the port 2 page calculator, and the on-screen TVC keyboard with the
// last key code (hidden in this build).
#pragma once

#include <QWidget>

#include <array>
#include <span>

#include "tools/onscreen_keys.h"
#include "tools/page_calculator.h"

class QLabel;
class ToolLabel;

class TTools : public QWidget {
 public:
  TTools();

  // A click on choice label index of page (the control arrays U0 to U3).
  void Choice_Click(int page, int index);
  // Label2 follows the code of the last key pressed.
  void ShowKeyCode();

  QLabel* Label34 = nullptr;   // column heads "0" to "3"
  QLabel* Label35 = nullptr;
  QLabel* Label33 = nullptr;
  QLabel* Label32 = nullptr;
  std::array<ToolLabel*, 4> U0{};
  std::array<ToolLabel*, 2> U1{};
  std::array<ToolLabel*, 2> U2{};
  std::array<ToolLabel*, 4> U3{};
  QLabel* Label4 = nullptr;    // the port 2 value, decimal
  std::array<ToolLabel*, Tools::kOnScreenKeysCount> Label1{};
  ToolLabel* Label3 = nullptr;   // "Enter"
  QLabel* Label2 = nullptr;      // the last key code pressed on the screen

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing destroys the window: the next use finds every control at its design value.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::span<ToolLabel* const> Column(int page) const;
  void PaintChoices();

  Tools::PageCalculator calculator_;
};

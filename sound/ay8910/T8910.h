// The AY-3-8910 window "AY-3-8910": five oscilloscopes, the frequencies, the channel switches and the shape.
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class ScopePicture;

class T8910 : public QWidget {
 public:
  T8910();
  ~T8910() override;

  // Shows what the renderer last wrote into AYview.
  void redraw();

  std::array<ScopePicture*, 5> Pic1{};
  std::array<QLabel*, 5> Label6{};    // frequencies
  std::array<QLabel*, 3> Label5{};    // "T"
  std::array<QLabel*, 3> Label8{};    // "N"
  std::array<QLabel*, 3> Label9{};    // "E"
  std::array<QLabel*, 3> Label10{};   // the envelope shape
  QLabel* Label11 = nullptr;          // the envelope shape
  QLabel* Image1 = nullptr;           // the chip's picture, beside its description
};

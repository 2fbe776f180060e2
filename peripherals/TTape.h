// The cassette window "TAPE": a deck with turning reels and a counter, and the list of WAV files to play.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

#include "peripherals/tape_deck.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

class TTape : public QWidget {
 public:
  TTape();

  void Command1_Click();   // rewind
  void Command2_Click();   // play
  void Command3_Click();   // fast forward
  void Command9_Click();   // shows the file list
  void Command8_Click();   // the second deck's rewind
  void File1_DblClick(QListWidgetItem* item);
  void Timer1_Timer();

  // Set by start-up: gives the keyboard back to the main window's screen.
  std::function<void()> FocusScreen;

  const TapeDeck::Deck& deck() const { return deck_; }

  QGroupBox* Frame2 = nullptr;
  QLabel* pic1 = nullptr;
  QLabel* Label3 = nullptr;
  std::array<QLabel*, 4> pic4{};
  std::array<QPixmap, TapeDeck::kReelFrames> Picture3;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command9 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label5 = nullptr;
  QListWidget* File1 = nullptr;
  QTimer* Timer1 = nullptr;

  QGroupBox* Frame1 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command10 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label6 = nullptr;

 private:
  void WindClick(int wind_speed);
  void ShowDeck();
  void GiveFocusBack();

  TapeDeck::Deck deck_;
};

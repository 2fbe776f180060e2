// The serial port window "Serial Port": its 20 ms timer runs the serial card's mailbox exchange,
// its box "Buffer in: " shows the bytes received and not yet read by the TVC.
#pragma once

#include <QWidget>

#include "peripherals/received_box.h"

class QPlainTextEdit;
class QTimer;

class TSerial : public QWidget {
 public:
  TSerial();

  // Loading starts the timer (a hidden window serves the mailbox too); unloading stops it. Closing
  // destroys the window, so the exchange stops until the menu makes it again. The card's queues and the
  // block are untouched by any of these.
  void Form_Load();
  void Form_Unload();
  bool Loaded() const;
  void Timer1_Timer();

  QTimer* Timer1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;   // "Buffer out:"
  QPlainTextEdit* Text2 = nullptr;   // "Buffer in: "

 private:
  void ShowReceived(const SerialPort::ReceivedBox::Change& change);

  SerialPort::ReceivedBox received_;
};

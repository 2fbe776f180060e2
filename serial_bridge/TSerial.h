// The bridge's window "KavriUART": the mailbox step every 20 ms with its two lamps and byte boxes,
// the emulator watch every 5 s, and "CTRL+C".
#pragma once

#include <QWidget>

#include "ipc/mmapper.h"
#include "serial_bridge/bridge_settings.h"
#include "serial_bridge/com_port.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace bridge {

class TSerial : public QWidget {
 public:
  explicit TSerial(BridgeSettings settings);
  ~TSerial() override;

  // The port (a failure is shown in PortState and the bridge runs on without it), then the
  // mailbox; both timers run from then on. Block errors are raised (MMapperError).
  void Form_Load();
  // The port and the mailbox are closed.
  void Form_Unload();
  void Timer1_Timer();
  // Ends the program at once when the emulator's window is gone.
  void Timer2_Timer();
  void Command8_Click();

  ComPort Com;
  MMapper SerialMap;

  QPlainTextEdit* Text1 = nullptr;   // "Buffer out:", the bytes last sent
  QPlainTextEdit* Text2 = nullptr;   // "Buffer in: ", the bytes last received
  QLabel* Label5 = nullptr;          // "TX buff"
  QLabel* Label4 = nullptr;          // "RX buff"
  QLabel* PortState = nullptr;       // the device and its settings, or why it could not be opened
  QPushButton* Command8 = nullptr;   // "CTRL+C"
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* Picture1 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  BridgeSettings settings_;
};

}  // namespace bridge

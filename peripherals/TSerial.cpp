// The serial port window: the two buffer boxes and the exchange timer.
#include "peripherals/TSerial.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "ipc/mmapper.h"
#include "peripherals/serial_card.h"
#include "platform/QtTerminalBox.h"

namespace {

// The exchange runs every 20 ms.
constexpr int kExchangeMs = 20;

}  // namespace

TSerial::TSerial() {
  setWindowTitle("Serial Port");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Timer1 = new QTimer(this);
  Timer1->setInterval(kExchangeMs);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  Text2 = TerminalBufferBox();
  // Text2 is "Buffer in: " and Text1 is "Buffer out:"; both boxes come from TerminalBufferBox.
  Text1 = TerminalBufferBox();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Buffer in: "));
  layout->addWidget(Text2);
  layout->addWidget(new QLabel("Buffer out:"));
  layout->addWidget(Text1);
  // The window is 40 'W' widths wide.
  setFixedWidth(fontMetrics().horizontalAdvance('W') * 40);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Loading here starts the timer even while the window stays hidden.
  Form_Load();
}

void TSerial::Form_Load() {
  // Loaded means the timer is running, so a second Form_Load does not show everything again.
  if (Loaded()) return;
  ShowReceived(received_.ShowAll());   // what came in before, while the window was not there
  Timer1->start();
}

void TSerial::Form_Unload() { Timer1->stop(); }

bool TSerial::Loaded() const { return Timer1->isActive(); }

void TSerial::Timer1_Timer() {
  try {
    // A false result means nothing to update. On an MMapperError the timer stops before the error
    // is reported, and the box is still updated once.
    if (!SerialPort::SerialExchange()) return;
  } catch (const MMapperError& error) {
    Timer1->stop();
    MMapperErrors::ReportUnhandled(error);
  }
  ShowReceived(received_.Follow());
}

void TSerial::ShowReceived(const SerialPort::ReceivedBox::Change& change) {
  // A replace sets the whole text. Otherwise the first `dropped` characters, those the TVC has
  // read, are cut from the front and the new text goes on the end.
  if (change.replace) {
    Text2->setPlainText(QString::fromStdString(change.text));
  } else {
    QTextCursor cursor(Text2->document());
    cursor.setPosition(static_cast<int>(change.dropped), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(change.text));
  }
  Text2->moveCursor(QTextCursor::End);
}

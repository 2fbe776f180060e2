// The bridge's window: lamps, byte boxes, the inert frames of its design, and the two timers.
#include "serial_bridge/TSerial.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/code_pages.h"
#include "machine/hooks.h"
#include "platform/QtColour.h"
#include "platform/QtTerminalBox.h"
#include "serial_bridge/mailbox_step.h"

namespace bridge {

namespace {

// Timer1 runs one mailbox step every 20 ms; Timer2 checks every 5 s that the emulator's window
// still exists.
constexpr int kStepMs = 20;
constexpr int kWatchMs = 5000;
constexpr uint32_t kRed = 0x0000FF;     // window-system colours, red in the low byte
constexpr uint32_t kGreen = 0x00FF00;

// WindowColour turns the 0x00BBGGRR constants into Qt colours, so the lamps are red by default and
// green while active.
void SetLamp(QLabel* lamp, bool green) {
  lamp->setStyleSheet(QString("background-color: %1").arg(WindowColour(green ? kGreen : kRed).name()));
}

QLabel* Lamp(const char* caption) {
  auto* lamp = new QLabel(caption);
  lamp->setAlignment(Qt::AlignCenter);
  // The caption's width plus 16 pixels leaves the lamp colour visible around the text.
  lamp->setMinimumWidth(lamp->fontMetrics().horizontalAdvance(caption) + 16);
  SetLamp(lamp, false);
  return lamp;
}

// The port's bytes are decoded with the Oem852 code page into UTF-8, so the boxes show letters
// rather than raw bytes.
QString OemText(const std::string& bytes) {
  return QString::fromStdString(CodePages::ToUtf8(bytes, CodePages::Page::Oem852));
}

// The program's picture: a nine-pin serial plug.
QPixmap PlugPicture() {
  QPixmap picture(56, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::darkGray, 2));
  painter.setBrush(Qt::lightGray);
  const QPointF shell[] = {{2, 4}, {54, 4}, {46, 28}, {10, 28}};
  painter.drawPolygon(shell, 4);
  painter.setBrush(Qt::black);
  for (int pin = 0; pin < 5; ++pin) painter.drawEllipse(QPointF(12 + pin * 8, 12), 2, 2);
  for (int pin = 0; pin < 4; ++pin) painter.drawEllipse(QPointF(16 + pin * 8, 21), 2, 2);
  return picture;
}

// Buttons of the design that have no action.
QGroupBox* InertFrame(const QStringList& buttons, QWidget* first = nullptr) {
  auto* frame = new QGroupBox;
  auto* layout = new QHBoxLayout(frame);
  // The optional widget goes before the buttons; no button is connected to anything.
  if (first) layout->addWidget(first);
  for (const QString& caption : buttons) layout->addWidget(new QPushButton(caption));
  return frame;
}

}  // namespace

TSerial::TSerial(BridgeSettings settings) : settings_(std::move(settings)) {
  setWindowTitle(kCaption);
  // The window has only a title and a close button, with no minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Text1 = TerminalBufferBox();
  Text2 = TerminalBufferBox();
  Label5 = Lamp("TX buff");
  Label4 = Lamp("RX buff");
  PortState = new QLabel;
  PortState->setWordWrap(true);
  Command8 = new QPushButton("CTRL+C");
  QObject::connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  auto* settings_box = new QLineEdit("9600,n,8,1");
  Frame2 = InertFrame({"OPEN", "CLOSE", "Clear", "Send"}, settings_box);
  Frame1 = InertFrame({"bal", "jobb", "fel", "le"}, new QLabel);
  Picture1 = new QLabel;
  Picture1->setPixmap(PlugPicture());

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Buffer out:"), 0, 0);
  layout->addWidget(Label5, 0, 1);
  layout->addWidget(Text1, 1, 0, 1, 3);
  layout->addWidget(new QLabel("Buffer in: "), 2, 0);
  layout->addWidget(Label4, 2, 1);
  layout->addWidget(Text2, 3, 0, 1, 3);
  layout->addWidget(Picture1, 4, 0);
  layout->addWidget(Command8, 4, 2);
  layout->addWidget(PortState, 5, 0, 1, 3);
  layout->addWidget(Frame2, 6, 0, 1, 3);
  layout->addWidget(Frame1, 7, 0, 1, 3);
  setFixedWidth(fontMetrics().horizontalAdvance('W') * 40);
  // SetFixedSize keeps the window at the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Both timers are created stopped; Form_Load starts them.
  Timer1 = new QTimer(this);
  Timer1->setInterval(kStepMs);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(kWatchMs);
  QObject::connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

TSerial::~TSerial() { Form_Unload(); }

void TSerial::Form_Load() {
  // The watch runs from the start: a message box of the port's opening ends with the program.
  Timer2->start();
  // A port that fails to open is only reported in PortState; the mailbox is still created and
  // stepped.
  if (Com.ComOpen(settings_.port, settings_.settings)) {
    PortState->setText(QString::fromStdString(settings_.port + "  " + settings_.settings));
  } else {
    PortState->setText(QString::fromStdString(Com.OpenFailure() + "; running without a port"));
  }
  // The shared block is created before Timer1 starts, so the first step finds it.
  SerialMap.CreateMap(settings_.block, SerialMailbox::kBlockSize);
  Timer1->start();
}

void TSerial::Form_Unload() {
  // The timers stop first, so no step runs against the port or map while they close; this runs
  // from both closeEvent and the destructor.
  Timer1->stop();
  Timer2->stop();
  Com.ComClose();
  SerialMap.CloseMap();
}

void TSerial::Timer1_Timer() {
  StepResult step;
  try {
    step = MailboxStep(SerialMap, Com);
  } catch (const MMapperError& error) {
    // Stopping Timer1 ensures a mapping error is reported once, not on every 20 ms step.
    Timer1->stop();
    MMapperErrors::ReportUnhandled(error);
  }
  // Each lamp reflects only this step: green when it sent or read, red again on the next quiet
  // step.
  SetLamp(Label5, step.sent);
  // The box is replaced, not appended to, with the bytes sent in this step.
  if (step.sent) Text1->setPlainText(OemText(step.sent_bytes));
  SetLamp(Label4, step.port_read);
  if (!step.received.empty()) {
    Text2->setPlainText(OemText(step.received));
    // Moving the cursor to the end keeps the newest received bytes in view.
    Text2->moveCursor(QTextCursor::End);
  }
}

void TSerial::Timer2_Timer() {
  // When no window with the emulator's caption is left, the bridge ends through the EndProgram
  // hook.
  if (!WindowExists(settings_.emulator_caption)) hooks::EndProgram();
}

// Sends the Ctrl+C control code followed by a carriage return; the explicit length of 2 sends
// exactly those two bytes.
void TSerial::Command8_Click() { Com.ComWrite(std::string("\x03\x0d", 2)); }

void TSerial::closeEvent(QCloseEvent* event) {
  Form_Unload();
  // The close is always accepted, after the port and the map are closed.
  event->accept();
}

}  // namespace bridge

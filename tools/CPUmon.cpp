// The Z80 monitor window: controls laid out in groups, each handler one call into the monitor's routines.
#include "tools/CPUmon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/code_pages.h"
#include "machine/controls.h"
#include "machine/optables.h"
#include "machine/run_control.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "platform/program_folder.h"

namespace {

using Z80Monitor::Box;

// Fourteen boxes: the first seven are the main set and the last seven the primed set.
// BuildRegisters puts box i in row i % 7 and pair column i / 7, so A' sits beside A.
constexpr const char* kText1Captions[14] = {"A",  "B",  "C",  "D",  "E",  "H",  "L",
                                            "A'", "B'", "C'", "D'", "E'", "H'", "L'"};
// The captions follow the Z80 F register from bit 7 down to bit 0. Positions 2 and 4 (YF, XF)
// become the disabled boxes in BuildRegisters.
constexpr const char* kFlagCaptions[8] = {"SF", "ZF", "YF", "HF", "XF", "PF", "NF", "CF"};
constexpr const char* kText3Captions[6] = {"IX", "SP", "IY", "PC", "I", "R"};
constexpr const char* kText4Captions[3] = {"IFF1", "IFF2", "IM"};
// Outer width in pixels of the PC and R bars. redraw passes it, as the outer frame's width, to
// BarFill to size the fill.
constexpr int kBarWidth = 200;

// Fixed-pitch system font shared by every text picture, so the column counts below line up with
// character widths.
QFont TerminalFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// Edit box sized for a number of characters rather than by the layout.
QLineEdit* SmallBox(const QString& text, int characters) {
  auto* box = new QLineEdit(text);
  // Width is the advance of 'W' times the character count plus 12 pixels for frame and margins.
  // For example, a four-character box for IX is four 'W' widths plus 12.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance('W') * characters + 12);
  return box;
}

// A picture box showing printed text: fixed pitch, sized for its columns and rows.
QLabel* TextPicture(const QColor& background, int columns, int rows) {
  // Plain text, so the disassembly and dump text is never read as rich text.
  auto* picture = new QLabel;
  picture->setFont(TerminalFont());
  picture->setTextFormat(Qt::PlainText);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setAutoFillBackground(true);
  QPalette palette = picture->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, Qt::black);
  picture->setPalette(palette);
  picture->setFrameStyle(QFrame::Box | QFrame::Plain);
  const QFontMetrics metrics(picture->font());
  // Size follows the font: 34 columns by 10 rows is 34 'W' advances by 10 line spacings, each plus
  // 8 pixels for the box frame.
  picture->setFixedSize(metrics.horizontalAdvance('W') * columns + 8, metrics.lineSpacing() * rows + 8);
  return picture;
}

// A bar (a framed box) with its fill as a child at the left.
QFrame* Bar(QFrame*& fill, const QColor& colour) {
  // The outer frame keeps the fixed kBarWidth size; only the child fill changes width.
  auto* bar = new QFrame;
  bar->setFrameStyle(QFrame::Box | QFrame::Plain);
  bar->setFixedSize(kBarWidth, 10);
  fill = new QFrame(bar);
  fill->setAutoFillBackground(true);
  QPalette palette = fill->palette();
  palette.setColor(QPalette::Window, colour);
  fill->setPalette(palette);
  // The fill starts empty (zero width) until the first redraw resizes it.
  fill->setGeometry(0, 0, 0, 10);
  return bar;
}

// Caption label whose background shows the state. SetLamp must be called before its first display
// to give it colours.
QLabel* Lamp(const char* caption) {
  auto* lamp = new QLabel(caption);
  lamp->setAlignment(Qt::AlignCenter);
  lamp->setAutoFillBackground(true);
  lamp->setMinimumWidth(60);
  return lamp;
}

// Red when on, black when off, with white text in both cases so the caption stays readable.
void SetLamp(QLabel* lamp, bool on) {
  QPalette palette = lamp->palette();
  palette.setColor(QPalette::Window, on ? Qt::red : Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  lamp->setPalette(palette);
}

// Disassembled lines, CR LF ended, in the opcode texts' code page.
QString Lines(const std::string& text) {
  // Converts from the opcode texts' code page to UTF-8. Each CR LF then becomes a single newline
  // for the label.
  return QString::fromStdString(CodePages::ToUtf8(text, z80::kOpTextPage)).replace("\r\n", "\n");
}

// A view's header line over its rows.
QString Rows(const char* header, const std::vector<std::string>& rows) {
  // The header goes in as given; only the rows are converted from code page 852. Lines are joined
  // with newlines, header first.
  QStringList lines{header};
  for (const std::string& row : rows) lines << QString::fromStdString(CodePages::ToUtf8(row, CodePages::Page::Oem852));
  return lines.join('\n');
}

}  // namespace

// Lays out the register panel on the left, with views over buttons on the right, then starts the
// refresh timer.
CPUmon::CPUmon() {
  setWindowTitle("Z80mon");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* root = new QHBoxLayout(this);
  root->addWidget(BuildRegisters());
  auto* right = new QVBoxLayout;
  right->addWidget(BuildViews());
  right->addWidget(BuildButtons());
  root->addLayout(right);
  // A fixed-size constraint makes the window take its layout's size hint and refuse resizing.
  // Frame8 relies on this through its retained space.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Timer1 = new QTimer(this);
  // Every 100 ms Timer1_Timer updates the speed figure and, while the machine runs, the displays.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
}

QWidget* CPUmon::BuildRegisters() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout;
  auto* eight = new QGroupBox("8-bit registers");
  auto* eight_grid = new QGridLayout(eight);
  for (int i = 0; i < 14; ++i) {
    Text1[i] = SmallBox("", 2);
    const int row = i % 7, pair = i / 7;
    eight_grid->addWidget(new QLabel(kText1Captions[i]), row, pair * 2);
    eight_grid->addWidget(Text1[i], row, pair * 2 + 1);
    // Enter commits the box's text for this index, then redraw shows the value as read back from
    // the machine.
    connect(Text1[i], &QLineEdit::returnPressed, this, [this, i] {
      Z80Monitor::Commit(Box::Text1, i, Text1[i]->text().toStdString());
      redraw();
    });
  }
  top->addWidget(eight);

  auto* middle = new QVBoxLayout;
  auto* sixteen = new QGroupBox("16-bit registers");
  auto* sixteen_grid = new QGridLayout(sixteen);
  auto* special = new QGroupBox("Special registers");
  auto* special_grid = new QGridLayout(special);
  for (int i = 0; i < 6; ++i) {
    Text3[i] = SmallBox("", i < 4 ? 4 : 2);
    QGridLayout* grid = i < 4 ? sixteen_grid : special_grid;
    grid->addWidget(new QLabel(kText3Captions[i]), i % 4, 0);
    grid->addWidget(Text3[i], i % 4, 1);
    connect(Text3[i], &QLineEdit::returnPressed, this, [this, i] {
      Z80Monitor::Commit(Box::Text3, i, Text3[i]->text().toStdString());
      redraw();
    });
  }
  middle->addWidget(sixteen);
  middle->addWidget(special);
  top->addLayout(middle);

  auto* interrupts = new QGroupBox("Interrupt Control");
  auto* interrupt_grid = new QGridLayout(interrupts);
  for (int i = 0; i < 3; ++i) {
    // The interrupt boxes start at "0" and are one character wide.
    Text4[i] = SmallBox("0", 1);
    interrupt_grid->addWidget(new QLabel(kText4Captions[i]), i, 0);
    interrupt_grid->addWidget(Text4[i], i, 1);
    connect(Text4[i], &QLineEdit::returnPressed, this, [this, i] {
      Z80Monitor::Commit(Box::Text4, i, Text4[i]->text().toStdString());
      redraw();
    });
  }
  // Stretches a fourth, empty row so the three rows stay packed at the top of the group.
  interrupt_grid->setRowStretch(3, 1);
  top->addWidget(interrupts, 0, Qt::AlignTop);
  column->addLayout(top);

  auto* flags = new QGroupBox("Flags");
  auto* flag_grid = new QGridLayout(flags);
  // Index i / 8 picks the set (0 main, 1 primed) and i % 8 the caption. Each set uses two grid
  // rows: captions at set * 2 and boxes at set * 2 + 1.
  for (int i = 0; i < 16; ++i) {
    Text2[i] = SmallBox("0", 1);
    const int bit = i % 8, set = i / 8;
    flag_grid->addWidget(new QLabel(QString(kFlagCaptions[bit]) + (set ? "'" : "")), set * 2, bit, Qt::AlignCenter);
    flag_grid->addWidget(Text2[i], set * 2 + 1, bit);
    // Columns 2 and 4 are YF and XF. Their boxes are disabled and get no commit handler, yet
    // redraw still fills all sixteen.
    if (bit == 2 || bit == 4) {
      Text2[i]->setEnabled(false);   // the Y and X flags are shown, never typed
      continue;
    }
    connect(Text2[i], &QLineEdit::returnPressed, this, [this, i] {
      Z80Monitor::Commit(Box::Text2, i, Text2[i]->text().toStdString());
      redraw();
    });
  }
  column->addWidget(flags);

  auto* accumulator = new QGroupBox("Accumulator");
  auto* bits = new QGridLayout(accumulator);
  for (int i = 0; i < 8; ++i) {   // bit 7 at the left, each under its number
    TextA[i] = SmallBox("0", 1);
    // Read-only with no handler: these bits change only through redraw.
    TextA[i]->setReadOnly(true);
    // Column 7 - i puts bit 7 in column 0 and bit 0 in column 7.
    bits->addWidget(new QLabel(QString::number(i)), 0, 7 - i, Qt::AlignCenter);
    bits->addWidget(TextA[i], 1, 7 - i);
  }
  column->addWidget(accumulator);

  auto* counters = new QGridLayout;
  // Clock count (11 characters), its per-millisecond figure (8) and the instruction count (11).
  // All are filled by redraw from the view.
  Text7 = SmallBox("0", 11);
  Text14 = SmallBox("0", 8);
  Text8 = SmallBox("0", 11);
  Text8->setEnabled(core::EarlierBuild);   // only the earlier build's run loop counts instructions
  counters->addWidget(new QLabel("Clock / msec"), 0, 0);
  counters->addWidget(Text7, 0, 1);
  counters->addWidget(Text14, 0, 2);
  counters->addWidget(new QLabel("Inst count"), 1, 0);
  counters->addWidget(Text8, 1, 1);
  counters->setColumnStretch(3, 1);
  column->addLayout(counters);

  auto* bars = new QGridLayout;
  bars->addWidget(new QLabel("PC"), 0, 0);
  // Shape1 is the PC bar's frame and Shape2 its blue fill. Shape4 and Shape3 are the same pair for
  // R, in green.
  bars->addWidget(Shape1 = Bar(Shape2, QColor(0, 0, 160)), 0, 1);
  bars->addWidget(new QLabel("R"), 1, 0);
  bars->addWidget(Shape4 = Bar(Shape3, QColor(0, 128, 0)), 1, 1);
  column->addLayout(bars);

  auto* lamps = new QHBoxLayout;
  lamps->addWidget(Label7 = Lamp("Halt ON"));
  lamps->addWidget(Label8 = Lamp("INT ON"));
  // Both lamps start off (black) until redraw reads the halt and interrupt states.
  SetLamp(Label7, false);
  SetLamp(Label8, false);
  lamps->addStretch();
  column->addLayout(lamps);
  column->addStretch();
  return panel;
}

QWidget* CPUmon::BuildViews() {
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);

  // Picture1 holds the disassembly and Picture4 the instruction history on grey. Both are 34
  // columns by 10 rows.
  Picture1 = TextPicture(Qt::white, 34, 10);
  grid->addWidget(Picture1, 0, 0, Qt::AlignTop);
  auto* history = new QGroupBox("Instructions");
  auto* history_layout = new QVBoxLayout(history);
  Picture4 = TextPicture(QColor(0xC0, 0xC0, 0xC0), 34, 10);
  history_layout->addWidget(Picture4);
  grid->addWidget(history, 0, 1, 1, 2);

  auto view = [&](int row, QLabel*& picture, QScrollBar*& scroll, int maximum) {
    // One extra row for the header line that Rows puts over the kViewRows rows.
    picture = TextPicture(Qt::white, 76, Z80Monitor::kViewRows + 1);
    grid->addWidget(picture, row, 0, 1, 2);
    scroll = new QScrollBar(Qt::Vertical);
    scroll->setRange(0, maximum);
    grid->addWidget(scroll, row, 2);
  };
  // VScroll1 runs 0 to 4085 for the memory view and VScroll2 0 to 8 for the port view.
  view(1, Picture2, VScroll1, 4085);
  view(2, Picture3, VScroll2, 8);
  // The scroll value goes through ViewStart into Text10 (memory start); redraw then reads it back
  // through Read.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
    Text10 = Z80Monitor::ViewStart(value);
    redraw();
  });
  // Same for the port view, through Text11.
  connect(VScroll2, &QScrollBar::valueChanged, this, [this](int value) {
    Text11 = Z80Monitor::ViewStart(value);
    redraw();
  });
  return panel;
}

QWidget* CPUmon::BuildButtons() {
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);

  // Creates a button at a grid cell, wires its click to onClick and returns it, so the callers can
  // keep it in a member.
  auto button = [&](const char* caption, int row, int column, auto onClick) {
    auto* b = new QPushButton(caption);
    grid->addWidget(b, row, column);
    connect(b, &QPushButton::clicked, this, onClick);
    return b;
  };
  Command1 = button("Run", 0, 0, [this] { Command1_Click(); });
  Command6 = button("Stop", 0, 1, [this] { Command6_Click(); });
  Command7 = button("Step", 0, 2, [this] { Command7_Click(); });
  // NMI and INT only post a request and do not redraw. RESET redraws at once.
  Command2 = button("NMI", 1, 0, [] { Z80Monitor::RequestNMI(); });
  Command4 = button("INT", 1, 1, [] { Z80Monitor::RequestINT(); });
  Command5 = button("RESET", 1, 2, [this] {
    Z80Monitor::RequestReset();
    redraw();
  });
  // The lambda reads Text12 and Text13 only when clicked, after both boxes have been created
  // below.
  Command3 = button("Poke", 2, 0, [this] {
    Z80Monitor::Poke(Text12->text().toStdString(), Text13->text().toStdString());
  });
  grid->addWidget(Text12 = new QLineEdit("0"), 2, 1);
  grid->addWidget(Text13 = new QLineEdit("0"), 2, 2);

  Check5 = new QCheckBox("Screen");
  // The check boxes start from the shared Controls cells and write back on every toggle, so their
  // state survives the window.
  Check5->setChecked(Controls::CPUmon::Check5);
  connect(Check5, &QCheckBox::toggled, this, [](bool on) { Controls::CPUmon::Check5 = on; });
  Check6 = new QCheckBox("Border");
  Check6->setChecked(Controls::CPUmon::Check6);
  connect(Check6, &QCheckBox::toggled, this, [](bool on) { Controls::CPUmon::Check6 = on; });
  grid->addWidget(Check5, 0, 3);
  grid->addWidget(Check6, 1, 3);

  auto* speed = new QHBoxLayout;
  speed->addWidget(Label3 = new QLabel("0"));
  Label3->setMinimumWidth(30);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  speed->addWidget(new QLabel("Mhz"));
  grid->addLayout(speed, 2, 3);
  HScroll1 = new QScrollBar(Qt::Horizontal);
  HScroll1->setRange(1, 64);
  // Speed scroll bar in the range 1 to 64, set from its cell here and again on each redraw.
  HScroll1->setValue(Controls::CPUmon::HScroll1);
  grid->addWidget(HScroll1, 3, 3);

  Check4 = new QCheckBox("Debug");
  grid->addWidget(Check4, 0, 4);
  Frame8 = new QGroupBox;
  auto* debug = new QGridLayout(Frame8);
  Text5 = new QLineEdit(QString::fromStdString(Controls::CPUmon::Text5));
  Check2 = new QCheckBox("Address");
  debug->addWidget(Text5, 0, 0);
  debug->addWidget(Check2, 0, 1);
  debug->addWidget(new QLineEdit("-1"), 1, 0);   // Text6 and the four boxes below have no effect
  debug->addWidget(new QCheckBox("Instcount"), 1, 1);
  debug->addWidget(new QCheckBox("Int"), 2, 0);
  debug->addWidget(new QCheckBox("Nmi"), 2, 1);
  debug->addWidget(new QCheckBox("Reset"), 3, 0);
  // The earlier build shows the breakpoint frame from the start; "Debug" only enables it there.
  // Hidden, it keeps its room, so that the fixed-size window neither grows nor moves its buttons.
  QSizePolicy room = Frame8->sizePolicy();
  // Retaining size when hidden keeps Frame8's grid space reserved.
  room.setRetainSizeWhenHidden(true);
  Frame8->setSizePolicy(room);
  // The frame always starts disabled; only "Debug" enables it.
  Frame8->setVisible(core::EarlierBuild);
  Frame8->setEnabled(false);
  grid->addWidget(Frame8, 1, 4, 3, 1);
  // clicked fires only on user clicks. It switches debugging, enables the frame, and in the
  // current build also shows or hides it.
  connect(Check4, &QCheckBox::clicked, this, [this](bool checked) {
    Z80Monitor::SetDebug(checked);
    Frame8->setEnabled(checked);
    if (!core::EarlierBuild) Frame8->setVisible(checked);
  });
  connect(Check2, &QCheckBox::toggled, this, [](bool on) { Controls::CPUmon::Check2 = on; });
  // Every keystroke stores the breakpoint text in its cell. Enter replaces the text with what
  // BreakAddressText returns for it.
  connect(Text5, &QLineEdit::textChanged, this,
          [](const QString& text) { Controls::CPUmon::Text5 = text.toStdString(); });
  connect(Text5, &QLineEdit::returnPressed, this, [this] {
    Text5->setText(QString::fromStdString(Z80Monitor::BreakAddressText(Text5->text().toStdString())));
  });

  // "Load Bin" and its file list start hidden; Command8_Click toggles the list.
  Command8 = new QPushButton("Load Bin");
  Command8->setVisible(false);
  grid->addWidget(Command8, 3, 0);
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  File1 = new QListWidget;
  File1->setVisible(false);
  grid->addWidget(File1, 4, 0, 1, 3);
  connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
  // In the current build these buttons are never created, so the three members stay null.
  if (core::EarlierBuild) {   // the earlier build's extra buttons
    Command9 = button("redraw", 4, 4, [this] { redraw(); });
    Command10 = button("IFF1=0", 5, 3, [] { Z80Monitor::SetIFF1(false); });
    Command11 = button("IFF1=1", 5, 4, [] { Z80Monitor::SetIFF1(true); });
  }
  return panel;
}

void CPUmon::Command1_Click() {
  // The stop button's red state is cleared and painted first, because core::Run returns only when
  // the run loop stops.
  Controls::CPUmon::StopButtonRed = false;
  PaintStopButton();
  core::Run();
}

void CPUmon::Command6_Click() { core::Stop(); }

void CPUmon::Command7_Click() {
  // After one step the assembler, when connected, selects the listing line of the new PC. The text
  // is "0x" plus the Hex4 form of PC, which Dline matches ignoring case.
  core::Step();
  if (AssemblerDline) AssemblerDline("0x" + z80::Hex4(z80::PC));
}

void CPUmon::PaintStopButton() {
  // An empty style sheet returns the button to its default look.
  Command6->setStyleSheet(Controls::CPUmon::StopButtonRed ? "background-color: red" : "");
}

void CPUmon::PrintLastOPS() { Picture4->setText(Lines(Z80Monitor::PrintLastOPS())); }

void CPUmon::redraw() {
  // One Read with both view starts gives every text. fill writes boxes.size() entries, so each
  // text array must hold at least as many as its box array.
  const Z80Monitor::View view = Z80Monitor::Read(Text10, Text11);
  Picture1->setText(Lines(view.disassembly));
  Text8->setText(QString::fromStdString(view.inst_count));
  Picture4->setText(Lines(view.history));
  auto fill = [](auto& boxes, const auto& texts) {
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(QString::fromStdString(texts[i]));
  };
  fill(Text3, view.text3);
  fill(Text1, view.text1);
  fill(Text4, view.text4);
  Text7->setText(QString::fromStdString(view.clock));
  Text14->setText(QString::fromStdString(view.clock_ms));
  fill(Text2, view.text2);
  fill(TextA, view.text_a);
  Picture2->setText(Rows(Z80Monitor::kMemoryHeader, view.memory_rows));
  Picture3->setText(Rows(Z80Monitor::kPortHeader, view.port_rows));
  // BarFill scales the value against its maximum (65535 for PC, 255 for R) into the outer bar's
  // width; only the fill's width changes.
  Shape2->resize(Z80Monitor::BarFill(Shape1->width(), view.pc, 65535), Shape2->height());
  Shape3->resize(Z80Monitor::BarFill(Shape4->width(), view.r, 255), Shape3->height());
  SetLamp(Label7, view.halt_lamp);
  SetLamp(Label8, view.int_lamp);
  // The scroll bar and the stop button colour follow cells that the run loop can change.
  HScroll1->setValue(Controls::CPUmon::HScroll1);
  PaintStopButton();
}

void CPUmon::Timer1_Timer() {
  // The earlier build's timer rests while the window is hidden and keeps its figure to itself.
  if (core::EarlierBuild && !isVisible()) return;
  // The label's current text goes to speed_.Tick and is replaced by the figure it returns.
  Label3->setText(QString::fromStdString(speed_.Tick(Label3->text().toStdString())));
  // Only the current build passes the figure to the main window, and only when start-up set
  // ShowSpeed.
  if (ShowSpeed && !core::EarlierBuild) ShowSpeed(Label3->text());
  // Displays refresh on the timer only while the window is visible and Running is 1.
  if (isVisible() && core::Running == 1) redraw();
}

void CPUmon::Command8_Click() {
  // A second click on "Load Bin" hides the list instead of refilling it.
  if (File1->isVisible()) {
    File1->setVisible(false);
    return;
  }
  File1->clear();
  const QDir folder(QString::fromStdString(platform::ProgramFolder().string()));
  // Lists the program folder's .obj, .rom and .bin files, sorted by name.
  File1->addItems(folder.entryList({"*.obj", "*.rom", "*.bin"}, QDir::Files, QDir::Name));
  File1->setVisible(true);
}

void CPUmon::File1_Click() {
  const QListWidgetItem* item = File1->currentItem();
  // Nothing is loaded when the list has no current item.
  if (item == nullptr) return;
  // The wait cursor covers the load; it is restored before the list is hidden.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Z80Monitor::LoadBin(item->text().toStdString());
  QApplication::restoreOverrideCursor();
  File1->setVisible(false);
}

void CPUmon::closeEvent(QCloseEvent* event) {
  // Closing only hides the window, so the object, its cells and its timer live on. Timer1_Timer
  // checks isVisible before drawing.
  event->ignore();
  hide();
}

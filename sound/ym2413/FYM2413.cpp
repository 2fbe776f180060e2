// The YM2413 window: controls in groups; the chip's render calls ShowFrame through its hook.
#include "sound/ym2413/FYM2413.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/controls.h"
#include "machine/text_util.h"
#include "sound/fm_common/FmRegisterGrid.h"
#include "sound/ym2413/opll_panel.h"
#include "sound/ym2413/ym2413.h"

namespace {

// Four pixels wider than the 221 scope points, whose samples go into columns 0..220.
constexpr int kScopeWidth = YM2413::kScopePoints + 4;
constexpr int kScopeHeight = 64;

// Builds a horizontal bar already set to its range and start value, and never narrower than 90
// pixels.
QScrollBar* Bar(int minimum, int maximum, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(value);
  bar->setMinimumWidth(90);
  return bar;
}

}  // namespace

FYM2413::FYM2413() {
  setWindowTitle("YM2413");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildChannels());
  auto* bottom = new QHBoxLayout;
  // Label1 goes to the grid builder along with the hover handler. The timer and SetDesignValues
  // later walk whatever labels it holds, and the 64 asked for here match the 64 registers
  // GridCaption reads.
  Frame3 = FmRegisterGrid::Build(64, Label1, [this](int i) { Label1_MouseMove(i); });
  bottom->addWidget(Frame3);
  bottom->addWidget(BuildRhythm());
  layout->addLayout(bottom);

  Timer1 = new QTimer(this);
  // Every 20 ms the grid captions are read again from OPLLreg. This is separate from the per-frame
  // refresh that ShowFrame does.
  Timer1->setInterval(20);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
  // Runs last because it dereferences every control the builders made.
  SetDesignValues();
}

QWidget* FYM2413::BuildChannels() {
  auto* row = new QWidget;
  auto* grid = new QGridLayout(row);
  // Nine channel boxes, five per grid row: channel c goes to row c / 5, column c % 5, so channels
  // 5..8 fill the second row.
  for (int c = 0; c < 9; ++c) {
    Frame2[c] = new QGroupBox("TONE 1");
    auto* box = new QGridLayout(Frame2[c]);
    Check7[c] = new QCheckBox("ON");
    // The gate writes straight into the cell RenderChannel reads, so unticking a box zeroes that
    // channel's wave from the next rendered frame.
    connect(Check7[c], &QCheckBox::toggled, this, [c](bool on) { Controls::FYM2413::Check7[c] = on; });
    Pic1[c] = new QLabel;
    Pic1[c]->setFixedSize(kScopeWidth, kScopeHeight);
    // Each scope keeps its own pixmap, so DrawScope can paint over it and hand it to Pic1 again.
    Scope[c] = QPixmap(kScopeWidth, kScopeHeight);
    Label6[c] = new QLabel;
    Label7[c] = new QLabel("Hz");
    Label8[c] = new QLabel;
    HScroll3[c] = Bar(1, 1023, 666);
    HScroll4[c] = Bar(0, 15, 0);
    box->addWidget(Check7[c], 0, 0);
    box->addWidget(Label8[c], 0, 1, 1, 2);
    box->addWidget(Pic1[c], 1, 0, 1, 3);
    box->addWidget(Label6[c], 2, 1);
    box->addWidget(Label7[c], 2, 2);
    box->addWidget(new QLabel("Freq"), 3, 0);
    box->addWidget(HScroll3[c], 3, 1, 1, 2);
    box->addWidget(new QLabel("Volume"), 4, 0);
    box->addWidget(HScroll4[c], 4, 1, 1, 2);
    grid->addWidget(Frame2[c], c / 5, c % 5);
  }
  return row;
}

QWidget* FYM2413::BuildRhythm() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  Check1 = new QCheckBox("6 sound + 5 percussion");
  layout->addWidget(Check1);
  for (QCheckBox*& drum : Check2to6) {
    drum = new QCheckBox("dob 1");
    layout->addWidget(drum);
  }
  HScroll1 = Bar(1, 15, 1);
  HScroll2 = Bar(1, 15, 1);
  HScroll5 = Bar(1, 15, 8);
  Label2 = new QLabel("Label2");
  Label5 = new QLabel;
  for (QWidget* w : std::initializer_list<QWidget*>{HScroll1, HScroll2, HScroll5, Label2, Label5}) layout->addWidget(w);
  layout->addStretch();
  return panel;
}

void FYM2413::SetDesignValues() {
  for (QCheckBox* gate : Check7) gate->setChecked(true);
  // setChecked emits toggled only on a change, so the cells are also set directly in case a box
  // was already checked.
  Controls::FYM2413::Check7.fill(true);
  for (int c = 0; c < 9; ++c) {
    Label6[c]->setText("0");
    Label8[c]->clear();
    Scope[c].fill(Qt::black);
    Pic1[c]->setPixmap(Scope[c]);
  }
  Check1->setChecked(false);
  for (QCheckBox* drum : Check2to6) drum->setChecked(false);
  for (QLabel* label : Label1) label->setText("255");
  Label5->setText("Label5");
}

void FYM2413::Timer1_Timer() { OPLLShowRegs(); }

void FYM2413::OPLLShowRegs() {
  // Rereads every register value. GridCaption answers "255" for indices past the register file.
  for (size_t i = 0; i < Label1.size(); ++i) Label1[i]->setText(QString::fromStdString(YM2413::GridCaption(static_cast<int>(i))));
}

void FYM2413::Label1_MouseMove(int index) { Label5->setText(QString::fromStdString(z80::Hex(index))); }

// Cleared, then one connected green line from the origin through the frame's first samples.
void FYM2413::DrawScope(int c) {
  Scope[c].fill(Qt::black);
  QPainter painter(&Scope[c]);
  painter.setPen(QColor(0, 255, 0));
  QPoint from(0, 0);
  for (int n = 0; n < YM2413::kScopePoints; ++n) {
    // Channel c's sample n sits at c + 9 * n. A channel sample lies in -15..15, so ScopeY keeps it
    // within rows 31..33: -15 / 8 truncates to -1, giving row 31.
    const QPoint to(n, YM2413::ScopeY(YM2413::OPLLwave[c + YM2413::kChannels * n]));
    painter.drawLine(from, to);
    from = to;
  }
  painter.end();
  Pic1[c]->setPixmap(Scope[c]);
}

void FYM2413::ShowFrame(bool draw_scopes) {
  if (draw_scopes)
    for (int c = 0; c < 9; ++c) DrawScope(c);
  // Register 0x0E is read once. Bit 5 ticks Check1 and bits 0..4 tick Check2to6[0..4]; for 0x21,
  // Check1 and the first drum box are ticked and the rest cleared.
  const uint8_t rhythm = YM2413::OPLLreg[0x0E];
  for (int c = 0; c < 9; ++c) {
    Label6[c]->setText(QString::fromStdString(YM2413::FrequencyText(YM2413::OPLLchan[c].Freq)));
    // Takes the top nibble of register 0x30 + c, so a value of 0x5F names instrument 5.
    Label8[c]->setText(YM2413::InstrumentName(YM2413::OPLLreg[0x30 + c] >> 4));
  }
  Check1->setChecked(rhythm & 0x20);
  for (int bit = 0; bit < 5; ++bit) Check2to6[bit]->setChecked((rhythm >> bit) & 1);
}

void FYM2413::closeEvent(QCloseEvent* event) {
  SetDesignValues();   // the cells the machine reads go back with the controls
  event->accept();
}

// The SAA1099 window: controls in their frames, each handler one call into the chip's editor routines.
#include "sound/saa1099/Fsaa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/EarlierControls.h"
#include "sound/saa1099/saa_controls.h"

namespace {

constexpr int kWidth = 737;        // 11055 x 8325 twips
constexpr int kHeight = 555;
constexpr int kScopeWidth = 120;   // 1800 x 975 twips
constexpr int kScopeHeight = 65;
constexpr int kTimerMs = 100;
constexpr uint32_t kManualFrameColour = 0x00C0C0C0;
// Thirteen captions, one per piano key in the order of kPiano in the editor: "C" up through "H" to
// the upper "C", indexed by the key number that bil_Click passes on.
constexpr const char* kPianoCaptions[saa::kPianoKeys] = {"C",  "C#", "D",  "D#", "E", "F", "F#",
                                                         "G",  "G#", "A",  "A#", "H", "C"};

// A window-system colour 0x00BBGGRR.
QColor SystemColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Sets both the Window and the Button roles, so one call colours a frame or a label as well as a
// push button. Without autoFillBackground the Window colour would not be painted for a child
// widget.
void SetBackColour(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
}

// The range is set before the value because setValue clamps to the current range. The maxima used
// below match the register fields they stand for.
QScrollBar* HiddenBar(int maximum, int value = 0) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setRange(0, maximum);
  bar->setValue(value);
  HideInCurrentBuild(bar);
  return bar;
}

QCheckBox* Box(const char* caption, bool checked = false) {
  auto* box = new QCheckBox(caption);
  box->setChecked(checked);
  HideInCurrentBuild(box);
  return box;
}

// A scope picture draws as it is, also in the disabled frame (a label would grey it out).
class ScopeLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Paints the pixmap directly, so the disabled Frame1 does not render the scope greyed out as
  // QLabel's own painting would.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
  }
};

QLabel* Hidden(QLabel* label) {
  label->setVisible(false);
  return label;
}

// Shows the text of one envelope mode's shape, which the timer copies from Label8 or Label9: green
// text on black, hidden like the other editor parts.
QLabel* ShapeLabel() {
  auto* label = Hidden(new QLabel);
  SetBackColour(label, Qt::black);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::green);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Frame1 starts disabled. The Check2_Click call at the end then enables it and sets its colour
// from the restored "Manual" state.
Fsaa::Fsaa() {
  setWindowTitle("SAA1099P");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(kWidth, kHeight);

  Frame1 = new QFrame;
  Frame1->setEnabled(false);
  auto* frame = new QVBoxLayout(Frame1);
  auto* channels = new QGridLayout;
  // Two rows of three channels: c / 3 picks the row and c % 3 the column, so channel 4 sits at row
  // 1, column 1.
  for (int c = 0; c < 6; ++c) channels->addWidget(BuildChannel(c), c / 3, c % 3);
  frame->addLayout(channels);

  auto* generators = new QHBoxLayout;
  for (int n = 0; n < 2; ++n) generators->addWidget(BuildNoise(n));
  for (int e = 0; e < 2; ++e) generators->addWidget(BuildEnvelope(e));
  frame->addLayout(generators);

  Check8 = Box("All out enable", true);
  Check9 = Box("Reset");
  // Both patch boxes start from the machine's cells. closeEvent sets those back to true, so a
  // reopened window shows them checked.
  Check11 = Box("patch", Controls::Fsaa::Check11);
  Check12 = Box("patch", Controls::Fsaa::Check12);
  Command1 = new QPushButton("Record");
  HideInCurrentBuild(Command1);
  Label11 = new QLabel(QString::fromStdString(Controls::Fsaa::Label11));
  HideInCurrentBuild(Label11);
  auto* switches = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Check8, Check9, Check11, Check12, Command1, Label11}) {
    switches->addWidget(w);
  }
  switches->addStretch();
  frame->addLayout(switches);
  frame->addWidget(BuildPiano());
  frame->addStretch();

  Check2 = Box("Manual", Controls::Fsaa::Check2);
  Check10 = Box("Circuit");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  auto* modes = new QHBoxLayout;
  modes->addWidget(Check2);
  modes->addWidget(Check10);
  modes->addStretch();
  outer->addLayout(modes);

  // The handlers are connected only after Box has already called setChecked. The initial states
  // therefore fire no toggled signal and write nothing back into the cells.
  connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
  connect(Check10, &QCheckBox::toggled, this, [this] { Check10_Click(); });
  connect(Check11, &QCheckBox::toggled, this, [](bool on) { Controls::Fsaa::Check11 = on; });
  connect(Check12, &QCheckBox::toggled, this, [](bool on) { Controls::Fsaa::Check12 = on; });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Takes the cell's colour as the one shown, so the first timer tick does not repaint.
  // Check2_Click then applies the "Manual" state at once instead of waiting for a toggle.
  PaintRecordButton();
  Check2_Click();

  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
}

// The scope starts as a black pixmap, so the picture is black until the render side first bumps
// Pic1Drawn.
QGroupBox* Fsaa::BuildChannel(int c) {
  auto* group = new QGroupBox(QString("FREQ %1 Registers").arg(c));
  auto* layout = new QVBoxLayout(group);
  Pic1[c] = new ScopeLabel;
  Pic1[c]->setFixedSize(kScopeWidth, kScopeHeight);
  QPixmap black(kScopeWidth, kScopeHeight);
  black.fill(Qt::black);
  Pic1[c]->setPixmap(black);
  layout->addWidget(Pic1[c]);
  // The maxima 15, 15, 7 and 255 are the ranges of the left amplitude, right amplitude, octave and
  // tone number fields that ManualRegisters packs.
  HScroll1[c] = HiddenBar(15);
  HScroll2[c] = HiddenBar(15);
  HScroll3[c] = HiddenBar(7);
  HScroll4[c] = HiddenBar(255);
  const char* captions[4] = {"L", "R", "Octave", "Freq"};
  QScrollBar* bars[4] = {HScroll1[c], HScroll2[c], HScroll3[c], HScroll4[c]};
  for (int i = 0; i < 4; ++i) {
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(captions[i]);
    HideInCurrentBuild(caption);
    row->addWidget(caption);
    row->addWidget(bars[i]);
    layout->addLayout(row);
  }
  Check1[c] = Box("Enable Freq");
  Check3[c] = Box("Enable Noise");
  layout->addWidget(Check1[c]);
  layout->addWidget(Check3[c]);
  return group;
}

QGroupBox* Fsaa::BuildNoise(int n) {
  auto* group = new QGroupBox(QString("Noise %1").arg(n));
  auto* layout = new QVBoxLayout(group);
  // Three is the largest noise clock select, so the bar spans selects 0 to 3.
  HScroll5[n] = HiddenBar(3);
  layout->addWidget(HScroll5[n]);
  HideInCurrentBuild(group);
  return group;
}

QGroupBox* Fsaa::BuildEnvelope(int e) {
  auto* group = new QGroupBox(QString("Envelope %1").arg(e));
  auto* layout = new QVBoxLayout(group);
  // Envelope 1 starts at mode 7, the same as ManualSettings' HScroll6 default.
  HScroll6[e] = HiddenBar(7, e == 1 ? 7 : 0);
  Check7[e] = Box("Enable envelope");
  Check6[e] = Box("External clock");
  Check5[e] = Box("3 Bit");
  Check4[e] = Box("Inverse R");
  // A reference to the member pointer, so the assignment below stores the new label in Label8 for
  // envelope 0 or in Label9 for envelope 1.
  QLabel*& shape = e == 0 ? Label8 : Label9;
  shape = ShapeLabel();
  for (QWidget* w : std::initializer_list<QWidget*>{HScroll6[e], Check7[e], Check6[e], Check5[e], Check4[e], shape}) {
    layout->addWidget(w);
  }
  HideInCurrentBuild(group);
  return group;
}

QWidget* Fsaa::BuildPiano() {
  auto* piano = new QWidget;
  auto* layout = new QHBoxLayout(piano);
  for (int key = 0; key < saa::kPianoKeys; ++key) {
    bil[key] = new QPushButton(kPianoCaptions[key]);
    // key is captured by value, so each button passes its own index, not the loop's final value.
    connect(bil[key], &QPushButton::clicked, this, [this, key] { bil_Click(key); });
    layout->addWidget(bil[key]);
  }
  piano->setVisible(false);
  return piano;
}

// The cell is written first because SAAOut reads it to drop the machine's port writes while
// "Manual" is on. When it is off, the frame takes the window's own button colour.
void Fsaa::Check2_Click() {
  Controls::Fsaa::Check2 = Check2->isChecked();
  Frame1->setEnabled(Controls::Fsaa::Check2);
  SetBackColour(Frame1, Controls::Fsaa::Check2 ? SystemColour(kManualFrameColour) : palette().color(QPalette::Button));
}

// "Circuit" hides the whole editor frame while it is checked.
void Fsaa::Check10_Click() { Frame1->setVisible(!Check10->isChecked()); }

// Only channel 0's octave and tone bars move. The next timer tick writes them to the chip if
// "Manual" is checked. Key 11 ("H") gives octave 4, tone 5.
void Fsaa::bil_Click(int index) {
  const saa::PianoNote note = saa::PianoKey(index);
  HScroll3[0]->setValue(note.octave);
  HScroll4[0]->setValue(note.tone);
}

// RecordClick changes only the cell, so the button is repainted from it afterwards.
void Fsaa::Command1_Click() {
  saa::RecordClick();
  PaintRecordButton();
}

// Remembers the colour painted, so the timer repaints only when the cell has changed since then.
void Fsaa::PaintRecordButton() {
  record_colour_shown_ = Controls::Fsaa::Command1BackColor;
  SetBackColour(Command1, SystemColour(record_colour_shown_));
}

// Copies every editor control into the settings under the same name. The piano, "Circuit" and the
// patch boxes are not included.
saa::ManualSettings Fsaa::Settings() const {
  saa::ManualSettings s;
  for (int c = 0; c < 6; ++c) {
    s.HScroll1[c] = HScroll1[c]->value();
    s.HScroll2[c] = HScroll2[c]->value();
    s.HScroll3[c] = HScroll3[c]->value();
    s.HScroll4[c] = HScroll4[c]->value();
    s.Check1[c] = Check1[c]->isChecked();
    s.Check3[c] = Check3[c]->isChecked();
  }
  for (int i = 0; i < 2; ++i) {
    s.HScroll5[i] = HScroll5[i]->value();
    s.HScroll6[i] = HScroll6[i]->value();
    s.Check7[i] = Check7[i]->isChecked();
    s.Check6[i] = Check6[i]->isChecked();
    s.Check5[i] = Check5[i]->isChecked();
    s.Check4[i] = Check4[i]->isChecked();
  }
  s.Check8 = Check8->isChecked();
  s.Check9 = Check9->isChecked();
  return s;
}

void Fsaa::Timer1_Timer() {
  Label8->setText(QString::fromStdString(Controls::Fsaa::Label8));
  Label9->setText(QString::fromStdString(Controls::Fsaa::Label9));
  Label11->setText(QString::fromStdString(Controls::Fsaa::Label11));
  // Compares for inequality, not order, so any redraw counted on the render side triggers a
  // repaint, even after the counter wraps.
  if (scopes_drawn_ != Controls::Fsaa::Pic1Drawn) DrawScopes();
  // The stop callback that RecordClick passes to Start sets the cell to white without going
  // through this window. This check makes the button follow it.
  if (record_colour_shown_ != Controls::Fsaa::Command1BackColor) PaintRecordButton();   // a failed write
  // Only while "Manual" is checked does the editor rewrite every register, ten times a second.
  if (Check2->isChecked()) saa::ManualWrite(Settings());
}

// A cleared picture puts the pen at (0, 0); each channel's line runs from there through its points.
void Fsaa::DrawScopes() {
  // Taking the counter first records this redraw even though the pixmap is built afterwards.
  scopes_drawn_ = Controls::Fsaa::Pic1Drawn;
  for (int c = 0; c < 6; ++c) {
    QPixmap picture(kScopeWidth, kScopeHeight);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::green);
    QPoint pen(0, 0);
    for (int b = 0; b < Controls::Fsaa::kScopePoints; ++b) {
      // Qt's y axis grows downward, so a higher stored value draws lower in the picture. The
      // render side stores round(level / 10) + 32.
      const QPoint next(b, Controls::Fsaa::Pic1[c][b]);
      painter.drawLine(pen, next);
      pen = next;
    }
    painter.end();
    Pic1[c]->setPixmap(picture);
  }
}

// The cells the machine reads go back with the controls; a recording in progress is finished.
void Fsaa::closeEvent(QCloseEvent* event) {
  namespace C = Controls::Fsaa;
  // A recording in progress (red) is stopped through RecordClick, which turns the cell white.
  // Setting light red afterwards makes the next window start as on the first opening.
  if (C::Command1BackColor == C::kRed) saa::RecordClick();
  C::Command1BackColor = C::kLightRed;
  // Clearing "Manual" lets the machine's port writes reach the chip again after the window closes.
  C::Check2 = false;
  C::Check11 = C::Check12 = true;
  event->accept();
}

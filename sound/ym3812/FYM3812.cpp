// The YM3812 window: its controls in groups, each handler one call into the chip's panel routines.
#include "sound/ym3812/FYM3812.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "display/QtKeys.h"
#include "machine/controls.h"
#include "machine/text_util.h"
#include "sound/fm_common/FmRegisterGrid.h"

namespace {

// The code that Text1's returnPressed passes to Text1_KeyDown, and the only code that handler acts
// on.
constexpr int kEnterKey = 13;

// Group captions beside the grid rows where the groups 0x00, 0x20, ... 0xE0 begin.
constexpr std::pair<int, const char*> kGroupCaptions[9] = {
    {0, "test/timer/control"}, {2, "AM/VIB/EG/KSR"}, {4, "LEVELS"},      {6, "AD"},      {8, "SR"},
    {10, "FREQ"},              {11, "KEYON/FREQ/R"}, {12, "FM FEEDBACK"}, {14, "WAVEFORM"}};

// Editor rows: caption, modulator scroll bar, carrier scroll bar.
struct EditorRow {
  const char* modulator_caption;
  const char* carrier_caption;
};
// Row r of each operator frame. The carrier's "***" row and the unnamed last row still get a bar.
constexpr EditorRow kEditorRows[9] = {{"Mult", "Mult"}, {"TLVL", "TLVL"}, {"KSLV", "KSLV"}, {"FB", "***"}, {"A", "A"},
                                      {"D", "D"},       {"S", "S"},       {"R", "R"},       {"", ""}};
// Row r of the modulator frame edits HScroll1[r].
constexpr std::array<int, 9> kModulatorScrolls = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Row r of the carrier frame edits HScroll1[17 - r], so the carrier's fourth row is HScroll1[14],
// the bar BuildEditor disables.
constexpr std::array<int, 9> kCarrierScrolls = {17, 16, 15, 14, 13, 12, 11, 10, 9};
// Box b of frame 0 is Check2[b] and of frame 1 is Check2[4 + b]. PatchWrites reads tremolo,
// vibrato and KSR from these same positions, Check2[2], [1] and [3] for the modulator.
constexpr const char* kBoxCaptions[4] = {"drums", "vibrato", "tremolo", "KSR"};

// The loader sets the editor's controls in the order of the patch bytes; each change rewrites the patch.
struct LoadStep {
  // When box is true the step sets Check2[index]; otherwise it sets HScroll1[index].
  bool box;
  int index;
};
// Each step changes one control with its signals live. A change fires HScroll1_Change or
// Check2_Click, which sends the editor, as loaded so far, to the chip. A step whose value is
// already shown emits nothing.
constexpr LoadStep kLoadOrder[] = {
    {false, 0},  {true, 2},   {true, 1},   {true, 0},   {true, 3},   {false, 17}, {true, 6},   {true, 5},
    {true, 4},   {true, 7},   {false, 2},  {false, 1},  {false, 15}, {false, 3},  {false, 8},  {false, 9},
    {false, 4},  {false, 5},  {false, 13}, {false, 12}, {false, 6},  {false, 7},  {false, 11}, {false, 10}};

QScrollBar* Bar(int minimum, int maximum, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(value);
  bar->setMinimumWidth(90);
  return bar;
}

// The note picture: eight white keys with the letters that play them.
QPixmap Keyboard() {
  // Key width in pixels. The picture is one pixel wider than eight keys, so the last key's right
  // edge stays inside it.
  constexpr int kKey = 24;
  QPixmap picture(kKey * 8 + 1, 60);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const char* letters = "ASDFGHJK";
  for (int i = 0; i < 8; ++i) {
    // Each outline is 59 high in a 60-row picture, so its bottom edge is drawn. The letter sits in
    // rows 40..57.
    painter.drawRect(i * kKey, 0, kKey, 59);
    painter.drawText(QRect(i * kKey, 40, kKey, 18), Qt::AlignCenter, QString(QChar(letters[i])));
  }
  return picture;
}

}  // namespace

FYM3812::FYM3812() {
  setWindowTitle("YM3812");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildChannels());
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildRegisters());
  middle->addWidget(BuildEditor());
  layout->addLayout(middle);
  layout->addWidget(BuildBottom());

  Timer1 = new QTimer(this);
  // Grid captions are reread ten times a second.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
  SetDesignValues();
}

QWidget* FYM3812::BuildChannels() {
  auto* row = new QWidget;
  auto* grid = new QGridLayout(row);
  for (int n = 0; n < 9; ++n) {
    Frame2[n] = new QGroupBox(QString("TONE %1").arg(n + 1));
    auto* box = new QGridLayout(Frame2[n]);
    Check1[n] = new QCheckBox;
    // Only stores the gate in its cell; ticking a box sends nothing to the chip.
    connect(Check1[n], &QCheckBox::toggled, this, [n](bool on) { Controls::FYM3812::Check1[n] = on; });
    Pic1[n] = new QLabel;
    Pic1[n]->setFixedSize(64, 32);
    Pic1[n]->setStyleSheet("background: black");
    HScroll3[n] = Bar(1, 1023, 666);
    HScroll4[n] = Bar(0, 15, 0);
    Label6[n] = new QLabel("0");
    Label7[n] = new QLabel("Hz");
    box->addWidget(Check1[n], 0, 0);
    box->addWidget(Pic1[n], 0, 1, 1, 2);
    box->addWidget(new QLabel("Freq"), 1, 0);
    box->addWidget(HScroll3[n], 1, 1, 1, 2);
    box->addWidget(new QLabel("Volume"), 2, 0);
    box->addWidget(HScroll4[n], 2, 1, 1, 2);
    box->addWidget(Label6[n], 3, 1);
    box->addWidget(Label7[n], 3, 2);
    // All nine channel boxes share row 0, one column each.
    grid->addWidget(Frame2[n], 0, n);
  }
  return row;
}

QWidget* FYM3812::BuildRegisters() {
  std::vector<std::pair<int, QLabel*>> captions;
  for (int i = 0; i < 9; ++i) {
    Label2[i] = new QLabel(kGroupCaptions[i].second);
    captions.emplace_back(kGroupCaptions[i].first, Label2[i]);
  }
  // Builds 256 labels, though GridCaption gives register values only for 0..245. The captions name
  // the rows where each register group begins.
  Frame3 = FmRegisterGrid::Build(256, Label1, [this](int i) { Label1_MouseMove(i); }, captions);
  return Frame3;
}

QWidget* FYM3812::BuildOperator(int frame, const std::array<int, 9>& scrolls, const std::array<int, 4>& boxes) {
  Frame4[frame] = new QGroupBox;
  auto* grid = new QGridLayout(Frame4[frame]);
  for (int r = 0; r < 9; ++r) {
    const int i = scrolls[r];
    // Each bar runs from 0 to its patch field's maximum, for example 0..63 for HScroll1[1].
    HScroll1[i] = Bar(0, YM3812::kPatchMaximum[i], 0);
    // Any move rewrites the whole patch through HScroll1_Change.
    connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    grid->addWidget(new QLabel(frame == 0 ? kEditorRows[r].modulator_caption : kEditorRows[r].carrier_caption), r, 0);
    grid->addWidget(HScroll1[i], r, 1);
  }
  for (int b = 0; b < 4; ++b) {
    const int i = boxes[b];
    Check2[i] = new QCheckBox(kBoxCaptions[b]);
    connect(Check2[i], &QCheckBox::toggled, this, [this, i] { Check2_Click(i); });
    // The boxes sit below the nine bar rows, in rows 9..12.
    grid->addWidget(Check2[i], 9 + b, 0, 1, 2);
  }
  return Frame4[frame];
}

QWidget* FYM3812::BuildEditor() {
  auto* editor = new QWidget;
  auto* layout = new QVBoxLayout(editor);
  auto* operators = new QHBoxLayout;
  operators->addWidget(BuildOperator(0, kModulatorScrolls, {0, 1, 2, 3}));
  operators->addWidget(BuildOperator(1, kCarrierScrolls, {4, 5, 6, 7}));
  // Must follow both BuildOperator calls, which create HScroll1[14].
  HScroll1[14]->setEnabled(false);
  layout->addLayout(operators);
  auto* texts = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    Text1[i] = new QLineEdit;
    // Wide enough for three wide characters, so a two-digit byte fits.
    Text1[i]->setFixedWidth(Text1[i]->fontMetrics().horizontalAdvance("WWW") + 8);
    // Enter in any box loads all eight, whichever box had focus.
    connect(Text1[i], &QLineEdit::returnPressed, this, [this, i] { Text1_KeyDown(i, kEnterKey); });
    texts->addWidget(Text1[i]);
  }
  layout->addLayout(texts);
  Picture1 = new QLabel;
  Picture1->setPixmap(Keyboard());
  // StrongFocus lets the picture take keyboard focus, so the filter can see its key events.
  Picture1->setFocusPolicy(Qt::StrongFocus);
  Picture1->installEventFilter(this);
  layout->addWidget(Picture1);
  return editor;
}

QWidget* FYM3812::BuildBottom() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  Command1 = new QPushButton("reset");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Check3 = new QCheckBox("Direct I/O port:");
  // Each of the two handlers stores its own control's value in its cell first, then checks the
  // pair from the cells. The check therefore always sees the latest box state and text.
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    Controls::FYM3812::Check3 = on;
    portCheck_.Changed(on, Controls::FYM3812::Text2);
  });
  Text2 = new QLineEdit;
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
    Controls::FYM3812::Text2 = text.toStdString();
    portCheck_.Changed(Controls::FYM3812::Check3, Controls::FYM3812::Text2);
  });
  Label5 = new QLabel;
  layout->addWidget(Command1);
  layout->addWidget(Check3);
  layout->addWidget(Text2);
  layout->addStretch();
  layout->addWidget(Label5);
  return row;
}

void FYM3812::SetDesignValues() {
  for (QCheckBox* gate : Check1) gate->setChecked(true);
  Controls::FYM3812::Check1.fill(true);
  // setChecked fires toggled only on a change, so each cell is set directly too. Check3 and its
  // cell go false before the text changes, so the text's check runs unchecked and reports nothing.
  Check3->setChecked(false);
  Controls::FYM3812::Check3 = false;
  Text2->setText("896");
  Controls::FYM3812::Text2 = "896";
  for (int i = 0; i < 8; ++i) Text1[i]->setText(YM3812::kDefaultPatchText[i]);
  // Shows a zero patch with signals blocked. The editor resets while the chip keeps its registers.
  ShowPatch(YM3812::Patch{});
  for (QLabel* label : Label1) label->setText("255");
  Label5->setText("Label5");
}

// Shows a patch in the editor without writing it.
void FYM3812::ShowPatch(const YM3812::Patch& patch) {
  for (size_t i = 0; i < HScroll1.size(); ++i) {
    // With signals blocked, setValue does not reach HScroll1_Change, so no patch write follows.
    const QSignalBlocker quiet(HScroll1[i]);
    HScroll1[i]->setValue(patch.HScroll1[i]);
  }
  for (size_t i = 0; i < Check2.size(); ++i) {
    const QSignalBlocker quiet(Check2[i]);
    Check2[i]->setChecked(patch.Check2[i]);
  }
}

YM3812::Patch FYM3812::EditorPatch() const {
  YM3812::Patch patch;
  // Reads the controls as they stand, including the disabled HScroll1[14].
  for (size_t i = 0; i < HScroll1.size(); ++i) patch.HScroll1[i] = HScroll1[i]->value();
  for (size_t i = 0; i < Check2.size(); ++i) patch.Check2[i] = Check2[i]->isChecked();
  return patch;
}

void FYM3812::Timer1_Timer() { OPLShowRegs(); }

void FYM3812::OPLShowRegs() {
  for (size_t i = 0; i < Label1.size(); ++i) Label1[i]->setText(QString::fromStdString(YM3812::GridCaption(static_cast<int>(i))));
}

void FYM3812::Label1_MouseMove(int index) { Label5->setText(QString::fromStdString(z80::Hex(index))); }

void FYM3812::Command1_Click() { YM3812::ResetRegisters(); }

void FYM3812::Picture1_KeyDown(int key_code) { YM3812::NoteKeyDown(key_code); }

void FYM3812::Picture1_KeyUp() { YM3812::NoteKeyUp(); }

void FYM3812::Text1_KeyDown(int, int key_code) {
  // Any key code other than kEnterKey returns here with nothing loaded.
  if (key_code != kEnterKey) return;
  std::array<std::string, 8> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = Text1[i]->text().toStdString();
  // LoadPatch starts from the editor's present values, so fields it does not set keep them. On
  // refusal it has already shown its message.
  const auto loaded = YM3812::LoadPatch(texts, EditorPatch());
  if (!loaded) return;
  // Control by control, as a user would: every change runs the writer.
  for (const LoadStep& step : kLoadOrder) {
    if (step.box)
      Check2[step.index]->setChecked(loaded->Check2[step.index]);
    else
      HScroll1[step.index]->setValue(loaded->HScroll1[step.index]);
  }
}

// Whichever control moved, all thirteen writes are sent from the editor's current values.
void FYM3812::HScroll1_Scroll(int) { YM3812::WritePatch(EditorPatch()); }

void FYM3812::HScroll1_Change(int index) { HScroll1_Scroll(index); }

void FYM3812::Check2_Click(int index) { HScroll1_Scroll(index); }

bool FYM3812::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1) {
    if (event->type() == QEvent::KeyPress) {
      // Every press, auto-repeats included, sends a fresh F-number and key-on to channel 0.
      // Returning true keeps the key from the picture.
      Picture1_KeyDown(QtKeys::VirtualKey(*static_cast<QKeyEvent*>(event)));
      return true;
    }
    // Auto-repeat releases are skipped, so a held key is not keyed off between repeats.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      Picture1_KeyUp();
      return true;
    }
  }
  // Other events, and events for other watched objects, go to the default handling.
  return QWidget::eventFilter(watched, event);
}

void FYM3812::closeEvent(QCloseEvent* event) {
  // Ignoring the close and hiding keeps the window object alive for the next show. SetDesignValues
  // then puts its controls back.
  event->ignore();
  hide();
  SetDesignValues();
}

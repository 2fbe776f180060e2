// The hardware monitor window: frames of value labels and lamps filled from the decoded panel.
#include "tools/TVCmon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <string>

#include "machine/controls.h"
#include "platform/EarlierControls.h"
#include "peripherals/fdc_log.h"
#include "platform/QtColour.h"
#include "sound/ScopePicture.h"
#include "tools/monitor_recording.h"
#include "tools/page_calculator.h"

namespace {

// A 20 ms interval gives about 50 refreshes a second.
constexpr int kRedrawMs = 20;
const QColor kWindowGrey(192, 192, 192);
const QColor kLampText(128, 0, 0);

// Only the Window role is set here. The labels made by Boxed already have auto fill on, so the new
// colour shows.
void Paint(QLabel* label, const QColor& back) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, back);
  label->setPalette(palette);
}

void Paint(QLabel* label, uint32_t colour) { Paint(label, WindowColour(colour)); }

// An empty Background puts the label back on the application's button face, the same colour Value
// starts it with.
void Paint(QLabel* label, const HwMonitor::Background& back) {
  Paint(label, back ? WindowColour(*back) : QApplication::palette().color(QPalette::Button));
}

QLabel* Boxed(const QString& text, const QColor& back) {
  auto* label = new QLabel(text);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, back);
  label->setPalette(palette);
  return label;
}

// A value beside its caption, on the button face until a redraw colours it.
QLabel* Value() {
  // The minimum width fits "000000" plus 6 pixels, so six-character values do not resize the frame
  // as they change.
  QLabel* label = Boxed("", QApplication::palette().color(QPalette::Button));
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance("000000") + 6);
  return label;
}

// The width fits "CSTL0", the widest interrupt caption, plus 8 pixels, so all the lamps in a group
// line up.
QLabel* Lamp(const QString& caption) {
  QLabel* label = Boxed(caption, Qt::black);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kLampText);
  label->setPalette(palette);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance("CSTL0") + 8);
  return label;
}

// A row of caption and value in a two-column grid.
QLabel* AddRow(QGridLayout* grid, int row, const QString& caption, const QString& tooltip = {}) {
  auto* name = new QLabel(caption);
  QLabel* value = Value();
  // With the default empty tooltip, neither the caption nor the value shows a tooltip.
  name->setToolTip(tooltip);
  value->setToolTip(tooltip);
  grid->addWidget(name, row, 0);
  grid->addWidget(value, row, 1);
  return value;
}

void SetText(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

// Lamps are null where a page column has fewer than four choices, so they are skipped. A lit value
// outside 0 to 3 leaves every lamp black.
void ShowChoice(const std::array<QLabel*, 4>& lamps, int lit) {
  for (int i = 0; i < 4; ++i)
    if (lamps[i]) Paint(lamps[i], i == lit ? HwMonitor::kGreen : HwMonitor::kBlack);
}

// The captions are indexed by register number, R0 to R17, and the backslashes are literal text in
// them.
constexpr std::array<const char*, 18> kCrtcCaptions = {
    "char\\col-1", "char\\col*", "H sync-1", "HV width", "rows\\screen", "additional",
    "row\\screen*", "V sync-1", "interlace", "row\\chrow", "Cursor IT", "---",
    "H memory", "L memory", "H cursor", "L cursor", "H pen", "L pen"};

}  // namespace

TVCmon::TVCmon() {
  setWindowTitle("HW Monitor");
  // The hints leave only the title and the close button, with no minimize or maximize buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWindowGrey);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Each frame is one column wide and aligned to the top, so a frame spanning several rows does
  // not stretch to fill them.
  const auto place = [layout](QWidget* frame, int row, int column, int rows = 1) {
    layout->addWidget(frame, row, column, rows, 1, Qt::AlignTop);
  };
  // Disk info spans rows 1 to 3 under FDD, and CRTC spans all four rows of column 3.
  place(BuildFdd(), 0, 0);
  place(BuildDiskInfo(), 1, 0, 3);
  place(BuildMemoryBank(), 0, 1);
  place(BuildInterrupts(), 1, 1);
  place(BuildSlots(), 2, 1);
  place(BuildCassette(), 3, 1);
  place(BuildSound(), 0, 2, 2);
  place(BuildSerial(), 2, 2, 2);
  place(BuildCrtc(), 0, 3, 4);

  // The timer is a child of the window and starts at once. While the window is hidden, redraw only
  // syncs the Record box.
  Timer3 = new QTimer(this);
  connect(Timer3, &QTimer::timeout, this, [this] { redraw(); });
  Timer3->start(kRedrawMs);
}

QGroupBox* TVCmon::BuildFdd() {
  auto* frame = new QGroupBox("FDD");
  auto* grid = new QGridLayout(frame);
  static constexpr std::array<const char*, 4> kLamps = {"M", "H", "DD", "SS"};
  for (int d = 0; d < 2; ++d) {
    DriveLabels& drive = Drives[d];
    // Drive d uses grid rows 2d and 2d + 1, which is why the FDC register rows start at row 4.
    const int row = d * 2;
    drive.selected = Lamp(d == 0 ? "A" : "B");
    grid->addWidget(drive.selected, row, 0);
    for (int k = 0; k < 4; ++k) {
      drive.lamps[k] = Lamp(kLamps[k]);
      grid->addWidget(drive.lamps[k], row, 1 + k);
    }
    grid->addWidget(new QLabel("Track"), row + 1, 0);
    drive.track = Value();
    grid->addWidget(drive.track, row + 1, 1, 1, 2);
    grid->addWidget(new QLabel("Sector"), row + 1, 3);
    drive.sector = Value();
    grid->addWidget(drive.sector, row + 1, 4);
  }
  static constexpr std::array<const char*, 7> kRows = {"Status", "HWStat", "Command", "Parameterf",
                                                       "Track", "Sector", "Data"};
  for (int i = 0; i < 7; ++i) {
    grid->addWidget(new QLabel(kRows[i]), 4 + i, 0, 1, 2);
    FdcRows[i] = Value();
    grid->addWidget(FdcRows[i], 4 + i, 2, 1, 3);
  }
  return frame;
}

QGroupBox* TVCmon::BuildDiskInfo() {
  auto* frame = new QGroupBox("Disk info");
  auto* grid = new QGridLayout(frame);
  Label116 = AddRow(grid, 0, "Creator");
  Label118 = AddRow(grid, 1, "Sector Size");
  Label120 = AddRow(grid, 2, "TotalSector");
  Label122 = AddRow(grid, 3, "Media");
  Label124 = AddRow(grid, 4, "SecPerTrack");
  Label126 = AddRow(grid, 5, "Heads");
  List4 = new QListWidget;
  // Uniform item sizes spare the list from measuring each line as the log grows.
  List4->setUniformItemSizes(true);
  QPalette palette = List4->palette();
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Text, QColor(0, 255, 0));
  List4->setPalette(palette);
  List4->setMinimumSize(220, 160);
  grid->addWidget(List4, 6, 0, 1, 2);
  Command1 = new QPushButton("X");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  grid->addWidget(Command1, 7, 1, Qt::AlignRight);
  return frame;
}

QGroupBox* TVCmon::BuildMemoryBank() {
  auto* frame = new QGroupBox("Memory Bank");
  frame->setToolTip("PORT 2");
  auto* grid = new QGridLayout(frame);
  for (int page = 0; page < 4; ++page) {
    const Tools::PageColumn& column = Tools::kPageColumns[page];
    auto* head = new QLabel(QString::number(page));
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, page);
    // Only column.choices lamps are made per page; the rest stay null, which ShowChoice relies on.
    for (int i = 0; i < column.choices; ++i) {
      PageLamps[page][i] = Lamp(column.captions[i]);
      grid->addWidget(PageLamps[page][i], 1 + i, page);
    }
  }
  // Group g takes row 5 + g with four lamps. kSelectors must have no more groups than the three
  // arrays in SelectorLamps.
  for (size_t g = 0; g < HwMonitor::kSelectors.size(); ++g) {
    for (int i = 0; i < 4; ++i) {
      SelectorLamps[g][i] = Lamp(HwMonitor::kSelectors[g].captions[i]);
      grid->addWidget(SelectorLamps[g][i], 5 + static_cast<int>(g), i);
    }
  }
  for (QLabel* lamp : SelectorLamps[0]) lamp->setToolTip("PORT 3");
  Label53 = Value();
  Label54 = Value();
  // Label53 and Label54 share row 8, two columns each.
  grid->addWidget(Label53, 8, 0, 1, 2);
  grid->addWidget(Label54, 8, 2, 1, 2);
  return frame;
}

QGroupBox* TVCmon::BuildInterrupts() {
  auto* frame = new QGroupBox("INT (Port 89)");
  auto* grid = new QGridLayout(frame);
  // Bits 0 to 2 fill row 0 and bits 3 and 4 the first two cells of row 1. The lamp stored in
  // Label11[38] takes the last cell, so Show paints it together with the CRTC fields.
  for (int bit = 0; bit < 5; ++bit) {
    IntLatch[bit] = Lamp(HwMonitor::kIntLatchCaptions[bit]);
    grid->addWidget(IntLatch[bit], bit / 3, bit % 3);
  }
  Label11[38] = Lamp("Cu/ha IT");
  grid->addWidget(Label11[38], 1, 2);
  return frame;
}

QGroupBox* TVCmon::BuildSlots() {
  auto* frame = new QGroupBox("Slot ID (Port 90)");
  auto* grid = new QGridLayout(frame);
  for (int slot = 0; slot < 4; ++slot) Slots[slot] = AddRow(grid, slot, QString::number(slot));
  return frame;
}

QGroupBox* TVCmon::BuildCassette() {
  auto* frame = new QGroupBox("CAS");
  frame->setToolTip("PORT 5");
  auto* grid = new QGridLayout(frame);
  CasA = Lamp("A");
  CasB = Lamp("B");
  grid->addWidget(CasA, 0, 0);
  grid->addWidget(CasB, 0, 1);
  return frame;
}

QGroupBox* TVCmon::BuildSound() {
  auto* frame = new QGroupBox("SOUND");
  auto* grid = new QGridLayout(frame);
  SoundIt = AddRow(grid, 0, "Sound IT", "PORT 5");
  Hz = AddRow(grid, 1, "Hz");
  Pitch = AddRow(grid, 2, "Pitch", "PORT 4,5");
  Volume = AddRow(grid, 3, "Volume", "PORT 6");
  OutEnable = AddRow(grid, 4, " Out Enable", "PORT 5");
  Counter = AddRow(grid, 5, " Counter");
  Active = Lamp("ACTIVE");
  Irq = Lamp("IRQ");
  grid->addWidget(Active, 6, 0);
  grid->addWidget(Irq, 6, 1);
  // Redraw refills wave_ and events_ and then asks these two pictures to repaint.
  Picture1 = new ScopePicture(wave_);
  Picture1->setFixedSize(177, 40);
  Picture2 = new ScopePicture(events_);
  Picture2->setFixedSize(177, 26);
  grid->addWidget(Picture1, 7, 0, 1, 2);
  grid->addWidget(Picture2, 8, 0, 1, 2);
  // Label39 stays hidden, but Show still writes its text each tick.
  Label39 = new QLabel;
  Label39->setVisible(false);
  grid->addWidget(Label39, 9, 0);

  Check1 = new QCheckBox("Record");
  HideInCurrentBuild(Check1);
  // ShowRecordBox blocks this signal, so only a user toggle reaches Check1_Click.
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  Check3 = new QCheckBox("Int enabled");
  // The box is set from its cell before the connection is made, so this first setChecked does not
  // write back to the cell.
  Check3->setChecked(Controls::TVCmon::Check3);
  HideInCurrentBuild(Check3);
  connect(Check3, &QCheckBox::toggled, this, [](bool on) { Controls::TVCmon::Check3 = on; });
  grid->addWidget(Check1, 10, 0);
  grid->addWidget(Check3, 10, 1);
  return frame;
}

QGroupBox* TVCmon::BuildSerial() {
  auto* frame = new QGroupBox("Serial");
  auto* grid = new QGridLayout(frame);
  Baud = AddRow(grid, 0, "baud");
  DataBits = AddRow(grid, 1, "data bit");
  ParityCheck = AddRow(grid, 2, "parity check");
  OddEven = AddRow(grid, 3, "odd/even");
  StopBits = AddRow(grid, 4, "stop bit");
  SerialOk = Lamp("SER_OK");
  grid->addWidget(SerialOk, 5, 0, 1, 2);
  return frame;
}

QGroupBox* TVCmon::BuildCrtc() {
  auto* frame = new QGroupBox("CRTC");
  auto* grid = new QGridLayout(frame);
  for (int r = 0; r < 18; ++r) {
    grid->addWidget(new QLabel(QString("R%1").arg(r)), r, 0);
    grid->addWidget(new QLabel(kCrtcCaptions[r]), r, 1);
    // Register r's value goes in Label11[r], in row r beside its "R" number and caption.
    Label11[r] = Value();
    grid->addWidget(Label11[r], r, 2);
  }
  grid->addWidget(new QLabel(" Counter"), 18, 1);
  Label11[36] = Value();
  grid->addWidget(Label11[36], 18, 2);
  // The side column holds palette values in rows 1 to 4, the border in row 7 and the mode in row
  // 10.
  constexpr int kSide = 3;
  grid->addWidget(new QLabel("Palette"), 0, kSide);
  // Pointers to the members let one loop create and assign all four palette labels.
  const std::array<QLabel**, 4> palette = {&Label12, &Label13, &Label14, &Label15};
  for (int k = 0; k < 4; ++k) {
    *palette[k] = Value();
    grid->addWidget(*palette[k], 1 + k, kSide);
  }
  grid->addWidget(new QLabel("Border"), 6, kSide);
  Label2 = Value();
  Label2->setToolTip("PORT 0");
  grid->addWidget(Label2, 7, kSide);
  grid->addWidget(new QLabel("Mode"), 9, kSide);
  Label19 = Value();
  grid->addWidget(Label19, 10, kSide);
  Check2 = new QCheckBox("Int enable");
  HideInCurrentBuild(Check2);
  grid->addWidget(Check2, 12, kSide);
  return frame;
}

void TVCmon::redraw() {
  // The Record box is synced before the visibility check, so it follows its cell even while the
  // window is hidden.
  ShowRecordBox();
  if (!isVisible()) return;
  ShowLog();
  ShowDiskInfo();
  // The order is the log, then disk info, then the decoded panel, then the scope traces and their
  // repaint.
  Show(HwMonitor::Decode());
  wave_ = HwMonitor::WaveScope();
  events_ = HwMonitor::EventScope();
  Picture1->update();
  Picture2->update();
}

void TVCmon::Show(const HwMonitor::Panel& panel) {
  for (int page = 0; page < 4; ++page) ShowChoice(PageLamps[page], panel.page[page]);
  for (size_t g = 0; g < SelectorLamps.size(); ++g) ShowChoice(SelectorLamps[g], panel.selector[g]);
  // When label53 is empty, the label keeps its last text; the other fields are overwritten on
  // every tick.
  if (panel.label53) SetText(Label53, *panel.label53);
  SetText(Label54, panel.label54);
  Paint(CasA, panel.casA);
  Paint(CasB, panel.casB);

  const FDC::FddFrame& fdd = panel.fdd;
  // The pointers follow the order of the kRows captions, from Status down to Data.
  const std::array<const std::string*, 7> rows = {&fdd.status, &fdd.hwStatus, &fdd.command, &fdd.parameter,
                                                  &fdd.track,  &fdd.sector,   &fdd.data};
  for (int i = 0; i < 7; ++i) SetText(FdcRows[i], *rows[i]);
  for (int d = 0; d < 2; ++d) {
    const FDC::DriveLamps& lamps = fdd.drives[d];
    Paint(Drives[d].selected, lamps.selected);
    // The colours follow the lamp captions "M", "H", "DD" and "SS".
    const std::array<uint32_t, 4> colours = {lamps.motor, lamps.head, lamps.density, lamps.side};
    for (int k = 0; k < 4; ++k) Paint(Drives[d].lamps[k], colours[k]);
    SetText(Drives[d].track, lamps.track);
    SetText(Drives[d].sector, lamps.sector);
  }

  for (int r = 0; r < 18; ++r) SetText(Label11[r], panel.crtc[r]);
  // R8 and R10 also get a background colour from the panel, besides their text.
  Paint(Label11[8], panel.r8Back);
  Paint(Label11[10], panel.r10Back);
  SetText(Label11[36], panel.cursorCounter);
  Paint(Label11[38], panel.cursorInterrupt);

  const std::array<QLabel*, 4> palette = {Label12, Label13, Label14, Label15};
  for (int k = 0; k < 4; ++k) {
    SetText(palette[k], panel.palette[k]);
    // Each palette label gets both its text and a background in the colour it names.
    Paint(palette[k], panel.paletteColour[k]);
  }
  SetText(Label19, panel.mode);
  SetText(Label2, panel.border);
  Paint(Label2, panel.borderColour);

  SetText(SoundIt, panel.soundIt);
  Paint(SoundIt, panel.soundItBack);
  SetText(Hz, panel.hz);
  SetText(Pitch, panel.pitch);
  SetText(Volume, panel.volume);
  SetText(OutEnable, panel.outEnable);
  Paint(OutEnable, panel.outEnableBack);
  SetText(Counter, panel.counter);
  Paint(Active, panel.active);
  Paint(Irq, panel.irq);
  SetText(Label39, panel.wavPos);

  // An empty baud keeps the last rate shown.
  if (panel.baud) SetText(Baud, *panel.baud);
  SetText(DataBits, panel.dataBits);
  SetText(ParityCheck, panel.parityCheck);
  SetText(OddEven, panel.oddEven);
  SetText(StopBits, panel.stopBits);
  Paint(SerialOk, panel.serialOk);

  for (int slot = 0; slot < 4; ++slot) SetText(Slots[slot], panel.cards[slot]);
  for (int bit = 0; bit < 5; ++bit) Paint(IntLatch[bit], panel.intLatch[bit]);
}

// The log cell only grows between ticks, unless a trim or "X" emptied it: then List4 starts again.
void TVCmon::ShowLog() {
  const auto& log = Controls::TVCmon::List4;
  if (log.size() < logShown_) {
    List4->clear();
    logShown_ = 0;
  }
  for (; logShown_ < log.size(); ++logShown_) List4->addItem(QString::fromStdString(log[logShown_]));
}

void TVCmon::ShowDiskInfo() {
  namespace M = Controls::TVCmon;
  // The six disk info fields are copied from their shared cells on every tick.
  SetText(Label116, M::Label116);
  SetText(Label118, M::Label118);
  SetText(Label120, M::Label120);
  SetText(Label122, M::Label122);
  SetText(Label124, M::Label124);
  SetText(Label126, M::Label126);
}

void TVCmon::Check1_Click() {
  // The cell is written before recording starts. ShowRecordBox then re-reads it, so if RecordStart
  // cleared the cell, the box unchecks at once instead of on the next tick.
  Controls::TVCmon::Check1 = Check1->isChecked();
  if (Check1->isChecked()) {
    HwMonitor::RecordStart();
    ShowRecordBox();
  } else {
    HwMonitor::RecordStop();
  }
}

// A failed write unchecks the box's cell: the box follows without a click of its own.
void TVCmon::ShowRecordBox() {
  // The blocker silences toggled until the scope ends, so syncing the box never runs Check1_Click
  // or starts or stops a recording.
  const QSignalBlocker not_a_click(Check1);
  Check1->setChecked(Controls::TVCmon::Check1);
}

void TVCmon::Command1_Click() {
  // The shared log, the list widget and the shown count are reset together. Otherwise ShowLog
  // would compare against a stale logShown_.
  Controls::TVCmon::List4.clear();
  List4->clear();
  logShown_ = 0;
}

void TVCmon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Redrawing right after showing fills the fields at once instead of leaving them blank until the
  // first tick.
  redraw();
}

void TVCmon::closeEvent(QCloseEvent* event) {
  namespace M = Controls::TVCmon;
  // The window goes with its log, its disk info and its boxes; a recording in progress is finished.
  Check1->setChecked(false);
  // The unblocked setChecked(false) above emits toggled only when the box was checked;
  // Check1_Click then clears the cell and calls RecordStop. The Check3 cell goes back to true, the
  // hidden box's starting state.
  M::Check3 = true;
  // The log goes back to its single title line, so the next window starts with just that line.
  M::List4 = {M::kList4Title};
  M::Label116 = M::Label118 = M::Label120 = M::Label122 = M::Label124 = M::Label126 = "";
  // Accepting the event lets the close go ahead.
  event->accept();
}

// The SID window: its controls write the cells the synthesis reads; the chip's render calls ShowFrame.
#include "sound/sid/FSID.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/hooks.h"
#include "platform/EarlierControls.h"
#include "platform/QtColour.h"
#include "platform/QtFileList.h"
#include "platform/QtPictures.h"
#include "sound/ScopePicture.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_player.h"

namespace {

namespace C = Controls::FSID;

// Flag colours for Paint, in the 0x00BBGGRR layout of ScopeTrace::colour: a set flag is drawn with
// kRed and a clear one with kCyan.
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kCyan = 0x00FFFF00;
// 11000 / 12 is about 916.7, so the sweep's last point still falls inside the 920-pixel plot, with
// a few pixels to spare.
constexpr int kPlotWidth = 920;   // the sweep's top, 11000 Hz, lands at 11000 / 12
// Serves as both the spacing BuildVoices leaves left of the voice frames and the width of each
// RowCaption, so the captions fit that gap.
constexpr int kCaptionWidth = 40;   // the column of "Freq:", "ADSR" and "PWM"
constexpr const char* kDescription =
    "SID 6581: three voices, each with its own oscillator (noise, pulse, sawtooth, triangle),\n"
    "pulse width, ADSR envelope, hard sync and ring modulation;\n"
    "a programmable filter (low, band and high pass) with cutoff and resonance; master volume;\n"
    "two paddle converters, a random generator and an audio input.";

// The value is set before any slot is connected, so this first setValue writes no control cell.
QScrollBar* Bar(int minimum, int maximum, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(value);
  bar->setMinimumWidth(100);
  return bar;
}

// autoFillBackground is needed for the Window colour that Paint sets to show; without it the
// label's background stays transparent.
QLabel* Flag(const char* caption) {
  auto* label = new QLabel(caption);
  label->setAutoFillBackground(true);
  return label;
}

// A caption left of the voice frames, kept level with the row of voice 1 that it names, wherever the
// frame's layout puts that row.
class RowCaption : public QLabel {
 public:
  // The caption is a child of the panel but outside its layout, so it is placed only by
  // eventFilter, which watches both the frame and the row.
  RowCaption(const char* caption, QWidget* panel, QWidget* frame, QWidget* row)
      : QLabel(caption, panel), frame_(frame), row_(row) {
    frame->installEventFilter(this);
    row->installEventFilter(this);
  }

 protected:
  // The row's origin is mapped into the panel, and the caption is placed in the kCaptionWidth gap
  // left of the frame. For example, a frame at x = 49 puts the caption at x 9 to 49. Returning
  // false lets the frame and the row still get their own events.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      const QPoint at = row_->mapTo(parentWidget(), QPoint());
      setGeometry(frame_->x() - kCaptionWidth, at.y(), kCaptionWidth, row_->height());
    }
    return false;
  }

 private:
  QWidget* frame_;
  QWidget* row_;
};

// The label's palette is copied, its Window role changed, and the copy set back. Flag's
// autoFillBackground makes that colour visible.
void Paint(QLabel* label, bool red) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, WindowColour(red ? kRed : kCyan));
  label->setPalette(palette);
}

}  // namespace

// Every Build step must run before SetDesignValues, which touches Frame4, Label15, Plot and the
// other widgets. The hook is set last, so the renderer never reaches a window that is only partly
// built.
FSID::FSID() {
  setWindowTitle("SID_6581");
  auto* root = new QGridLayout(this);
  root->addWidget(BuildVoices(), 0, 0, 1, 2);
  root->addWidget(BuildFilterFrame(), 1, 0);
  Label1 = new QLabel(kDescription);
  root->addWidget(Label1, 1, 1);
  Image1 = new QLabel;
  Image1->setPixmap(pictures::Chip("SID 6581", 28));
  root->addWidget(Image1, 2, 0);
  root->addWidget(BuildWriteFrame(), 2, 1);
  // PIC2 starts hidden, but ShowFrame still draws on Plot every frame.
  PIC2 = new QLabel;
  Plot = QPixmap(kPlotWidth, MSID::kPlotHeight);
  PIC2->hide();
  root->addWidget(PIC2, 3, 0, 1, 2);
  root->addWidget(BuildExperimentalPanel(), 0, 2, 4, 1);
  auto* below = new QWidget;   // Label24(0..49): below the window's first height, nothing writes them
  auto* row = new QHBoxLayout(below);
  for (QLabel*& label : Label24) row->addWidget(label = new QLabel("0"));
  below->hide();
  root->addWidget(below, 4, 0, 1, 3);

  Timer1 = new QTimer(this);   // disabled: does nothing
  SetDesignValues();
  // The hook holds one window; the destructor clears it so the renderer never calls a destroyed
  // FSID.
  MSID::FrameShown = [this] { ShowFrame(); };
}

FSID::~FSID() { MSID::FrameShown = nullptr; }

QWidget* FSID::BuildVoices() {
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  row->addSpacing(kCaptionWidth);
  // Voice v's ADSR text goes to Label5[v] on the left and Label5[3 + v] on the right. This matches
  // the six strings that ShowFrame copies in index order.
  for (int v = 0; v < 3; ++v) {
    Frame2[v] = new QGroupBox(QString("TONE %1").arg(v + 1));
    auto* grid = new QGridLayout(Frame2[v]);
    Check9[v] = new QCheckBox("Check9");
    connect(Check9[v], &QCheckBox::toggled, this, [v](bool on) { C::Check9[v] = on; });
    Pic1[v] = new ScopePicture(MSID::Pic1[v]);
    Label3[v] = new QLabel;
    Label5[v] = new QLabel;
    Label5[3 + v] = new QLabel;
    Label7[v] = new QLabel;
    grid->addWidget(Check9[v], 0, 0, 1, 4);
    grid->addWidget(Pic1[v], 1, 0, 1, 4);
    grid->addWidget(Label3[v], 2, 0, 1, 2);
    grid->addWidget(Label5[v], 3, 0, 1, 2);
    grid->addWidget(Label5[3 + v], 3, 2, 1, 2);
    grid->addWidget(Label7[v], 4, 0, 1, 2);
    // This order must match d.Flags[v] in ShowFrame. The grid row is 5 + f / 4 and the column f %
    // 4, so "ring" (f = 4) lands at row 6, column 0 and "Filter" (f = 7) at row 6, column 3.
    const std::array<std::pair<std::array<QLabel*, 3>*, const char*>, 8> flags = {{
        {&Label8, "noise"}, {&Label9, "pulse"}, {&Label10, "saw"}, {&Label11, "triang"},
        {&Label12, "ring"}, {&Label16, "gate"}, {&Label23, "Sync"}, {&Label13, "Filter"},
    }};
    for (size_t f = 0; f < flags.size(); ++f) {
      (*flags[f].first)[v] = Flag(flags[f].second);
      grid->addWidget((*flags[f].first)[v], 5 + static_cast<int>(f) / 4, static_cast<int>(f) % 4);
    }
    row->addWidget(Frame2[v]);
  }
  // The captions are made after the loop because they need Frame2[0] and its labels; they follow
  // voice 1's rows only.
  Label2 = new RowCaption("Freq:", panel, Frame2[0], Label3[0]);
  Label4 = new RowCaption("ADSR", panel, Frame2[0], Label5[0]);
  Label6 = new RowCaption("PWM", panel, Frame2[0], Label7[0]);
  return panel;
}

QWidget* FSID::BuildFilterFrame() {
  Frame3 = new QGroupBox("Filter");
  auto* grid = new QGridLayout(Frame3);
  Label19 = new QLabel;
  Label20 = new QLabel;
  Label22 = new QLabel;
  Label14 = new QLabel;
  const std::array<std::pair<const char*, QLabel*>, 4> rows = {
      {{"FCut:", Label19}, {"FRes:", Label20}, {"Mode:", Label22}, {"Vol:", Label14}}};
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(new QLabel(rows[r].first), r, 0);
    grid->addWidget(rows[r].second, r, 1);
  }
  Check7 = new QCheckBox("Filter On");
  Check6 = new QCheckBox("ADSR On");
  Check10 = new QCheckBox("Ring On");
  connect(Check7, &QCheckBox::toggled, this, [](bool on) { C::Check7 = on; });
  connect(Check6, &QCheckBox::toggled, this, [](bool on) { C::Check6 = on; });
  connect(Check10, &QCheckBox::toggled, this, [](bool on) { C::Check10 = on; });
  // The check boxes take rows 4 to 6, below the four field rows, and Check8 takes row 7.
  int r = 4;
  for (QCheckBox* box : {Check7, Check6, Check10}) {
    box->setEnabled(core::EarlierBuild);   // the earlier build lets the user switch these off
    grid->addWidget(box, r++, 0, 1, 2);
  }
  Check8 = new QCheckBox("Exp");
  HideInCurrentBuild(Check8);
  // clicked, not toggled, is used here. The setChecked(false) call in SetDesignValues does not
  // emit clicked, so that method hides Frame4 itself.
  connect(Check8, &QCheckBox::clicked, this, [this] { Check8_Click(); });
  grid->addWidget(Check8, r, 0, 1, 2);
  return Frame3;
}

QWidget* FSID::BuildWriteFrame() {
  Frame5 = new QGroupBox;
  auto* grid = new QGridLayout(Frame5);
  Text2 = new QLineEdit;
  Text3 = new QLineEdit;
  Command1 = new QPushButton("WR");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Label15 = new QLabel;
  // Both bars run from 1 to 1200, starting at 440. HScroll4 scales attack and release, HScroll5
  // decay. For example, attack nibble 0 (2 ms) at 440 gives 20 / 880, about 0.0227 per sample, so
  // about 44 samples reach full level.
  HScroll4 = Bar(1, 1200, 440);
  HScroll5 = Bar(1, 1200, 440);
  connect(HScroll4, &QScrollBar::valueChanged, this, [](int value) { C::HScroll4 = value; });
  connect(HScroll5, &QScrollBar::valueChanged, this, [](int value) { C::HScroll5 = value; });
  grid->addWidget(Text2, 0, 0);
  grid->addWidget(Text3, 0, 1);
  grid->addWidget(Command1, 0, 2);
  grid->addWidget(Label15, 1, 0, 1, 3);
  grid->addWidget(HScroll4, 2, 0, 1, 3);
  grid->addWidget(HScroll5, 3, 0, 1, 3);
  HideInCurrentBuild(Frame5);
  return Frame5;
}

QWidget* FSID::BuildExperimentalPanel() {
  Frame4 = new QGroupBox;
  auto* layout = new QVBoxLayout(Frame4);
  File1 = new FileList([this] { File1_Click(); });
  Option1 = new QRadioButton("No File");
  Option2 = new QRadioButton("SIDX");
  Option3 = new QRadioButton("DMP");
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
  Label25 = new QLabel;
  Label26 = new QLabel;
  // The filter is installed on this window, so a mouse release on Label25 reaches
  // FSID::eventFilter.
  Label25->installEventFilter(this);
  Check1 = new QCheckBox("High Pass");
  Check2 = new QCheckBox("Low Pass");
  Check3 = new QCheckBox("Butterfly Pass");
  HScroll1 = Bar(0, 100, 0);
  HScroll2 = Bar(0, 100, 0);
  HScroll3 = Bar(0, 100, 0);
  Text1 = new QLineEdit;
  Check4 = new QCheckBox("Wobbler");
  Check5 = new QCheckBox("Check5");
  // HScroll6 has no slot; ShowFrame sets it from the cell C::HScroll6.
  HScroll6 = Bar(0, 100, 0);
  connect(Check1, &QCheckBox::toggled, this, [](bool on) { C::Check1 = on; });
  connect(Check2, &QCheckBox::toggled, this, [](bool on) { C::Check2 = on; });
  connect(Check3, &QCheckBox::toggled, this, [](bool on) { C::Check3 = on; });
  connect(Check4, &QCheckBox::toggled, this, [](bool on) { C::Check4 = on; });
  connect(Check5, &QCheckBox::toggled, this, [](bool on) { C::Check5 = on; });
  connect(HScroll1, &QScrollBar::valueChanged, this, [](int value) { C::HScroll1 = value; });
  connect(HScroll2, &QScrollBar::valueChanged, this, [](int value) { C::HScroll2 = value; });
  connect(HScroll3, &QScrollBar::valueChanged, this, [](int value) { C::HScroll3 = value; });
  connect(Text1, &QLineEdit::textChanged, this, [](const QString& text) { C::Text1 = text.toStdString(); });
  for (QWidget* w : std::initializer_list<QWidget*>{File1, Option1, Option2, Option3, Label25, Label26, Check1,
                                                    HScroll1, Check2, HScroll2, Check3, HScroll3, Text1, Check4,
                                                    Check5, HScroll6})
    layout->addWidget(w);
  Frame4->hide();
  return Frame4;
}

void FSID::SetDesignValues() {
  C::File1Pattern = C::kDesignPattern;
  C::File1FileName.clear();
  // The pattern and file name are reset first, so the list shows the design pattern with no row
  // selected.
  RefreshList();
  for (QCheckBox* gate : Check9) gate->setChecked(true);
  // toggled fires only when the state changes, so each cell is also written directly in case a box
  // was already checked. The same holds for the other cell assignments below.
  C::Check9 = {true, true, true};
  for (QCheckBox* box : {Check7, Check6, Check10}) box->setChecked(true);
  C::Check7 = C::Check6 = C::Check10 = true;
  for (QCheckBox* box : {Check1, Check2, Check3, Check4, Check5, Check8}) box->setChecked(false);
  C::Check1 = C::Check2 = C::Check3 = C::Check4 = C::Check5 = false;
  // Hidden explicitly, because unchecking Check8 with setChecked emits no clicked.
  Frame4->hide();
  for (QScrollBar* bar : {HScroll1, HScroll2, HScroll3, HScroll6}) bar->setValue(0);
  HScroll4->setValue(440);
  HScroll5->setValue(440);
  C::HScroll1 = C::HScroll2 = C::HScroll3 = 0;
  C::HScroll4 = C::HScroll5 = 440;
  Text1->setText("1");
  Text2->setText("0");
  Text3->setText("0");
  Label15->setText("Label15");
  // Only the button is set; MSID::Option1_Click runs just on a user click.
  Option1->setChecked(true);
  for (QLabel* label : {Label25, Label26}) label->setText("0");
  for (int v = 0; v < 3; ++v) {
    Label3[v]->setText("0");
    Label7[v]->setText("0");
  }
  for (QLabel* label : Label5) label->setText("####");
  for (auto* flags : {&Label8, &Label9, &Label10, &Label11, &Label12, &Label16, &Label23, &Label13})
    for (QLabel* label : *flags) Paint(label, false);
  Label22->setText(",,,");
  // The blank plot and a pen at the origin match a picture the renderer has just cleared.
  Plot.fill(Qt::white);
  PIC2->setPixmap(Plot);
  PlotPen = {};
}

// The list shows the pattern's files and the selection that the player holds.
void FSID::RefreshList() {
  const QSignalBlocker quiet(File1);   // the list's own refresh is no selection
  // After clear there is no current row. If no name matches File1FileName, none is selected; if
  // several match, the last one stays current.
  File1->clear();
  for (const std::string& name : MSID::ListFiles(C::File1Pattern)) {
    File1->addItem(QString::fromStdString(name));
    if (name == C::File1FileName) File1->setCurrentRow(File1->count() - 1);
  }
}

void FSID::Check8_Click() { Frame4->setVisible(Check8->isChecked()); }

void FSID::Command1_Click() {
  // Nothing is shown unless WriteRegister returns an error text.
  if (auto error = MSID::WriteRegister(Text2->text().toStdString(), Text3->text().toStdString()))
    hooks::ShowMessage(*error);
}

void FSID::File1_Click() {
  QListWidgetItem* item = File1->currentItem();
  // A click with no current item does nothing.
  if (!item) return;
  Label25_Click();
  MSID::File1_Click(item->text().toStdString());
  // Refreshed after MSID handles the choice, so the list shows the selection the player holds.
  RefreshList();
}

void FSID::Label25_Click() {
  Label25->setText("0");
  Label26->setText("0");
}

void FSID::Option1_Click() {
  // Each option tells MSID first, then rebuilds the list from the pattern it may have changed.
  MSID::Option1_Click();
  RefreshList();
}

void FSID::Option2_Click() {
  MSID::Option2_Click();
  RefreshList();
}

void FSID::Option3_Click() {
  MSID::Option3_Click();
  RefreshList();
}

void FSID::ShowFrame() {
  // Runs through MSID::FrameShown at the end of every sounding frame, so all text comes from one
  // decoded snapshot.
  const MSID::SIDDisplay d = MSID::SIDShow();
  for (int v = 0; v < 3; ++v) {
    Label3[v]->setText(QString::fromStdString(d.Label3[v]));
    Label7[v]->setText(QString::fromStdString(d.Label7[v]));
    const std::array<QLabel*, 8> flags = {Label8[v],  Label9[v],  Label10[v], Label11[v],
                                          Label12[v], Label16[v], Label23[v], Label13[v]};
    for (size_t f = 0; f < flags.size(); ++f) Paint(flags[f], d.Flags[v][f]);
    // update schedules the scope's repaint, which draws the current MSID::Pic1[v] trace.
    Pic1[v]->update();
  }
  for (size_t i = 0; i < Label5.size(); ++i) Label5[i]->setText(QString::fromStdString(d.Label5[i]));
  Label19->setText(QString::fromStdString(d.Label19));
  Label20->setText(QString::fromStdString(d.Label20));
  Label14->setText(QString::fromStdString(d.Label14));
  // The mode text changes only when the display supplies one; otherwise the last text stays.
  if (d.Label22) Label22->setText(QString::fromStdString(*d.Label22));
  // Label15 and HScroll6 read the control cells directly, not the display snapshot.
  Label15->setText(QString::fromStdString(C::Label15));
  HScroll6->setValue(C::HScroll6);
  // The plot continues from the picture's pen; a cleared picture starts again at its origin.
  if (MSID::PIC2.cleared) {
    // After a wrap the line starts at (0, 0), not at the pen. For example, with the pen at (900,
    // 50) and to at (1, 48), a cleared frame draws (0, 0) to (1, 48).
    Plot.fill(Qt::white);
    PlotPen = {};
  }
  QPainter painter(&Plot);
  painter.setPen(Qt::black);
  const QPointF to(MSID::PIC2.to.x, MSID::PIC2.to.y);
  // The segment starts at the window's own PlotPen; MSID::PIC2.from is not read.
  painter.drawLine(PlotPen, to);
  // The painter is ended before Plot is copied into PIC2, so the copy holds the finished line.
  painter.end();
  PlotPen = to;
  PIC2->setPixmap(Plot);
  // repaint paints at once rather than scheduling, so the window is drawn before the renderer
  // yields.
  repaint();
}

bool FSID::eventFilter(QObject* watched, QEvent* event) {
  // Only a mouse release on Label25 is acted on; every event still goes on to the base filter.
  if (watched == Label25 && event->type() == QEvent::MouseButtonRelease) Label25_Click();
  return QWidget::eventFilter(watched, event);
}

void FSID::closeEvent(QCloseEvent* event) {
  SetDesignValues();   // the cells the machine reads go back with the controls
  // Accepting lets the close go ahead once the cells are back at their design values.
  event->accept();
}

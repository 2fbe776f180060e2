// The error simulator window: each control writes its cell, which the screen refresh reads at every frame.
#include "tools/ErrorSim.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "machine/controls.h"
#include "machine/paging.h"
#include "tools/error_sim.h"

namespace {

// Radio captions. A button's index is the value stored in Controls::ErrorSim::Option1.
constexpr const char* kModes[3] = {"bit=0", "bit=1", "bit=Random"};

}  // namespace

ErrorSimWindow::ErrorSimWindow() {
  setWindowTitle("Error simulation");
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Frame1 = new QGroupBox("Video RAM");
  auto* video = new QGridLayout(Frame1);
  for (int bit = 0; bit < 8; ++bit) {
    CH0[bit] = new QCheckBox(QString("%1 bit").arg(bit));
    // Every bit box calls CH0_Click, which rebuilds the whole mask from all eight boxes.
    connect(CH0[bit], &QCheckBox::clicked, this, [this] { CH0_Click(); });
    video->addWidget(CH0[bit], bit, 0);
  }
  for (int mode = 0; mode < 3; ++mode) {
    Option1[mode] = new QRadioButton(kModes[mode]);
    // A radio button writes its own index straight into the mode cell.
    connect(Option1[mode], &QRadioButton::clicked, this, [mode] { Controls::ErrorSim::Option1 = mode; });
    video->addWidget(Option1[mode], mode, 1);
  }
  Check1 = new QCheckBox("Enabled");
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
  video->addWidget(Check1, 7, 1);
  layout->addWidget(Frame1);

  Frame2 = new QGroupBox("Sytem RAM");
  auto* banks = new QGridLayout(Frame2);
  namespace E = Controls::ErrorSim;
  // Each bank box is paired with its cell, so one loop can create the box and tie its clicks to
  // that cell.
  const std::array<std::pair<QCheckBox**, bool*>, 4> fills = {
      {{&Check2, &E::Check2}, {&Check3, &E::Check3}, {&Check4, &E::Check4}, {&Check5, &E::Check5}}};
  for (int bank = 0; bank < 4; ++bank) {
    auto [box, cell] = fills[bank];
    *box = new QCheckBox(QString("U%1").arg(bank));
    connect(*box, &QCheckBox::clicked, this, [cell](bool checked) { *cell = checked; });
    banks->addWidget(*box, 0, bank);
  }
  layout->addWidget(Frame2);

  // The boxes start from the current cells rather than from defaults.
  ShowCells();
}

void ErrorSimWindow::CH0_Click() {
  std::array<bool, 8> boxes{};
  for (int bit = 0; bit < 8; ++bit) boxes[bit] = CH0[bit]->isChecked();
  // MaskOfBoxes turns the eight box states into the bit mask.
  ErrorSim::BitMask = ErrorSim::MaskOfBoxes(boxes);
}

void ErrorSimWindow::Check1_Click() {
  ErrorSim::ErrorSimOn = Check1->isChecked() ? 1 : 0;
  // The page table is rebuilt right after the switch changes.
  z80::RebuildPageTable();
}

void ErrorSimWindow::ShowCells() {
  namespace E = Controls::ErrorSim;
  // Box b shows bit b of the mask; for example, mask 0x05 checks boxes 0 and 2.
  for (int bit = 0; bit < 8; ++bit) CH0[bit]->setChecked((ErrorSim::BitMask >> bit) & 1);
  // A mode cell outside 0 to 2 shows as "bit=0".
  Option1[E::Option1 >= 0 && E::Option1 < 3 ? E::Option1 : 0]->setChecked(true);
  Check1->setChecked(ErrorSim::ErrorSimOn != 0);
  Check2->setChecked(E::Check2);
  Check3->setChecked(E::Check3);
  Check4->setChecked(E::Check4);
  Check5->setChecked(E::Check5);
}

void ErrorSimWindow::showEvent(QShowEvent* event) {
  ShowCells();
  QWidget::showEvent(event);
}

void ErrorSimWindow::closeEvent(QCloseEvent* event) {
  // ErrorSim::Unload runs before the close is accepted.
  ErrorSim::Unload();
  event->accept();
}

// The sound output window: its controls over the routines of the sound output.
#include "sound/FDXFWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sound/BlockScopePicture.h"
#include "sound/fdxf.h"

namespace {

// At 15 twips per pixel: 5070 / 15 = 338 and 4425 / 15 = 295.
constexpr int kWidth = 338;    // 5070 x 4425 twips
constexpr int kHeight = 295;

}  // namespace

FDXFWindow::FDXFWindow() {
  setWindowTitle("Vanechor");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kWidth, kHeight);

  cmdStartPlay = new QPushButton("Play");
  Cstop = new QPushButton("Stop");
  // Display only: shows the request count from FDXF::TextR, refreshed on each handed block.
  TextR = new QLineEdit(QString::number(FDXF::TextR));
  TextR->setEnabled(false);
  Frame1 = new QGroupBox;
  Check7 = new QCheckBox("Osc");
  // The box starts from FDXF::Check7, and its toggles write back to it.
  Check7->setChecked(FDXF::Check7);
  (new QHBoxLayout(Frame1))->addWidget(Check7);
  // Each picture keeps a reference to its FDXF::Scopes vector and reads it at each paint.
  PL = new BlockScopePicture(FDXF::Scopes.PL);
  PR = new BlockScopePicture(FDXF::Scopes.PR);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdStartPlay);
  buttons->addWidget(Cstop);
  buttons->addWidget(TextR);
  buttons->addWidget(Frame1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(PL);
  layout->addWidget(PR);

  // The buttons call the FDXF routines directly; the window keeps no playing state of its own.
  connect(cmdStartPlay, &QPushButton::clicked, this, [] { FDXF::cmdStartPlay_Click(); });
  connect(Cstop, &QPushButton::clicked, this, [] { FDXF::Cstop_Click(); });
  connect(Check7, &QCheckBox::toggled, this, [](bool on) { FDXF::Check7 = on; });
  // The callback captures this; the destructor clears it so FDXF cannot call into a destroyed
  // window.
  FDXF::BlockHanded = [this] { BlockHanded(); };
}

FDXFWindow::~FDXFWindow() { FDXF::BlockHanded = nullptr; }

void FDXFWindow::BlockHanded() {
  TextR->setText(QString::number(FDXF::TextR));
  // With "Osc" off, only the count is refreshed, and the pictures keep their last paint.
  if (!FDXF::Check7) return;
  PL->update();
  PR->update();
}

// The SN76489 window: the oscilloscopes follow each drawing of the renderer; the editor writes through SNWrite.
#include "sound/sn76489/FSN76489.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/controls.h"
#include "platform/EarlierControls.h"
#include "platform/QtColour.h"
#include "platform/QtPictures.h"
#include "sound/ScopePicture.h"
#include "sound/sn76489/sn76489.h"
#include "sound/sn76489/sn_manual.h"

namespace {

// Indexed by the channel number that ChannelFrame receives.
constexpr const char* kFrameCaptions[4] = {"TONE 1", "TONE 2", "TONE 3", "NOISE 1"};
constexpr uint32_t kManualBackColour = 0x00C0C0C0;
// At 15 twips a pixel: 10410 / 15 = 694 and 6210 / 15 = 414.
constexpr int kWidth = 694;    // 10410 x 6210 twips
constexpr int kHeight = 414;
constexpr const char* kDescription =
    "SN76489: three square-wave tone generators and one noise generator, each with a 4-bit attenuation; "
    "written byte by byte through ports 30h and FDh.";

// The range is set before the value, so Qt clamps the starting value into it. The width keeps each
// bar as wide as its scope picture.
QScrollBar* Bar(int minimum, int maximum, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(value);
  bar->setMinimumWidth(ScopePicture::kWidth);
  return bar;
}

}  // namespace

FSN76489::FSN76489() {
  setWindowTitle("SN76489");
  // CustomizeWindowHint drops the default decorations, leaving only a title and a close button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(kWidth, kHeight);

  Frame1 = new QGroupBox;
  Frame1->setAutoFillBackground(true);
  auto* channels = new QHBoxLayout(Frame1);
  for (int c = 0; c < 4; ++c) channels->addWidget(ChannelFrame(c));
  // Stays disabled until Check3_Click enables it along with "Manual".
  Frame1->setEnabled(false);

  Check3 = new QCheckBox("Manual");
  Check1 = new QCheckBox("Circuit");
  HideInCurrentBuild(Check3);
  HideInCurrentBuild(Check1);
  connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

  Image1 = new QLabel;
  Image1->setPixmap(pictures::Chip("SN76489", 16));
  auto* description = new QLabel(kDescription);
  description->setWordWrap(true);

  auto* root = new QVBoxLayout(this);
  root->addWidget(Frame1);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(Check3);
  boxes->addWidget(Check1);
  boxes->addStretch();
  root->addLayout(boxes);
  auto* chip = new QHBoxLayout;
  chip->addWidget(Image1);
  chip->addWidget(description, 1);
  root->addLayout(chip);
  root->addStretch();

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();

  // Repaints all four scopes each time the renderer finishes a drawing. The destructor clears
  // this, so no call reaches a destroyed window.
  Sn76489::ScopeDrawn = [this] {
    for (ScopePicture* picture : Pic1) picture->update();
  };
}

FSN76489::~FSN76489() { Sn76489::ScopeDrawn = nullptr; }

void FSN76489::closeEvent(QCloseEvent* event) {
  // SNOut drops every port write while this shared flag is set, so closing the window hands the
  // chip back to the ports.
  Controls::FSN76489::Check3 = false;   // "Manual" goes with the window
  event->accept();
}

QGroupBox* FSN76489::ChannelFrame(int c) {
  auto* frame = new QGroupBox(kFrameCaptions[c]);
  auto* grid = new QGridLayout(frame);
  Pic1[c] = new ScopePicture(Sn76489::Pic1[c]);
  grid->addWidget(Pic1[c], 0, 0, 1, 2);
  const bool noise = c == Sn76489::kNoise;
  // The noise bar's 0..3 fits the two rate bits that SNWrite keeps. The tone bars' 1..1023 fits
  // the ten period bits, Hi * 16 + Lo.
  HScroll3[c] = noise ? Bar(0, 3, 0) : Bar(1, 1023, 666);
  // 0..15 covers the 4-bit attenuation.
  HScroll4[c] = Bar(0, 15, 0);
  grid->addWidget(new QLabel("Freq"), 1, 0);
  grid->addWidget(HScroll3[c], 2, 0, 1, 2);
  grid->addWidget(new QLabel("Volume"), 3, 0);
  grid->addWidget(HScroll4[c], 4, 0, 1, 2);
  Label6[c] = new QLabel("0");
  grid->addWidget(Label6[c], 5, 0);
  if (noise) {
    // Created only in the noise frame; Timer1_Timer reads it, so every frame must be built first.
    Check2 = new QCheckBox("Periodic Noise ");
    grid->addWidget(Check2, 6, 0, 1, 2);
  } else {
    grid->addWidget(new QLabel("Hz"), 5, 1);
  }
  grid->setRowStretch(7, 1);
  return frame;
}

void FSN76489::Check3_Click() {
  const bool manual = Check3->isChecked();
  Controls::FSN76489::Check3 = manual;
  Frame1->setEnabled(manual);
  QPalette palette = Frame1->palette();
  // The manual colour marks the editor as live; otherwise the default button colour is used.
  palette.setColor(QPalette::Window, manual ? WindowColour(kManualBackColour) : QPalette().color(QPalette::Button));
  Frame1->setPalette(palette);
}

void FSN76489::Check1_Click() { Frame1->setVisible(!Check1->isChecked()); }

void FSN76489::Timer1_Timer() {
  // Each tick copies all bars and the periodic box into the editor that ManualTick uses.
  if (!Check3->isChecked()) return;
  Sn76489::ManualEditor editor;
  for (int c = 0; c < 4; ++c) {
    editor.HScroll3[c] = HScroll3[c]->value();
    editor.HScroll4[c] = HScroll4[c]->value();
  }
  editor.Check2 = Check2->isChecked();
  const auto labels = Sn76489::ManualTick(editor);
  // Only the three tone labels are written.
  for (int c = 0; c < 3; ++c) Label6[c]->setText(QString::fromStdString(labels[c]));
}

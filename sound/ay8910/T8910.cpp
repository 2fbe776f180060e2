// The AY-3-8910 window: display only, showing the renderer's view when made and at each of its updates.
#include "sound/ay8910/T8910.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/QtColour.h"
#include "platform/QtPictures.h"
#include "sound/ScopePicture.h"
#include "sound/ay8910/ay8910.h"

namespace {

// Indexed by Source: kA to kC, then kNoise, then kEnvelope.
constexpr const char* kFrameCaptions[5] = {"TONE 1", "TONE 2", "TONE 3", "NOISE", "ENVELOPE"};
constexpr uint32_t kLampGreen = 0x0000FF00;
// At 15 twips per pixel: 8595 / 15 = 573 and 6000 / 15 = 400.
constexpr int kWidth = 573;    // 8595 x 6000 twips
constexpr int kHeight = 400;
constexpr const char* kDescription =
    "AY-3-8910: three square-wave tone channels, one noise generator and one envelope generator behind "
    "sixteen registers; address on port 3Ah, data on port 3Bh.";

QLabel* Lamp(const char* caption) {
  auto* lamp = new QLabel(caption);
  lamp->setFrameStyle(QFrame::Box | QFrame::Plain);
  lamp->setAlignment(Qt::AlignCenter);
  // Without auto-fill, the palette colour that Light sets would not show behind the caption.
  lamp->setAutoFillBackground(true);
  return lamp;
}

void Light(QLabel* lamp, bool on) {
  QPalette palette = lamp->palette();
  // When off, the lamp takes the default button colour rather than a fixed one.
  palette.setColor(QPalette::Window, on ? WindowColour(kLampGreen) : QPalette().color(QPalette::Button));
  lamp->setPalette(palette);
}

}  // namespace

T8910::T8910() {
  setWindowTitle("AY-3-8910");
  setFixedSize(kWidth, kHeight);
  auto* grid = new QGridLayout(this);
  for (int s = 0; s < m8910::kSources; ++s) {
    auto* frame = new QGroupBox(kFrameCaptions[s]);
    auto* inside = new QVBoxLayout(frame);
    Pic1[s] = new ScopePicture(m8910::AYview.Pic1[s]);
    inside->addWidget(Pic1[s]);
    auto* figures = new QHBoxLayout;
    Label6[s] = new QLabel("0");
    figures->addWidget(Label6[s]);
    figures->addWidget(new QLabel("Hz"));
    figures->addStretch();
    // Only the three tone frames get lamps; the envelope frame gets Label11 and the noise frame
    // shows only its frequency.
    if (s <= m8910::kC) {
      figures->addWidget(Label5[s] = Lamp("T"));
      figures->addWidget(Label8[s] = Lamp("N"));
      figures->addWidget(Label9[s] = Lamp("E"));
      figures->addWidget(Label10[s] = Lamp("0"));
    } else if (s == m8910::kEnvelope) {
      figures->addWidget(Label11 = new QLabel("0"));
    }
    inside->addLayout(figures);
    // Position s / 3, s % 3 puts the tones in row 0 and noise and envelope in row 1, leaving row 2
    // for the chip's picture and description.
    grid->addWidget(frame, s / 3, s % 3);
  }
  Image1 = new QLabel;
  Image1->setPixmap(pictures::Chip("AY-3-8910", 40));
  grid->addWidget(Image1, 2, 0);
  auto* description = new QLabel(kDescription);
  description->setWordWrap(true);
  grid->addWidget(description, 2, 1, 1, 2);
  // The callback captures this, and the destructor clears it before the window goes.
  m8910::ViewUpdated = [this] { redraw(); };
  redraw();   // made while the chip is silent: the figures of the frame its traces show
}

T8910::~T8910() { m8910::ViewUpdated = nullptr; }

void T8910::redraw() {
  const m8910::WindowView& view = m8910::AYview;
  for (int s = 0; s < m8910::kSources; ++s) {
    Label6[s]->setText(QString::number(view.Label6[s]));
    // update() only schedules a repaint; the picture reads its trace in AYview when it paints.
    Pic1[s]->update();
  }
  // One shape value goes to all three tone frames and to the envelope frame.
  const QString shape = QString::number(view.Label10);
  for (int c = 0; c < 3; ++c) {
    Light(Label5[c], view.Label5[c]);
    Light(Label8[c], view.Label8[c]);
    Light(Label9[c], view.Label9[c]);
    Label10[c]->setText(shape);
  }
  Label11->setText(shape);
}

// The cassette window: two decks drawn alike, the first one live, the second disabled; the file list.
#include "peripherals/TTape.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "peripherals/tape.h"

namespace {

constexpr int kTimerMs = 10;
constexpr int kDeckWidth = 220;
constexpr int kDeckHeight = 120;
constexpr int kReelSize = 44;
constexpr int kReelY = 40;
// The right reel mirrors the left: 220 - 40 - 44 = 136.
constexpr int kReelX[2] = {40, kDeckWidth - 40 - kReelSize};
constexpr int kSpokes = 3;

// Reel frame f: three spokes turned by f sixths of the angle between two spokes.
QPixmap DrawReel(int frame) {
  QPixmap reel(kReelSize, kReelSize);
  reel.fill(Qt::transparent);
  QPainter p(&reel);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(60, 60, 60));
  p.setPen(Qt::NoPen);
  // The 1-pixel inset keeps the antialiased edge inside the pixmap.
  p.drawEllipse(reel.rect().adjusted(1, 1, -1, -1));
  p.translate(kReelSize / 2.0, kReelSize / 2.0);
  p.setPen(QPen(QColor(230, 230, 230), 3));
  const double step = 360.0 / kSpokes;
  for (int s = 0; s < kSpokes; ++s) {
    p.save();
    // Three spokes repeat every 120 degrees. The frames step through one spoke spacing, so the
    // last frame leads back to the first without a jump.
    p.rotate(s * step + frame * step / TapeDeck::kReelFrames);
    // Each spoke runs from the hub to 4 pixels inside the rim: 22 - 4 = 18.
    p.drawLine(0, 0, 0, -kReelSize / 2 + 4);
    p.restore();
  }
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(0, 0), 5, 5);
  return reel;
}

QPixmap DrawCassette() {
  QPixmap deck(kDeckWidth, kDeckHeight);
  deck.fill(QColor(192, 192, 192));
  QPainter p(&deck);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(40, 40, 40));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(8, 8, kDeckWidth - 16, kDeckHeight - 16), 8, 8);
  p.setBrush(QColor(235, 225, 190));
  // This label strip at (20,14,180,20) is where MakeDeck places the name label.
  p.drawRect(QRectF(20, 14, kDeckWidth - 40, 20));
  p.setBrush(QColor(110, 80, 50));
  // The tape band runs from the left reel's center to the right one's: it starts at x 62 and is 96
  // pixels wide.
  p.drawRect(QRectF(kReelX[0] + kReelSize / 2.0, kReelY + 6, kReelX[1] - kReelX[0], kReelSize - 12));
  return deck;
}

QPushButton* DeckButton(const QString& symbol) {
  auto* button = new QPushButton(symbol);
  button->setFixedSize(36, 26);
  // The buttons take no keyboard focus, so a click leaves focus where it was; GiveFocusBack covers
  // the rest.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// One deck's widgets, made alike for both decks.
struct DeckWidgets {
  QGroupBox* frame;
  QLabel* picture;
  QLabel* name;
  QLabel* reels[2];
  QPushButton* buttons[5];   // rewind, play, forward, stop, list
  QLabel* ticks;
  QLabel* counter;
};

DeckWidgets MakeDeck(const QString& title, const QPixmap& reel) {
  DeckWidgets d{};
  d.frame = new QGroupBox(title);
  d.picture = new QLabel;
  d.picture->setPixmap(DrawCassette());
  d.picture->setFixedSize(kDeckWidth, kDeckHeight);
  // The name and reel labels are children of the picture, placed over the strip and reels drawn in
  // the pixmap.
  d.name = new QLabel(title, d.picture);
  d.name->setGeometry(20, 14, kDeckWidth - 40, 20);
  d.name->setAlignment(Qt::AlignCenter);
  for (int r = 0; r < 2; ++r) {
    d.reels[r] = new QLabel(d.picture);
    d.reels[r]->setGeometry(kReelX[r], kReelY, kReelSize, kReelSize);
    d.reels[r]->setPixmap(reel);
  }
  const char* symbols[5] = {"<<", ">", ">>", "[]", "..."};
  auto* buttons = new QHBoxLayout;
  for (int b = 0; b < 5; ++b) {
    d.buttons[b] = DeckButton(symbols[b]);
    buttons->addWidget(d.buttons[b]);
  }
  d.buttons[4]->setStyleSheet("background-color: rgb(160, 160, 160)");
  d.ticks = new QLabel("0000");
  // The raw tick count is kept in a hidden label; the visible counter shows deck_.counter.
  d.ticks->hide();
  d.counter = new QLabel("0000");
  d.counter->setAlignment(Qt::AlignCenter);
  d.counter->setStyleSheet("font-family: monospace; font-size: 14pt; background: black; color: white;");
  auto* layout = new QVBoxLayout(d.frame);
  layout->addWidget(d.picture);
  layout->addWidget(d.counter);
  layout->addLayout(buttons);
  layout->addWidget(d.ticks);
  return d;
}

}  // namespace

TTape::TTape() {
  setWindowTitle("TAPE");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // All reel frames are drawn once here; ShowDeck only picks one by index.
  for (int f = 0; f < TapeDeck::kReelFrames; ++f) Picture3[f] = DrawReel(f);

  // Both decks are built alike.
  const DeckWidgets first = MakeDeck("TVC-1", Picture3[0]);
  Frame2 = first.frame;
  pic1 = first.picture;
  Label3 = first.name;
  pic4[0] = first.reels[0];
  pic4[1] = first.reels[1];
  Command1 = first.buttons[0];
  Command2 = first.buttons[1];
  Command3 = first.buttons[2];
  Command4 = first.buttons[3];
  Command9 = first.buttons[4];
  Label1 = first.ticks;
  Label5 = first.counter;

  const DeckWidgets second = MakeDeck("TVC-2", Picture3[0]);
  Frame1 = second.frame;
  Picture2 = second.picture;
  Label4 = second.name;
  pic4[2] = second.reels[0];
  pic4[3] = second.reels[1];
  Command5 = second.buttons[0];
  Command6 = second.buttons[1];
  Command7 = second.buttons[2];
  Command8 = second.buttons[3];
  Command10 = second.buttons[4];
  Label2 = second.ticks;
  Label6 = second.counter;
  // The second deck is disabled as a whole, its stop button included.
  Frame1->setEnabled(false);

  File1 = new QListWidget;
  File1->setFixedWidth(160);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Frame2);
  layout->addWidget(Frame1);
  layout->addWidget(File1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The connected buttons are the first deck's rewind, play, forward and list, and the second
  // deck's stop.
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { File1_DblClick(item); });

  // The file list is filled before the timer starts ticking the deck.
  Command9_Click();
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // The timer runs for the window's whole life and calls Tick every 10 ms, whether or not the
  // window is shown.
  Timer1->start();
}

void TTape::Command1_Click() { WindClick(TapeDeck::kRewindWind); }
void TTape::Command2_Click() { WindClick(TapeDeck::kPlayWind); }
void TTape::Command3_Click() { WindClick(TapeDeck::kForwardWind); }

void TTape::Command9_Click() {
  File1->clear();
  // The names come from TapeDeck::WavFiles for the process's current directory.
  for (const auto& name : TapeDeck::WavFiles(std::filesystem::current_path()))
    File1->addItem(QString::fromStdString(name));
  File1->show();
}

void TTape::Command8_Click() {
  Tape::TapeRewind();
  // This rewinds the tape and resets the second deck's counter label.
  Label2->setText("0000");
}

void TTape::File1_DblClick(QListWidgetItem* item) {
  if (item == nullptr) return;
  // The deck is redrawn only when Choose reports a change; focus is given back either way.
  if (TapeDeck::Choose(deck_, item->text().toStdString())) ShowDeck();
  GiveFocusBack();
}

void TTape::Timer1_Timer() {
  TapeDeck::Tick(deck_);
  ShowDeck();
}

void TTape::WindClick(int wind_speed) {
  TapeDeck::Wind(deck_, wind_speed);
  ShowDeck();
  GiveFocusBack();
}

// The text labels are updated every time. The reel pixmap is replaced only when the frame changes.
void TTape::ShowDeck() {
  Label1->setText(QString::number(deck_.ticks));
  Label5->setText(QString::fromStdString(deck_.counter));
  Label3->setText(QString::fromStdString(deck_.label));
  const QPixmap& frame = Picture3[deck_.ReelFrame()];
  // A pixmap copy keeps its source's cacheKey, so an unchanged frame is not set again. Both reels
  // always show the same frame.
  if (pic4[0]->pixmap().cacheKey() == frame.cacheKey()) return;
  pic4[0]->setPixmap(frame);
  pic4[1]->setPixmap(frame);
}

void TTape::GiveFocusBack() {
  // FocusScreen is optional; without it nothing happens.
  if (FocusScreen) FocusScreen();
}

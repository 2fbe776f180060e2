// The main window: menus calling the machine's routines, and the presentation of the picture.
#include "display/TScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "display/QtKeys.h"
#include "display/cartridge_menu.h"
#include "display/cassette_image.h"
#include "display/keyboard.h"
#include "display/light_pen.h"
#include "display/menu_actions.h"
#include "display/mdib.h"
#include "display/reset_actions.h"
#include "display/screen_dump.h"
#include "display/screen_refresh.h"
#include "display/snapshot.h"
#include "display/tim_image.h"
#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/roms.h"
#include "machine/state.h"
#include "platform/QtColour.h"
#include "platform/QtPictures.h"
#include "platform/program_folder.h"

namespace {

constexpr int kStatusTop = 576;
constexpr int kAboutPicture = 112;   // the computer in the about box
constexpr int kClientHeight = 600;
constexpr int kStatusHeight = kClientHeight - kStatusTop;

const char* kAboutText =
    "KavriTVC emulates the Videoton TV Computer (TVC 32, 64 and 64+).\n"
    "\n"
    "Versions\n"
    "  V.3.0, KavriTVC: plays its sound itself through the audio device, which paces\n"
    "    the emulation (Speed \"Max\" runs unpaced); loads \".tim\" screen images and\n"
    "    \"screen.bin\"; shows the measured clock speed in the status bar; hides the\n"
    "    SAA1099 and SN76489 editors and the hardware monitor's \"Record\" box;\n"
    "    the YM3812 and YM2413 windows are disabled in the View menu.\n"
    "  V.2.9, KavriTVC29, the earlier build: hands its sound, one 100 ms block at a\n"
    "    time, to the sound player Sonvel, which paces it; counts the executed\n"
    "    instructions and has \"IFF1=0\", \"IFF1=1\" and \"redraw\" in its Z80 monitor,\n"
    "    with the text window \"TVC- (Monitor)\"; shows the editors and boxes that\n"
    "    V.3.0 hides; the YM3812 and YM2413 windows are enabled.\n"
    "\n"
    "Expansion cards and their ports\n"
    "  I/O card 0, floppy controller (\"hbf.rom\"):\n"
    "    10h command (write) and status (read), 11h track, 12h sector, 13h data,\n"
    "    14h drive and side (write) and interface status (read);\n"
    "    0Ch-0Eh command, as 10h; 18h card ROM page (bits 4-5)\n"
    "  I/O card 1, serial card RS232: 20h data, 21h status (read) and control (write)\n"
    "  I/O card 2, sound card (\"varsk.rom\"):\n"
    "    30h and FDh SN76489\n"
    "    33h and FFh SAA1099 address, 32h and FEh SAA1099 data\n"
    "    34h YM3812 address, 35h data (copied to the PC port 896 and 897 with\n"
    "        \"Direct I/O port:\")\n"
    "    36h and 37h card ROM page (bits 0-1)\n"
    "    38h SID 6581 register select, 39h data\n"
    "    3Ah AY-3-8910 address, 3Bh data\n"
    "    3Ch YM2413 address, 3Dh data\n"
    "  I/O card 3 (\"io3.rom\"): its ROM in the card window, no ports\n"
    "  SID card: E0h-F8h, SID registers 0 to 18h\n"
    "  Card identification: 5Ah and 5Eh (read)\n"
    "  Banked memory cartridge \"pelmor.crt\": A0h bank (write)\n";

// The picture the last refresh drew, as the window shows it.
QImage PresentedPicture() {
  // Picks the buffer by which path the last refresh drew into; a Nothing refresh falls through to
  // the null image at the end, which Present never stores.
  switch (Screen::PictureDrawn) {
    case Screen::Drawn::Dib:
      // The QImage only wraps DibBits (three bytes a pixel, rows DibWidth * 3 apart), so copy()
      // takes the pixels out before the next refresh rewrites that buffer under the picture.
      return QImage(MDib::DibBits.data(), MDib::DibWidth, MDib::DibHeight, MDib::DibWidth * 3, QImage::Format_BGR888)
          .copy();
    case Screen::Drawn::Gdi:
      // The GDI bitmap has four bytes a pixel, so rows are Width * 4 bytes apart; copied for the
      // same reason as the DIB.
      return QImage(Screen::GdiBitmap.data(), Screen::PicD.Width, Screen::PicD.Height, Screen::PicD.Width * 4,
                    QImage::Format_RGB32)
          .copy();
    case Screen::Drawn::Nothing: break;
  }
  return {};
}

}  // namespace

// Parented to the border surface, so its geometry is in the surface's coordinates; the surface
// must exist before the box is built, as the TScreen constructor does.
PicDBox::PicDBox(TScreen* owner) : QWidget(owner->Surface), owner_(owner) {
  // Strong focus lets a click or Tab give the box the keyboard, which the machine's keyboard
  // needs.
  setFocusPolicy(Qt::StrongFocus);
  // Tracking sends move events with no button held, so the light pen follows the pointer.
  setMouseTracking(true);
  // The paint event fills its whole rectangle itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicDBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!Picture.isNull()) painter.drawImage(0, 0, Picture);
}

void PicDBox::keyPressEvent(QKeyEvent* event) {
  // The code goes by reference to picd_KeyDown, which may change it; a zero coming back is
  // accepted, and any other code goes to QWidget's handler, which leaves the event to the parent
  // widgets.
  int code = QtKeys::VirtualKey(*event);
  owner_->picd_KeyDown(code, QtKeys::ShiftMask(*event));
  if (code == 0) event->accept();
  else QWidget::keyPressEvent(event);
}

void PicDBox::keyReleaseEvent(QKeyEvent* event) {
  // A held key's auto-repeat releases are dropped, so the machine sees one release when the key
  // really comes up.
  if (event->isAutoRepeat()) return;
  int code = QtKeys::VirtualKey(*event);
  owner_->picd_KeyUp(code, QtKeys::ShiftMask(*event));
}

// Keys are released on every focus change and mouse press, so a key whose release went to another
// window does not stay down in the machine.
void PicDBox::focusInEvent(QFocusEvent*) { owner_->PicD_ReleaseKeys(); }
void PicDBox::focusOutEvent(QFocusEvent*) { owner_->PicD_ReleaseKeys(); }
void PicDBox::mousePressEvent(QMouseEvent*) { owner_->PicD_ReleaseKeys(); }

void PicDBox::mouseMoveEvent(QMouseEvent* event) {
  // The position is in the box's own pixels, handed to the light pen as floats.
  owner_->picd_MouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

// The design size of the client area: the outer width by 600 pixels, status bar included.
QSize BorderSurface::sizeHint() const { return {TScreen::kOuterWidth, kClientHeight}; }

void BorderSurface::resizeEvent(QResizeEvent*) {
  // Resized is set only by BuildStatusBar, so a resize before it is a no-op.
  if (Resized) Resized();
}

void BorderSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // One one-pixel band for each border row, coloured from the timeline; rows below kBorderRows
  // stay black from the fill above.
  for (int y = 0; y < Timeline::kBorderRows; ++y)
    painter.fillRect(0, y, width(), 1, WindowColour(Timeline::BorderRows[y]));
}

QPixmap BorderSurface::Bands() {
  QPixmap bands(size());
  // Renders the surface, background included, into a pixmap of its own size.
  render(&bands, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return bands;
}

TScreen::TScreen() {
  setWindowTitle("Kavri_TVC");
  // The flags give no maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The surface is built before PicD, whose parent it is, and before BuildStatusBar, which hangs
  // its Resized callback on it.
  Surface = new BorderSurface(this);
  Surface->setAutoFillBackground(false);
  setCentralWidget(Surface);
  PicD = new PicDBox(this);
  // The starting geometry of the picture box; Present moves it again whenever Screen::PicD
  // changes.
  PicD->setGeometry(Screen::PicD.Left, Screen::PicD.Top, Screen::PicD.Width, Screen::PicD.Height);
  BuildMenus();
  BuildStatusBar();
  BuildFileFrame();
  BuildAboutBox();
  Timer2 = new QTimer(this);
  // The 1 ms interval is only set here; the timer is neither started nor connected in this file.
  Timer2->setInterval(1);
}

// The picture box gives up the focus while its owner still exists: losing it releases every key.
TScreen::~TScreen() { PicD->clearFocus(); }

QAction* TScreen::AddItem(QMenu* menu, const char* caption, std::function<void()> onClick, bool checkable,
                          bool checked, bool enabled) {
  // A null menu puts the item straight on the menu bar, as Reset, Reset2 and Help are.
  QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
  action->setCheckable(checkable);
  action->setChecked(checked);
  action->setEnabled(enabled);
  // An empty onClick connects nothing, for items whose callers connect their own signal.
  if (onClick) connect(action, &QAction::triggered, this, [onClick] { onClick(); });
  return action;
}

void TScreen::BuildMenus() {
  namespace S = Controls::TScreen;
  // A toggle whose check mark is a machine cell, followed by the item's own work.
  auto toggle = [this](QMenu* menu, const char* caption, bool& cell, std::function<void()> then = {}) {
    // The check mark starts from the cell; toggled fires for a programmatic setChecked too, so the
    // cell follows every change of the mark.
    QAction* action = AddItem(menu, caption, {}, true, cell);
    // The cell is captured by reference, so it must outlive the action; every caller passes a
    // Controls::TScreen cell.
    connect(action, &QAction::toggled, this, [&cell, then](bool on) {
      cell = on;
      if (then) then();
    });
    return action;
  };
  auto focus = [this] { Focus(); };

  QMenu* cFile = menuBar()->addMenu("File");
  AddItem(cFile, "Load cas", [this] { ShowFileFrame("*.cas", false); });
  AddItem(cFile, "Save cas", [this] { ShowFileFrame("*.cas", true); });
  AddItem(cFile, "Load Snap", [this] { ShowFileFrame("*.tvs", false); });
  AddItem(cFile, "Save Snap", [this] { ShowFileFrame("*.tvs", true); });
  cFile->addSeparator();
  AddItem(cFile, "Load CRT", [this] { ShowFileFrame("*.crt", false); });
  // The lambda reads xUnloadCRT when clicked, by which time AddItem's return has been stored in
  // it; the caption is re-read because unloading changes it.
  xUnloadCRT = AddItem(cFile, "Unload", [this] {
    Media::UnloadCRT();
    xUnloadCRT->setText(QString::fromStdString(Media::UnloadCaption()));
    Frame1->hide();
    Focus();
  });
  // Built disabled, so it never fires.
  AddItem(cFile, "Save PELMOR", [] { Roms::SaveBankedCart(); }, false, false, false);
  cFile->addSeparator();
  const char* cards[4] = {"I/O card 0: Floppy", "I/O card 1: RS232", "I/O card 2: SoundCard", "I/O card 3: (IO3.rom)"};
  bool* cardCells[4] = {&S::xio0, &S::xio1, &S::xio2, &S::xio3};
  for (int card = 0; card < 4; ++card) {
    // Card 0, the floppy, is built disabled; the others start from their machine cells.
    QAction* item = AddItem(cFile, cards[card], {}, true, *cardCells[card], card != 0);
    connect(item, &QAction::triggered, this, [this, item, cell = cardCells[card], card] {
      Menu::ToggleIoCard(card);
      // triggered has already flipped the mark; it is set again from the cell ToggleIoCard left.
      item->setChecked(*cell);   // a change refused for want of a ROM image leaves it as it was
      Focus();
    });
  }
  cFile->addSeparator();
  AddItem(cFile, "Save Screen", [] { Media::SaveScreen(); });
  if (!core::EarlierBuild) {   // the earlier build loads neither screens nor .tim files
    AddItem(cFile, "Load Screen", [] { Media::LoadScreen(); });
    AddItem(cFile, "Load Tim", [this] { ShowFileFrame("*.tim", false); });
  }
  AddItem(cFile, "Memory dump", [] { Media::MemDump(); });

  AddItem(nullptr, "Reset", [this] {
    ResetActions::Reset();
    Focus();
  });
  AddItem(nullptr, "Reset2", [this] {
    ResetActions::Reset2();
    Focus();
  });

  // An item that shows a tool window by its form name, then gives PicD the focus where it says so; else the
  // window shown is the active one, also when it was open already behind another.
  auto show = [this](QMenu* menu, const char* caption, const char* form, bool thenFocus, bool enabled = true) {
    // ShowWindow maps a form name to a function that shows the window; a missing or empty entry
    // shows nothing, and only the focus step runs.
    AddItem(menu, caption, [this, form = std::string(form), thenFocus] {
      const auto item = ShowWindow.find(form);
      QWidget* shown = item != ShowWindow.end() && item->second ? item->second() : nullptr;
      if (thenFocus) Focus();
      else if (shown) shown->activateWindow();
    }, false, false, enabled);
  };

  QMenu* xMedia = menuBar()->addMenu("Media");
  // Built disabled, so the floppy window cannot be opened from here.
  show(xMedia, "Disk Load", "TFloppy", false, false);
  show(xMedia, "Tape Load", "TTape", false);

  QMenu* xOptions = menuBar()->addMenu("Options");
  xFullsc = AddItem(xOptions, "FullScreen", [this] { xFullsc_Click(); });
  toggle(xOptions, "Screen BW", S::xScreenBW, focus);
  toggle(xOptions, "Screen DIB", S::xScreenDIB, focus);
  toggle(xOptions, "Screen noise", S::xScreenNoise, focus);
  // Only the check mark changes; clicking just gives the picture box back the keyboard.
  AddItem(xOptions, "Sound", focus, true, true);
  // Built disabled.
  AddItem(xOptions, "Ignore CPU error", focus, true, false, false);
  xUnDoc = AddItem(xOptions, "Undocumented", {}, true, true);
  // Unlike toggle, the state goes through Menu::SetUndocumented rather than into a cell.
  connect(xUnDoc, &QAction::toggled, this, [](bool on) { Menu::SetUndocumented(on); });
  QAction* x32KB = AddItem(xOptions, "32K", {}, true, S::x32KB);
  connect(x32KB, &QAction::triggered, this, [this, x32KB] {
    // Menu::Toggle32K decides the new state; the mark is re-read from x32KB afterwards, so a
    // refused change shows as unchanged.
    Menu::Toggle32K();
    x32KB->setChecked(Controls::TScreen::x32KB);
    Focus();
  });
  QAction* xBasic = AddItem(xOptions, "Basic 2.2", {}, true, S::xBasic);
  connect(xBasic, &QAction::triggered, this, [this, xBasic] {
    // As with 32K: the mark follows xBasic after Menu::ToggleBasic.
    Menu::ToggleBasic();
    xBasic->setChecked(Controls::TScreen::xBasic);
    Focus();
  });

  QMenu* xpseed = menuBar()->addMenu("Speed");
  xS1 = AddItem(xpseed, "Pause", [this] { xS1_Click(); }, true, S::xS1);
  // 0.5x and 2x are built disabled, and Normal is enabled only in the earlier build.
  xS2 = AddItem(xpseed, "0.5x", [this] { xSpeed_Click(2); }, true, false, false);
  xS3 = AddItem(xpseed, "Normal", [this] { xSpeed_Click(3); }, true, S::xS3, core::EarlierBuild);
  xS4 = AddItem(xpseed, "2x", [this] { xSpeed_Click(4); }, true, false, false);
  // 4x has no action and is disabled.
  AddItem(xpseed, "4x", {}, false, false, false);
  // Max is a plain toggle on xS6; SyncSpeedMenu leaves it alone.
  xS6 = toggle(xpseed, "Max", S::xS6);

  QMenu* cView = menuBar()->addMenu("View");
  show(cView, "TVC monitor", "TVCmon", true);
  if (core::EarlierBuild) {   // a switch there: the Z80 monitor and the text monitor come and go together
    QAction* monitors = AddItem(cView, "Z80 monitor", {}, true, false);
    // triggered hands the new check state to ShowMonitors, if set, which shows or hides both
    // monitors.
    connect(monitors, &QAction::triggered, this, [this](bool checked) {
      if (ShowMonitors) ShowMonitors(checked);
      Focus();
    });
  } else {
    show(cView, "Z80 monitor", "CPUmon", true);
  }
  show(cView, "Assembler", "asse", true);
  show(cView, "Printer", "TPrint", false);
  show(cView, "Serial", "TSerial", false);
  show(cView, "SAA1099", "Fsaa", false);
  show(cView, "SN76489", "FSN76489", false);
  // The YM3812 and YM2413 items are enabled only in the earlier build.
  show(cView, "YM3812", "FYM3812", false, core::EarlierBuild);
  show(cView, "YM2413", "FYM2413", false, core::EarlierBuild);
  show(cView, "SID6581", "FSID", false);
  show(cView, "AY-3-8910", "T8910", false);
  show(cView, "ErrorSim", "ErrorSim", true);
  show(cView, "Tools", "TTools", false);

  AddItem(nullptr, "Help", [this] { xHelp_Click(); });
}

void TScreen::BuildStatusBar() {
  Frame3 = new QFrame(Surface);
  // Along the bottom: from y = 576 when the client area has its design height, higher when the
  // window's frame leaves less.
  Surface->Resized = [this] {
    // The bar is 24 pixels tall; with a 590-pixel surface the top is min(576, 590 - 24) = 566, and
    // with 600 or more it stays at 576.
    const int top = std::min(kStatusTop, Surface->height() - kStatusHeight);
    // The max keeps the bar from going above the top when the surface is shorter than the bar.
    Frame3->setGeometry(0, std::max(0, top), Surface->width(), kStatusHeight);
  };
  // Called once now so the bar is placed before any resize event arrives.
  Surface->Resized();
  Frame3->setAutoFillBackground(true);
  Label1 = new QLabel(Frame3);
  Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The earlier build has the message line only, wide over the room of the speed figure.
  Label1->setGeometry(2, 2, core::EarlierBuild ? 641 : 569, 20);
  Label2 = new QLabel(Frame3);
  Label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The speed figure at x = 574, with its unit label after it at 618.
  Label2->setGeometry(574, 2, 40, 20);
  Label5 = new QLabel("MHz", Frame3);
  Label5->setGeometry(618, 2, 28, 20);
  Label2->setVisible(!core::EarlierBuild);   // the earlier build shows no speed figure
  Label5->setVisible(!core::EarlierBuild);
}

void TScreen::BuildFileFrame() {
  Frame1 = new FileFrame(Surface);
  Frame1->setGeometry(0, 0, 289, 409);
  Frame1->setAutoFillBackground(true);
  // A click on the frame itself hides it.
  Frame1->Clicked = [this] { Frame1->hide(); };
  File1 = new QListWidget(Frame1);
  File1->setGeometry(8, 24, 273, 234);
  connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
    // A double click first takes the item's name into the name box, then opens or saves as the
    // button would.
    File1_Click();
    Command2_Click();
  });
  Text3 = new QLineEdit(Frame1);
  Text3->setGeometry(8, 266, 180, 24);
  // Read-only; ShowFileFrame writes the pattern into it.
  Text5 = new QLineEdit("*.*", Frame1);
  Text5->setReadOnly(true);
  Text5->setGeometry(196, 266, 85, 24);
  Command2 = new QPushButton("OPEN", Frame1);
  Command2->setGeometry(8, 298, 273, 32);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  Frame4 = new QGroupBox("location", Frame1);
  Frame4->setGeometry(8, 336, 273, 64);
  // The start address box is read-only, while the end and the third word stay editable.
  Text6 = new QLineEdit("0", Frame4);
  Text6->setReadOnly(true);
  Text6->setGeometry(8, 24, 80, 24);
  Text7 = new QLineEdit("0", Frame4);
  Text7->setGeometry(96, 24, 80, 24);
  Text8 = new QLineEdit("0", Frame4);
  Text8->setGeometry(184, 24, 80, 24);
  // Hidden until ShowFileFrame shows it.
  Frame1->hide();
}

void TScreen::BuildAboutBox() {
  Frame2 = new QFrame(Surface);
  // Covers the surface down to the status bar, which stays visible.
  Frame2->setGeometry(0, 0, kOuterWidth, kStatusTop);
  Frame2->setAutoFillBackground(true);
  Frame2->setFrameStyle(QFrame::Box);
  Image1 = new QLabel(Frame2);
  Image1->setPixmap(pictures::ProgramIcon().pixmap(48, 48));
  Image1->setGeometry(16, 16, 48, 48);
  Image2 = new QLabel(Frame2);
  Image2->setPixmap(pictures::Computer(kAboutPicture));
  // Right-aligned with a 16-pixel margin: x = kOuterWidth - 16 - 112.
  Image2->setGeometry(kOuterWidth - 16 - kAboutPicture, 8, kAboutPicture, kAboutPicture);
  auto* title = new QLabel(core::EarlierBuild ? "KavriTVC  V.2.9" : "KavriTVC  V.3.0", Frame2);
  title->setGeometry(80, 16, 400, 28);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  auto* line = new QLabel("Videoton TV Computer emulator", Frame2);
  line->setGeometry(80, 48, 400, 20);
  Text4 = new QPlainTextEdit(kAboutText, Frame2);
  Text4->setReadOnly(true);
  Text4->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Starts 24 pixels below the picture's top edge plus its height, at y = 136, and is 384 pixels
  // tall.
  Text4->setGeometry(16, 24 + kAboutPicture, kOuterWidth - 32, 496 - kAboutPicture);
  Command1 = new QPushButton("OK", Frame2);
  Command1->setGeometry(kOuterWidth / 2 - 40, 512, 80, 32);
  // OK only hides the box; Help shows it again.
  connect(Command1, &QPushButton::clicked, Frame2, &QWidget::hide);
  Frame2->hide();
}

void TScreen::Present() {
  const auto& box = Screen::PicD;
  // The geometry is set only when the machine's box has moved or resized, so an unchanged refresh
  // causes no resize.
  if (PicD->geometry() != QRect(box.Left, box.Top, box.Width, box.Height))
    PicD->setGeometry(box.Left, box.Top, box.Width, box.Height);
  // With the monitor's "Screen" off nothing was rendered: the box keeps its last picture.
  if (Screen::PictureDrawn != Screen::Drawn::Nothing) PicD->Picture = PresentedPicture();
  PicD->update();
  // The border surface is repainted only when the refresh drew border rows.
  if (Screen::BorderDrawn) Surface->update();
}

void TScreen::picd_KeyDown(int& keyCode, int shift) {
  // keyCode is a reference, so whatever Keyboard leaves in it reaches PicDBox::keyPressEvent.
  Keyboard::picd_KeyDown(keyCode, shift);
}

void TScreen::picd_KeyUp(int& keyCode, int shift) { Keyboard::picd_KeyUp(keyCode, shift); }

void TScreen::picd_MouseMove(float x, float y) { LightPen::picd_MouseMove(x, y); }

void TScreen::PicD_ReleaseKeys() { Keyboard::ReleaseAll(); }

// The picture box holds the keyboard only while its window is the active one: a tool window just
// shown, which the window manager would make active, gives the activation back.
void TScreen::Focus() {
  // Nothing happens while the window is hidden, so a call made after the window has closed does
  // not raise it again.
  if (!isVisible()) return;
  // The window is activated first, since keyboard focus only reaches a widget in the active
  // window.
  activateWindow();
  PicD->setFocus();
}

void TScreen::ShowFileFrame(const QString& pattern, bool save) {
  // The pattern is stored before RefreshFileList, which lists by it, and before Command2_Click
  // reads it.
  pattern_ = pattern;
  Text5->setText(pattern);
  RefreshFileList();
  // The name box is editable only for saving; opening goes by the selected list item.
  Text3->setReadOnly(!save);
  const QString action = save ? "Save" : "Open";
  Frame1->setTitle(action);
  Command2->setText(action);
  Command2->setStyleSheet(save ? "background-color: red" : "background-color: lime");
  // The address boxes appear only when saving a cassette, filled from the machine's memory words.
  Frame4->setVisible(save && pattern == "*.cas");
  if (save && pattern == "*.cas") {
    const Media::CasPointers words = Media::ReadCasPointers();
    Text6->setText(QString::number(words.start));
    Text7->setText(QString::number(words.end));
    Text8->setText(QString::number(words.word1720));
  }
  Frame1->show();
  // Raised above the picture box and the other frames.
  Frame1->raise();
}

void TScreen::RefreshFileList() {
  File1->clear();
  // Cartridges load from where power-on reads them, so that is the folder their frame lists.
  const QDir folder = pattern_ == "*.crt" ? QDir(QString::fromStdString(Roms::RomFile("").string()))
                                          : QDir::current();
  // Files only, matching the pattern and sorted by name.
  File1->addItems(folder.entryList({pattern_}, QDir::Files, QDir::Name));
}

void TScreen::File1_Click() {
  // chopped(4) drops the last four characters, the extension: "game.cas" gives "game".
  if (QListWidgetItem* item = File1->currentItem()) Text3->setText(item->text().chopped(4));
}

void TScreen::Command2_Click() {
  const QListWidgetItem* item = File1->currentItem();
  // Opening uses the selected list item and saving uses the typed name; with nothing selected the
  // selected name is empty.
  const std::string selected = item ? item->text().toStdString() : std::string();
  const std::string typed = Text3->text().toStdString();
  // The button's caption, set by ShowFileFrame, tells opening from saving.
  if (Command2->text() == "Open") {
    // The cassette load gets a callback that hides the frame; the frame is hidden again below
    // either way.
    if (pattern_ == "*.cas") Media::LoadCAS(selected, [this] { Frame1->hide(); });
    else if (pattern_ == "*.tvs") Media::LoadSnapShot(selected);
    else if (pattern_ == "*.crt") {
      Media::LoadCRT(selected);
      // Loading changes the unload caption, so the File menu item is re-read.
      xUnloadCRT->setText(QString::fromStdString(Media::UnloadCaption()));
    } else if (pattern_ == "*.tim") Media::LoadTIM(selected);
  } else {
    if (pattern_ == "*.cas") {
      // The typed start and end are parsed and written back, so the boxes show the range actually
      // saved.
      const Media::CasRange range = Media::ReadCasRange(Text6->text().toStdString(), Text7->text().toStdString());
      Text6->setText(QString::number(range.start));
      Text7->setText(QString::number(range.end));
      Media::SaveCAS(typed, range);
    } else if (pattern_ == "*.tvs") Media::SaveSnapshot(typed);
  }
  // Every path ends here, including a save pattern with no saver, which does nothing else.
  Frame1->hide();
  Focus();
}

void TScreen::xHelp_Click() {
  // Help toggles the about box, always placed at the surface's top-left corner.
  Frame2->move(0, 0);
  Frame2->setVisible(!Frame2->isVisible());
  if (Frame2->isVisible()) Frame2->raise();
}

void TScreen::SyncSpeedMenu() {
  namespace S = Controls::TScreen;
  // The marks follow the machine's cells, which PauseClick and SpeedClick may change.
  xS1->setChecked(S::xS1);
  xS2->setChecked(S::xS2);
  xS3->setChecked(S::xS3);
  xS4->setChecked(S::xS4);
}

void TScreen::xS1_Click() {
  // triggered has already flipped the mark; it goes back to the cell before the pause runs.
  xS1->setChecked(Controls::TScreen::xS1);   // the machine decides the check mark
  Menu::PauseClick();
  // When a quit was requested by the time PauseClick returns, the window is being torn down, so
  // the menu and the focus are left alone.
  if (core::QuitRequested) return;
  SyncSpeedMenu();
  Focus();
}

void TScreen::xSpeed_Click(int item) {
  Menu::SpeedClick(item);
  SyncSpeedMenu();
  Focus();
}

void TScreen::xFullsc_Click() {
  // The full-screen view is opened through a callback, which may be unset.
  if (ShowFullScreen) ShowFullScreen();
}

void TScreen::closeEvent(QCloseEvent* event) {
  Form_Unload();
  // The event is accepted only after the unload has run.
  event->accept();
}

void TScreen::Form_Unload() {
  // Every run loop and wait unwinds before the windows go; the program then ends. The event loop is told to
  // end without asking the other windows: a quit would close them first, and the Z80 monitor, which only
  // hides itself, would refuse and cancel the end.
  core::QuitRequested = 1;
  // Running is cleared together with the quit flag, so the run loops see both.
  core::Running = 0;
  // OnUnload is an optional hook set by the program.
  if (OnUnload) OnUnload();
  QCoreApplication::exit(0);
}

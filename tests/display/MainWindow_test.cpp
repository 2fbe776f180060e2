// The main window offscreen: the file frame and its loaders and writers, which menu item does what,
// the picture it presents (and keeps with "Screen" off), and the about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/TScreen.h"
#include "display/cassette_image.h"
#include "display/screen_refresh.h"
#include "display/snapshot.h"
#include "display/tim_image.h"
#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "media_fixture.h"
#include "qt_environment.h"

namespace tvc_test {
namespace {

// Each test builds a new TScreen after MediaFixture::SetUp has run. TearDown destroys that window
// before MediaFixture::TearDown runs, which is the reverse of the setup order.
class MainWindow : public MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    screen_ = std::make_unique<TScreen>();
  }
  void TearDown() override {
    screen_.reset();
    // The Pause row of EachMenuItemCallsItsOwnHandler leaves this switch on, and that test's own
    // cleanup does not clear it, so it is cleared here after every test.
    Controls::TScreen::xS1 = false;
    MediaFixture::TearDown();
  }

  // A top-level action whose text matches the menu name and that has no submenu is returned as it
  // is, whatever the caption; this is how "Reset", "Reset2" and "Help" are reached with an empty
  // caption. Otherwise the first item with that exact caption in the matching menu is returned, or
  // nullptr if there is none.
  QAction* Item(const QString& menu, const QString& caption) {
    for (QAction* top : screen_->menuBar()->actions()) {
      if (top->text() == menu && top->menu() == nullptr) return top;   // an item of its own
      if (top->text() != menu || top->menu() == nullptr) continue;
      for (QAction* item : top->menu()->actions())
        if (item->text() == caption) return item;
    }
    return nullptr;
  }

  void Trigger(const QString& menu, const QString& caption) {
    QAction* item = Item(menu, caption);
    // A missing item stops only this helper, with a fatal failure named "menu > caption", so the
    // caller never triggers a null action.
    ASSERT_NE(item, nullptr) << menu.toStdString() << " > " << caption.toStdString();
    item->trigger();
  }

  // isVisibleTo is checked relative to the window, so this works even when the window itself is
  // never shown.
  bool FrameShown() const { return screen_->Frame1->isVisibleTo(screen_.get()); }

  // Clicks the listed file (as a user does before pressing the button).
  void Pick(const QString& name) {
    // Exactly one entry must match the exact name, so a duplicate or missing file fails here
    // instead of picking an arbitrary entry.
    const auto found = screen_->File1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    screen_->File1->setCurrentItem(found[0]);
    // Setting the current item does not emit itemClicked, so the signal is emitted by hand; its
    // slot is what fills Text3.
    emit screen_->File1->itemClicked(found[0]);
  }

  void Press() { screen_->Command2->click(); }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < screen_->File1->count(); ++i) names.push_back(screen_->File1->item(i)->text().toStdString());
    return names;
  }

  std::unique_ptr<TScreen> screen_;
};

// Each frame item: the pattern shown and listed, the name box editable only for saving, the
// location boxes only for "Save cas".
TEST_F(MainWindow, FileFrameItemsShowTheirPatternAndBoxes) {
  // d.txt matches none of the patterns, so it must never appear in any of the lists below.
  for (const char* name : {"a.cas", "b.tvs", "c.tim", "d.txt", "e.cas"}) WriteMedia(name, {1});
  WriteFile("k.crt", std::vector<uint8_t>(16, 0));
  struct Row {
    const char* caption;
    const char* pattern;
    bool save;
    std::vector<std::string> listed;
  };
  // The expected lists are in alphabetical order, so "*.cas" shows both a.cas and e.cas, and no
  // pattern lists the .txt file.
  const Row rows[] = {
      {"Load cas", "*.cas", false, {"a.cas", "e.cas"}}, {"Save cas", "*.cas", true, {"a.cas", "e.cas"}},
      {"Load Snap", "*.tvs", false, {"b.tvs"}},         {"Save Snap", "*.tvs", true, {"b.tvs"}},
      {"Load CRT", "*.crt", false, {"k.crt"}},          {"Load Tim", "*.tim", false, {"c.tim"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    // The frame is hidden first, so a visible frame afterwards proves that this item opened it.
    screen_->Frame1->hide();
    Trigger("File", row.caption);
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(screen_->Frame1->title(), row.save ? "Save" : "Open") << "the frame's caption";
    EXPECT_EQ(screen_->Text5->text().toStdString(), row.pattern);
    EXPECT_EQ(Listed(), row.listed);
    EXPECT_EQ(screen_->Text3->isReadOnly(), !row.save);
    // Frame4 holds the location boxes; it must be visible only when saving with the "*.cas"
    // pattern.
    EXPECT_EQ(screen_->Frame4->isVisibleTo(screen_.get()), row.save && std::string(row.pattern) == "*.cas");
  }
}

TEST_F(MainWindow, SaveCasFillsTheAddressBoxesFromTheBasicPointers) {
  // Port 2 set to 0xB0 maps RAM into page 0, so the pointer words written below reach RAM at
  // 0x1720-0x1727.
  z80::Ports[2] = 0xB0;   // RAM in page 0
  z80::RebuildPageTable();
  auto word = [](uint16_t at, int value) {
    z80::MemWrite(at, static_cast<uint8_t>(value & 0xFF));
    z80::MemWrite(static_cast<uint16_t>(at + 1), static_cast<uint8_t>(value >> 8));
  };
  word(0x1722, 0x19EF);
  word(0x1726, 0x2345);
  word(0x1720, 0x0102);
  Trigger("File", "Save cas");
  // The boxes show decimal values: 0x19EF from 0x1722 reads as 6639, and 0x0102 from 0x1720 reads
  // as 258 in Text8.
  EXPECT_EQ(screen_->Text6->text(), "6639");
  EXPECT_EQ(screen_->Text7->text(), QString::number(0x2345));
  EXPECT_EQ(screen_->Text8->text(), "258");
}

TEST_F(MainWindow, AClickedFileGivesItsNameWithoutTheExtension) {
  WriteMedia("game.tvs", {1});
  WriteMedia("x.y.tvs", {1});
  Trigger("File", "Load Snap");
  Pick("game.tvs");
  EXPECT_EQ(screen_->Text3->text(), "game");
  Pick("x.y.tvs");
  // Only the last extension is removed: "x.y.tvs" gives "x.y", not "x".
  EXPECT_EQ(screen_->Text3->text(), "x.y");
}

// The button runs the writer of the frame's pattern with the typed name, and the loader of the
// frame's pattern with the clicked file; the frame then closes.
TEST_F(MainWindow, TheButtonRunsTheWriterOrLoaderOfThePattern) {
  namespace fs = std::filesystem;
  z80::Ports[2] = 0xB0;
  z80::RebuildPageTable();
  // A is set to 0x42 before saving; later the register is zeroed and the snapshot reloaded, and
  // 0x42 must come back.
  z80::A = 0x42;
  Trigger("File", "Save Snap");
  screen_->Text3->setText("game");
  Press();
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(fs::file_size("game.tvs"), Media::kSnapshotSize);
  // Saving a snapshot must create no .cas file, which shows that the writer is chosen by the
  // frame's pattern.
  EXPECT_FALSE(fs::exists("game.cas"));

  // Start pointer 0x19EF and end pointer 0x19F3 give a 4-byte body, each byte holding its
  // address's low byte. So the file is the header plus 4 bytes, and 0x19F0 holds 0xF0.
  z80::MemWrite(0x1722, 0xEF);
  z80::MemWrite(0x1723, 0x19);
  z80::MemWrite(0x1726, 0xF3);
  z80::MemWrite(0x1727, 0x19);
  for (uint16_t a = 0x19EF; a < 0x19F3; ++a) z80::MemWrite(a, static_cast<uint8_t>(a));
  Trigger("File", "Save cas");
  screen_->Text3->setText("tape");
  Press();
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(fs::file_size("tape.cas"), Media::kCasHeaderSize + 4);
  EXPECT_FALSE(fs::exists("tape.tvs"));

  z80::A = 0;
  Trigger("File", "Load Snap");
  Pick("game.tvs");
  Press();
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(z80::A, 0x42);

  // Paging is set again after the snapshot load, so the clearing writes below land in page-0 RAM
  // whatever the load restored. The cassette load must then bring 0xF0 back to 0x19F0.
  z80::Ports[2] = 0xB0;
  z80::RebuildPageTable();
  for (uint16_t a = 0x19EF; a < 0x19F3; ++a) z80::MemWrite(a, 0);
  Trigger("File", "Load cas");
  Pick("tape.cas");
  Press();
  EXPECT_EQ(z80::MemRead(0x19F0), 0xF0);

  std::vector<uint8_t> tim(Media::kTimHeaderSize + 2, 0);
  // The test expects the bytes at file offsets 16 and 17 to land at the first two bytes of video
  // memory, Mem 0x10000 and 0x10001.
  tim[16] = 0x5A;
  tim[17] = 0xA5;
  WriteMedia("pic.tim", tim);
  Trigger("File", "Load Tim");
  Pick("pic.tim");
  Press();
  EXPECT_EQ(z80::Mem[0x10000], 0x5A);
  EXPECT_EQ(z80::Mem[0x10001], 0xA5);

  WriteFile("k.crt", std::vector<uint8_t>(16, 0xCA));
  Trigger("File", "Load CRT");
  Pick("k.crt");
  Press();
  // The cartridge is recorded by its bare file name, and the frame closes as it does for the other
  // loaders.
  EXPECT_EQ(HW::CartName, "k.crt");
  EXPECT_FALSE(FrameShown());
}

// What each item that opens no file frame does.
TEST_F(MainWindow, EachMenuItemCallsItsOwnHandler) {
  namespace S = Controls::TScreen;
  namespace fs = std::filesystem;
  bool full_screen = false;
  // The full-screen action is replaced by a recorder, so the FullScreen row only observes the
  // call.
  screen_->ShowFullScreen = [&] { full_screen = true; };
  struct Row {
    const char* menu;
    const char* caption;
    std::function<void()> before;
    std::function<bool()> done;
  };
  // Each row's "before" sets the opposite of what "done" expects, so a passing row shows the item
  // made the change. The rows run in order and share switches. Screen BW must also turn DIB on,
  // Screen DIB then turns DIB and noise off, and Screen noise then turns noise on. Reset keeps
  // 0x0B22, while Reset2 must leave 0xFF there.
  const Row rows[] = {
      {"Reset", "", [] { z80::Mem[0x0B22] = 0x11; },
       [] { return z80::ResetReq == 1 && z80::Mem[0x0B22] == 0x11; }},
      {"Reset2", "", [] { z80::Mem[0x0B22] = 0x11; },
       [] { return z80::ResetReq == 1 && z80::Mem[0x0B22] == 0xFF; }},
      {"File", "Save Screen", [] {}, [] { return fs::exists("screen.bin") && !fs::exists("ramdump.bin"); }},
      {"File", "Memory dump", [] {}, [] { return fs::exists("ramdump.bin"); }},
      {"File", "Load Screen", [] { z80::Mem[0x10005] = 0x77; }, [] { return z80::Mem[0x10005] != 0x77; }},
      {"File", "I/O card 1: RS232", [] { S::xio1 = false; }, [] { return S::xio1 && !S::xio3; }},
      {"File", "I/O card 3: (IO3.rom)", [] { S::xio3 = false; }, [] { return S::xio3; }},
      {"File", "I/O card 2: SoundCard", [] { S::xio2 = true; }, [] { return !S::xio2; }},
      {"Options", "Screen BW", [] { S::xScreenBW = false; }, [] { return S::xScreenBW && S::xScreenDIB; }},
      {"Options", "Screen DIB", [] {}, [] { return !S::xScreenDIB && !S::xScreenNoise; }},
      {"Options", "Screen noise", [] {}, [] { return S::xScreenNoise; }},
      {"Options", "Undocumented", [] { z80::UndocOn = 1; }, [] { return z80::UndocOn == 0; }},
      {"Options", "32K", [] { S::x32KB = false; }, [] { return S::x32KB && !S::xBasic; }},
      {"Options", "Basic 2.2", [] { S::xBasic = false; }, [] { return S::xBasic; }},
      {"Speed", "Max", [] { S::xS6 = false; }, [] { return S::xS6; }},
      {"Speed", "Pause", [] { S::xS1 = false; }, [] { return S::xS1 && core::Running == 0; }},
      {"Options", "FullScreen", [] {}, [&] { return full_screen; }},
      {"Help", "", [] {}, [this] { return screen_->Frame2->isVisibleTo(screen_.get()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.menu) + " > " + row.caption);
    z80::Ports[2] = 0xB0;
    z80::RebuildPageTable();
    // Every row starts with RAM in page 0 and no pending reset, so the Reset rows are judged only
    // by what their own trigger did.
    z80::ResetReq = 0;
    row.before();
    Trigger(row.menu, row.caption);
    EXPECT_TRUE(row.done());
  }
  // These switches are globals that outlive the window. Here they are set back to off, except
  // xScreenDIB and xio2, which are turned back on, and UndocOn, which is set to 1.
  S::xScreenBW = S::xScreenNoise = S::x32KB = S::xBasic = S::xS6 = S::xio1 = S::xio3 = S::xS3 = false;
  z80::RebuildPageTable();
  S::xScreenDIB = S::xio2 = true;
  z80::UndocOn = 1;
}

TEST_F(MainWindow, ViewItemsShowTheirOwnWindows) {
  const std::pair<const char*, const char*> items[] = {
      {"TVC monitor", "TVCmon"}, {"Z80 monitor", "CPUmon"}, {"Assembler", "asse"},  {"Printer", "TPrint"},
      {"Serial", "TSerial"},     {"SAA1099", "Fsaa"},       {"SN76489", "FSN76489"}, {"SID6581", "FSID"},
      {"AY-3-8910", "T8910"},    {"ErrorSim", "ErrorSim"},  {"Tools", "TTools"},
  };
  std::vector<std::string> shown;
  // The binding is copied into an init-capture because C++17 lambdas cannot capture structured
  // bindings directly. Each stub records its form name and returns nullptr, as a shown window
  // would be returned.
  for (const auto& [caption, form] : items) screen_->ShowWindow[form] = [&shown, form = form] {
    shown.push_back(form);
    return nullptr;
  };
  screen_->ShowWindow["TTape"] = [&shown] {
    shown.push_back("TTape");
    return nullptr;
  };
  for (const auto& [caption, form] : items) {
    SCOPED_TRACE(caption);
    shown.clear();
    Trigger("View", caption);
    // Comparing against a one-element vector proves that each item shows exactly its own form and
    // no other.
    EXPECT_EQ(shown, std::vector<std::string>{form});
  }
  shown.clear();
  Trigger("Media", "Tape Load");
  EXPECT_EQ(shown, std::vector<std::string>{"TTape"});
}

TEST_F(MainWindow, UnloadEmptiesTheCartridgeAndClosesTheFrame) {
  HW::CartName = "k.crt";
  // The page table is rebuilt after naming the cartridge. "Load cas" then opens the frame, so the
  // test can check that Unload closes it.
  z80::RebuildPageTable();
  Trigger("File", "Load cas");
  Trigger("File", "Unload");
  EXPECT_TRUE(HW::CartName.empty());
  EXPECT_FALSE(FrameShown());
}

// Present places the picture box where the refresh computed and shows the refreshed picture.
TEST_F(MainWindow, PresentShowsTheRefreshedPictureWhereTheRefreshPlacedIt) {
  // The four values map to the QRect (x 40, y 24, width 16, height 8). The bitmap has 4 bytes per
  // pixel with red at offset +2 and green at +1. For pixel (5, 3), (3*16+5)*4 = 212, and setting
  // byte 213 to 0xFF over red gives yellow.
  Screen::PicD = {40, 24, 16, 8};
  Screen::GdiBitmap.assign(16 * 8 * 4, 0);
  for (size_t i = 0; i < Screen::GdiBitmap.size(); i += 4) Screen::GdiBitmap[i + 2] = 0xFF;   // red
  Screen::GdiBitmap[(3 * 16 + 5) * 4 + 1] = 0xFF;                                              // (5, 3) yellow
  Screen::PictureDrawn = Screen::Drawn::Gdi;
  screen_->Present();
  EXPECT_EQ(screen_->PicD->geometry(), QRect(40, 24, 16, 8));
  ASSERT_EQ(screen_->PicD->Picture.size(), QSize(16, 8));
  EXPECT_EQ(screen_->PicD->Picture.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(screen_->PicD->Picture.pixelColor(5, 3), QColor(255, 255, 0));
  // The refresh globals are restored, so later tests start with nothing placed or drawn.
  Screen::PicD = {};
  Screen::PictureDrawn = Screen::Drawn::Nothing;
}

// The Z80 monitor's "Screen" off: the frame renders nothing, the box still refreshes its last picture.
TEST_F(MainWindow, ScreenUncheckedKeepsTheLastPicture) {
  // The Redraw hook forwards to Present, so Screen::redraw below reaches this window's picture
  // box.
  hooks::installed.Redraw = [this] { screen_->Present(); };
  Screen::SizeGdiBitmap();
  // The bound i + 4 <= size keeps the loop inside the buffer even if SizeGdiBitmap's size is not a
  // multiple of 4.
  for (size_t i = 0; i + 4 <= Screen::GdiBitmap.size(); i += 4) Screen::GdiBitmap[i + 2] = 0xFF;   // red
  Screen::PictureDrawn = Screen::Drawn::Gdi;
  screen_->Present();
  ASSERT_EQ(screen_->PicD->Picture.pixelColor(10, 10), QColor(Qt::red));

  // Both monitor checkboxes are cleared to turn "Screen" off. The redraw must then report that
  // nothing was drawn, while the box keeps the red picture from the earlier Present.
  Controls::CPUmon::Check5 = false;
  Controls::CPUmon::Check6 = false;
  Screen::redraw();
  EXPECT_EQ(Screen::PictureDrawn, Screen::Drawn::Nothing);
  EXPECT_EQ(screen_->PicD->Picture.pixelColor(10, 10), QColor(Qt::red));
  Controls::CPUmon::Check5 = Controls::CPUmon::Check6 = true;
  hooks::installed.Redraw = nullptr;
}

// The cassette loader hides the frame before it says what is wrong with the file.
TEST_F(MainWindow, ACassetteErrorShowsOverNoFrame) {
  // The window is shown, so hiding the frame is a real visibility change that the message hook can
  // observe.
  screen_->show();
  WriteMedia("short.cas", {1, 2, 3});
  Trigger("File", "Load cas");
  Pick("short.cas");
  std::vector<bool> frameShown;
  // The hook records the frame's visibility at the moment the message appears. Exactly one message
  // is expected, shown while the frame is already hidden.
  hooks::installed.ShowMessage = [&](const std::string&, const std::string&, hooks::MessageIcon) {
    frameShown.push_back(FrameShown());
  };
  Press();
  EXPECT_EQ(frameShown, std::vector<bool>{false});
  EXPECT_FALSE(FrameShown());
}

TEST_F(MainWindow, HelpTogglesTheAboutBoxAtTheLeftEdgeAndOkClosesIt) {
  screen_->show();
  // The box is moved away from the left edge first, so x() == 0 afterwards proves that Help
  // repositions it.
  screen_->Frame2->move(216, 0);
  Trigger("Help", "");
  EXPECT_TRUE(screen_->Frame2->isVisibleTo(screen_.get()));
  EXPECT_EQ(screen_->Frame2->x(), 0);
  Trigger("Help", "");
  EXPECT_FALSE(screen_->Frame2->isVisibleTo(screen_.get()));
  Trigger("Help", "");
  // Help is pressed a third time to reopen the box, so the click on Command1 (OK) is what closes
  // it.
  screen_->Command1->click();
  EXPECT_FALSE(screen_->Frame2->isVisibleTo(screen_.get()));
}

// The about box carries the program's icon and its picture, both drawn (not blank), and a text with both
// versions and every expansion card's ports.
TEST_F(MainWindow, AboutBoxHasTheIconThePictureTheVersionsAndTheCardPorts) {
  // Both pictures must have more than half of their pixels with nonzero alpha; a 32 x 32 image,
  // for example, needs more than 512.
  for (QLabel* picture : {screen_->Image1, screen_->Image2}) {
    const QImage image = picture->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) != 0;
    EXPECT_GT(drawn, image.width() * image.height() / 2);
  }
  const QString text = screen_->Text4->toPlainText();
  for (const char* part : {"V.3.0", "V.2.9", "KavriTVC29", "10h", "14h", "18h", "20h", "21h", "30h and FDh",
                           "32h and FEh", "34h", "36h and 37h", "38h", "3Ah", "3Ch", "E0h-F8h", "A0h"})
    EXPECT_TRUE(text.contains(part)) << part;
}

}  // namespace
}  // namespace tvc_test

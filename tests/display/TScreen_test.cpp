// The main window offscreen: the items that show the tool windows, the picture with "Screen" off,
// and the file frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/TScreen.h"
#include "display/screen_refresh.h"
#include "machine/hooks.h"
#include "machine/controls.h"
#include "machine/earlier_build.h"
#include "machine/state.h"
#include "qt_environment.h"

namespace {

QAction* Item(TScreen& screen, const QString& menu, const QString& caption) {
  for (QAction* top : screen.menuBar()->actions()) {
    if (top->text() != menu || top->menu() == nullptr) continue;
    for (QAction* item : top->menu()->actions())
      if (item->text() == caption) return item;
  }
  return nullptr;
}

}  // namespace

TEST(MainWindowMenus, ToolItemsShowTheirWindowsByFormName) {
  TScreen screen;
  std::vector<std::string> shown;
  const char* forms[] = {"CPUmon", "TPrint", "TTape", "TFloppy"};
  for (const char* form : forms) screen.ShowWindow[form] = [&shown, form] { shown.emplace_back(form); };

  Item(screen, "View", "Z80 monitor")->trigger();
  Item(screen, "View", "Printer")->trigger();
  Item(screen, "View", "Serial")->trigger();   // no window set: nothing happens
  Item(screen, "Media", "Tape Load")->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"CPUmon", "TPrint", "TTape"}));
  EXPECT_FALSE(Item(screen, "Media", "Disk Load")->isEnabled());
  EXPECT_FALSE(Item(screen, "View", "YM3812")->isEnabled());
  EXPECT_TRUE(Item(screen, "View", "SID6581")->isEnabled());
}

// The earlier build's menus and status bar, beside the current build's.
TEST(MainWindowMenus, EarlierBuildMenusDifferWhereItsOwn) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier build" : "current build");
    if (earlier) core::SelectEarlierBuild();
    TScreen screen;
    EXPECT_EQ(Item(screen, "File", "Load Screen") != nullptr, !earlier);
    EXPECT_EQ(Item(screen, "File", "Load Tim") != nullptr, !earlier);
    EXPECT_NE(Item(screen, "File", "Save Screen"), nullptr);
    QAction* normal = Item(screen, "Speed", "Normal");
    EXPECT_EQ(normal->isEnabled(), earlier);
    EXPECT_EQ(normal->isChecked(), earlier);
    EXPECT_EQ(Item(screen, "View", "YM3812")->isEnabled(), earlier);
    EXPECT_EQ(Item(screen, "View", "YM2413")->isEnabled(), earlier);
    EXPECT_EQ(screen.Label2->isVisibleTo(&screen), !earlier) << "the speed figure";
    EXPECT_EQ(screen.Label5->isVisibleTo(&screen), !earlier) << "its MHz caption";

    // "Z80 monitor" is a switch for both monitor windows there, a plain show item here.
    std::vector<std::string> calls;
    screen.ShowWindow["CPUmon"] = [&calls] { calls.emplace_back("show"); };
    screen.ShowMonitors = [&calls](bool shown) { calls.emplace_back(shown ? "both shown" : "both hidden"); };
    QAction* monitor = Item(screen, "View", "Z80 monitor");
    EXPECT_EQ(monitor->isCheckable(), earlier);
    monitor->trigger();
    monitor->trigger();
    EXPECT_EQ(calls, earlier ? (std::vector<std::string>{"both shown", "both hidden"})
                             : (std::vector<std::string>{"show", "show"}));
  }
  core::EarlierBuild = false;
  Controls::TScreen::xS3 = false;
}

// The Z80 monitor's "Screen" off: the frame renders nothing, the box still refreshes its last picture.
TEST(MainWindowPicture, ScreenUncheckedKeepsTheLastPicture) {
  TScreen screen;
  hooks::installed.Redraw = [&screen] { screen.Present(); };
  Screen::SizeGdiBitmap();
  for (size_t i = 0; i + 4 <= Screen::GdiBitmap.size(); i += 4) Screen::GdiBitmap[i + 2] = 0xFF;   // red
  Screen::PictureDrawn = Screen::Drawn::Gdi;
  screen.Present();
  ASSERT_EQ(screen.PicD->Picture.pixelColor(10, 10), QColor(Qt::red));

  Controls::CPUmon::Check5 = false;
  Controls::CPUmon::Check6 = false;
  Screen::redraw();
  EXPECT_EQ(Screen::PictureDrawn, Screen::Drawn::Nothing);
  EXPECT_EQ(screen.PicD->Picture.pixelColor(10, 10), QColor(Qt::red));
  Controls::CPUmon::Check5 = Controls::CPUmon::Check6 = true;
  hooks::installed = {};
}

// The file frame in a folder of its own: its caption names the action, and the cassette loader hides
// it before it says what is wrong with the file.
class FileFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("tvc_file_frame_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    hooks::installed = {};
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_, previous_;
};

TEST_F(FileFrameTest, CaptionNamesTheActionAndACassetteErrorShowsOverNoFrame) {
  TScreen screen;
  screen.show();
  struct Case { const char* item; const char* caption; };
  for (const Case c : {Case{"Save cas", "Save"}, Case{"Load Snap", "Open"}, Case{"Save Snap", "Save"},
                       Case{"Load cas", "Open"}}) {
    Item(screen, "File", c.item)->trigger();
    EXPECT_EQ(screen.Frame1->title(), c.caption) << c.item;
    EXPECT_TRUE(screen.Frame1->isVisible());
    EXPECT_EQ(screen.Command2->text(), c.caption);
  }

  std::ofstream("short.cas", std::ios::binary) << "too short";
  Item(screen, "File", "Load cas")->trigger();
  ASSERT_EQ(screen.File1->count(), 1);
  screen.File1->setCurrentRow(0);
  std::vector<bool> frameShown;
  hooks::installed.ShowMessage = [&](const std::string&, const std::string&, hooks::MessageIcon) {
    frameShown.push_back(screen.Frame1->isVisible());
  };
  screen.Command2->click();
  EXPECT_EQ(frameShown, std::vector<bool>{false});
  EXPECT_FALSE(screen.Frame1->isVisible());
}
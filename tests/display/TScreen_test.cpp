// The main window offscreen: the View and Media items show the tool windows by their form names.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/TScreen.h"
#include "machine/controls.h"
#include "machine/earlier_build.h"
#include "machine/state.h"
#include "platform/program_folder.h"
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
  for (const char* form : forms) screen.ShowWindow[form] = [&shown, form] {
    shown.emplace_back(form);
    return nullptr;
  };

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
    EXPECT_EQ(screen.Label1->width(), earlier ? 641 : 569) << "the message line";

    // "Z80 monitor" is a switch for both monitor windows there, a plain show item here.
    std::vector<std::string> calls;
    screen.ShowWindow["CPUmon"] = [&calls] {
      calls.emplace_back("show");
      return nullptr;
    };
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

// With no ROM images beside the program the configuration items are refused: their check marks
// follow the machine's cells, not the click.
TEST(MainWindowMenus, ARefusedConfigurationItemKeepsItsCheckMark) {
  const auto empty = std::filesystem::temp_directory_path() / ("tscreen-no-roms-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  platform::SetProgramFolder(empty);
  TScreen screen;
  for (const char* caption : {"Basic 2.2", "32K"}) {
    SCOPED_TRACE(caption);
    QAction* item = Item(screen, "Options", caption);
    ASSERT_NE(item, nullptr);
    const bool before = item->isChecked();
    item->trigger();
    EXPECT_EQ(item->isChecked(), before);
  }
  EXPECT_FALSE(Controls::TScreen::xBasic);
  EXPECT_FALSE(Controls::TScreen::x32KB);
  platform::SetProgramFolder({});
  std::filesystem::remove_all(empty);
}

// Framed by a window manager, the 648 x 640 outer size leaves less than the design client area:
// the status bar keeps its design place while it fits and otherwise stays along the bottom, whole.
TEST(MainWindowLayout, StatusBarStaysWholeAlongTheBottom) {
  TScreen screen;
  screen.show();
  struct Case { int width, height; };
  for (const Case c : {Case{TScreen::kOuterWidth, TScreen::kOuterHeight}, Case{646, 615}, Case{640, 590}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    screen.resize(c.width, c.height);
    QApplication::processEvents();
    ASSERT_EQ(screen.size(), QSize(c.width, c.height)) << "the surface must not hold the window at its design size";
    const QRect bar = screen.Frame3->geometry();
    EXPECT_EQ(bar.y(), std::min(576, screen.Surface->height() - bar.height()));
    EXPECT_LE(bar.bottom(), screen.Surface->height() - 1);
    EXPECT_EQ(bar.width(), screen.Surface->width());
  }
  screen.hide();   // the picture box loses the focus while its window still lives
}

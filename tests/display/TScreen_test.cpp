// The main window offscreen: the View and Media items show the tool windows by their form names.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "display/TScreen.h"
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

// The main window offscreen: the View and Media items show the tool windows by their form names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "display/TScreen.h"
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

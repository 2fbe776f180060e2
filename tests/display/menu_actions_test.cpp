// What the main window's menu items do to the machine, and the full-screen view's geometry.
#include <gtest/gtest.h>

#include "display/cartridge_menu.h"
#include "display/fullscreen.h"
#include "display/menu_actions.h"
#include "display/reset_actions.h"
#include "machine/paging.h"
#include "machine/run_control.h"
#include "machine/machine_fixture.h"

using namespace tvc_test;

namespace {

class MenuActions : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    namespace S = Controls::TScreen;
    // Every speed and pause check mark starts cleared.
    S::xS1 = S::xS2 = S::xS3 = S::xS4 = false;
  }
};

}  // namespace

TEST_F(MenuActions, ResetsRequestAndReset2MarksItsRamCell) {
  z80::Mem[0x0B22] = 0x00;
  ResetActions::Reset();
  EXPECT_EQ(z80::ResetReq, 1);
  // Reset leaves cell 0x0B22 alone, and Reset2 writes 0xFF into it.
  EXPECT_EQ(z80::Mem[0x0B22], 0x00);
  z80::ResetReq = 0;
  ResetActions::Reset2();
  EXPECT_EQ(z80::ResetReq, 1);
  EXPECT_EQ(z80::Mem[0x0B22], 0xFF);
}

TEST_F(MenuActions, ConfigurationItemsRebuildTheMachine) {
  struct Case {
    const char* item;
    void (*click)();
    bool* cell;
  };
  const Case cases[] = {
      {"32K", Menu::Toggle32K, &Controls::TScreen::x32KB},
      {"Basic 2.2", Menu::ToggleBasic, &Controls::TScreen::xBasic},
      {"I/O card 1", [] { Menu::ToggleIoCard(1); }, &Controls::TScreen::xio1},
      {"I/O card 2", [] { Menu::ToggleIoCard(2); }, &Controls::TScreen::xio2},
      {"I/O card 3", [] { Menu::ToggleIoCard(3); }, &Controls::TScreen::xio3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const bool before = *c.cell;
    // These markers are set before each click so the power-on has something to clear;
    // RebuildPageTable makes the port 2 paging take effect.
    z80::Mem[0x1000] = 0x55;
    z80::Ports[2] = 0x10;
    z80::RebuildPageTable();
    z80::PC = 0x1234;
    c.click();
    EXPECT_EQ(*c.cell, !before);
    EXPECT_EQ(z80::Mem[0x1000], 0);   // power-on clears RAM
    EXPECT_EQ(z80::Ports[2], 0);      // and resets
    EXPECT_EQ(z80::PC, 0);
    // The second click brings the setting back, so the next case starts from the fixture's
    // configuration.
    c.click();
    EXPECT_EQ(*c.cell, before);
  }
  Controls::TScreen::xBasic = true;
  HW::PowerOn();
  // With Basic 2.2 on, address 0 reads that ROM's first byte through the page table.
  EXPECT_EQ(z80::MemRead(0x0000), kBasic22First);
  Controls::TScreen::xio3 = true;
  HW::PowerOn();
  EXPECT_EQ(z80::Mem[0x32000], kCard3);
}

// A change whose power-on would need an image that cannot be read is refused before anything changes:
// the image is named with its folder, the setting stays, and the running machine keeps its memory,
// registers and ports.
TEST_F(MenuActions, AChangeNeedingAnUnreadableRomChangesNothing) {
  // The cartridge image that the Load CRT case tries to load.
  WriteFilled("game.crt", 0x4000, 0x66);
  struct Case {
    const char* item;
    const char* missing;
    void (*click)();
    bool* cell;
  };
  const Case cases[] = {
      {"Basic 2.2", "TVC22_D4.rom", Menu::ToggleBasic, &Controls::TScreen::xBasic},
      {"32K", "TVC12_D7.rom", Menu::Toggle32K, &Controls::TScreen::x32KB},
      {"I/O card 3", "TVC12_D4.rom", [] { Menu::ToggleIoCard(3); }, &Controls::TScreen::xio3},
      {"Load CRT", "TVC12_D3.rom", [] { EXPECT_FALSE(Media::LoadCRT("game.crt")); }, nullptr},
      {"Unload", "TVC12_D3.rom", Media::UnloadCRT, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The ROMs are written again each time, because the previous case removed one.
    WriteStandardRoms();
    // A cartridge name that a load or an unload would replace; finding it unchanged shows nothing
    // ran.
    HW::CartName = "pelmor.crt";
    z80::RebuildPageTable();
    std::filesystem::remove(folder_ / c.missing);
    messages_.clear();
    // Cases with no check mark (nullptr) skip the setting comparison.
    const bool before = c.cell ? *c.cell : false;
    z80::Mem[0x1000] = 0x55;
    z80::Ports[2] = 0x10;
    z80::RebuildPageTable();
    z80::PC = 0x1234;
    c.click();
    if (c.cell) {
      EXPECT_EQ(*c.cell, before);
    }
    EXPECT_EQ(HW::CartName, "pelmor.crt");
    EXPECT_EQ(z80::Mem[0x1000], 0x55);
    EXPECT_EQ(z80::Ports[2], 0x10);
    EXPECT_EQ(z80::PC, 0x1234);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              "Rom File error: " + std::string(c.missing) + " in " + folder_.string() + "\nThe setting is left as it was.");
  }
  // The cartridge name is cleared so it does not carry over into later tests.
  HW::CartName.clear();
  z80::RebuildPageTable();
}

TEST_F(MenuActions, UndocumentedFollowsItsCheckMark) {
  Menu::SetUndocumented(false);
  EXPECT_EQ(z80::UndocOn, 0);
  Menu::SetUndocumented(true);
  EXPECT_EQ(z80::UndocOn, 1);
}

TEST_F(MenuActions, PauseStopsAndResumesAndShowsNormal) {
  namespace S = Controls::TScreen;
  core::Running = 1;
  S::xS2 = S::xS4 = true;
  // Pausing also selects Normal speed (xS3) and clears the other speed marks.
  Menu::PauseClick();   // checking Pause stops the machine
  EXPECT_TRUE(S::xS1);
  EXPECT_EQ(core::Running, 0);
  EXPECT_TRUE(S::xS3);
  EXPECT_FALSE(S::xS2 || S::xS4);

  // Un-checking it runs the machine here until the program stops it with the stop trap.
  z80::Ports[2] = 0x10;   // U0 in page 0
  z80::RebuildPageTable();
  const uint8_t program[] = {0x00, 0xFD, 0xF3};   // NOP; stop trap
  for (int i = 0; i < 3; ++i) z80::Mem[i] = program[i];
  z80::PC = 0;
  Menu::PauseClick();
  EXPECT_FALSE(S::xS1);
  EXPECT_EQ(core::Running, 0);
  // PC at or past 3 shows the NOP and the trap both ran before the machine stopped again.
  EXPECT_GE(z80::PC, 3);
}

TEST_F(MenuActions, SpeedItemsToggleAloneAndSetTheMonitorsBar) {
  namespace S = Controls::TScreen;
  S::xS1 = true;
  // The numbering is 2 for "0.5x", 3 for "Normal" and 4 for "2x"; each click clears the other
  // marks, Pause included.
  Menu::SpeedClick(4);   // "2x"
  EXPECT_TRUE(S::xS4);
  EXPECT_FALSE(S::xS1 || S::xS2 || S::xS3);
  EXPECT_EQ(Controls::CPUmon::HScroll1, 4);
  Menu::SpeedClick(3);   // "Normal"
  EXPECT_TRUE(S::xS3);
  EXPECT_FALSE(S::xS4);
  EXPECT_EQ(Controls::CPUmon::HScroll1, 2);
  // Clicking a checked speed unchecks it, leaving no speed selected.
  Menu::SpeedClick(3);   // toggled off again
  EXPECT_FALSE(S::xS3);
  Menu::SpeedClick(2);   // "0.5x" leaves the bar alone
  EXPECT_TRUE(S::xS2);
  EXPECT_EQ(Controls::CPUmon::HScroll1, 2);
}

TEST(FullScreenGeometry, PlacementAndMouseMapping) {
  // Screen size, two inputs, then the expected picture size and its top-left corner.
  struct Case { int sw, sh, mw, mh, width, height, left, top; };
  // The picture is centred: (1920 - 1088) / 2 = 416 and (1080 - 864) / 2 = 108; in the zero row a
  // width of 0 gives left 640 / 2 = 320.
  const Case cases[] = {
      {1920, 1080, 648, 640, 1088, 864, 416, 108},
      {1024, 768, 648, 640, 776, 608, 124, 80},
      {800, 600, 648, 640, 608, 480, 96, 60},   // 607.5 rounds to even,
      {640, 480, 0, 0, 0, 384, 320, 48},
  };
  for (const Case& c : cases) {
    const FullScreen::Placement p = FullScreen::PicturePlacement(c.sw, c.sh, c.mw, c.mh);
    EXPECT_EQ(p.width, c.width) << c.sw << "x" << c.sh;
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
  }
  // The expected values scale the position by the second argument over the third: 432 of 864
  // becomes 240 of 480, and a zero third argument gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(FullScreen::MapToPicture(1088, 512, 1088), 512);
  EXPECT_FLOAT_EQ(FullScreen::MapToPicture(432, 480, 864), 240);
  EXPECT_FLOAT_EQ(FullScreen::MapToPicture(10, 512, 0), 0);
}

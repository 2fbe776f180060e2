// The Z80 monitor window offscreen: Step, a breakpoint set from its boxes, Stop's colour, the editors,
// the views, Poke, the speed timer and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

#include "machine/cpu_fixture.h"
#include "tools/CPUmon.h"
#include "qt_environment.h"

using namespace tvc_test;

namespace {

QStringList Lines(const QLabel* picture) { return picture->text().split('\n'); }

// Each test gets a fresh CPUmon over the CpuFixture machine. SetUp and TearDown put back the
// shared statics the window reads and writes, so one test's breakpoint or settings cannot carry
// over into the next.
class MonitorWindow : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    Controls::TScreen::xS6 = true;   // "Max": the pacing never waits
    Controls::CPUmon::StopButtonRed = false;
    monitor_ = std::make_unique<CPUmon>();
    // Run's loop calls Yield, so pumping events here lets QTimers fire while the Run click is
    // still executing. That covers the safety stop and the delayed Stop press.
    hooks::installed.Yield = [] { QCoreApplication::processEvents(); };
    // Lets the core refresh this window itself, which is how the listing shows the stop address
    // after a breakpoint.
    hooks::installed.RedrawMonitor = [this] { monitor_->redraw(); };
  }

  void TearDown() override {
    // The hooks are cleared before the window is destroyed, so the RedrawMonitor lambda, which
    // captures this, can never reach a deleted monitor.
    hooks::installed = {};
    monitor_.reset();
    // Puts back the breakpoint box and breakpoint address that the breakpoint test changes.
    Controls::CPUmon::Check2 = false;
    Controls::CPUmon::Text5 = "65536";
    core::DebugMode = 0;
    core::EarlierBuild = false;
    CpuFixture::TearDown();
  }

  // Presses Run; a safety stop ends a loop that would otherwise never stop.
  void RunUntilStopped() {
    bool stopped_by_safety = false;
    QTimer safety;
    safety.setSingleShot(true);
    // On timeout, clearing core::Running ends Run's loop, and the recorded flag fails the test
    // afterwards.
    QObject::connect(&safety, &QTimer::timeout, [&] {
      stopped_by_safety = true;
      core::Running = 0;
    });
    safety.start(10000);
    // The click returns only when Run's loop has ended, so the expectation after it sees the final
    // state.
    monitor_->Command1->click();
    EXPECT_FALSE(stopped_by_safety);
  }

  std::unique_ptr<CPUmon> monitor_;
};

}  // namespace

TEST_F(MonitorWindow, StepAdvancesTheDisassemblyAndTheHistory) {
  // LD A,n is two bytes, so the first Step leaves PC at 2 and the second at 3.
  Load(0, {0x3E, 0x05, 0x3C, 0x00});   // LD A,05; INC A; NOP
  monitor_->redraw();
  EXPECT_EQ(Lines(monitor_->Picture1)[0], " 0000 LD A,05");

  monitor_->Command7->click();
  EXPECT_EQ(z80::PC, 2);
  EXPECT_EQ(Lines(monitor_->Picture1)[0], " 0002 INC A");
  EXPECT_EQ(Lines(monitor_->Picture4)[9], " 0000 LD A,05");
  // A is shown as two hex digits, so 5 then INC gives "05" then "06".
  EXPECT_EQ(monitor_->Text1[0]->text(), "05");
  EXPECT_EQ(monitor_->Text3[3]->text(), "0002");

  monitor_->Command7->click();
  EXPECT_EQ(Lines(monitor_->Picture1)[0], " 0003 NOP");
  EXPECT_EQ(Lines(monitor_->Picture4)[8], " 0000 LD A,05");
  EXPECT_EQ(Lines(monitor_->Picture4)[9], " 0002 INC A");
  EXPECT_EQ(monitor_->Text1[0]->text(), "06");
  EXPECT_EQ(monitor_->TextA[1]->text(), "1");
  EXPECT_EQ(monitor_->TextA[2]->text(), "1");
  EXPECT_EQ(monitor_->TextA[0]->text(), "0");
}

// The opcode texts' 0x92 is a typographic apostrophe in both listings.
TEST_F(MonitorWindow, ListingsDecodeTheOpcodeTextsCodePage) {
  Load(0, {0x08, 0x00});   // EX AF,AF'; NOP
  monitor_->Command7->click();
  EXPECT_EQ(Lines(monitor_->Picture4)[9], QString::fromUtf8(" 0000 EX AF,AF\u2019"));
  z80::PC = 0;
  monitor_->redraw();
  EXPECT_EQ(Lines(monitor_->Picture1)[0], QString::fromUtf8(" 0000 EX AF,AF\u2019"));
}

// Step passes the new PC to AssemblerDline as "0x" plus four hex digits. One NOP at 0 gives
// "0x0001".
TEST_F(MonitorWindow, StepTellsTheAssemblerTheNewAddress) {
  Load(0, {0x00});
  std::vector<std::string> selected;
  monitor_->AssemblerDline = [&](const std::string& address) { selected.push_back(address); };
  monitor_->Command7->click();
  EXPECT_EQ(selected, std::vector<std::string>{"0x0001"});
}

TEST_F(MonitorWindow, BreakpointSetFromTheWindowStopsARunningMachine) {
  // The JR offset F7 is -9. Counted from the next address, 9, it lands back at 0, so only the
  // breakpoint can end the run.
  Load(0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0xF7});   // seven NOPs, JR 0
  monitor_->Check4->click();
  EXPECT_EQ(core::DebugMode, 1);
  EXPECT_TRUE(monitor_->Frame8->isVisibleTo(monitor_.get()));
  EXPECT_TRUE(monitor_->Frame8->isEnabled());
  monitor_->Check2->click();
  monitor_->Text5->clear();
  // Leading zeros are dropped: "0005" is stored and shown as "5".
  QTest::keyClicks(monitor_->Text5, "0005");
  QTest::keyClick(monitor_->Text5, Qt::Key_Return);
  EXPECT_EQ(monitor_->Text5->text(), "5");
  EXPECT_EQ(Controls::CPUmon::Text5, "5");

  RunUntilStopped();
  // The run stops at address 5 before executing it, so the listing starts there.
  EXPECT_EQ(z80::PC, 5);
  EXPECT_EQ(Lines(monitor_->Picture1)[0], " 0005 NOP");
  EXPECT_TRUE(monitor_->Command6->styleSheet().contains("red"));

  // Debug off: the same address no longer stops the machine.
  monitor_->Check4->click();
  EXPECT_EQ(core::DebugMode, 0);
  EXPECT_FALSE(monitor_->Frame8->isVisibleTo(monitor_.get()));
}

TEST_F(MonitorWindow, StopTurnsRedWhenTheLoopEndsAndRunPaintsItBack) {
  // The offset FE is -2, so the jump targets itself and the loop runs until Stop.
  Load(0, {0x18, 0xFE});   // JR 0
  // Painted red beforehand to prove that Run clears the style while running.
  monitor_->Command6->setStyleSheet("background-color: red");
  QString colour_while_running = "unset";
  // Fires 50 ms into the run, through the Yield hook's event processing. It records the colour in
  // mid-run, then presses Stop.
  QTimer::singleShot(50, [&] {
    colour_while_running = monitor_->Command6->styleSheet();
    monitor_->Command6->click();
  });
  RunUntilStopped();
  EXPECT_EQ(colour_while_running, "");
  EXPECT_TRUE(monitor_->Command6->styleSheet().contains("red"));
  EXPECT_EQ(HW::TotalT, 0);   // Stop sets the counters back
}

TEST_F(MonitorWindow, EditorsStoreOnlyOnEnter) {
  z80::A = 0x12;
  monitor_->Text1[0]->clear();
  // Typing alone changes nothing. On Enter, "1FF" keeps only its low byte: A becomes 255 and the
  // box shows "FF".
  QTest::keyClicks(monitor_->Text1[0], "1FF");
  EXPECT_EQ(z80::A, 0x12);
  QTest::keyClick(monitor_->Text1[0], Qt::Key_Enter);
  EXPECT_EQ(z80::A, 255);
  EXPECT_EQ(monitor_->Text1[0]->text(), "FF");

  // The entered 7 ends up as 3, and two Text2 editors are disabled along with it.
  monitor_->Text4[2]->setText("7");
  QTest::keyClick(monitor_->Text4[2], Qt::Key_Return);
  EXPECT_EQ(z80::IM, 3);
  EXPECT_FALSE(monitor_->Text2[2]->isEnabled());
  EXPECT_FALSE(monitor_->Text2[12]->isEnabled());
}

TEST_F(MonitorWindow, ScrollBarsPokeAndRequests) {
  z80::Mem[0xFF50] = 0x94;
  // The scroll value counts 16-byte rows: 4085 × 16 = 0xFF50, the first row of the last page.
  monitor_->VScroll1->setValue(monitor_->VScroll1->maximum());
  EXPECT_EQ(monitor_->VScroll1->maximum(), 4085);
  EXPECT_EQ(Lines(monitor_->Picture2)[0], Z80Monitor::kMemoryHeader);
  EXPECT_TRUE(Lines(monitor_->Picture2)[1].startsWith("0FF50: 94 "));
  // The text column shows 0x94 as the expected character and the zero bytes after it as dots.
  EXPECT_TRUE(Lines(monitor_->Picture2)[1].endsWith(QString::fromUtf8("\u00F6...............")));
  monitor_->VScroll2->setValue(monitor_->VScroll2->maximum());
  EXPECT_EQ(monitor_->VScroll2->maximum(), 8);
  EXPECT_EQ(Lines(monitor_->Picture3)[0], Z80Monitor::kPortHeader);
  EXPECT_TRUE(Lines(monitor_->Picture3)[1].startsWith("00080: "));
  EXPECT_TRUE(Lines(monitor_->Picture3)[8].startsWith("000F0: "));

  // The address and value are decimal: 256 and 171.
  monitor_->Text12->setText("256");
  monitor_->Text13->setText("171");
  monitor_->Command3->click();
  EXPECT_EQ(z80::Mem[256], 171);

  // With IFF1 cleared, the interrupt request button leaves IntReq at 0.
  z80::IFF1 = 0;
  z80::IntReq = 0;
  monitor_->Command4->click();
  EXPECT_EQ(z80::IntReq, 0);
  monitor_->Command2->click();
  EXPECT_EQ(z80::NmiReq, 1);
  monitor_->Command5->click();
  EXPECT_EQ(z80::ResetReq, 1);
}

TEST_F(MonitorWindow, TimerWritesTheSpeedFigureEvenWhileHidden) {
  QStringList shown;
  monitor_->ShowSpeed = [&](const QString& figure) { shown << figure; };
  ASSERT_FALSE(monitor_->isVisible());
  EXPECT_EQ(monitor_->Timer1->interval(), 100);
  EXPECT_TRUE(monitor_->Timer1->isActive());
  // Each tick turns the TotalT count into the figure: 312500 gives "1" and 625000 gives "2".
  HW::TotalT = 312500;
  monitor_->Timer1_Timer();
  HW::TotalT = 625000;
  monitor_->Timer1_Timer();
  EXPECT_EQ(shown, (QStringList{"1", "2"}));
  EXPECT_EQ(monitor_->Label3->text(), "2");
}

// A fixed-size window: showing and hiding the breakpoint frame neither resizes it nor moves its buttons.
TEST_F(MonitorWindow, DebugKeepsTheWindowSizeAndItsButtonsInPlace) {
  monitor_->show();
  QApplication::processEvents();
  const QSize size = monitor_->size();
  const QRect run = monitor_->Command1->geometry(), debug = monitor_->Check4->geometry();
  // Ticking and then clearing Debug checks both states against the size and positions taken before
  // either click.
  for (const bool checked : {true, false}) {
    SCOPED_TRACE(checked ? "Debug ticked" : "Debug cleared");
    monitor_->Check4->click();
    QApplication::processEvents();
    EXPECT_EQ(monitor_->Frame8->isVisible(), checked);
    EXPECT_EQ(monitor_->size(), size);
    EXPECT_EQ(monitor_->Command1->geometry(), run);
    EXPECT_EQ(monitor_->Check4->geometry(), debug);
  }
}

TEST_F(MonitorWindow, ClosingOnlyHidesAndKeepsTheControls) {
  monitor_->show();
  // The first click clears the box; after closing and showing again it is still clear, and the
  // next click sets it.
  monitor_->Check5->click();
  EXPECT_FALSE(Controls::CPUmon::Check5);
  monitor_->close();
  EXPECT_TRUE(monitor_->isHidden());
  monitor_->show();
  EXPECT_FALSE(monitor_->Check5->isChecked());
  monitor_->Check5->click();
  EXPECT_TRUE(Controls::CPUmon::Check5);
  EXPECT_EQ(monitor_->windowTitle(), "Z80mon");
}

TEST_F(MonitorWindow, HiddenLoadBinListsTheProgramFolder) {
  WriteFile("prog.bin", {0xAA, 0xBB});
  WriteFile("notes.txt", {1});
  // The button is hidden, yet code can still click it to open the file list.
  ASSERT_FALSE(monitor_->Command8->isVisibleTo(monitor_.get()));
  monitor_->Command8->click();
  ASSERT_TRUE(monitor_->File1->isVisibleTo(monitor_.get()));
  // Only .bin and .rom files are listed. Choosing one loads it at address 0 and hides the list
  // again.
  const auto items = monitor_->File1->findItems("*", Qt::MatchWildcard);
  QStringList names;
  for (const auto* item : items) names << item->text();
  EXPECT_TRUE(names.contains("prog.bin"));
  EXPECT_TRUE(names.contains("hbf.rom"));
  EXPECT_FALSE(names.contains("notes.txt"));
  monitor_->File1->setCurrentItem(monitor_->File1->findItems("prog.bin", Qt::MatchExactly)[0]);
  emit monitor_->File1->itemClicked(monitor_->File1->currentItem());
  EXPECT_EQ(z80::Mem[0], 0xAA);
  EXPECT_EQ(z80::Mem[1], 0xBB);
  EXPECT_FALSE(monitor_->File1->isVisibleTo(monitor_.get()));
}

// The earlier build's monitor: three more buttons, the breakpoint frame always shown, a live count, and
// a timer that rests while the window is hidden and never writes the main window's figure.
TEST_F(MonitorWindow, EarlierBuildHasItsExtraButtonsFrameCountAndRestingTimer) {
  // The default build has no Command9, a disabled Text8, and a hidden breakpoint frame.
  EXPECT_EQ(monitor_->Command9, nullptr);
  EXPECT_FALSE(monitor_->Text8->isEnabled());
  EXPECT_FALSE(monitor_->Frame8->isVisibleTo(monitor_.get()));

  core::EarlierBuild = true;
  // The window is rebuilt after setting the flag, because the extra buttons only appear when a
  // window is constructed.
  monitor_ = std::make_unique<CPUmon>();
  ASSERT_NE(monitor_->Command9, nullptr);
  EXPECT_EQ(monitor_->Command9->text(), "redraw");
  EXPECT_EQ(monitor_->Command10->text(), "IFF1=0");
  EXPECT_EQ(monitor_->Command11->text(), "IFF1=1");
  EXPECT_TRUE(monitor_->Text8->isEnabled());

  z80::IFF2 = 1;
  monitor_->Command10->click();
  EXPECT_EQ(z80::IFF1, 0);
  monitor_->Command11->click();
  EXPECT_EQ(z80::IFF1, 1);
  // Command10 and Command11 change only IFF1; IFF2 stays at 1.
  EXPECT_EQ(z80::IFF2, 1);
  z80::PC = 0x1234;
  monitor_->Command9->click();
  // The redraw button refreshes the register boxes from the PC set just before it.
  EXPECT_EQ(monitor_->Text3[3]->text(), "1234");

  EXPECT_TRUE(monitor_->Frame8->isVisibleTo(monitor_.get()));
  EXPECT_FALSE(monitor_->Frame8->isEnabled());
  for (const bool checked : {true, false}) {
    monitor_->Check4->click();
    EXPECT_EQ(core::DebugMode, checked ? 1 : 0);
    EXPECT_EQ(monitor_->Frame8->isEnabled(), checked);
    EXPECT_TRUE(monitor_->Frame8->isVisibleTo(monitor_.get())) << "Debug only enables it";
  }

  int shown = 0;
  monitor_->ShowSpeed = [&](const QString&) { ++shown; };
  HW::TotalT = 3125000;   // a second of running since the last tick would move the figure
  monitor_->Timer1_Timer();
  // While hidden, the tick leaves the figure at "0" despite the large count.
  EXPECT_EQ(monitor_->Label3->text(), "0") << "nothing while hidden";
  monitor_->show();
  monitor_->Timer1_Timer();
  EXPECT_NE(monitor_->Label3->text(), "0");
  // Once shown, the earlier build updates its own label but never calls ShowSpeed.
  EXPECT_EQ(shown, 0);
}

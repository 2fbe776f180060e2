// The tool windows as start-up makes them: the earlier build's text monitor that comes and goes with the
// Z80 monitor, the controls that only the earlier build shows, and what closing each window does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "peripherals/printer.h"
#include "peripherals/serial_card.h"
#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sid/sid_controls.h"

#include "display/TScreen.h"
#include "display/keyboard.h"
#include "machine/ToolWindows.h"
#include "machine_fixture.h"
#include "qt_environment.h"
#include "tools/ToolLabel.h"

using namespace tvc_test;

namespace {

// The serial window, made with the others, serves a mailbox of the test's own.
class Windows : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    SerialPort::SerialOpen("test-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-MMRS232");
  }
  void TearDown() override {
    SerialPort::SerialClose();
    core::EarlierBuild = false;
    MachineFixture::TearDown();
  }
};

}  // namespace

TEST_F(Windows, EarlierBuildShowsAndHidesBothMonitorsTogether) {
  {
    TScreen screen;
    ToolWindows windows(screen);
    EXPECT_EQ(windows.textMonitor, nullptr);
    EXPECT_FALSE(screen.ShowMonitors);
  }
  core::EarlierBuild = true;
  TScreen screen;
  ToolWindows windows(screen);
  ASSERT_NE(windows.textMonitor, nullptr);
  EXPECT_EQ(windows.textMonitor->windowTitle(), "TVC- (Monitor)");
  EXPECT_TRUE(windows.textMonitor->windowFlags() & Qt::Tool) << "kept out of the task bar";
  ASSERT_TRUE(screen.ShowMonitors);
  for (const bool shown : {true, false, true}) {
    screen.ShowMonitors(shown);
    EXPECT_EQ(windows.monitor.isVisible(), shown);
    EXPECT_EQ(windows.textMonitor->isVisible(), shown);
  }
}

// What each window shows of the controls the current build hides, under both builds.
TEST_F(Windows, OnlyTheEarlierBuildShowsTheHiddenControls) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier build" : "current build");
    core::EarlierBuild = earlier;
    TScreen screen;
    ToolWindows windows(screen);
    const auto shown = [](QWidget* control, QWidget* window) { return control->isVisibleTo(window); };
    Fsaa& saa = windows.saa.Get();
    FSN76489& sn = windows.sn76489.Get();
    TTools& tools = windows.tools.Get();
    for (QWidget* control : std::initializer_list<QWidget*>{saa.Check2, saa.Check10, saa.Check1[0], saa.Check3[5],
                                                              saa.Command1, saa.Label11})
      EXPECT_EQ(shown(control, &saa), earlier) << control->metaObject()->className();
    EXPECT_EQ(shown(sn.Check3, &sn), earlier);
    EXPECT_EQ(shown(sn.Check1, &sn), earlier);
    EXPECT_EQ(shown(tools.Label1[0], &tools), earlier);
    EXPECT_EQ(shown(tools.Label1[63], &tools), earlier);
    EXPECT_EQ(shown(tools.Label3, &tools), earlier);
    EXPECT_EQ(shown(tools.Label2, &tools), earlier);
    FSID& sid = windows.sid.Get();
    EXPECT_EQ(shown(sid.Check8, &sid), earlier);
    EXPECT_EQ(shown(sid.Frame5, &sid), earlier);
    TVCmon& hwMonitor = windows.hwMonitor.Get();
    for (QWidget* control : std::initializer_list<QWidget*>{hwMonitor.Check1, hwMonitor.Check2, hwMonitor.Check3})
      EXPECT_EQ(shown(control, &hwMonitor), earlier) << control->metaObject()->className();
  }
}

// Closing a tool window destroys it, and its next use makes it with its controls, and the cells the machine
// reads from them, at their initial values. The Z80 monitor hides itself and the assembler stays made with
// its source; the printer's paper and the received serial bytes live in the machine and are shown again.
TEST_F(Windows, ClosingDestroysEachToolWindowUnlessItKeepsWhatTheUserWouldLose) {
  TScreen screen;
  ToolWindows w(screen);
  struct Case {
    const char* form;                  // the main window's item that shows it
    std::function<QWidget*()> window;  // the window as now made (making it if need be)
    std::function<void()> change;      // one control, as the user would, off its initial value
    std::function<bool()> changed;     // that control, or the cell it writes, is off it
    bool kept;
  };
  const auto listed = [](QListWidget* list) { return !list->findItems("changed", Qt::MatchExactly).isEmpty(); };
  const std::vector<Case> cases = {
      {"CPUmon", [&] { return &w.monitor; }, [&] { w.monitor.Text5->setText("1234"); },
       [&] { return w.monitor.Text5->text() == "1234"; }, true},
      {"asse", [&] { return &w.assembler.Get(); }, [&] { w.assembler->SetSourceText("nop"); },
       [&] { return w.assembler->SourceText() == "nop"; }, true},
      {"TSerial", [&] { return &w.serial.Get(); }, [&] { w.serial->Text1->setPlainText("changed"); },
       [&] { return !w.serial->Text1->toPlainText().isEmpty(); }, false},
      {"TTape", [&] { return &w.tape.Get(); }, [&] { w.tape->File1->addItem("changed"); },
       [&] { return listed(w.tape->File1); }, false},
      {"TFloppy", [&] { return &w.floppy.Get(); }, [&] { w.floppy->File1->addItem("changed"); },
       [&] { return listed(w.floppy->File1); }, false},
      {"TPrint", [&] { return &w.printer.Get(); }, [&] { w.printer->Combo1->setEditText("changed"); },
       [&] { return w.printer->Combo1->currentText() == "changed"; }, false},
      {"TTools", [&] { return &w.tools.Get(); }, [&] { w.tools->Choice_Click(0, 1); },
       [&] { return w.tools->Label4->text() != "0"; }, false},
      {"ErrorSim", [&] { return &w.errorSim.Get(); }, [&] { w.errorSim->Check2->click(); },
       [&] { return Controls::ErrorSim::Check2 || w.errorSim->Check2->isChecked(); }, false},
      {"Fsaa", [&] { return &w.saa.Get(); }, [&] { w.saa->Check2->click(); },
       [&] { return Controls::Fsaa::Check2 || w.saa->Check2->isChecked(); }, false},
      {"FSN76489", [&] { return &w.sn76489.Get(); }, [&] { w.sn76489->Check3->click(); },
       [&] { return Controls::FSN76489::Check3 || w.sn76489->Check3->isChecked(); }, false},
      {"T8910", [&] { return &w.ay8910.Get(); }, [&] { w.ay8910->Label6[0]->setText("changed"); },
       [&] { return w.ay8910->Label6[0]->text() != QString::number(m8910::AYview.Label6[0]); }, false},
      {"FYM3812", [&] { return &w.opl.Get(); }, [&] { w.opl->Check3->click(); },
       [&] { return Controls::FYM3812::Check3 || w.opl->Check3->isChecked(); }, false},
      {"FYM2413", [&] { return &w.opll.Get(); }, [&] { w.opll->Check7[0]->click(); },
       [&] { return !Controls::FYM2413::Check7[0] || !w.opll->Check7[0]->isChecked(); }, false},
      {"FSID", [&] { return &w.sid.Get(); }, [&] { w.sid->Check9[0]->click(); },
       [&] { return !Controls::FSID::Check9[0] || !w.sid->Check9[0]->isChecked(); }, false},
      {"TVCmon", [&] { return &w.hwMonitor.Get(); }, [&] { w.hwMonitor->Check3->click(); },
       [&] { return !Controls::TVCmon::Check3 || !w.hwMonitor->Check3->isChecked(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    screen.ShowWindow.at(c.form)();
    const QPointer<QWidget> first = c.window();
    ASSERT_TRUE(first->isVisible());
    c.change();
    ASSERT_TRUE(c.changed());
    first->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(first.isNull(), !c.kept);
    if (first) {
      EXPECT_FALSE(first->isVisible());
    }
    screen.ShowWindow.at(c.form)();
    EXPECT_TRUE(c.window()->isVisible());
    EXPECT_EQ(c.changed(), c.kept);
    c.window()->close();
  }

  Printer::Paper = "PAPER";
  hooks::PaperAppended();
  SerialPort::SerialRx = {'O', 'K'};
  for (QWidget* window : {static_cast<QWidget*>(&w.printer.Get()), static_cast<QWidget*>(&w.serial.Get())})
    window->close();
  QCoreApplication::processEvents();
  screen.ShowWindow.at("TPrint")();
  screen.ShowWindow.at("TSerial")();
  EXPECT_EQ(w.printer->Text1->toPlainText(), "PAPER");
  EXPECT_EQ(w.serial->Text2->toPlainText(), "OK");
  Printer::ClearPaper();
  SerialPort::SerialRx.clear();
}

// The earlier build's Tools window shows the code of every key press while it is shown, and a press
// on one of its keys survives what a window manager does with the click: activate the window.
TEST_F(Windows, ToolsWindowFollowsEveryKeyAndLeavesTheFocusWithThePicture) {
  core::EarlierBuild = true;
  TScreen screen;
  ToolWindows windows(screen);
  windows.tools->show();
  screen.show();
  screen.activateWindow();
  screen.PicD->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen.PicD->hasFocus());
  for (const int code : {int{'A'}, int{'B'}, 13}) {
    int key = code;
    screen.picd_KeyDown(key, 0);
    EXPECT_EQ(windows.tools->Label2->text(), QString::number(code));
  }

  HW::KeyMatrix.fill(0);
  const auto a = Keyboard::KeyPosition('A');
  ASSERT_TRUE(a);
  QTest::mousePress(windows.tools->Label1[33], Qt::LeftButton);
  windows.tools->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(HW::KeyMatrix[a->row], a->mask) << "the press is kept";
  EXPECT_EQ(windows.tools->Label2->text(), "65");
  QTest::mouseRelease(windows.tools->Label1[33], Qt::LeftButton);
  EXPECT_EQ(HW::KeyMatrix[a->row], 0);
}

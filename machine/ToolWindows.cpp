// Making the tool windows and connecting them to the main window's items and the machine's hooks.
#include "machine/ToolWindows.h"

#include <QLabel>

#include "display/TScreen.h"
#include "machine/hooks.h"
#include "machine/state.h"

namespace {

// The View or Media item of the form shows the window and raises it.
void OnShow(TScreen& screen, const char* form, QWidget& window) {
  screen.ShowWindow[form] = [&window] {
    window.show();
    window.raise();
  };
}

}  // namespace

ToolWindows::ToolWindows(TScreen& screen) {
  hooks::installed.RedrawMonitor = [this] { monitor.redraw(); };
  monitor.ShowSpeed = [&screen](const QString& figure) { screen.Label2->setText(figure); };
  OnShow(screen, "CPUmon", monitor);
  if (core::EarlierBuild) {
    textMonitor = std::make_unique<assmon>();
    screen.ShowMonitors = [this](bool shown) {
      for (QWidget* window : {static_cast<QWidget*>(&monitor), static_cast<QWidget*>(textMonitor.get())}) {
        window->setVisible(shown);
        if (shown) window->raise();
      }
    };
  }

  tape.FocusScreen = [&screen] { screen.PicD->setFocus(); };
  OnShow(screen, "TTape", tape);
  OnShow(screen, "TFloppy", floppy);
  OnShow(screen, "TVCmon", hwMonitor);

  // The printer's window loads itself at the first printed character.
  hooks::installed.PaperAppended = [this] { printer.PaperAppended(); };
  screen.ShowWindow["TPrint"] = [this] {
    printer.Load();
    printer.show();
    printer.raise();
  };
  OnShow(screen, "TTools", tools);
  hooks::installed.ShowKeyCode = [this] { tools.ShowKeyCode(); };
  OnShow(screen, "ErrorSim", errorSim);

  // The sound-chip windows are drawn into by their renderers from the first frame on.
  OnShow(screen, "Fsaa", saa);
  OnShow(screen, "FSN76489", sn76489);
  OnShow(screen, "T8910", ay8910);
  OnShow(screen, "FYM3812", opl);
  hooks::installed.ShowOPLLFrame = [this](bool draw_scopes) { opll.ShowFrame(draw_scopes); };
  OnShow(screen, "FYM2413", opll);
  OnShow(screen, "FSID", sid);

  // The monitor's Step selects the new PC in the listing, making the window hidden if need be.
  monitor.AssemblerDline = [this](const std::string& address) { Assembler().Dline(address); };
  screen.ShowWindow["asse"] = [this] {
    asse& window = Assembler();
    window.show();
    window.raise();
  };
}

asse& ToolWindows::Assembler() {
  if (!assembler) {
    assembler = std::make_unique<asse>();
    // Closing destroys it once its close has been handled: the source and listing are gone.
    assembler->Closed = [this] { assembler.release()->deleteLater(); };
  }
  return *assembler;
}

ToolWindows::~ToolWindows() {
  hooks::installed.RedrawMonitor = nullptr;
  hooks::installed.PaperAppended = nullptr;
  hooks::installed.ShowOPLLFrame = nullptr;
  hooks::installed.ShowKeyCode = nullptr;
}

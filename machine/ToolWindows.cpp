// Making the tool windows and connecting them to the main window's items and the machine's hooks.
#include "machine/ToolWindows.h"

#include <QLabel>

#include "display/TScreen.h"
#include "machine/hooks.h"
#include "machine/state.h"

namespace {

// Shown from its menu, a window the user minimised comes back, on top of the others.
QWidget* ShowRestored(QWidget& window) {
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  return &window;
}

// The View or Media item of the form makes the window if need be and shows it.
template <class Window>
void OnShow(TScreen& screen, const char* form, ToolWindow<Window>& holder) {
  screen.ShowWindow[form] = [&holder] { return ShowRestored(holder.Get()); };
}

}  // namespace

ToolWindows::ToolWindows(TScreen& screen)
    : tape(OnClose::Destroy,
           [&screen](TTape& window) { window.FocusScreen = [&screen] { screen.Focus(); }; }),
      printer(OnClose::Destroy, [](TPrint& window) { window.Load(); }),
      assembler(OnClose::Keep) {
  hooks::installed.RedrawMonitor = [this] { monitor.redraw(); };
  monitor.ShowSpeed = [&screen](const QString& figure) { screen.Label2->setText(figure); };
  screen.ShowWindow["CPUmon"] = [this] { return ShowRestored(monitor); };
  if (core::EarlierBuild) {
    textMonitor = std::make_unique<assmon>();
    screen.ShowMonitors = [this](bool shown) {
      for (QWidget* window : {static_cast<QWidget*>(&monitor), static_cast<QWidget*>(textMonitor.get())}) {
        if (shown) ShowRestored(*window);
        else window->hide();
      }
    };
  }

  serial.Get();
  OnShow(screen, "TSerial", serial);
  OnShow(screen, "TTape", tape);
  OnShow(screen, "TFloppy", floppy);
  OnShow(screen, "TVCmon", hwMonitor);
  hooks::installed.PaperAppended = [this] { printer->PaperAppended(); };
  OnShow(screen, "TPrint", printer);
  OnShow(screen, "TTools", tools);
  hooks::installed.ShowKeyCode = [this] {
    if (TTools* window = tools.Existing()) window->ShowKeyCode();
  };
  OnShow(screen, "ErrorSim", errorSim);

  // The sound-chip windows show what their renderers drew while they were not there.
  OnShow(screen, "Fsaa", saa);
  OnShow(screen, "FSN76489", sn76489);
  OnShow(screen, "T8910", ay8910);
  OnShow(screen, "FYM3812", opl);
  hooks::installed.ShowOPLLFrame = [this](bool draw_scopes) { opll->ShowFrame(draw_scopes); };
  OnShow(screen, "FYM2413", opll);
  OnShow(screen, "FSID", sid);

  // The monitor's Step selects the new PC in the listing, making the window hidden if need be.
  monitor.AssemblerDline = [this](const std::string& address) { assembler->Dline(address); };
  OnShow(screen, "asse", assembler);
}

ToolWindows::~ToolWindows() {
  hooks::installed.RedrawMonitor = nullptr;
  hooks::installed.PaperAppended = nullptr;
  hooks::installed.ShowOPLLFrame = nullptr;
  hooks::installed.ShowKeyCode = nullptr;
  if (TSerial* window = serial.Existing()) window->Form_Unload();
}

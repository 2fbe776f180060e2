// Calls through the installed window hooks.
#include "machine/hooks.h"

namespace hooks {

void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
  // Each wrapper calls its hook only when one is set, so with nothing installed it does nothing.
  if (installed.ShowMessage) installed.ShowMessage(text, title, icon);
}

void EndProgram() {
  if (installed.EndProgram) installed.EndProgram();
  // The throw follows even when an installed hook returns, so EndProgram never returns to its
  // caller.
  throw ProgramEnded();
}

void Yield() {
  if (installed.Yield) installed.Yield();
}

void Redraw() {
  if (installed.Redraw) installed.Redraw();
}

void RedrawMonitor() {
  if (installed.RedrawMonitor) installed.RedrawMonitor();
}

void SetMessageLine(const std::string& text) {
  if (installed.SetMessageLine) installed.SetMessageLine(text);
}

void Beep(int frequency, int milliseconds) {
  if (installed.Beep) installed.Beep(frequency, milliseconds);
}

void PaperAppended() {
  if (installed.PaperAppended) installed.PaperAppended();
}

void ShowOPLLFrame(bool draw_scopes) {
  if (installed.ShowOPLLFrame) installed.ShowOPLLFrame(draw_scopes);
}

void ShowKeyCode() {
  if (installed.ShowKeyCode) installed.ShowKeyCode();
}

}  // namespace hooks

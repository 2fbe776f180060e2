// The few ways the machine reaches the windows; the window layer installs them at start-up.
// With no hook installed each call does nothing, so the machine runs headless.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace hooks {

enum class MessageIcon { None, Critical, Exclamation, Information };

struct Hooks {
  // A message box; an empty title means the program's own title.
  std::function<void(const std::string& text, const std::string& title, MessageIcon icon)> ShowMessage;
  // Ends the program; must not return.
  std::function<void()> EndProgram;
  // Lets pending window events run.
  std::function<void()> Yield;
  // Screen refresh of the main window.
  std::function<void()> Redraw;
  // Refresh of the Z80 monitor.
  std::function<void()> RedrawMonitor;
  // The main window's message line.
  std::function<void(const std::string& text)> SetMessageLine;
  // A tone of the given frequency (Hz) and length (ms).
  std::function<void(int frequency, int milliseconds)> Beep;
  // The printer's paper has grown by a character.
  std::function<void()> PaperAppended;
  // The YM2413 window's refresh after a sounding frame; with its scopes on the fifth frame of a block.
  std::function<void(bool draw_scopes)> ShowOPLLFrame;
  // The Tools window's key-code label after every key press.
  std::function<void()> ShowKeyCode;
};

inline Hooks installed;

// Thrown by EndProgram when no hook ends the program, so callers and tests see the end.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended") {}
};

void ShowMessage(const std::string& text, const std::string& title = "",
                 MessageIcon icon = MessageIcon::None);
[[noreturn]] void EndProgram();
void Yield();
void Redraw();
void RedrawMonitor();
void SetMessageLine(const std::string& text);
void Beep(int frequency, int milliseconds);
void PaperAppended();
void ShowOPLLFrame(bool draw_scopes);
void ShowKeyCode();

}  // namespace hooks

// Message boxes, event-loop yields and program end through Qt.
#include "platform/QtHooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "machine/hooks.h"

namespace platform {

namespace {

bool MessagesAreRecorded() {
  // Either condition turns message boxes into printed and recorded messages, so nothing waits for
  // a click.
  return QGuiApplication::platformName() == "offscreen" || std::getenv("TVC_NO_MESSAGE_BOXES") != nullptr;
}

QMessageBox::Icon BoxIcon(hooks::MessageIcon icon) {
  switch (icon) {
    case hooks::MessageIcon::Critical: return QMessageBox::Critical;
    case hooks::MessageIcon::Exclamation: return QMessageBox::Warning;
    case hooks::MessageIcon::Information: return QMessageBox::Information;
    case hooks::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

void ShowMessage(const std::string& text, const std::string& title, hooks::MessageIcon icon) {
  // An empty title falls back to ProgramTitle.
  const std::string caption = title.empty() ? ProgramTitle : title;
  if (MessagesAreRecorded()) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    RecordedMessages.push_back(text);
    return;
  }
  // The box is parented to the active window, if there is one, and exec waits in its own event
  // loop until OK.
  QMessageBox box(BoxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace

void InstallQtHooks() {
  hooks::installed.ShowMessage = ShowMessage;
  hooks::installed.Yield = [] { QCoreApplication::processEvents(); };
  // The EndProgram hook always ends the program with exit code 1.
  hooks::installed.EndProgram = [] { EndNow(1); };
}

void EndNow(int code) {
  // quick_exit runs only the at_quick_exit handlers and need not flush C streams, so every output
  // stream is flushed first.
  std::fflush(nullptr);
  std::quick_exit(code);
}

}  // namespace platform

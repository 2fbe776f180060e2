// End signals through a pipe: the handler only writes a byte, the event loop reads it and closes.
// A second signal, or one after the window has begun to close, takes the signal's default effect.
#include "platform/QtEndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t close_asked = 0;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

void TakeDefaultEffect() {
  for (const int end_signal : kEndSignals) ::signal(end_signal, SIG_DFL);
}

// The first signal asks the event loop for the close. A program whose loop is not served (or one that hangs
// on its way out) would never act on it, so the next signal ends the program at once, as it would by default:
// it is blocked while its handler runs and delivered when the handler returns.
void OnEndSignal(int end_signal) {
  if (close_asked) {
    TakeDefaultEffect();
    ::raise(end_signal);
    return;
  }
  close_asked = 1;
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

// Every close of the window is accepted and ends its program: from its close on, and once it is gone, the
// signals are the system's again.
class CloseWatch : public QObject {
 public:
  explicit CloseWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
  ~CloseWatch() override { TakeDefaultEffect(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) TakeDefaultEffect();
    return false;
  }
};

}  // namespace

void CloseOnEndSignals(QWidget& window) {
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  new CloseWatch(window);
  auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &window);
  // The notifier is the window's child: it never outlives the window it closes.
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [read_end = signal_pipe[0], &window] {
    char bytes[16];
    while (::read(read_end, bytes, sizeof bytes) > 0) {
    }
    window.close();
  });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int end_signal : kEndSignals) sigaddset(&action.sa_mask, end_signal);
  action.sa_flags = SA_RESTART;
  for (const int end_signal : kEndSignals) ::sigaction(end_signal, &action, nullptr);
}

}  // namespace platform

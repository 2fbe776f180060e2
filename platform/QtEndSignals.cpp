// End signals through a pipe: the handler only writes a byte, the event loop reads it and closes.
#include "platform/QtEndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

int signal_pipe[2] = {-1, -1};

void OnEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CloseOnEndSignals(QWidget& window) {
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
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
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace platform

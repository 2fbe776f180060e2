// End signals through a pipe: the handler only writes a byte, the event loop reads it and closes.
// Signals within a second of the first ask for that same close; a later one takes the signal's default effect.
#include "platform/QtEndSignals.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

int signal_pipe[2] = {-1, -1};

// The monotonic time of the first signal in nanoseconds; 0 until it comes. One compare-and-swap decides which
// signal is the first, also when two are handled at once on two threads.
std::atomic<int64_t> first_signal_time{0};
static_assert(std::atomic<int64_t>::is_always_lock_free, "the handler may use no lock");

// A service manager's stop or a logout sends SIGTERM and SIGHUP together: one request.
constexpr int64_t kSameRequestNanoseconds = 1'000'000'000;

// SIGINT is Ctrl+C in the terminal that started the program. SIGQUIT keeps its core dump.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal the program was started with ignored (nohup's SIGHUP, SIGINT of a script's background job) stays
// ignored; only the others are handled. Set before any handler is installed, read only afterwards.
bool handled[std::size(kEndSignals)] = {};

void TakeDefaultEffect() {
  for (size_t i = 0; i < std::size(kEndSignals); ++i)
    if (handled[i]) ::signal(kEndSignals[i], SIG_DFL);
}

int64_t MonotonicNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);   // safe in a signal handler
  return std::max<int64_t>(int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec, 1);
}

// The first signal asks the event loop for the close. A program whose loop is not served (or one that hangs
// on its way out) would never act on it, so a signal that comes later ends the program at once, as it would by
// default: it is blocked while its handler runs and delivered when the handler returns.
void OnEndSignal(int end_signal) {
  const int64_t now = MonotonicNanoseconds();
  int64_t first = 0;
  if (first_signal_time.compare_exchange_strong(first, now)) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved;
    return;
  }
  if (now - first < kSameRequestNanoseconds) return;
  TakeDefaultEffect();
  ::raise(end_signal);
}

// Every close of the window is accepted and ends its program. A close that no signal asked for gives the
// signals back to the system at once; after a signal's close, later signals go by their time. Once the
// window is gone, the signals are the system's again.
class CloseWatch : public QObject {
 public:
  explicit CloseWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
  ~CloseWatch() override { TakeDefaultEffect(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close && first_signal_time.load() == 0) TakeDefaultEffect();
    return false;
  }
};

}  // namespace

void CloseOnEndSignals(QWidget& window) {
  // A write past the file size limit (ulimit -f) would end the program without its close; ignored, the
  // write fails with EFBIG and takes the path of a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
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
  for (size_t i = 0; i < std::size(kEndSignals); ++i) {
    struct sigaction inherited {};
    ::sigaction(kEndSignals[i], nullptr, &inherited);
    handled[i] = inherited.sa_handler != SIG_IGN;
  }
  for (size_t i = 0; i < std::size(kEndSignals); ++i)
    if (handled[i]) ::sigaction(kEndSignals[i], &action, nullptr);
}

}  // namespace platform

// A second process for the shared-memory tests: a forked child that runs a body and signals its steps.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace tvc_test {

class PeerProcess {
 public:
  // The body runs in the child and returns its exit code; nonzero tells the parent what failed.
  explicit PeerProcess(const std::function<int(PeerProcess&)>& body) {
    if (::pipe(to_child_) != 0 || ::pipe(to_parent_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      in_child_ = true;
      ::close(to_child_[1]);
      ::close(to_parent_[0]);
      int code = 99;          // the body raised: never let it unwind into the parent's test
      try {
        code = body(*this);
      } catch (...) {
      }
      ::_exit(code);          // no destructors: the parent's objects are not the child's to close
    }
    ::close(to_child_[0]);
    ::close(to_parent_[1]);
  }
  ~PeerProcess() {
    if (pid_ > 0 && !joined_) {
      ::kill(pid_, SIGKILL);
      Join();
    }
    ::close(to_child_[1]);
    ::close(to_parent_[0]);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // One step to the other side.
  void Signal() {
    const char step = 1;
    if (::write(in_child_ ? to_parent_[1] : to_child_[1], &step, 1) != 1) std::abort();
  }

  // Waits up to five seconds for the other side's next step.
  bool Wait() {
    pollfd other{in_child_ ? to_child_[0] : to_parent_[0], POLLIN, 0};
    char step = 0;
    return ::poll(&other, 1, 5000) == 1 && ::read(other.fd, &step, 1) == 1;
  }

  // The child's exit code, or 128 + the signal that ended it.
  int Join() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    joined_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  bool in_child_ = false;
  bool joined_ = false;
  int to_child_[2] = {-1, -1};
  int to_parent_[2] = {-1, -1};
};

}  // namespace tvc_test

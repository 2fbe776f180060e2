// Checks run as an ordinary user: root may write, read and remove what a user may not, so a check of a
// permission runs in a forked child that has dropped to uid and gid 65534. The child's findings come back
// as text; an empty text is a pass.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tvc_test {

constexpr uid_t kOrdinaryUser = 65534;   // "nobody"
constexpr gid_t kOrdinaryGroup = 65534;

// Only root can make a child of another user; the caller skips, saying so, where this is false.
inline bool CanRunAsOrdinaryUser() { return ::geteuid() == 0; }
inline constexpr const char* kNeedsRoot =
    "needs root: it drops to uid 65534 in a child, so that the system's permission checks apply";

// Runs check in a forked child as the ordinary user; gives what check found, or why the child failed
// (a child still running after 30 s is ended by SIGALRM).
inline std::string RunAsOrdinaryUser(const std::function<std::string()>& check) {
  int findings[2];
  if (::pipe(findings) != 0) return "no pipe for the child's findings";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(findings[0]);
    std::string found;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 || ::setuid(kOrdinaryUser) != 0 ||
        ::geteuid() == 0)
      found = "the child could not drop to uid 65534";
    else {
      ::alarm(30);   // a check that hangs (an open waiting on a pipe) ends as a failure
      found = check();
    }
    for (size_t at = 0; at < found.size();) {
      const ssize_t done = ::write(findings[1], found.data() + at, found.size() - at);
      if (done <= 0) break;
      at += static_cast<size_t>(done);
    }
    ::_exit(0);
  }
  ::close(findings[1]);
  std::string found;
  char chunk[512];
  for (ssize_t got; (got = ::read(findings[0], chunk, sizeof chunk)) > 0;) found.append(chunk, static_cast<size_t>(got));
  ::close(findings[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += "\nthe child ended with status " + std::to_string(status);
  return found;
}

}  // namespace tvc_test

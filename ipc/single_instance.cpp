// One running instance per program: a second start is told and refused.
#include "ipc/single_instance.h"

#include <map>

#include "ipc/presence.h"
#include "machine/hooks.h"

namespace single_instance {

namespace {

// The holders sit in a function-local static map keyed by program name, so a name once claimed
// stays bound until the process ends.
std::map<std::string, presence::Holder>& HeldHere() {
  static std::map<std::string, presence::Holder> held;
  return held;
}

}  // namespace

bool AnotherInstanceRuns(const std::string& program) {
  auto& held = HeldHere();
  // A program this process already holds answers false at once, without binding its name again.
  if (held.count(program) != 0) return false;
  presence::Holder holder;
  if (holder.Claim(presence::Kind::Program, program)) {
    held.emplace(program, std::move(holder));
    return false;
  }
  // The claim failed, so this answers true only when a bind finds the name taken.
  return presence::Exists(presence::Kind::Program, program);
}

bool Claim(const std::string& program) {
  if (!AnotherInstanceRuns(program)) return true;
  hooks::ShowMessage(kAlreadyRunning, "", hooks::MessageIcon::Critical);
  return false;
}

}  // namespace single_instance

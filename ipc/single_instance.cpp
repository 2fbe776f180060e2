// One running instance per program: a second start is told and refused.
#include "ipc/single_instance.h"

#include "machine/hooks.h"

namespace single_instance {

bool Claim(const std::string& program, presence::Holder& holder) {
  std::string error;
  if (holder.Claim(presence::Kind::Program, program, &error)) return true;
  if (presence::Exists(presence::Kind::Program, program))
    hooks::ShowMessage(kAlreadyRunning, "", hooks::MessageIcon::Critical);
  else
    hooks::ShowMessage(error, "", hooks::MessageIcon::Critical);
  return false;
}

}  // namespace single_instance

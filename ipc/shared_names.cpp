// Shared-name prefix: per user, and per test run where the tests set one.
#include "ipc/shared_names.h"

#include <unistd.h>

#include <cstdlib>

namespace shared_names {

std::string Prefix() {
  std::string prefix = "tvc." + std::to_string(::getuid());
  const char* run = std::getenv(kTestRunVariable);
  if (run == nullptr || *run == '\0') return prefix;
  prefix += '.';
  for (const char* c = run; *c != '\0'; ++c) {
    const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') ||
                       *c == '_' || *c == '-';
    if (plain) prefix += *c;
  }
  return prefix;
}

}  // namespace shared_names

// Every test process gets shared names of its own (unless a parent test gave it some), so the tests
// meet neither the user's running programs nor another test run; the programs they start inherit them.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ipc/shared_names.h"

namespace {

const bool kRunNamed = [] {
  const std::string run = "test-" + std::to_string(::getpid());
  return ::setenv(shared_names::kTestRunVariable, run.c_str(), 0) == 0;
}();

}  // namespace

// The prefix of every name the programs share between processes: presence names and shared blocks.
#pragma once

#include <string>

namespace shared_names {

// Set only by the tests: a run's own names, so that it meets neither the user's running programs nor
// another test run. The programs pass it on to the companions they start with their environment.
constexpr const char* kTestRunVariable = "KAVRITVC_TEST_RUN";

// "tvc.<uid>": two users' programs never meet. With the test-run variable set, ".<run>" follows, the
// run's bytes outside [A-Za-z0-9_-] left out.
std::string Prefix();

}  // namespace shared_names

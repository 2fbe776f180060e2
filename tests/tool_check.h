// The checks against outside tools need those tools: a missing one is one clear failure.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tvc_test {

// path is what CMake's find_program found: empty or "<NAME>-NOTFOUND" when the tool is not installed.
inline ::testing::AssertionResult ToolPresent(const std::string& path, const char* name) {
  if (std::filesystem::is_regular_file(path)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " is needed for this check (found: \"" << path
                                       << "\"); scripts/deps installs it";
}

}  // namespace tvc_test

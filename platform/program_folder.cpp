// The folder of the running executable.
#include "platform/program_folder.h"

#include <system_error>

namespace platform {

namespace {

// As a function-local static, it exists at first use, whatever the order of static initialisation.
std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path ProgramFolder() {
  if (!Override().empty()) return Override();
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If /proc/self/exe cannot be read, the current directory is returned instead; it is empty if
  // that fails too.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace platform

// The scratch folder and input file of the fuzz targets.
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "machine/hooks.h"

namespace fuzz {

void EnterScratchFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "tvc_fuzz_XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder; if it fails, no input file has a
  // place to go, so the target aborts.
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  std::filesystem::current_path(folder);
  hooks::installed = {};
  hooks::installed.ShowMessage = [](const std::string&, const std::string&, hooks::MessageIcon) {};
}

void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  // Truncating makes the file hold exactly this input, with no tail left from a longer earlier
  // one.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz

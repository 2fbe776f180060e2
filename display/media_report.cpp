// Refusals and write failures of the media files, reported through the message hook.
#include "display/media_report.h"

#include "machine/file_io.h"
#include "machine/hooks.h"

namespace Media {

void ReportError(const std::string& text) { hooks::ShowMessage(text, "Error", hooks::MessageIcon::Exclamation); }

bool FileSelected(const std::string& name) {
  if (!name.empty()) return true;
  ReportError("No file selected");
  return false;
}

bool NameTyped(const std::string& name) {
  if (!name.empty()) return true;
  ReportError("No file name given");
  return false;
}

std::optional<std::vector<uint8_t>> ReadReported(const std::filesystem::path& path, size_t minimum,
                                                 const std::string& too_short) {
  const std::string name = path.filename().string();
  auto file = file_io::ReadWhole(path);
  if (!file) {
    ReportError("Cannot read " + name);
    return std::nullopt;
  }
  if (file->size() < minimum) {
    ReportError(name + too_short);
    return std::nullopt;
  }
  return file;
}

bool WriteReported(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::string error;
  if (file_io::WriteSafely(path, bytes, error)) return true;
  ReportError(error);
  return false;
}

}  // namespace Media

// Refusals and write failures of the media files, reported through the message hook.
#include "display/media_report.h"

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

std::optional<std::vector<uint8_t>> ReadReported(const std::filesystem::path& path, uint64_t limit,
                                                 file_io::Excess excess, size_t minimum,
                                                 const std::string& too_short) {
  // Messages name only the file, not its folder.
  const std::string name = path.filename().string();
  file_io::ReadResult file = file_io::Read(path, limit, excess);
  // A read that fails for any reason is described together with the limit that was asked for.
  if (!file) {
    ReportError(file_io::Describe(file, name, limit));
    return std::nullopt;
  }
  // A file that was read can still be refused as too short; the default minimum of 0 never refuses
  // one.
  if (file.bytes.size() < minimum) {
    ReportError(name + too_short);
    return std::nullopt;
  }
  // The bytes are moved out of the result, not copied.
  return std::move(file.bytes);
}

bool WriteReported(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::string error;
  // On failure, the text left in error is shown unchanged.
  if (file_io::WriteSafely(path, bytes, error)) return true;
  ReportError(error);
  return false;
}

}  // namespace Media

// The file panel's reads and writes, each failure reported with the one message of the panel.
#include "tools/assembler/source_files.h"

#include <cstdint>
#include <span>

#include "display/media_report.h"
#include "machine/file_io.h"
#include "machine/hooks.h"

namespace assembler {

namespace {

// Far above any source typed by hand.
constexpr uint64_t kLargestSource = uint64_t{16} << 20;

void ReportFailure() { hooks::ShowMessage(kFileOpenError, "", hooks::MessageIcon::Critical); }

}  // namespace

std::optional<std::string> OpenSource(const std::filesystem::path& folder, const std::string& name) {
  std::optional<std::vector<uint8_t>> bytes;
  if (!name.empty()) bytes = file_io::ReadWhole(folder / name, kLargestSource);
  if (!bytes) {
    ReportFailure();
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

bool SaveSource(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  std::string error;
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (name.empty() || !file_io::WriteSafely(folder / name, bytes, error)) {
    ReportFailure();
    return false;
  }
  return true;
}

bool SaveListing(const std::string& listing) {
  const std::string text = listing + "\r\n";
  return Media::WriteReported("RichTextBox.rtf", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace assembler

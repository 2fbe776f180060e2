// The file panel's reads and writes, and the check that the editor's text fits the sources' code page.
#include "tools/assembler/source_files.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "display/media_report.h"
#include "machine/code_pages.h"
#include "machine/file_io.h"
#include "machine/hooks.h"
#include "machine/text_util.h"

namespace assembler {

namespace {

// Far above any source typed by hand.
constexpr uint64_t kLargestSource = uint64_t{16} << 20;

// A reason, where the system gave one, goes below the panel's own message.
void ReportFailure(const std::string& reason = {}) {
  // When a reason is given, it follows the panel's message after a line break.
  hooks::ShowMessage(reason.empty() ? kFileOpenError : kFileOpenError + ("\n" + reason), "",
                     hooks::MessageIcon::Critical);
}

}  // namespace

std::optional<std::string> OpenSource(const std::filesystem::path& folder, const std::string& name) {
  std::optional<std::vector<uint8_t>> bytes;
  // With an empty name nothing is read, so bytes stays empty and the failure is reported.
  if (!name.empty()) bytes = file_io::ReadWhole(folder / name, kLargestSource);
  if (!bytes) {
    ReportFailure();
    return std::nullopt;
  }
  // The file's bytes are taken as they are, with no code-page conversion here.
  return std::string(bytes->begin(), bytes->end());
}

bool Storable(std::string_view shown, std::string_view outcome) {
  const auto missing = CodePages::FirstMissing(shown, CodePages::Page::Windows1250);
  if (!missing) return true;
  const auto before = shown.substr(0, missing->offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  // The character is taken by its byte length, so a character of several bytes is shown whole.
  const std::string character(shown.substr(missing->offset, missing->length));
  hooks::ShowMessage("Line " + std::to_string(line) + ": \"" + character + "\" (U+" +
                         z80::Hex4(static_cast<int32_t>(missing->code)) +
                         ") cannot be stored in the source's code page (Windows-1250); " + std::string(outcome),
                     "", hooks::MessageIcon::Exclamation);
  // A false result means the text holds at least one character the code page cannot store; outcome
  // tells the user what follows.
  return false;
}

bool SaveSource(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  std::string error;
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // An empty name fails without writing. Otherwise WriteSafely fills error with the reason it
  // gives.
  if (name.empty() || !file_io::WriteSafely(folder / name, bytes, error)) {
    ReportFailure(error);
    return false;
  }
  return true;
}

bool SaveListing(const std::string& listing) {
  // A CRLF is added after the listing, whose entries already end in one, before it goes to
  // RichTextBox.rtf.
  const std::string text = listing + "\r\n";
  return Media::WriteReported("RichTextBox.rtf", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace assembler

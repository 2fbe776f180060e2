// ORG, PMEM=, DB, DW, DS, INCBIN, the trap statements and the RST spelling.
#include "tools/assembler/directives.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "machine/file_io.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "tools/assembler/source_text.h"
#include "tools/assembler/text_value.h"
#include "tools/assembler/tvcasc.h"

namespace assembler {

namespace {

namespace fs = std::filesystem;

constexpr int64_t kIncbinMaxSize = 65536;
// A DS count beyond the whole address space can place nothing more; it would only run the
// counter out of its range.
constexpr int64_t kDsMaxCount = 65536;

// A DB, DW or DS item: a number whose value as written lies in 0..highest, stored rounded. An
// item left out between two commas is 0.
Number DataItem(std::string_view text, int64_t highest) {
  if (text.empty()) return {0, 0};
  return RoundedNumber(text, highest, Bound::Written);
}

std::string TrimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

int32_t DbLine(std::string_view line, std::string_view raw, int32_t AsmAddr, Pass pass) {
  // The string keeps its case and its apostrophes, so it comes from the raw line. TABs before
  // the DB are trimmed like blanks, so a TAB-indented string is still read as a string.
  const std::string trimmed = TrimBlanksAndTabs(raw);
  const std::string operand = TrimBlanksAndTabs(trimmed.size() > 3 ? std::string_view(trimmed).substr(3) : "");
  if (operand.starts_with('"')) {
    if (operand.size() < 2 || !operand.ends_with('"')) return kSyntaxError;
    const std::string_view text = std::string_view(operand).substr(1, operand.size() - 2);
    for (size_t k = 0; k < text.size(); ++k) {
      const int32_t code = static_cast<uint8_t>(text[k]);
      StoreByte(AsmAddr + static_cast<int64_t>(k), pass == Pass::Two ? TVCASC(code) : code);
    }
    return static_cast<int32_t>(text.size());
  }
  const auto items = TextUtil::SplitStr(line.substr(3), ",");
  for (size_t k = 0; k < items.size(); ++k) {
    const Number byte = DataItem(items[k], 255);
    if (byte.error != 0) return byte.error;
    StoreByte(AsmAddr + static_cast<int64_t>(k), static_cast<int32_t>(byte.value));
  }
  return static_cast<int32_t>(items.size());
}

int32_t DwLine(std::string_view line, int32_t AsmAddr) {
  const auto items = TextUtil::SplitStr(line.substr(3), ",");
  for (size_t k = 0; k < items.size(); ++k) {
    const Number word = DataItem(items[k], 65535);
    if (word.error != 0) return word.error;
    StoreByte(AsmAddr + 2 * static_cast<int64_t>(k), static_cast<int32_t>(word.value % 256));
    StoreByte(AsmAddr + 2 * static_cast<int64_t>(k) + 1, static_cast<int32_t>(word.value / 256));
  }
  return 2 * static_cast<int32_t>(items.size());
}

int32_t DsLine(std::string_view line, int32_t AsmAddr) {
  const std::string_view operands = line.substr(3);
  const size_t comma = operands.find(',');
  if (comma == std::string_view::npos) return kInternalError;
  const auto count_value = NumberValue(operands.substr(0, comma));
  if (!count_value) return kSyntaxError;
  const double count = std::nearbyint(*count_value);
  if (count < 1) return kSyntaxError;
  if (count > kDsMaxCount) return kOverflowError;
  const Number fill = DataItem(operands.substr(comma + 1), 255);
  if (fill.error != 0) return fill.error;
  const auto bytes = static_cast<int32_t>(count);
  for (int32_t k = 0; k < bytes; ++k) StoreByte(AsmAddr + k, static_cast<int32_t>(fill.value));
  return bytes;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The entry of the folder named like this one, ignoring case; the name itself when none is.
fs::path EntryIgnoringCase(const fs::path& folder, const fs::path& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  const std::string wanted = Lower(name.string());
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error)) {
    if (Lower(it->path().filename().string()) == wanted) return folder / it->path().filename();
  }
  return folder / name;
}

// The normalised line upper-cases the name; the file is found as a case-blind file system
// would find it, with "\\" read as the folder separator it is in such sources.
fs::path IncbinPath(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  fs::path path;
  for (const fs::path& part : fs::path(name)) {
    path = part.has_root_path() || part == "." || part == ".." ? path / part : EntryIgnoringCase(path, part);
  }
  return path;
}

}  // namespace

void StoreByte(int64_t address, int32_t value) {
  if (address < 0 || address > 0xFFFF) return;
  z80::MemWrite(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
}

std::string WithoutTrailingComment(std::string line) {
  if (const size_t quote = line.find('\'', 1); quote != std::string::npos) line = TrimBlanks(line.substr(0, quote));
  if (line == "EX AF,AF") line = "EX AF,AF'";
  return line;
}

std::optional<int32_t> OrgLine(std::string_view line, int32_t& AsmAddr) {
  if (line.starts_with("ORG .")) return kSyntaxError;
  if (!line.starts_with("ORG ")) return std::nullopt;
  const Number origin = RoundedNumber(TrimBlanks(line.substr(3)), 65535);
  if (origin.error != 0) return origin.error;
  AsmAddr = static_cast<int32_t>(origin.value);
  return 0;
}

std::optional<int32_t> PmemLine(std::string_view line) {
  if (!line.starts_with("PMEM=")) return std::nullopt;
  const Number paging = RoundedNumber(TrimBlanks(line.substr(5)), 255);
  if (paging.error != 0) return kInternalError;   // no number, or one outside 0..255
  z80::Ports[2] = static_cast<uint8_t>(paging.value);
  z80::RebuildPageTable();
  return 0;
}

std::optional<int32_t> DataLine(std::string_view line, std::string_view raw, int32_t AsmAddr, Pass pass) {
  if (line.starts_with("DB ")) return DbLine(line, raw, AsmAddr, pass);
  if (line.starts_with("DW ")) return DwLine(line, AsmAddr);
  if (line.starts_with("DS ")) return DsLine(line, AsmAddr);
  return std::nullopt;
}

std::optional<int32_t> TrapCode(std::string_view line) {
  // The second byte selects the executor's trap after the FD prefix.
  struct Trap {
    std::string_view line;
    uint8_t code;
  };
  static constexpr Trap kTraps[] = {{"*INT", 0xF0}, {"*NMI", 0xF1}, {"*RESET", 0xF2}, {"*BREAK", 0xF3}};
  for (const Trap& trap : kTraps)
    if (line == trap.line) return trap.code;
  return std::nullopt;
}

std::optional<int32_t> IncbinLine(std::string_view line, int32_t& AsmAddr, Pass pass) {
  if (!line.starts_with("INCBIN ")) return std::nullopt;
  if (line.size() < 9 || line[7] != '"' || !line.ends_with('"')) return kSyntaxError;
  const fs::path path = IncbinPath(std::string(line.substr(8, line.size() - 9)));
  std::error_code error;
  if (pass == Pass::One) {
    if (!fs::is_regular_file(path, error)) return kInternalError;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return kInternalError;
    if (size > static_cast<uintmax_t>(kIncbinMaxSize)) return kOverflowError;
    AsmAddr += static_cast<int32_t>(size);
    return 0;
  }
  const file_io::ReadResult file = file_io::Read(path, static_cast<uint64_t>(kIncbinMaxSize), file_io::Excess::Refuse);
  if (file.fault == file_io::Fault::TooLarge) return kOverflowError;
  if (!file) return kInternalError;
  for (size_t k = 0; k < file.bytes.size(); ++k) StoreByte(AsmAddr + static_cast<int64_t>(k), file.bytes[k]);
  AsmAddr += static_cast<int32_t>(file.bytes.size());
  return 0;
}

std::string RestartSpelling(std::string line) {
  static constexpr std::string_view kRestarts[] = {"0", "8", "10", "18", "20", "28", "30", "38"};
  for (std::string_view restart : kRestarts)
    if (line == "RST $" + std::string(restart)) return "RST " + std::string(restart) + "H";
  return line;
}

}  // namespace assembler

// Readers of the opcode-table texts' rows, shared by the table, tool and disassembler tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "machine/text_util.h"

namespace tvc_test {

constexpr char kCrLf[] = "\r\n";

struct OpcodeRow {   // a row of Z80OPCODES
  std::string key;
  std::string text;
};

struct AsmRow {      // a row of Z80OPCODESJAV
  std::string key;
  std::string letter;
  std::string text;
};

inline std::vector<std::string> Lines(const std::string& text) { return TextUtil::SplitStr(text, kCrLf); }

inline std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

constexpr char kEndRow[] = ">end of file";

inline bool IsPrefixKey(const std::string& key) {
  return key == "CB" || key == "ED" || key == "DD" || key == "FD" || key == "DDCB" || key == "FDCB";
}

// The instruction rows (the prefix rows and the end row left out).
inline std::vector<OpcodeRow> OpcodeRows(const std::string& table) {
  std::vector<OpcodeRow> rows;
  for (const std::string& line : Lines(table)) {
    if (line.size() < 14 || line.starts_with(kEndRow)) continue;
    OpcodeRow row{TrimRight(line.substr(1, 12)), line.substr(13)};
    if (!IsPrefixKey(row.key)) rows.push_back(row);
  }
  return rows;
}

inline std::vector<AsmRow> AsmRows(const std::string& table) {
  std::vector<AsmRow> rows;
  for (const std::string& line : Lines(table)) {
    if (line.size() < 14 || line.starts_with(kEndRow)) continue;
    AsmRow row{TrimRight(line.substr(1, 6)), TrimRight(line.substr(8, 5)), line.substr(13)};
    if (!IsPrefixKey(row.key)) rows.push_back(row);
  }
  return rows;
}

inline std::vector<uint8_t> KeyBytes(const std::string& key) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < key.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(TextUtil::HexVal(key.substr(i, 2))));
  }
  return bytes;
}

// The placeholder n standing alone (not a letter of a word).
inline const std::regex& LoneN() {
  static const std::regex n("(^|[^A-Za-z])n($|[^A-Za-z])");
  return n;
}

// Bytes of the key plus the operand bytes that the mnemonic's placeholders name.
inline int32_t ImpliedLength(const std::string& key, std::string text) {
  int32_t length = static_cast<int32_t>(key.size() / 2);
  if (const size_t at = text.find("nn"); at != std::string::npos) {
    length += 2;
    text.erase(at, 2);
  }
  if (text.find("(PC+e)") != std::string::npos) ++length;
  if (text.find("+d)") != std::string::npos) ++length;
  if (std::regex_search(text, LoneN())) ++length;
  return length;
}

struct InfoRow {     // a row of Z80OPINFO
  std::string flags;
  int32_t length;
  std::string tstates;
};

// The mnemonic of a Z80OPCODES row as Z80OPINFO spells it: lower case, no trailing *, the plain
// apostrophe, and a register copy of DD CB or FD CB as "op (ix+d),r".
inline std::string InfoSpelling(std::string text) {
  std::smatch copy;
  if (std::regex_match(text, copy, std::regex(R"(LD ([A-Z]),(\w+ (\d,)?\(I[XY]\+d\))\*)"))) {
    text = copy[2].str() + "," + copy[1].str();
  }
  if (text.ends_with("*")) text.pop_back();
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c == '\x92' ? '\'' : static_cast<char>(std::tolower(c)); });
  return text;
}

// Every Z80OPINFO row of the mnemonic, found as the instruction reference finds one: by
// ">" + spelling + "<", the row starting after the LF before it.
inline std::vector<InfoRow> InfoRowsFor(const std::string& info, const std::string& mnemonic) {
  const std::string key = ">" + InfoSpelling(mnemonic) + "<";
  std::vector<InfoRow> rows;
  for (size_t at = info.find(key); at != std::string::npos; at = info.find(key, at + 1)) {
    const size_t start = info.rfind('\n', at) + 1;   // npos + 1 is the text's start
    const auto fields = TextUtil::SplitStr(info.substr(start, at - start), "|");
    if (fields.size() == 4) rows.push_back({fields[0], TextUtil::HexVal(fields[1]), fields[2]});
  }
  return rows;
}

}  // namespace tvc_test

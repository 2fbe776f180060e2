// The opcode-row lookup: its index of the table finds what a plain search of the table text finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/optables.h"
#include "machine/state.h"
#include "tools/assembler/opcode_rows.h"

namespace {

using assembler::OpcodeRow;

// The lookup as first written: the first occurrence of "  " + line + CR LF, read from its row.
std::optional<OpcodeRow> SearchTable(const std::string& table, const std::string& line) {
  const size_t match = table.find("  " + line + "\r\n");
  if (match == std::string::npos || match < 10) return std::nullopt;
  std::string hex = table.substr(match - 10, 6);
  while (!hex.empty() && hex.back() == ' ') hex.pop_back();
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  OpcodeRow row;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    if (pair.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    row.bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  row.letter = table[match - 10 + 7];
  return row;
}

// Texts a search can find: each row's template, and in every tenth row the rest after each
// pair of blanks; and some that it cannot.
std::vector<std::string> LinesToTry(const std::string& table) {
  std::vector<std::string> lines = {"", "NOP ", "LD A,", "LD  A,", "ld a,", "XYZ", "  NOP", "NOP\r", ">00"};
  size_t row = 0;
  for (size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2, ++row) {
    if (end - start > 13) lines.push_back(table.substr(start + 13, end - start - 13));
    if (row % 10 != 0) continue;
    for (size_t i = start; i + 1 < end; ++i)
      if (table.compare(i, 2, "  ") == 0) lines.push_back(table.substr(i + 2, end - i - 2));
  }
  return lines;
}

void ExpectSameRows(const std::string& table) {
  for (const std::string& line : LinesToTry(table)) {
    const auto expected = SearchTable(table, line);
    const auto found = assembler::FindRow(line);
    ASSERT_EQ(found.has_value(), expected.has_value()) << "[" << line << "]";
    if (!found) continue;
    EXPECT_EQ(found->bytes, expected->bytes) << line;
    EXPECT_EQ(found->letter, expected->letter) << line;
  }
}

TEST(OpcodeRows, TheIndexFindsWhatASearchOfTheTableFinds) {
  z80::LoadOpTables();
  ExpectSameRows(z80::AsmTable);

  // A table changed in place, its length kept: the lookup follows it. A match too close to the
  // start reads no row; of two rows with one template the first wins.
  z80::AsmTable = ">CB  X\r\n>06     n    LD B,\r\n>41          LD B,\r\n>3E     n    LD A,\r\n";
  ExpectSameRows(z80::AsmTable);
  EXPECT_FALSE(assembler::FindRow("X"));
  EXPECT_EQ(assembler::FindRow("LD B,")->bytes, std::vector<uint8_t>{0x06});
  EXPECT_EQ(assembler::FindRow("LD B,")->letter, 'n');
  z80::AsmTable.replace(z80::AsmTable.find(">06") + 1, 2, "07");
  EXPECT_EQ(assembler::FindRow("LD B,")->bytes, std::vector<uint8_t>{0x07});
  ExpectSameRows(z80::AsmTable);
  z80::LoadOpTables();
}

}  // namespace

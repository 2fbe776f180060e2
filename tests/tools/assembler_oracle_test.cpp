// Every documented instruction of the opcode table, written with a sample operand, assembles
// into the same bytes as Debian's pasmo and z80asm give for the same instruction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "assembler_fixture.h"
#include "machine/optable_rows.h"
#include "machine/text_util.h"
#include "tool_check.h"

namespace {

using namespace tvc_test;

// Sample operands in this assembler's spelling and in the oracles' spelling. A relative jump is
// written here as its displacement byte, there as a target.
struct Spelling {
  std::string word, byte, jump, displacement;
};
const Spelling kOurs{"4660", "$12", "16", "5"};
const Spelling kOracles{"1234H", "12H", "$+18", "5"};

// The template with its operand put back: into the empty brackets, after the index "+", or at
// the end; the constant store takes a displacement and a byte.
std::string Instruction(const AsmRow& row, const Spelling& s) {
  std::string text = row.text;
  const auto place = [&text](const std::string& operand) {
    if (const size_t brackets = text.find("()"); brackets != std::string::npos) {
      text.insert(brackets + 1, operand);
    } else if (const size_t index = text.find("+)"); index != std::string::npos) {
      text.insert(index + 1, operand);
    } else {
      text += operand;
    }
  };
  if (row.letter == "m") place(s.word);
  if (row.letter == "n") place(s.byte);
  if (row.letter == "e") place(s.jump);
  if (row.letter == "d" || row.letter == "x" || row.letter == "y") place(s.displacement);
  if (row.letter == "x" || row.letter == "y") place(s.byte);
  return text;
}

// The documented rows that a source line can reach: the first row of each template. The
// undocumented block's repeated FD rows that keep their "d" are no template a line can match.
std::vector<AsmRow> ReachableDocumentedRows() {
  std::vector<AsmRow> rows;
  std::set<std::string> seen;
  for (const AsmRow& row : AsmRows(z80::AsmTable)) {
    if (row.text.ends_with("*") || row.text.find("+d)") != std::string::npos) continue;
    if (!seen.insert(row.text).second) continue;
    rows.push_back(row);
  }
  return rows;
}

class AssemblerOracle : public AssemblerFixture {
 protected:
  std::string ReadText(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Each line's bytes, cut from the tool's binary at the labels L0, L1, ... of its label file.
  std::vector<std::string> OracleBytes(const std::string& program, const std::string& arguments,
                                       const std::string& label_file, const std::regex& label,
                                       const std::vector<std::string>& lines) {
    std::ofstream(folder_ / "rows.asm") << Labelled(lines, "\n");
    const std::string command = "'" + program + "' " + arguments + " >tool.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadText("tool.out");
    const std::string binary = ReadText("rows.bin");
    const std::string labels = ReadText(label_file);
    std::map<size_t, size_t> at;
    for (auto it = std::sregex_iterator(labels.begin(), labels.end(), label); it != std::sregex_iterator(); ++it)
      at[std::stoul((*it)[1].str())] = static_cast<size_t>(TextUtil::HexVal((*it)[2].str()));
    std::vector<std::string> bytes;
    for (size_t i = 0; i < lines.size(); ++i)
      bytes.push_back(at.count(i + 1) ? binary.substr(at[i], at[i + 1] - at[i]) : "missing label");
    return bytes;
  }

  static std::string Labelled(const std::vector<std::string>& lines, const std::string& newline) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += "L" + std::to_string(i) + ":" + newline + lines[i] + newline;
    return text + "L" + std::to_string(lines.size()) + ":" + newline;
  }
};

TEST_F(AssemblerOracle, DocumentedInstructionsEncodeAsPasmoAndZ80asmEncodeThem) {
  ASSERT_TRUE(ToolPresent(PASMO_PROGRAM, "pasmo"));
  ASSERT_TRUE(ToolPresent(Z80ASM_PROGRAM, "z80asm"));
  const auto rows = ReachableDocumentedRows();
  ASSERT_EQ(rows.size(), 698u - 2u);   // LD (nn),HL and LD HL,(nn) have a shorter first row
  std::vector<std::string> ours, theirs;
  for (const AsmRow& row : rows) {
    ours.push_back(Instruction(row, kOurs));
    theirs.push_back(Instruction(row, kOracles));
  }

  assembler_.Compile(Labelled(ours, "\r\n"));
  ASSERT_EQ(assembler_.Text13.rfind("Completed: ", 0), 0u) << assembler_.Text13;
  std::vector<std::string> assembled;
  for (size_t i = 0; i < ours.size(); ++i) {
    std::string from = "L" + std::to_string(i), to = "L" + std::to_string(i + 1);
    const int32_t start = assembler::cimh(assembler_.List1, from), end = assembler::cimh(assembler_.List1, to);
    const auto bytes = Bytes(start, end - start);
    assembled.emplace_back(bytes.begin(), bytes.end());
  }

  const auto pasmo = OracleBytes(PASMO_PROGRAM, "--bin rows.asm rows.bin rows.sym", "rows.sym",
                                 std::regex(R"(L(\d+)\s+EQU\s+0?([0-9A-F]+)H)"), theirs);
  const auto z80asm = OracleBytes(Z80ASM_PROGRAM, "-o rows.bin --label=rows.lbl rows.asm", "rows.lbl",
                                  std::regex(R"(L(\d+):\s+equ\s+\$([0-9a-f]+))"), theirs);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(ours[i] + "   /   " + theirs[i]);
    EXPECT_EQ(assembled[i], pasmo[i]);
    EXPECT_EQ(assembled[i], z80asm[i]);
  }
}

}  // namespace

// The opcode texts checked against Debian's Z80 tools: z80dasm names every documented row's
// instruction, and pasmo assembles every template row with a sample operand into its key's bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "machine/optables.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "optable_rows.h"
#include "tool_check.h"

namespace {

using namespace tvc_test;
namespace fs = std::filesystem;

// Sample operands, chosen so that every byte value differs from the opcodes around it.
constexpr uint8_t kSampleDisplacement = 0x05;
constexpr uint8_t kSampleByte = 0x12;
constexpr uint8_t kSampleWordLow = 0x34, kSampleWordHigh = 0x12;
constexpr uint8_t kSampleJump = 0x10;   // the target is $+18

class ToolCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    z80::LoadOpTables();
    folder_ = fs::temp_directory_path() / ("tvc_tools_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Runs a tool on files in the test folder; true when it exits with 0.
  bool Run(const std::string& program, const std::string& arguments) {
    const std::string command = "cd '" + folder_.string() + "' && '" + program + "' " + arguments +
                                " >tool.out 2>&1";
    return std::system(command.c_str()) == 0;
  }

  std::string ReadText(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path folder_;
};

// The opcode bytes of a key with sample operands put where the instruction takes them.
std::vector<uint8_t> SampleBytes(const std::string& key, const std::string& text) {
  std::vector<uint8_t> bytes = KeyBytes(key);
  if (key.size() == 6) {   // DD CB d op
    bytes.insert(bytes.begin() + 2, kSampleDisplacement);
    return bytes;
  }
  if (text.find("+d)") != std::string::npos || text.find("+)") != std::string::npos) {
    bytes.push_back(kSampleDisplacement);
  }
  if (text.find("nn") != std::string::npos) {
    bytes.insert(bytes.end(), {kSampleWordLow, kSampleWordHigh});
  } else if (text.find("(PC+e)") != std::string::npos) {
    bytes.push_back(kSampleJump);
  } else if (std::regex_search(text, LoneN())) {
    bytes.push_back(kSampleByte);
  }
  return bytes;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c == '\x92' ? '\'' : static_cast<char>(std::tolower(c)); });
  return text;
}

// z80dasm writes restarts as "rst 0", "rst 8", "rst 10h"; both sides lose the H suffix.
std::string WithoutRestartSuffix(const std::string& text) {
  return std::regex_replace(text, std::regex("^rst ([0-9a-f]+)h$"), "rst $1");
}

// Our mnemonic as z80dasm spells it with the sample operands.
std::string AsZ80dasmSpells(const std::string& mnemonic) {
  std::string text = mnemonic;
  text = std::regex_replace(text, std::regex("nn"), "01234h");
  text = std::regex_replace(text, std::regex("\\(PC\\+e\\)"), "$$+18");
  text = std::regex_replace(text, std::regex("\\+d\\)"), "+005h)");
  text = std::regex_replace(text, LoneN(), "$01012h$02");
  return WithoutRestartSuffix(Lower(text));
}

// Documented rows that z80dasm cannot name, with the reason.
const std::map<std::string, const char*> kNotForZ80dasm = {
    {"ED63", "z80dasm knows LD (nn),HL only as opcode 22"},
    {"ED6B", "z80dasm knows LD HL,(nn) only as opcode 2A"},
};

// Undocumented rows as z80dasm -u spells them: SLL as sli, the copy of a DD CB or FD CB result
// (and, in its view, of a BIT test) into a register as "op (ix+d) & ld r,(ix+d)".
std::string AsZ80dasmSpellsUndocumented(const std::string& key, std::string mnemonic) {
  mnemonic.pop_back();   // the trailing *
  if (key == "ED70") return "in f,(c)";
  mnemonic = std::regex_replace(mnemonic, std::regex("SLL"), "SLI");
  std::smatch copy;
  if (key.size() == 6 && std::regex_match(mnemonic, copy, std::regex(R"(LD ([A-Z]),(.*))"))) {
    const std::string index = copy[2].str().substr(copy[2].str().find('('));
    mnemonic = copy[2].str() + " & LD " + copy[1].str() + "," + index;
  } else if (key.size() == 6 && mnemonic.starts_with("BIT")) {
    mnemonic += " & LD " + std::string(1, "BCDEHL?A"[TextUtil::HexVal(key.substr(4)) & 7]) + "," +
                mnemonic.substr(mnemonic.find('('));
  }
  return AsZ80dasmSpells(mnemonic);
}

// Undocumented rows that z80dasm does not know: it lists them as illegal bytes.
const char* const kUndocumentedNotForZ80dasm = R"((NEG|RETN|IM [0-2]|IM 0/1)\*)";

class Z80dasmCheck : public ToolCheck {
 protected:
  // Each row's opcode bytes with sample operands, disassembled in one run; the line z80dasm
  // gives at each row's address.
  std::vector<std::string> Listed(const std::vector<OpcodeRow>& rows, const std::string& options) {
    std::vector<uint8_t> program;
    std::vector<int> address;
    for (const OpcodeRow& row : rows) {
      address.push_back(static_cast<int>(program.size()));
      const auto bytes = SampleBytes(row.key, row.text);
      program.insert(program.end(), bytes.begin(), bytes.end());
    }
    WriteBytes("rows.bin", program);
    EXPECT_TRUE(Run(Z80DASM_PROGRAM, options + " -a -t -g 0 -o rows.asm rows.bin")) << ReadText("tool.out");
    std::map<int, std::string> at;
    const std::regex line(R"(^\t(.*?)\s*;([0-9a-f]{4})\t)");
    for (const std::string& text : TextUtil::SplitStr(ReadText("rows.asm"), "\n")) {
      std::smatch m;
      if (std::regex_search(text, m, line)) at[TextUtil::HexVal(m[2].str())] = WithoutRestartSuffix(m[1].str());
    }
    std::vector<std::string> listed;
    for (int a : address) listed.push_back(at[a]);
    return listed;
  }
};

TEST_F(Z80dasmCheck, NamesEveryDocumentedRowsInstruction) {
  ASSERT_TRUE(ToolPresent(Z80DASM_PROGRAM, "z80dasm"));
  std::vector<OpcodeRow> rows;
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) {
    if (!row.text.ends_with("*")) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 698u);
  const auto listed = Listed(rows, "");
  int checked = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].key + " " + rows[i].text);
    if (kNotForZ80dasm.count(rows[i].key)) {
      EXPECT_NE(listed[i], AsZ80dasmSpells(rows[i].text)) << "z80dasm now knows it: " << kNotForZ80dasm.at(rows[i].key);
      continue;
    }
    EXPECT_EQ(listed[i], AsZ80dasmSpells(rows[i].text));
    ++checked;
  }
  EXPECT_EQ(checked, 698 - static_cast<int>(kNotForZ80dasm.size()));
}

TEST_F(Z80dasmCheck, NamesTheUndocumentedRowsItKnows) {
  ASSERT_TRUE(ToolPresent(Z80DASM_PROGRAM, "z80dasm"));
  std::vector<OpcodeRow> rows;
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) {
    if (row.text.ends_with("*")) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 1268u - 698u);
  const auto listed = Listed(rows, "-u");
  int unknown_to_z80dasm = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].key + " " + rows[i].text);
    if (std::regex_match(rows[i].text, std::regex(kUndocumentedNotForZ80dasm))) {
      ++unknown_to_z80dasm;
      continue;
    }
    EXPECT_EQ(listed[i], AsZ80dasmSpellsUndocumented(rows[i].key, rows[i].text));
  }
  EXPECT_EQ(unknown_to_z80dasm, 18);   // seven NEG, six RETN, three IM n and two IM 0/1 copies
}

// The line pasmo reads for a template row: the sample operand in the template's empty brackets,
// or after it; the trailing * left off.
std::string WithSampleOperand(const AsmRow& row) {
  std::string text = row.text;
  if (text.ends_with("*")) text.pop_back();
  const auto place = [&text](const std::string& operand) {
    const size_t brackets = text.find("()");
    const size_t index = text.find("+)");
    if (brackets != std::string::npos) {
      text.insert(brackets + 1, operand);
    } else if (index != std::string::npos) {
      text.insert(index + 1, operand);
    } else {
      text += operand;
    }
  };
  if (row.letter == "m" || row.letter == "nn") place("1234H");
  if (row.letter == "n") place("12H");
  if (row.letter == "e") place("$+18");
  if (row.letter == "d" || row.letter == "x") place("5");
  if (row.letter == "x") place("12H");
  return text;
}

// Template rows that take no sample operand or that pasmo cannot spell, with the number of rows
// each accounts for.
struct Unchecked {
  const char* pattern;   // matched against ">KEY LETTER TEMPLATE" with single blanks
  const char* reason;
  int rows;
};
const Unchecked kNotForPasmo[] = {
    {R"(>FD36 y .*)", "the first FD 36 row carries the letter y, which takes no sample operand", 1},
    {R"(>FD.. - .*\+d\).*)", "the repeated FD rows keep the d and take no operand", 7},
    {R"(>ED70 - IN \(C\)\*)", "pasmo has no IN F,(C) nor IN (C)", 1},
    {R"(>ED.. - IM 0/1\*)", "0/1 is no interrupt mode (pasmo reads it as a division)", 2},
    {R"(>ED71 - OUT \(C\),0\*)", "pasmo has no OUT (C),0", 1},
    {R"(>(DD|FD)CB.. d LD [A-Z],.*\*)", "pasmo has no register-copy forms of DD CB and FD CB", 335},
    {R"(>(DD|FD)CB([4-7][0-57-9A-DF]) d BIT .*\*)",
     "pasmo spells BIT b,(IX+d) only with register field 6", 111},
    {R"(>ED.. - (NEG|RETN|IM [0-2])\*)", "pasmo spells only the documented encoding of the copy", 16},
    {R"(>ED(63|6B) m .*)", "pasmo encodes LD (nn),HL and LD HL,(nn) in the shorter form 22 and 2A", 2},
};

TEST_F(ToolCheck, PasmoAssemblesEveryTemplateRowIntoItsKeysBytes) {
  ASSERT_TRUE(ToolPresent(PASMO_PROGRAM, "pasmo"));
  std::ostringstream source;
  std::vector<AsmRow> checked;
  std::vector<int> unchecked(std::size(kNotForPasmo), 0);
  for (const AsmRow& row : AsmRows(z80::AsmTable)) {
    const std::string described = ">" + row.key + " " + (row.letter.empty() ? "-" : row.letter) + " " + row.text;
    const auto reason = std::find_if(std::begin(kNotForPasmo), std::end(kNotForPasmo), [&](const Unchecked& u) {
      return std::regex_match(described, std::regex(u.pattern));
    });
    if (reason != std::end(kNotForPasmo)) {
      ++unchecked[static_cast<size_t>(reason - std::begin(kNotForPasmo))];
      continue;
    }
    source << "L" << checked.size() << ": " << WithSampleOperand(row) << "\n";
    checked.push_back(row);
  }
  source << "L" << checked.size() << ":\n";
  for (size_t i = 0; i < std::size(kNotForPasmo); ++i) {
    EXPECT_EQ(unchecked[i], kNotForPasmo[i].rows) << kNotForPasmo[i].reason;
  }
  EXPECT_EQ(checked.size(), 1275u - 476u);

  std::ofstream(folder_ / "rows.asm") << source.str();
  ASSERT_TRUE(Run(PASMO_PROGRAM, "--bin rows.asm rows.bin rows.sym")) << ReadText("tool.out");
  const std::string binary = ReadText("rows.bin");
  std::map<size_t, int> label_at;
  const std::regex symbol(R"(L(\d+)\s+EQU\s+0?([0-9A-F]+)H)");
  const std::string symbols = ReadText("rows.sym");
  for (auto it = std::sregex_iterator(symbols.begin(), symbols.end(), symbol); it != std::sregex_iterator(); ++it) {
    label_at[std::stoul((*it)[1].str())] = TextUtil::HexVal((*it)[2].str());
  }
  ASSERT_EQ(label_at.size(), checked.size() + 1);
  for (size_t i = 0; i < checked.size(); ++i) {
    const AsmRow& row = checked[i];
    SCOPED_TRACE(">" + row.key + " " + row.letter + " " + row.text + "  as  " + WithSampleOperand(row));
    const std::string bytes = binary.substr(static_cast<size_t>(label_at[i]),
                                            static_cast<size_t>(label_at[i + 1] - label_at[i]));
    std::vector<uint8_t> expected = KeyBytes(row.key);
    if (row.key.size() == 6) expected.insert(expected.begin() + 2, kSampleDisplacement);
    else if (row.letter == "d" || row.letter == "x") expected.push_back(kSampleDisplacement);
    if (row.letter == "m" || row.letter == "nn") expected.insert(expected.end(), {kSampleWordLow, kSampleWordHigh});
    if (row.letter == "n" || row.letter == "x") expected.push_back(kSampleByte);
    if (row.letter == "e") expected.push_back(kSampleJump);
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
  }
}

}  // namespace

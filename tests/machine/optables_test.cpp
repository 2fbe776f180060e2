// The three opcode-table texts: loaded byte for byte, their layouts, row sets, orders and telling rows.
#include "machine/optables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "machine/file_io.h"
#include "machine/state.h"
#include "optable_rows.h"

namespace {

using namespace tvc_test;

// The six prefix rows that open both the opcode and the assembler texts, each key padded with
// blanks to column 13 and repeated as its text; the first six lines of each text must equal them
// in this order.
const char* const kPrefixRows[] = {">CB          CB",   ">ED          ED",   ">DD          DD",
                                   ">FD          FD",   ">DDCB        DDCB", ">FDCB        FDCB"};
// Opcode keys with no assembler row; the assembler test's last check expects every other opcode
// key to have one.
const std::set<std::string> kKeysWithoutAsmRow = {"DDCB36", "FDCB65", "FDCBED"};

class OpTables : public ::testing::Test {
 protected:
  // Each test's SetUp loads the texts again, so a test that overwrites one, as the byte-for-byte
  // test does, leaves the next test unaffected.
  void SetUp() override { z80::LoadOpTables(); }
};

// Keys built with this must match the texts' upper-case two-digit keys for the key-set comparison
// to pass.
std::string Hex2(int value) { return z80::Hex2(value); }

// The key sets, written out from the instruction set's shape rather than from the texts.
std::set<std::string> ExpectedKeys() {
  std::set<std::string> keys;
  // Worked count: 252 unprefixed keys (the four prefix bytes left out), 256 each for CB, DD CB and
  // FD CB, 62 ED keys from 40 to 7E without 77, 16 block keys and 85 each for DD and FD give 1268,
  // the number of instruction rows in each text.
  for (int op = 0; op < 256; ++op) {
    if (op != 0xCB && op != 0xDD && op != 0xED && op != 0xFD) keys.insert(Hex2(op));
    keys.insert("CB" + Hex2(op));
    keys.insert("DDCB" + Hex2(op));
    keys.insert("FDCB" + Hex2(op));
  }
  for (int op = 0x40; op <= 0x7E; ++op) {
    if (op != 0x77) keys.insert("ED" + Hex2(op));
  }
  for (int base : {0xA0, 0xA8, 0xB0, 0xB8}) {
    for (int op = base; op < base + 4; ++op) keys.insert("ED" + Hex2(op));
  }
  // The DD and FD second bytes: 27 listed, six each from 21 and 29, 22 from 60 to 75, and three
  // from each of the eight bases 84 to BC (low bits 4, 5 and 6), which makes the 85 pinned below.
  std::vector<int> index = {0x09, 0x19, 0x34, 0x35, 0x36, 0x39, 0x44, 0x45, 0x46, 0x4C, 0x4D, 0x4E,
                            0x54, 0x55, 0x56, 0x5C, 0x5D, 0x5E, 0x77, 0x7C, 0x7D, 0x7E, 0xE1, 0xE3,
                            0xE5, 0xE9, 0xF9};
  for (int op = 0x21; op <= 0x26; ++op) index.push_back(op);
  for (int op = 0x29; op <= 0x2E; ++op) index.push_back(op);
  for (int op = 0x60; op <= 0x75; ++op) index.push_back(op);
  for (int base = 0x84; base <= 0xBC; base += 8) {
    for (int op = base; op < base + 3; ++op) index.push_back(op);
  }
  EXPECT_EQ(index.size(), 85u);
  for (int op : index) {
    keys.insert("DD" + Hex2(op));
    keys.insert("FD" + Hex2(op));
  }
  return keys;
}

// One to three bytes of upper-case hex; a lower-case digit or an odd length fails.
bool IsHexKey(const std::string& key) {
  return (key.size() == 2 || key.size() == 4 || key.size() == 6) &&
         key.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// The letter and the template that the assembler's row rule derives from a mnemonic.
std::pair<std::string, std::string> TemplateOf(std::string text) {
  std::replace(text.begin(), text.end(), '\x92', '\'');
  // The placeholders are tried in order (nn, then (PC+e), then +d), then a lone n), and the first
  // found decides the letter; LD (nn),HL gives m and LD (),HL.
  if (const size_t at = text.find("nn"); at != std::string::npos) return {"m", text.erase(at, 2)};
  if (const size_t at = text.find("(PC+e)"); at != std::string::npos) return {"e", text.erase(at, 6)};
  // Only the d is erased, keeping +): LD (IX+d),n becomes LD (IX+),n, whose trailing n then goes
  // too, giving x and LD (IX+),; LD D,RES 4,(IX+d)* gives d and LD D,RES 4,(IX+)*.
  if (const size_t at = text.find("+d)"); at != std::string::npos) {
    text.erase(at + 1, 1);
    if (text.ends_with("),n")) return {"x", text.substr(0, text.size() - 1)};
    return {"d", text};
  }
  std::smatch n;
  if (std::regex_search(text, n, LoneN())) {
    // Group 1 is the character before the n, or nothing at the start, so the match position plus
    // its length is the n itself: in LD B,n the match starts at the comma, 4, and the n at 5 is
    // erased, leaving LD B,.
    return {"n", text.erase(static_cast<size_t>(n.position(0) + n.length(1)), 1)};
  }
  return {"", text};
}

TEST_F(OpTables, EachTextIsLoadedByteForByteFromItsFile) {
  struct Text {
    const char* file;
    const std::string& cell;
  };
  for (const Text& text : {Text{"Z80OPCODES", z80::OpTable}, Text{"Z80OPCODESJAV", z80::AsmTable},
                           Text{"Z80OPINFO", z80::OpInfo}}) {
    SCOPED_TRACE(text.file);
    const auto bytes = file_io::ReadWhole(std::string(TVC_SOURCE_DIR) + "/machine/optables/" + text.file + ".txt");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(text.cell, std::string(bytes->begin(), bytes->end()));
  }
  // The sizes are pinned as well, since the equality above would also pass if the file itself
  // changed.
  EXPECT_EQ(z80::OpTable.size(), 32596u);
  EXPECT_EQ(z80::AsmTable.size(), 32048u);

  // A later load must overwrite a changed text: after reloading, the size is back to the file's.
  z80::OpTable = "changed";
  z80::LoadOpTables();
  EXPECT_EQ(z80::OpTable.size(), 32596u);
}

TEST_F(OpTables, OpcodeTableHasItsLayoutKeysAndOrder) {
  const auto lines = Lines(z80::OpTable);
  // 1275 lines: six prefix rows, 1268 instruction rows and the end row.
  ASSERT_EQ(lines.size(), 1275u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i], kPrefixRows[i]);
  // Built with an explicit length, since a literal alone would stop at the first NUL; the text
  // ends with these three NULs and no CR LF.
  EXPECT_EQ(lines.back(), std::string(">end of file\0\0\0", 15));
  EXPECT_TRUE(z80::OpTable.ends_with(std::string("file\0\0\0", 7)));

  std::set<std::string> keys;
  std::string previous;
  for (size_t i = 6; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), 14u);
    // Key in columns 1 to 12, blank-padded; the mnemonic starts at column 13, which must not be
    // blank, and has no trailing blank.
    const std::string key = TrimRight(line.substr(1, 12));
    EXPECT_EQ(line[0], '>');
    EXPECT_TRUE(IsHexKey(key));
    EXPECT_EQ(line.substr(1 + key.size(), 12 - key.size()), std::string(12 - key.size(), ' '));
    EXPECT_NE(line[13], ' ');
    EXPECT_NE(line.back(), ' ');
    // Plain string order, so prefixed keys fall among the unprefixed ones: CB00 comes after CA and
    // before CC; a repeated key fails too.
    EXPECT_GT(key, previous);
    previous = key;
    keys.insert(key);
    // Upper case throughout, but for the operand placeholders.
    std::string bare = std::regex_replace(line.substr(13), std::regex("nn|\\(PC\\+e\\)|\\+d\\)"), "");
    bare = std::regex_replace(bare, LoneN(), "$1$2");
    EXPECT_EQ(bare.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  }
  EXPECT_EQ(keys, ExpectedKeys());
  // The single \x92 byte is the apostrophe of EX AF,AF at key 08, which the expected spellings
  // below check.
  EXPECT_EQ(std::count(z80::OpTable.begin(), z80::OpTable.end(), '\x92'), 1);
}

TEST_F(OpTables, OpcodeTableSpellsTheConventions) {
  std::map<std::string, std::string> text;
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) text[row.key] = row.text;
  const std::map<std::string, std::string> expected = {
      {"00", "NOP"}, {"01", "LD BC,nn"}, {"10", "DJNZ (PC+e)"}, {"DD36", "LD (IX+d),n"},
      {"DDCBA2", "LD D,RES 4,(IX+d)*"}, {"FF", "RST 38H"}, {"06", "LD B,n"}, {"22", "LD (nn),HL"},
      {"DB", "IN A,(n)"}, {"D3", "OUT (n),A"}, {"20", "JR NZ,(PC+e)"}, {"DD46", "LD B,(IX+d)"},
      {"FD36", "LD (IY+d),n"}, {"DDCB46", "BIT 0,(IX+d)"}, {"DDCB40", "BIT 0,(IX+d)*"},
      {"C7", "RST 0H"}, {"CF", "RST 8H"}, {"CB30", "SLL B*"}, {"DD24", "INC IXH*"},
      {"DD2E", "LD IXL,n*"}, {"ED4C", "NEG*"}, {"ED55", "RETN*"}, {"ED4E", "IM 0/1*"},
      {"ED71", "OUT (C),0*"}, {"DDCB07", "LD A,RLC (IX+d)*"}, {"DDCB80", "LD B,RES 0,(IX+d)*"},
      {"08", "EX AF,AF\x92"}, {"ED70", "IN F,(C)* / IN (C)*"}, {"DDCB36", "SLL (IX+d)*"},
      {"FDCBFF", "LD A,SET 7,(IY+d)*"}, {"DDE9", "JP (IX)"}, {"ED63", "LD (nn),HL"},
  };
  // Indexing a missing key yields an empty string, so the check fails rather than throws.
  for (const auto& [key, mnemonic] : expected) EXPECT_EQ(text[key], mnemonic) << key;

  // DD CB and FD CB rows whose register field is not 6 name the register copy and are undocumented.
  for (const std::string prefix : {"DDCB", "FDCB"}) {
    for (int op = 0; op < 256; ++op) {
      const std::string& row = text[prefix + Hex2(op)];
      // Register field 6 is the plain indexed form, left out; BIT rows (40 to 7F) with another
      // field only need the star. Example: A2 has field 2, so LD D, is expected, as in LD D,RES
      // 4,(IX+d)*.
      if ((op & 7) == 6) continue;
      EXPECT_TRUE(row.ends_with("*")) << row;
      if (op >= 0x40 && op < 0x80) continue;
      EXPECT_TRUE(row.starts_with(std::string("LD ") + "BCDEHL?A"[op & 7] + ",")) << row;
    }
  }
  const auto rows = OpcodeRows(z80::OpTable);
  // 698 documented rows, which leaves 570 of the 1268 starred.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const OpcodeRow& r) { return !r.text.ends_with("*"); }),
            698);
}

TEST_F(OpTables, AssemblerTableHasItsLayoutBlocksAndDepartures) {
  const auto lines = Lines(z80::AsmTable);
  // 1282 lines: six prefix rows, 698 documented and 577 undocumented template rows, and the end
  // row, which here is followed by CR LF.
  ASSERT_EQ(lines.size(), 1282u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i], kPrefixRows[i]);
  EXPECT_EQ(lines.back(), ">end of file");
  EXPECT_TRUE(z80::AsmTable.ends_with(">end of file\r\n"));
  for (const char* row : {">00          NOP", ">01     m    LD BC,", ">10     e    DJNZ ",
                          ">DD36   x    LD (IX+),", ">DDCBA2 d    LD D,RES 4,(IX+)*",
                          ">FD36   y    LD (IY+),", ">ED70        IN (C)*", ">08          EX AF,AF'"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
  }
  EXPECT_EQ(z80::AsmTable.find('\x92'), std::string::npos);

  for (size_t i = 6; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    ASSERT_GE(lines[i].size(), 14u);
    const std::string key = TrimRight(lines[i].substr(1, 6));
    EXPECT_TRUE(IsHexKey(key));
    EXPECT_EQ(lines[i].substr(1 + key.size(), 7 - key.size()), std::string(7 - key.size(), ' '));
    const std::string field = lines[i].substr(8, 5);
    // The letter field, columns 8 to 12: one letter, nn or nothing, then at least one blank.
    EXPECT_TRUE(std::regex_match(field, std::regex("( |m|n|e|d|x|y|nn)  *"))) << "[" << field << "]";
    EXPECT_NE(lines[i][13], ' ');
  }

  std::map<std::string, std::string> mnemonic;
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) mnemonic[row.key] = row.text;
  const auto rows = AsmRows(z80::AsmTable);
  // 577 is the 570 starred opcode rows, less the three keys without an assembler row, plus the ten
  // repeated FD rows.
  ASSERT_EQ(rows.size(), 698u + 577u);
  const std::vector<AsmRow> documented(rows.begin(), rows.begin() + 698);
  const std::vector<AsmRow> undocumented(rows.begin() + 698, rows.end());

  // The ten FD rows that the undocumented block repeats in another form.
  const std::set<std::string> repeated = {
      ">FD29        ADD IY,IY",     ">FD2A   nn   LD IY,()",     ">FD36   x    LD (IY+),",
      ">FD34        INC (IY+d)",    ">FD35        DEC (IY+d)",   ">FD46        LD B,(IY+d)",
      ">FD4E        LD C,(IY+d)",   ">FD56        LD D,(IY+d)",  ">FD5E        LD E,(IY+d)",
      ">FD66        LD H,(IY+d)"};
  std::set<std::string> keys_seen;
  std::set<std::string> repeats_seen;
  for (const auto* block : {&documented, &undocumented}) {
    // Each block is sorted on its own, so the order check restarts at the undocumented block.
    std::string previous;
    for (const AsmRow& row : *block) {
      // Rebuilds the line from the parsed fields in their fixed columns so that it can be compared
      // with the repeated rows as written.
      const std::string line = ">" + row.key + std::string(7 - row.key.size(), ' ') + row.letter +
                               std::string(5 - row.letter.size(), ' ') + row.text;
      SCOPED_TRACE(line);
      EXPECT_GT(row.key, previous);
      previous = row.key;
      // Only the undocumented block's copies are set aside; the same keys in the documented block
      // go through the full checks.
      if (block == &undocumented && repeated.count(line)) {
        repeats_seen.insert(line);
        continue;
      }
      ASSERT_TRUE(mnemonic.count(row.key));
      // A row's block must agree with whether its opcode mnemonic is starred, and outside the
      // repeats no key may have two rows.
      EXPECT_EQ(mnemonic[row.key].ends_with("*"), block == &undocumented);
      EXPECT_TRUE(keys_seen.insert(row.key).second);
      auto [letter, text] = TemplateOf(mnemonic[row.key]);
      // The two rows that depart from the derived template: FD36 carries y instead of x, and ED70
      // keeps only the second spelling of IN F,(C)* / IN (C)*.
      if (row.key == "FD36") letter = "y";
      if (row.key == "ED70") text = "IN (C)*";
      EXPECT_EQ(row.letter, letter);
      EXPECT_EQ(row.text, text);
    }
  }
  EXPECT_EQ(repeats_seen, repeated);
  // Both counts are 0 or 1, so this holds exactly when a key either has an assembler row or is one
  // of the three without one.
  for (const auto& [key, text] : mnemonic) EXPECT_NE(keys_seen.count(key), kKeysWithoutAsmRow.count(key)) << key;
}

TEST_F(OpTables, InfoRowsHaveTheirFormatBlocksAndTellingRows) {
  // Six flag characters, a length of 1 to 4, one time or a pair such as 13/8, a description ending
  // in a full stop, then the mnemonic between > and <.
  const std::regex row_format(R"(([-+01PV* ]{6})\|([1-4])\|(\d+(/\d+)?)\|([^|<>]+\.)>([^<>]+)<)");
  const auto lines = Lines(z80::OpInfo);
  EXPECT_TRUE(z80::OpInfo.ends_with("<\r\n"));
  size_t rows = 0;
  size_t in_block = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    if (lines[i].empty()) {
      // Blocks are split by single empty lines: an empty line may not come first or follow
      // another.
      EXPECT_TRUE(i > 0 && !lines[i - 1].empty());
      in_block = 0;
      continue;
    }
    EXPECT_TRUE(std::regex_match(lines[i], row_format));
    EXPECT_LE(++in_block, 16u);
    ++rows;
  }
  // 1268, as many rows as the opcode text has instructions.
  EXPECT_EQ(rows, 1268u);
  for (const char* row : {"------|1|4|No operation is performed.>nop<", "------|3|10|Loads nn into bc.>ld bc,nn<",
                          "-+V+++|1|4|Adds one to b.>inc b<"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
  }
}

// Zilog's figures for a sample of every kind of row, by the mnemonic the instruction reference
// looks up.
TEST_F(OpTables, InfoRowsGiveZilogsFlagsLengthsAndTimes) {
  struct Figures {
    const char* mnemonic;
    const char* flags_length_time;
  };
  const Figures figures[] = {
      {"add a,b", "++V+++|1|4"},       {"sub (hl)", "++V+++|1|7"},       {"and n", "00P1++|2|7"},
      {"xor a", "00P0++|1|4"},         {"cp (ix+d)", "++V+++|3|19"},     {"add hl,de", "++-+--|1|11"},
      {"adc hl,sp", "++V+++|2|15"},    {"inc (hl)", "-+V+++|1|11"},      {"dec (iy+d)", "-+V+++|3|23"},
      {"inc bc", "------|1|6"},        {"rlca", "+0-0--|1|4"},           {"rl c", "+0P0++|2|8"},
      {"srl (hl)", "+0P0++|2|15"},     {"bit 7,h", "-0 1+ |2|8"},        {"bit 0,(ix+d)", "-0 1+ |4|20"},
      {"set 7,(iy+d),a", "------|4|23"}, {"res 0,(ix+d)", "------|4|23"}, {"daa", "+-P+++|1|4"},
      {"cpl", "-1-1--|1|4"},           {"scf", "10-0--|1|4"},            {"ccf", "+0-*--|1|4"},
      {"djnz (pc+e)", "------|2|13/8"}, {"jr nz,(pc+e)", "------|2|12/7"}, {"jp (ix)", "------|2|8"},
      {"call nz,nn", "------|3|17/10"}, {"ret z", "------|1|11/5"},     {"rst 38h", "------|1|11"},
      {"ld (ix+d),n", "------|4|19"},  {"ld (nn),hl", "------|3|16"},   {"ld de,(nn)", "------|4|20"},
      {"ld a,i", "-0*0++|2|9"},        {"in b,(c)", "-0P0++|2|12"},     {"in a,(n)", "------|2|11"},
      {"ldir", "-000--|2|21/16"},      {"cpi", "-+*+++|2|16"},          {"outi", "-1  + |2|16"},
      {"inir", "-1  1 |2|21/16"},      {"rld", "-0P0++|2|18"},          {"ex (sp),ix", "------|2|23"},
      {"push iy", "------|2|15"},      {"pop af", "******|1|10"},       {"ld ixh,n", "------|3|11"},
      {"add a,iyl", "++V+++|2|8"},     {"neg", "++V+++|2|8"},           {"retn", "------|2|14"},
      {"im 2", "------|2|8"},          {"ex af,af'", "******|1|4"},     {"sll (iy+d)", "+0P0++|4|23"},
  };
  for (const Figures& f : figures) {
    // Looks the row up as the instruction reference does, taking only the first match of
    // >mnemonic<.
    const std::string key = std::string(">") + f.mnemonic + "<";
    const size_t at = z80::OpInfo.find(key);
    ASSERT_NE(at, std::string::npos) << f.mnemonic;
    const size_t start = z80::OpInfo.rfind('\n', at) + 1;   // npos + 1 is the text's start
    // The trailing | stops a time from passing as the start of a longer one, such as 11 against
    // 11/5.
    EXPECT_TRUE(z80::OpInfo.substr(start, at - start).starts_with(std::string(f.flags_length_time) + "|"))
        << z80::OpInfo.substr(start, at - start + key.size());
  }
}

// The instruction reference finds each mnemonic of Z80OPCODES in lower case, with no trailing *,
// and its row gives the length the opcode table implies; register copies read "op (ix+d),r".
TEST_F(OpTables, EveryOpcodeRowHasAnInfoRowOfItsLength) {
  for (const OpcodeRow& row : OpcodeRows(z80::OpTable)) {
    SCOPED_TRACE(row.key + " " + row.text);
    // A spelling may have several rows (ED 63 repeats LD (nn),HL); one of them is this opcode's.
    std::set<int32_t> lengths;
    const auto info = InfoRowsFor(z80::OpInfo, row.text);
    ASSERT_FALSE(info.empty());
    for (const InfoRow& found : info) lengths.insert(found.length);
    // A set holds each length once, so the count is 1 when the implied length is among them.
    // Example: DD36 LD (IX+d),n implies 2 key bytes, 1 for +d) and 1 for the lone n, making 4; key
    // 22 implies 3 for LD (nn),HL and ED63 implies 4, so that spelling needs rows of both lengths.
    EXPECT_EQ(lengths.count(ImpliedLength(row.key, row.text)), 1u);
  }
}

}  // namespace

// Host keys into the TVC keyboard matrix, read back as the firmware reads them (ports 3 and 0x58).
#include <gtest/gtest.h>

#include <set>

#include "display/keyboard.h"
#include "machine/machine_fixture.h"
#include "machine/ports.h"

using namespace tvc_test;

namespace {

// code is the Windows virtual-key code, row the matrix row (0 to 8) and bit the bit within that
// row.
struct KeyCase {
  int code;
  const char* name;
  int row;
  int bit;
};

// The TVC keyboard as Windows reports its keys, by matrix position.
constexpr KeyCase kKeys[] = {
    {53, "5", 0, 0}, {51, "3", 0, 1}, {50, "2", 0, 2}, {48, "0", 0, 3},
    {54, "6", 0, 4}, {226, "OEM_102", 0, 5}, {49, "1", 0, 6}, {52, "4", 0, 7},
    {109, "SUBTRACT", 1, 0}, {56, "8", 1, 1}, {57, "9", 1, 2}, {191, "OEM_2", 1, 3},
    {106, "MULTIPLY", 1, 4}, {187, "OEM_PLUS", 1, 5}, {192, "OEM_3", 1, 6}, {55, "7", 1, 7},
    {84, "T", 2, 0}, {69, "E", 2, 1}, {87, "W", 2, 2}, {116, "F5", 2, 3},
    {90, "Z", 2, 4}, {117, "F6", 2, 5}, {81, "Q", 2, 6}, {82, "R", 2, 7},
    {119, "F8", 3, 0}, {73, "I", 3, 1}, {79, "O", 3, 2}, {219, "OEM_4", 3, 3},
    {118, "F7", 3, 4}, {221, "OEM_6", 3, 5}, {80, "P", 3, 6}, {85, "U", 3, 7},
    {71, "G", 4, 0}, {68, "D", 4, 1}, {83, "S", 4, 2}, {111, "DIVIDE", 4, 3},
    {72, "H", 4, 4}, {107, "ADD", 4, 5}, {65, "A", 4, 6}, {70, "F", 4, 7},
    {8, "BACK", 5, 0}, {75, "K", 5, 1}, {76, "L", 5, 2}, {222, "OEM_7", 5, 3},
    {13, "RETURN", 5, 4}, {220, "OEM_5", 5, 5}, {186, "OEM_1", 5, 6}, {74, "J", 5, 7},
    {66, "B", 6, 0}, {67, "C", 6, 1}, {88, "X", 6, 2}, {16, "SHIFT", 6, 3},
    {78, "N", 6, 4}, {20, "CAPITAL", 6, 5}, {89, "Y", 6, 6}, {86, "V", 6, 7},
    {18, "MENU", 7, 0}, {188, "OEM_COMMA", 7, 1}, {190, "OEM_PERIOD", 7, 2}, {35, "END", 7, 3},
    {17, "CONTROL", 7, 4}, {32, "SPACE", 7, 5}, {189, "OEM_MINUS", 7, 6}, {77, "M", 7, 7},
    {45, "INSERT", 8, 0}, {38, "UP", 8, 1}, {40, "DOWN", 8, 2}, {120, "F9", 8, 3},
    {121, "F10", 8, 4}, {39, "RIGHT", 8, 5}, {37, "LEFT", 8, 6},
};

// The row as the firmware sees it: selected through port 3, read inverted through port 0x58.
uint8_t ReadRow(int row) {
  // A pressed key reads as a 0 bit: "5" at row 0 bit 0 gives 254, and an idle row gives 255.
  z80::PortOut(3, static_cast<uint8_t>(row));
  return z80::PortIn(0x58);
}

// HW::KeyMatrix keeps pressed keys as set bits, the opposite of what port 0x58 returns, so all
// zero rows mean nothing is held.
bool AllReleased() {
  for (uint8_t row : HW::KeyMatrix)
    if (row != 0) return false;
  return true;
}

class Keys : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
  }
  // picd_KeyDown takes the code by reference and may overwrite it, so Down passes a copy.
  static void Down(int code, int shift = 0) {
    int key = code;
    Keyboard::picd_KeyDown(key, shift);
  }
  static void Up(int code, int shift = 0) { Keyboard::picd_KeyUp(code, shift); }
};

}  // namespace

TEST_F(Keys, EveryKeyOwnsItsBitAndNothingElseIsWired) {
  std::set<int> mapped;
  for (const KeyCase& k : kKeys) {
    mapped.insert(k.code);
    int key = k.code;
    Keyboard::picd_KeyDown(key, 0);
    // A code of 0 on return means the emulator consumed the key and the host should not act on it.
    EXPECT_EQ(key, 0) << k.name;
    // Rows 9 and 10 are read too and must stay at 255, because no key is wired to them.
    for (int row = 0; row < 11; ++row)
      EXPECT_EQ(ReadRow(row), row == k.row ? 255 - (1 << k.bit) : 255) << k.name << " row " << row;
    EXPECT_EQ(Controls::TScreen::List1.size(), 0u);
    Up(k.code);
    EXPECT_TRUE(AllReleased()) << k.name;
  }
  // 71 distinct codes, one for each table entry.
  EXPECT_EQ(mapped.size(), 71u);

  // Every other code (F1 and F2 aside) is consumed without touching the matrix.
  for (int code = 0; code < 256; ++code) {
    // F1 and F2 request resets, which are checked in their own test below.
    if (mapped.count(code) || code == Keyboard::kF1 || code == Keyboard::kF2) continue;
    int key = code;
    Keyboard::picd_KeyDown(key, 0);
    EXPECT_EQ(key, 0) << code;
    // An unmapped code is still shown in decimal in Label2, e.g. code 9 shows "9".
    EXPECT_EQ(Controls::TTools::Label2, std::to_string(code));
    ASSERT_TRUE(AllReleased()) << code;
  }
  // Codes outside 0 to 255 must neither set a bit on press nor disturb the matrix on release.
  for (int code : {-1, 256, 0xFFFF}) {
    int key = code;
    Keyboard::picd_KeyDown(key, 0);
    Up(code);
    EXPECT_TRUE(AllReleased()) << code;
  }
}

TEST_F(Keys, AltAloneIsLeftToTheMenuBar) {
  int key = 65;   // Alt+A
  Keyboard::picd_KeyDown(key, Keyboard::kAlt);
  // With Alt alone the letter is handed back unchanged, so the host's menu bar gets it, while
  // Label2 still shows it.
  EXPECT_EQ(key, 65);
  EXPECT_EQ(Controls::TTools::Label2, "65");
  EXPECT_TRUE(AllReleased());

  key = 18;   // the Alt key's own key-down arrives with Alt in the mask
  Keyboard::picd_KeyDown(key, Keyboard::kAlt);
  EXPECT_EQ(key, 18);
  EXPECT_TRUE(AllReleased());

  for (int shift : {Keyboard::kAlt | Keyboard::kShift, Keyboard::kAlt | Keyboard::kCtrl,
                    Keyboard::kAlt | Keyboard::kShift | Keyboard::kCtrl}) {
    key = 18;
    Keyboard::picd_KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    // Together with Shift or Ctrl, the Alt key itself goes into the matrix at row 7 bit 0, as MENU
    // in the table.
    EXPECT_EQ(HW::KeyMatrix[7], 0x01) << shift;
    Up(18, 0);   // releasing Alt clears its bit whatever the mask
    EXPECT_TRUE(AllReleased());
  }

  Down(16, Keyboard::kShift);   // Shift with a letter: both bits
  Down(65, Keyboard::kShift);
  // Shift is row 6 bit 3 (0x08) and A is row 4 bit 6 (0x40).
  EXPECT_EQ(HW::KeyMatrix[6], 0x08);
  EXPECT_EQ(HW::KeyMatrix[4], 0x40);
  // The release clears A even though its mask includes Alt.
  Up(65, Keyboard::kShift | Keyboard::kAlt);
  EXPECT_EQ(HW::KeyMatrix[4], 0);
}

TEST_F(Keys, FunctionKeysRequestTheResetsAndKeepHeldKeys) {
  Down(84);   // T held
  z80::Mem[0x0B22] = 0x12;
  int key = Keyboard::kF1;
  Keyboard::picd_KeyDown(key, 0);
  // The F1 code is handed back rather than consumed.
  EXPECT_EQ(key, Keyboard::kF1);
  EXPECT_EQ(z80::ResetReq, 1);
  EXPECT_EQ(z80::Mem[0x0B22], 0x12);   // "Reset" leaves the RAM mark alone
  // The held T (row 2 bit 0) survives the reset request.
  EXPECT_EQ(HW::KeyMatrix[2], 0x01);

  z80::ResetReq = 0;
  key = Keyboard::kF2;
  // Shift+F2 asks for the reset that also writes 0xFF into cell 0x0B22.
  Keyboard::picd_KeyDown(key, Keyboard::kShift);
  EXPECT_EQ(key, Keyboard::kF2);
  EXPECT_EQ(z80::ResetReq, 1);
  EXPECT_EQ(z80::Mem[0x0B22], 0xFF);
  EXPECT_EQ(HW::KeyMatrix[2], 0x01);

  z80::ResetReq = 0;
  // Releasing F1 and F2 requests nothing further and leaves T held.
  Up(Keyboard::kF1);
  Up(Keyboard::kF2);
  EXPECT_EQ(z80::ResetReq, 0);
  EXPECT_EQ(HW::KeyMatrix[2], 0x01);

  key = Keyboard::kF1;   // Alt+F1 belongs to the window
  Keyboard::picd_KeyDown(key, Keyboard::kAlt);
  EXPECT_EQ(z80::ResetReq, 0);
}

TEST_F(Keys, AutoRepeatAndReleaseAll) {
  Down(32);
  // A repeated key-down leaves the bit set instead of flipping it, so a single Up below releases
  // Space.
  Down(32);
  Down(77);
  // Space is row 7 bit 5 (0x20) and M is row 7 bit 7 (0x80).
  EXPECT_EQ(HW::KeyMatrix[7], 0xA0);
  Up(32);
  EXPECT_EQ(HW::KeyMatrix[7], 0x80);
  Down(13);
  // ReleaseAll clears every row, here M and Return (row 5 bit 4).
  Keyboard::ReleaseAll();
  EXPECT_TRUE(AllReleased());
}

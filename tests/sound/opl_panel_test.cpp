// The YM3812 window's chip side: the patch writer's thirteen writes, the loader, note keys, "reset"
// and the grid captions.
#include <optional>
#include <string>
#include <vector>

#include "machine/ports.h"
#include "sound/ym3812/opl_panel.h"
#include "sound/ym3812/ym3812.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace YM3812;

class OplPanelTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    OPLInit();
    Controls::FYM3812::Check3 = false;   // never reach a real port
    // Messages are collected rather than shown, so the refusal tests can count and read them.
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string&, hooks::MessageIcon) {
      messages_.push_back(text);
    };
  }

  static std::array<std::string, 8> DefaultTexts() {
    std::array<std::string, 8> texts;
    // Each box starts from the default patch text.
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = kDefaultPatchText[i];
    return texts;
  }

  void TearDown() override {
    OPLInit();   // leave the chip silent for the other sound tests
    SoundFixture::TearDown();
  }

  std::vector<std::string> messages_;
};

TEST_F(OplPanelTest, DefaultPatchWritesThirteenRegistersInOrder) {
  const auto patch = LoadPatch(DefaultTexts(), Patch{});
  ASSERT_TRUE(patch);
  const std::vector<std::pair<int, int>> expected = {
      {0x01, 0x20}, {0xBD, 0xC0}, {0x20, 0x01}, {0x23, 0x11}, {0x40, 0x97}, {0x43, 0x3F}, {0xC0, 0x00},
      {0x60, 0x6D}, {0x80, 0xDF}, {0x63, 0x3E}, {0x83, 0x19}, {0xE0, 0x00}, {0xE3, 0x00}};
  std::vector<std::pair<int, int>> writes;
  for (const RegisterWrite& w : PatchWrites(*patch)) writes.emplace_back(w.reg, w.value);
  EXPECT_EQ(writes, expected);

  // Writing through the ports leaves the latch on the last address written, 0xE3.
  WritePatch(*patch);   // through the ports: the chip holds them, the latch the last address
  for (auto [reg, value] : expected) EXPECT_EQ(OPLreg[reg], value) << reg;
  EXPECT_EQ(OPLaddr, 0xE3);
}

TEST_F(OplPanelTest, WriterPacksEveryControl) {
  Patch p;
  // The values sit in the HScroll1 slots that the comments below read back, for example 63 at
  // index 16 and 9 at index 17.
  p.HScroll1 = {15, 0, 3, 7, 15, 14, 13, 12, 3, 2, 1, 2, 3, 4, 5, 1, 63, 9};
  p.Check2 = {true, true, true, true, true, false, true, false};
  const auto w = PatchWrites(p);
  EXPECT_EQ(w[2].value, 0xDF);   // tremolo, vibrato, KSR, mult 15; "drums" never sets bit 5
  EXPECT_EQ(w[3].value, 0x89);   // carrier: tremolo only, mult 9
  EXPECT_EQ(w[4].value, 0xFF);   // KSL 3, TL 63 - 0
  EXPECT_EQ(w[5].value, 0x40);   // KSL 1, TL 63 - 63
  EXPECT_EQ(w[6].value, 14);     // feedback 7 above the connection bit; HScroll1(14) is not written
  EXPECT_EQ(w[7].value, 0xFE);
  EXPECT_EQ(w[8].value, 0xDC);
  EXPECT_EQ(w[9].value, 0x43);
  EXPECT_EQ(w[10].value, 0x21);
  EXPECT_EQ(w[11].value, 3);
  EXPECT_EQ(w[12].value, 2);
}

TEST_F(OplPanelTest, LoaderReadsEachByteAndKeepsWhatThePatchLacks) {
  Patch current;
  current.HScroll1[14] = 5;
  current.HScroll1[16] = 42;
  // Seven boxes are filled and the eighth is empty; "zz" and the empty box both read as 0.
  std::array<std::string, 8> texts = {"F0", "zz", "C5", "DF", "00", "FF", "1e", ""};
  const auto p = LoadPatch(texts, current);
  ASSERT_TRUE(p);
  const auto& s = p->HScroll1;
  const auto& b = p->Check2;
  EXPECT_EQ(s[0], 0);
  EXPECT_TRUE(b[2] && b[1] && b[3]);
  EXPECT_FALSE(b[0]);                 // bit 5 set: "drums" off
  EXPECT_EQ(s[17], 0);                // "zz" reads as 0
  EXPECT_FALSE(b[6] || b[5] || b[7]);
  EXPECT_TRUE(b[4]);
  EXPECT_EQ(s[2], 3);
  EXPECT_EQ(s[1], 63 - 5);
  EXPECT_EQ(s[15], 3);
  EXPECT_EQ(s[3], 7);
  EXPECT_EQ(s[8], 1);
  EXPECT_EQ(s[9], 1);
  EXPECT_EQ(s[4], 15);
  EXPECT_EQ(s[5], 15);
  EXPECT_EQ(s[13], 0);
  EXPECT_EQ(s[12], 0);
  EXPECT_EQ(s[6], 14);
  EXPECT_EQ(s[7], 1);
  EXPECT_EQ(s[11], 15);               // empty text: 0
  // Indices 14 and 16 come from no patch byte, so the current values 5 and 42 are kept.
  EXPECT_EQ(s[14], 5);
  EXPECT_EQ(s[16], 42);
  // Every loaded control stays between 0 and its kPatchMaximum entry.
  for (size_t i = 0; i < s.size(); ++i) EXPECT_TRUE(s[i] >= 0 && s[i] <= kPatchMaximum[i]) << i;
  EXPECT_TRUE(messages_.empty());
}

TEST_F(OplPanelTest, LoaderRefusesABoxAboveFF) {
  for (const char* text : {"100", "FFFFFFFF"}) {
    SCOPED_TRACE(text);
    messages_.clear();
    auto texts = DefaultTexts();
    texts[4] = text;
    EXPECT_FALSE(LoadPatch(texts, Patch{}));
    ASSERT_EQ(messages_.size(), 1u);
    // One message, naming the box by its index 4.
    EXPECT_NE(messages_[0].find("Patch byte 4"), std::string::npos);
  }
}

TEST_F(OplPanelTest, NoteKeysPlayChannelZero) {
  const std::pair<int, int> notes[] = {{'A', 114}, {'S', 128}, {'D', 144}, {'F', 152}, {'G', 171},
                                       {'H', 192}, {'J', 215}, {'K', 228}, {'L', 0},   {0x20, 0}};
  // 'L' and the space bar map to F-number 0.
  for (auto [key, fnumber] : notes) EXPECT_EQ(NoteFnumber(key), fnumber) << key;

  NoteKeyDown('L');   // keyed on with F-number 0
  EXPECT_EQ(OPLreg[0xA0], 0);
  // 0x30 sets the key-on bit 0x20; on key up only 0x10 is left, so the key-on bit is cleared and
  // the other bits stay.
  EXPECT_EQ(OPLreg[0xB0], 0x30);
  OPLDecode();
  EXPECT_EQ(OPLchan[0].KeyOn, 32);

  NoteKeyDown('D');
  EXPECT_EQ(OPLreg[0xA0], 144);
  OPLDecode();
  // The decoded frequency is the F-number times 16 over 21.23.
  EXPECT_FLOAT_EQ(OPLchan[0].Freq, 144 * 16 / 21.23f);
  NoteKeyUp();
  EXPECT_EQ(OPLreg[0xB0], 0x10);
}

TEST_F(OplPanelTest, ResetButtonLeavesRegister255) {
  for (int r = 0; r < 256; ++r) OPLreg[r] = 0xAA;
  ResetRegisters();
  // Registers 0 to 254 are cleared and 255 is left as it was; the latch ends on 254, the last
  // address written.
  for (int r = 0; r < 255; ++r) EXPECT_EQ(OPLreg[r], 0) << r;
  EXPECT_EQ(OPLreg[255], 0xAA);
  EXPECT_EQ(OPLaddr, 254);
}

TEST_F(OplPanelTest, GridShowsRegisters0To245) {
  OPLreg[0] = 7;
  OPLreg[245] = 200;
  OPLreg[246] = 1;
  EXPECT_EQ(GridCaption(0), "7");
  EXPECT_EQ(GridCaption(245), "200");
  // Registers above 245 are not shown and read as "255" whatever they hold.
  EXPECT_EQ(GridCaption(246), "255");
  EXPECT_EQ(GridCaption(255), "255");
}

// The number takes the address writes and the number + 1 the data writes; both must be PC ports.
TEST_F(OplPanelTest, DirectPortAcceptsOnlyNumbersWhosePortsBothExist) {
  struct Case { const char* text; std::optional<uint16_t> port; };
  // 65535 is refused because its data port 65536 cannot exist; hex, a trailing space, a sign and
  // overflowing digits are refused too.
  for (const Case c : {Case{"896", 896}, Case{"0", 0}, Case{"65534", 65534}, Case{"65535", std::nullopt},
                       Case{"70000", std::nullopt}, Case{"-1", std::nullopt}, Case{"", std::nullopt},
                       Case{"0x388", std::nullopt}, Case{"896 ", std::nullopt},
                       Case{"99999999999999999999", std::nullopt}}) {
    EXPECT_EQ(DirectPort(c.text), c.port) << '"' << c.text << '"';
  }
}

TEST_F(OplPanelTest, RefusedDirectPortIsSaidOnceUntilItIsAcceptedOrUnchecked) {
  DirectPortCheck check;
  check.Changed(false, "-1");       // unchecked: nothing is written, nothing to say
  EXPECT_TRUE(messages_.empty());
  check.Changed(true, "-1");
  check.Changed(true, "-12");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("\"-1\""), std::string::npos) << messages_[0];
  check.Changed(true, "544");
  check.Changed(true, "70000");
  check.Changed(false, "70000");
  check.Changed(true, "70000");
  // The first refused value is reported; the second, while still refused, is not. Accepting 544
  // re-arms the message for 70000, and unchecking re-arms it again, giving three messages.
  EXPECT_EQ(messages_.size(), 3u);
}

}  // namespace
}  // namespace tvc_test

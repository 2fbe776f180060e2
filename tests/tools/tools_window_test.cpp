// The Tools window's machine side: the port 2 page calculator and the on-screen keys.
#include <gtest/gtest.h>

#include "display/keyboard.h"
#include "machine/controls.h"
#include "machine/state.h"
#include "tools/onscreen_keys.h"
#include "tools/page_calculator.h"

namespace {

struct Click { int page, choice; };

}  // namespace

// Each click replaces only its own page's bits; the value is what port 2 would need.
TEST(PageCalculator, ClicksCombineIntoThePort2Value) {
  struct Case { std::vector<Click> clicks; int value; };
  const Case cases[] = {
      {{}, 0},
      {{{0, 3}, {1, 1}, {2, 1}, {3, 3}}, 252},   // U3**, VID*, U2, EXT
      {{{0, 1}}, 8},
      {{{0, 3}, {0, 2}}, 16},                   // a second choice in a column replaces the first
      {{{3, 2}, {0, 1}, {3, 1}}, 72},
      {{{1, 1}, {2, 1}, {1, 0}}, 32},
      {{{0, 4}, {1, 2}, {4, 0}, {-1, 0}}, 0},   // no such label: nothing changes
  };
  for (const auto& c : cases) {
    Tools::PageCalculator calculator;
    for (const Click& click : c.clicks) calculator.Choose(click.page, click.choice);
    EXPECT_EQ(calculator.Value(), c.value) << "case with value " << c.value;
  }
  Tools::PageCalculator calculator;
  calculator.Choose(3, 2);
  EXPECT_EQ(calculator.Chosen(3), 2);
  EXPECT_EQ(calculator.Chosen(0), 0);
}

// Every choice value lies inside its column's bits, so the columns never disturb each other.
TEST(PageCalculator, ColumnsOwnDisjointBits) {
  uint8_t owned = 0;
  for (const auto& column : Tools::kPageColumns) {
    const auto bits = static_cast<uint8_t>(~column.kept);
    EXPECT_EQ(owned & bits, 0);
    owned |= bits;
    for (int i = 0; i < column.choices; ++i) EXPECT_EQ(column.values[i] & column.kept, 0) << column.captions[i];
  }
  EXPECT_EQ(owned, 0xFC);   // bits 0 and 1 do no paging
}

// Key label i shows character i + 32 and presses the PC key with that code, as the main window's
// handlers do: the matrix bit, and the code in the Tools window's key-code label.
TEST(OnScreenKeys, PressAndReleaseThroughTheKeyboardHandlers) {
  EXPECT_EQ(Tools::OnScreenKeyCaption(0), " ");
  EXPECT_EQ(Tools::OnScreenKeyCaption(33), "A");
  EXPECT_EQ(Tools::OnScreenKeyCaption(63), "_");
  HW::KeyMatrix.fill(0);
  for (int label : {33, 16, 0}) {   // "A", "0", " "
    const int code = Tools::OnScreenKeyCode(label);
    const auto position = Keyboard::KeyPosition(code);
    ASSERT_TRUE(position) << code;
    Tools::PressOnScreenKey(code);
    EXPECT_EQ(HW::KeyMatrix[position->row] & position->mask, position->mask) << code;
    EXPECT_EQ(Controls::TTools::Label2, std::to_string(code));
    Tools::ReleaseOnScreenKey(code);
    EXPECT_EQ(HW::KeyMatrix[position->row] & position->mask, 0) << code;
  }
  const auto enter = Keyboard::KeyPosition(Tools::kEnterKeyCode);
  ASSERT_TRUE(enter);
  Tools::PressOnScreenKey(Tools::kEnterKeyCode);
  EXPECT_NE(HW::KeyMatrix[enter->row] & enter->mask, 0);
  Tools::ReleaseOnScreenKey(Tools::kEnterKeyCode);
  EXPECT_EQ(HW::KeyMatrix[enter->row] & enter->mask, 0);
  Controls::TTools::Label2.clear();
}

// Qt key events to virtual-key codes offscreen (no X keyboard layout: US key positions).
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <vector>

#include "display/QtKeys.h"
#include "qt_environment.h"

// Letters and digits give their uppercase ASCII code, such as 'Z' = 90 and 'A' = 65, no matter
// what Ctrl or Shift do to the event text.
TEST(QtKeys, LettersAndDigitsBySymbolWhateverTheModifiersDoToTheText) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 keycode;
    const char* text;
    int expected;
  };
  // When Qt's key is a Latin letter or digit, that key wins over the position, as in Ctrl+Z at
  // scan code 29. Otherwise the scan code decides: Shift+1 gives '!' yet reads as '1' (49). A scan
  // code of 0 falls back to Qt's key, and Print maps to 0.
  const Case cases[] = {
      {"Ctrl+Z types a control character", Qt::Key_Z, Qt::ControlModifier, 52, "\x1a", 90},
      {"Ctrl+Z where Z sits at Y's place", Qt::Key_Z, Qt::ControlModifier, 29, "\x1a", 90},
      {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 38, "\x01", 65},
      {"Shift+Y", Qt::Key_Y, Qt::ShiftModifier, 29, "Y", 89},
      {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 19, "", 48},
      {"Shift+1 gives '!': by position", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", 49},
      {"a letter of another script: by position", 0x0439, Qt::NoModifier, 24, "\xd0\xb9", 81},
      {"no key position: Qt's letter", Qt::Key_Q, Qt::NoModifier, 0, "q", 81},
      {"no key position: Qt's key", Qt::Key_F5, Qt::NoModifier, 0, "", 116},
      {"no key position, no code", Qt::Key_Print, Qt::NoModifier, 0, "", 0},
  };
  for (const Case& c : cases) {
    // Press and release of the same key must give the same code.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      // The fourth argument is the native scan code and the last is the text; here 0 stands for no
      // known key position.
      const QKeyEvent event(type, c.key, c.modifiers, c.keycode, 0, 0, QString::fromUtf8(c.text));
      EXPECT_EQ(QtKeys::VirtualKey(event), c.expected)
          << c.what << (type == QEvent::KeyPress ? ", press" : ", release");
    }
  }
}

// A key held while the layout changes (here Z's place, which gives Y on a US keyboard) keeps the code
// its press gave until its release; each sequence ends with every key it pressed released.
TEST(QtKeys, ReleaseAndRepeatsGiveTheCodeOfThePress) {
  struct Step {
    QEvent::Type type;
    int key;
    quint32 keycode;
    bool repeat;
    int expected;
  };
  struct Sequence {
    const char* what;
    std::vector<Step> steps;
  };
  constexpr auto kPress = QEvent::KeyPress;
  constexpr auto kRelease = QEvent::KeyRelease;
  const Sequence sequences[] = {
      {"released in another layout", {{kPress, Qt::Key_Z, 29, false, 90}, {kRelease, Qt::Key_Y, 29, false, 90}}},
      {"repeated in another layout",
       {{kPress, Qt::Key_Z, 29, false, 90},
        {kRelease, Qt::Key_Y, 29, true, 90},
        {kPress, Qt::Key_Y, 29, true, 90},
        {kRelease, Qt::Key_Y, 29, false, 90}}},
      {"the release forgets the press",
       {{kPress, Qt::Key_Z, 29, false, 90},
        {kRelease, Qt::Key_Z, 29, false, 90},
        {kRelease, Qt::Key_Y, 29, false, 89}}},
      {"a release with no press seen", {{kRelease, Qt::Key_Y, 29, false, 89}}},
      {"a new press after a release that went elsewhere",
       {{kPress, Qt::Key_Z, 29, false, 90}, {kPress, Qt::Key_Y, 29, false, 89}, {kRelease, Qt::Key_Z, 29, false, 89}}},
      {"two keys held", {{kPress, Qt::Key_Z, 29, false, 90},
                         {kPress, Qt::Key_Y, 52, false, 89},
                         {kRelease, Qt::Key_Y, 29, false, 90},
                         {kRelease, Qt::Key_Z, 52, false, 89}}},
      {"no scan code: as it now stands", {{kPress, Qt::Key_F5, 0, false, 116}, {kRelease, Qt::Key_F6, 0, false, 117}}},
  };
  // VirtualKey keeps state between calls: a release or repeat reuses the code remembered for its
  // scan code at press time. A new press at the same scan code replaces that code, and a release
  // drops it.
  for (const Sequence& sequence : sequences) {
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& s = sequence.steps[i];
      // The last argument is Qt's auto-repeat flag; a repeat must still return the code of the
      // original press.
      const QKeyEvent event(s.type, s.key, Qt::NoModifier, s.keycode, 0, 0, {}, s.repeat);
      EXPECT_EQ(QtKeys::VirtualKey(event), s.expected) << sequence.what << ", step " << i;
    }
  }
}

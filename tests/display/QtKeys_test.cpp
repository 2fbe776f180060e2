// Qt key events to virtual-key codes offscreen (no X keyboard layout: US key positions).
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "display/QtKeys.h"
#include "qt_environment.h"

TEST(QtKeys, LettersAndDigitsBySymbolWhateverTheModifiersDoToTheText) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 keycode;
    const char* text;
    int expected;
  };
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
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.keycode, 0, 0, QString::fromUtf8(c.text));
    EXPECT_EQ(QtKeys::VirtualKey(event), c.expected) << c.what;
  }
}

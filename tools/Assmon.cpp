// The text monitor window: white, a fixed-pitch face, kept out of the task bar, nothing drawn into it.
#include "tools/Assmon.h"

#include <QFontDatabase>
#include <QPalette>

namespace {

// Its place and size, 8880,1020 and 4875 x 1410 twips, at 15 twips a pixel.
constexpr int kLeft = 592, kTop = 68, kWidth = 325, kHeight = 94;

}  // namespace

assmon::assmon() {
  setWindowTitle("TVC- (Monitor)");
  setWindowFlags(Qt::Tool);   // not shown in the task bar
  setGeometry(kLeft, kTop, kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  setFont(font);
}

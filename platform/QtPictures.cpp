// Drawing the program's pictures with QPainter; nothing is read from a file.
#include "platform/QtPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace pictures {

namespace {

constexpr int kPinPitch = 10;   // pixels between two pins of a chip side
constexpr int kChipBody = 44;   // height of a chip's body

}  // namespace

QPixmap Computer(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 64.0;
  painter.scale(s, s);

  // The monitor: a grey case around a screen of colour bars.
  painter.setPen(QPen(QColor(40, 40, 40), 1.5));
  painter.setBrush(QColor(200, 200, 196));
  painter.drawRoundedRect(QRectF(8, 3, 48, 36), 4, 4);
  const QRectF screen(12, 7, 40, 27);
  const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    painter.setBrush(bars[i]);
    painter.drawRect(QRectF(screen.left() + i * screen.width() / 8, screen.top(), screen.width() / 8 + 0.2,
                            screen.height()));
  }
  painter.setBrush(QColor(120, 120, 116));
  painter.drawRect(QRectF(28, 39, 8, 4));

  // The keyboard: a dark wedge with three rows of light keys.
  QLinearGradient body(0, 44, 0, 61);
  body.setColorAt(0, QColor(70, 70, 76));
  body.setColorAt(1, QColor(30, 30, 34));
  painter.setPen(QPen(QColor(20, 20, 20), 1));
  painter.setBrush(body);
  painter.drawPolygon(QPolygonF({QPointF(6, 44), QPointF(58, 44), QPointF(62, 61), QPointF(2, 61)}));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 230, 225));
  for (int row = 0; row < 3; ++row) {
    const qreal y = 47 + row * 4.5;
    const qreal inset = 8 - row * 1.3;
    for (int key = 0; key < 10; ++key)
      painter.drawRect(QRectF(inset + key * (64 - 2 * inset) / 10 + 0.4, y, (64 - 2 * inset) / 10 - 0.8, 3));
  }
  return picture;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(Computer(size));
  return icon;
}

QPixmap Chip(const QString& name, int pins) {
  const int per_side = pins / 2;
  const int width = per_side * kPinPitch + 8;
  const int height = kChipBody + 16;
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // Pins along both long sides, then the black body with its notch and pin-1 dot.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(190, 190, 198));
  for (int i = 0; i < per_side; ++i) {
    const qreal x = 4 + i * kPinPitch + kPinPitch / 2.0 - 2;
    painter.drawRect(QRectF(x, 0, 4, 9));
    painter.drawRect(QRectF(x, height - 9, 4, 9));
  }
  const QRectF body(2, 8, width - 4, kChipBody);
  painter.setBrush(QColor(28, 28, 30));
  painter.drawRoundedRect(body, 2, 2);
  painter.setBrush(QColor(70, 70, 74));
  painter.drawPie(QRectF(body.left() - 6, body.center().y() - 6, 12, 12), -90 * 16, 180 * 16);
  painter.drawEllipse(QRectF(body.left() + 7, body.bottom() - 10, 5, 5));

  QFont font;
  font.setFamily("Sans Serif");
  font.setBold(true);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(QColor(225, 225, 225));
  painter.drawText(body, Qt::AlignCenter, name);
  return picture;
}

}  // namespace pictures

// The "Osc" picture: black, the points in green in the drawing's own scale.
#include "sound/BlockScopePicture.h"

#include <QPainter>

#include "sound/block_scope.h"

BlockScopePicture::BlockScopePicture(const std::vector<SoundFX::ScopePoint>& points, QWidget* parent)
    : QWidget(parent), points_(points) {
  // 221 × 65 pixels, at 15 twips per pixel.
  setFixedSize(221, 65);
  // Every pixel is painted over in paintEvent, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BlockScopePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setPen(Qt::green);
  // Points are in the drawing's own units. They are scaled by widget size over drawing size on
  // each axis, so the whole drawing fills the picture.
  const float sx = static_cast<float>(width()) / SoundFX::kBlockScopeWidth;
  const float sy = static_cast<float>(height()) / SoundFX::kBlockScopeHeight;
  for (const SoundFX::ScopePoint& point : points_) painter.drawPoint(QPointF(point.x * sx, point.y * sy));
}

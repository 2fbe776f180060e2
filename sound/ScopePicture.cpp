// The oscilloscope picture: black, the trace joined point to point in its colour.
#include "sound/ScopePicture.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/QtColour.h"

ScopePicture::ScopePicture(const SoundFX::ScopeTrace& trace, QWidget* parent) : QWidget(parent), trace_(trace) {
  // 120 × 65 pixels, from 1800 × 975 twips at 15 twips per pixel.
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScopePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // With fewer than two points there is no line to draw, so the picture stays black.
  if (trace_.points.size() < 2) return;
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(trace_.points.size()));
  // Points are used as pixel coordinates as they are, without the scaling BlockScopePicture
  // applies.
  for (const SoundFX::ScopePoint& point : trace_.points) line << QPointF(point.x, point.y);
  painter.setPen(WindowColour(trace_.colour));
  painter.drawPolyline(line);
}

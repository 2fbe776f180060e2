// The outer size follows the frame: re-applied when a move, resize or show reveals a new one.
#include "display/QtOuterSize.h"

#include <QEvent>
#include <QWidget>

namespace display {

OuterSize::OuterSize(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
  window_.installEventFilter(this);
  Apply();
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        Apply();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void OuterSize::Apply() {
  const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
  if (frame == frame_ || (window_.windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) return;
  frame_ = frame;
  window_.resize(outer_ - frame);
}

}  // namespace display

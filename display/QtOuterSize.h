// Keeps a top-level window's outer size, frame included, once a window manager has framed it.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace display {

// Sizes the window so that it measures `outer` with its frame now, and again whenever the frame
// around it changes (a window manager adds one only after the window is mapped).
class OuterSize : public QObject {
 public:
  OuterSize(QWidget& window, QSize outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QWidget& window_;
  QSize outer_;
  QSize frame_{-1, -1};   // the frame last sized for
};

}  // namespace display

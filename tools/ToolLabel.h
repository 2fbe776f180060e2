// A label that reports mouse presses and releases, as the tool windows' clickable labels do.
#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

class ToolLabel : public QLabel {
 public:
  using QLabel::QLabel;

  std::function<void()> MouseDown;
  std::function<void()> MouseUp;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (MouseDown) MouseDown();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (MouseUp) MouseUp();
  }
};

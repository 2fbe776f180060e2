// A file list that clicks as a Windows file list does: on a click on a name, and on every move of the
// selection by the keyboard (arrow keys, paging, a typed initial).
#pragma once

#include <QKeyEvent>
#include <QListWidget>

#include <functional>
#include <utility>

class FileList : public QListWidget {
 public:
  explicit FileList(std::function<void()> click) : click_(std::move(click)) {
    connect(this, &QListWidget::itemClicked, this, [this] { click_(); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QListWidgetItem* before = currentItem();
    QListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before && currentItem()->isSelected()) click_();
  }

 private:
  std::function<void()> click_;
};

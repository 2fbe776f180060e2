// The register grid shared by the YM3812 and YM2413 windows.
#include "sound/fm_common/FmRegisterGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>

namespace {

constexpr int kColumns = 16;

class RegisterLabel : public QLabel {
 public:
  // Every label starts with the caption "255", and its minimum width is that of "2555" in its own
  // font, so columns stay even.
  RegisterLabel(int index, std::function<void(int)> moved) : QLabel("255"), index_(index), moved_(std::move(moved)) {
    // Tracking lets move events arrive with no mouse button held.
    setMouseTracking(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(fontMetrics().horizontalAdvance("2555"));
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    // The index is the label's position in the vector that Build fills.
    if (moved_) moved_(index_);
    QLabel::mouseMoveEvent(event);
  }

 private:
  int index_;
  std::function<void(int)> moved_;
};

}  // namespace

QGroupBox* FmRegisterGrid::Build(int count, std::vector<QLabel*>& labels, const std::function<void(int)>& moved,
                                 const std::vector<std::pair<int, QLabel*>>& row_captions) {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  // The vector is emptied first, so it holds only this grid's labels.
  labels.clear();
  for (int i = 0; i < count; ++i) {
    auto* label = new RegisterLabel(i, moved);
    labels.push_back(label);
    // Sixteen per row: label 17 goes to row 1, column 1.
    grid->addWidget(label, i / kColumns, i % kColumns);
  }
  // Captions sit in column 16, just right of the last register column.
  for (const auto& [row, caption] : row_captions) grid->addWidget(caption, row, kColumns);
  return frame;
}

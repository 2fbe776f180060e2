// The register grid of the FM chip windows: labels captioned "255", 16 per row, each naming its
// register number when the mouse moves over it.
#pragma once

#include <QLabel>

#include <functional>
#include <vector>

class QGroupBox;

class FmRegisterGrid {
 public:
  // Fills `labels` with `count` labels laid out in a new frame, and calls `moved(index)` when the
  // mouse moves over label index. Row r may carry a caption beside it (`row_captions`, empty for none).
  static QGroupBox* Build(int count, std::vector<QLabel*>& labels, const std::function<void(int)>& moved,
                          const std::vector<std::pair<int, QLabel*>>& row_captions = {});
};

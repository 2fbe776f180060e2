// A black picture of the "Osc" drawing: the green points of one channel of the last played block.
#pragma once

#include <QWidget>

#include <vector>

#include "sound/scope_trace.h"

class BlockScopePicture : public QWidget {
 public:
  // 3312 x 975 twips; the points are read at every paint, so the owner only asks for an update.
  explicit BlockScopePicture(const std::vector<SoundFX::ScopePoint>& points, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const std::vector<SoundFX::ScopePoint>& points_;
};

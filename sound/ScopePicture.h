// A chip window's black oscilloscope picture: paints the trace that the chip's renderer drew.
#pragma once

#include <QWidget>

#include "sound/scope_trace.h"

class ScopePicture : public QWidget {
 public:
  // 1800 x 975 twips; the trace is read at every paint, so the renderer only asks for an update.
  explicit ScopePicture(const SoundFX::ScopeTrace& trace, QWidget* parent = nullptr);

  static constexpr int kWidth = 120;
  static constexpr int kHeight = 65;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SoundFX::ScopeTrace& trace_;
};

// Controls that the current build hides and the earlier build shows: one rule for every window.
#pragma once

#include <QWidget>

#include "machine/state.h"

// Hides the control unless this is the earlier build; in that build the control shows with its window.
inline void HideInCurrentBuild(QWidget* control) {
  if (!core::EarlierBuild) control->setVisible(false);
}

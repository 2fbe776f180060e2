// The earlier build's text monitor window "TVC- (Monitor)": an empty white window that comes and goes
// with the Z80 monitor.
#pragma once

#include <QWidget>

class assmon : public QWidget {
 public:
  assmon();
};

// The one QApplication of the window benchmarks, offscreen unless the caller chose a platform. It is
// never destroyed: at exit, Qt's own globals may already be gone.
#pragma once

#include <QApplication>

namespace bench {

inline QApplication& Application() {
  static int argc = 1;
  static char name[] = "tvc_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* const application = new QApplication(argc, argv);
  return *application;
}

}  // namespace bench

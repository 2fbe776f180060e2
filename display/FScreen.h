// The full-screen view: the main window's surface and picture stretched over the whole screen.
#pragma once

#include <QWidget>

class QTimer;
class TScreen;

class FScreen : public QWidget {
 public:
  explicit FScreen(TScreen* main);

  QWidget* FPic1 = nullptr;
  QTimer* Timer1 = nullptr;

  void Timer1_Timer();
  // FPic1 gets the keyboard, the view made the active window whatever other windows are open.
  void TakeKeyboard();

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TScreen* main_;
  QPoint mainPlace_;   // where the main window's client area stood when the view was opened
  QPixmap surface_;
  QPixmap picture_;
};

// Full-screen view: every 18 ms the main window's surface and picture are copied stretched;
// keys and mouse go to the main window's handlers, Esc returns.
#include "display/FScreen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "display/QtKeys.h"
#include "display/TScreen.h"
#include "display/fullscreen.h"

namespace {

// FPic1 draws the stretched picture that its owner copied.
class StretchedPicture : public QWidget {
 public:
  StretchedPicture(QWidget* parent, const QPixmap& picture) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(rect(), picture_);
  }

 private:
  const QPixmap& picture_;
};

}  // namespace

FScreen::FScreen(TScreen* main)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      main_(main),
      mainPlace_(main->geometry().topLeft()) {
  setWindowTitle("TVC");
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(64, 64, 64));
  setPalette(grey);
  move(0, 0);
  FPic1 = new StretchedPicture(this, picture_);
  FPic1->setFocusPolicy(Qt::StrongFocus);
  FPic1->setMouseTracking(true);
  FPic1->setCursor(Qt::ArrowCursor);
  FPic1->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(18);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();   // Form_Load
}

void FScreen::Timer1_Timer() {
  const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
  resize(screen.size());
  const FullScreen::Placement p =
      FullScreen::PicturePlacement(width(), height(), main_->frameGeometry().width(), main_->frameGeometry().height());
  FPic1->setGeometry(p.left, p.top, p.width, p.height);
  surface_ = main_->Surface->Bands();
  picture_ = main_->PicD->grab();
  update();
  FPic1->update();
}

// Esc and every close the window system sends return to the main window.
void FScreen::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  // Shown again, a window the program never placed would be placed anew by the window manager: its
  // place is given, even where it is the place it had.
  main_->windowHandle()->setPosition(mainPlace_);
  main_->show();
  main_->raise();
  main_->Focus();
  event->accept();
}

void FScreen::TakeKeyboard() {
  raise();
  activateWindow();
  FPic1->setFocus();
}

void FScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), surface_);
}

bool FScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FPic1) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      int code = QtKeys::VirtualKey(*key);
      if (code == 27) {
        close();
        return true;
      }
      main_->picd_KeyDown(code, QtKeys::ShiftMask(*key));
      return code == 0;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat()) return true;
      int code = QtKeys::VirtualKey(*key);
      main_->picd_KeyUp(code, QtKeys::ShiftMask(*key));
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      main_->picd_MouseMove(
          FullScreen::MapToPicture(static_cast<float>(mouse->position().x()), main_->PicD->width(), FPic1->width()),
          FullScreen::MapToPicture(static_cast<float>(mouse->position().y()), main_->PicD->height(), FPic1->height()));
      return true;
    }
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
  }
}

// The emulator's main window: the TVC screen over its border bands, the menus, the status bar,
// the file frame and the about box.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TScreen;

// The picture box: shows the last rendered picture and takes the keyboard and the mouse.
class PicDBox : public QWidget {
 public:
  explicit PicDBox(TScreen* owner);
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TScreen* owner_;
};

// The window's surface: the border bands, one colour per window row. It takes the whole client
// area below the menus, whatever the frame around the window leaves of it.
class BorderSurface : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override;
  std::function<void()> Resized;
  // The surface as drawn, without the picture box, status bar and frames that lie over it.
  QPixmap Bands();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
};

// The in-window file frame, captioned with its action; a click on the frame itself closes it.
class FileFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  std::function<void()> Clicked;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (Clicked) Clicked();
  }
};

class TScreen : public QMainWindow {
 public:
  TScreen();
  ~TScreen() override;

  // Shows what the last screen refresh computed: picture box place, picture and border bands.
  void Present();

  // Key and mouse handlers of the picture box, also used by the full-screen view.
  void picd_KeyDown(int& keyCode, int shift);
  void picd_KeyUp(int& keyCode, int shift);
  void picd_MouseMove(float x, float y);
  void PicD_ReleaseKeys();

  // The size given at start-up: 648 x 640 pixels outside.
  static constexpr int kOuterWidth = 648;
  static constexpr int kOuterHeight = 640;

  BorderSurface* Surface = nullptr;
  PicDBox* PicD = nullptr;
  QFrame* Frame3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label5 = nullptr;
  FileFrame* Frame1 = nullptr;
  QListWidget* File1 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text5 = nullptr;
  QPushButton* Command2 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QFrame* Frame2 = nullptr;
  QLabel* Image1 = nullptr;          // the program's icon
  QLabel* Image2 = nullptr;          // the picture of the about box
  QPlainTextEdit* Text4 = nullptr;   // the versions and the cards' ports
  QPushButton* Command1 = nullptr;
  QTimer* Timer2 = nullptr;

  QAction* xUnloadCRT = nullptr;
  QAction* xUnDoc = nullptr;
  QAction* xS1 = nullptr;
  QAction* xS2 = nullptr;
  QAction* xS3 = nullptr;
  QAction* xS4 = nullptr;
  QAction* xS6 = nullptr;
  QAction* xFullsc = nullptr;

  // Gives PicD the keyboard, its window made the active one: where every handler that ends with the focus
  // goes. Nothing while the window is hidden (the full-screen view holds the keyboard then).
  void Focus();

  // Set by start-up: "FullScreen" opens the full-screen view; the View and Media items show the
  // tool windows by form name ("CPUmon", "TPrint", ...), each returning the window shown; unload stops
  // the outside world.
  std::function<void()> ShowFullScreen;
  std::map<std::string, std::function<QWidget*()>> ShowWindow;
  std::function<void()> OnUnload;
  // The earlier build's "Z80 monitor" switch: shows (true) or hides both monitor windows.
  std::function<void(bool shown)> ShowMonitors;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void BuildFileFrame();
  void BuildAboutBox();
  QAction* AddItem(QMenu* menu, const char* caption, std::function<void()> onClick, bool checkable = false,
                   bool checked = false, bool enabled = true);

  void ShowFileFrame(const QString& pattern, bool save);
  void RefreshFileList();
  void File1_Click();
  void Command2_Click();
  void xHelp_Click();
  void xS1_Click();
  void xSpeed_Click(int item);
  void xFullsc_Click();
  void SyncSpeedMenu();
  void Form_Unload();

  QString pattern_;
};

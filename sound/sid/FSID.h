// The SID window "SID_6581": per voice a gate, a scope and the decoded registers; the filter fields; the
// hidden register-write frame and the hidden experimental panel with the dump player's file list.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class ScopePicture;

class FSID : public QWidget {
 public:
  FSID();
  ~FSID() override;

  void Check8_Click();
  void Command1_Click();
  void File1_Click();
  void Label25_Click();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  // The end of a sounding frame: the register display, the scopes, the plot and the test labels.
  void ShowFrame();

  std::array<QGroupBox*, 3> Frame2{};
  std::array<QCheckBox*, 3> Check9{};
  std::array<ScopePicture*, 3> Pic1{};
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  std::array<QLabel*, 3> Label3{};
  std::array<QLabel*, 6> Label5{};
  std::array<QLabel*, 3> Label7{};
  // Flag labels in the order of the display's flags: noise, pulse, saw, triang, ring, gate, Sync, Filter.
  std::array<QLabel*, 3> Label8{}, Label9{}, Label10{}, Label11{}, Label12{}, Label16{}, Label23{}, Label13{};
  QGroupBox* Frame3 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label14 = nullptr;
  QCheckBox* Check7 = nullptr;
  QCheckBox* Check6 = nullptr;
  QCheckBox* Check10 = nullptr;
  QCheckBox* Check8 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label15 = nullptr;
  QScrollBar* HScroll4 = nullptr;
  QScrollBar* HScroll5 = nullptr;
  QLabel* PIC2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  std::array<QLabel*, 50> Label24{};
  QGroupBox* Frame4 = nullptr;
  QListWidget* File1 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QLabel* Label25 = nullptr;
  QLabel* Label26 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* HScroll2 = nullptr;
  QScrollBar* HScroll3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check5 = nullptr;
  QScrollBar* HScroll6 = nullptr;
  QTimer* Timer1 = nullptr;

  QPixmap Plot;   // PIC2's drawing surface, kept between frames
  QPointF PlotPen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing puts the list and the boxes, and the cells they write, back to their design values (the window
  // is then destroyed).
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildVoices();
  QWidget* BuildFilterFrame();
  QWidget* BuildWriteFrame();
  QWidget* BuildExperimentalPanel();
  void SetDesignValues();
  void RefreshList();
};

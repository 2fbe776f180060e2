// The assembler window "Assembler" (form asse): source editor, listing, instruction reference,
// symbol list, file panel with the picture loaders, converter, disassembly and machine buttons.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "tools/assembler/assembler.h"
#include "tools/assembler/picture_loader.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QTimer;

class asse : public QWidget {
 public:
  asse();

  // Selects the address column of the listing line holding address (e.g. "0x2710"), ignoring case.
  void Dline(const std::string& address);
  // Syntax colouring of the editor.
  void Format();

  // The editor's text as a source file holds it: Windows-1250, lines ended by CR LF.
  std::string SourceText() const;
  void SetSourceText(const std::string& text);

  void Command1_Click();    // "Compile"
  void Command11_Click();   // "Convert tvcasm"
  void Command14_Click();   // the file panel's OPEN or SAVE
  void Timer1_Timer();      // the instruction reference lookup
  void List2_Click();

  QMenuBar* menu = nullptr;
  QAction* xOpen = nullptr;
  QAction* xSave = nullptr;
  QAction* xEdit = nullptr;
  QAction* xFormat = nullptr;
  QAction* xhelp = nullptr;

  QTextEdit* RText1 = nullptr;
  QTextEdit* RText2 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command1 = nullptr;
  QLineEdit* Text13 = nullptr;
  QLineEdit* Text14 = nullptr;
  QListWidget* List3 = nullptr;
  QLabel* Label2 = nullptr;
  QTimer* Timer1 = nullptr;
  QListWidget* List2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text10 = nullptr;
  QPlainTextEdit* Text11 = nullptr;
  QLineEdit* Text8 = nullptr;
  std::array<QLabel*, 6> Label7{};

  QGroupBox* Frame2 = nullptr;
  QComboBox* Drive1 = nullptr;
  QListWidget* Dir1 = nullptr;
  QListWidget* File1 = nullptr;
  QLineEdit* Text16 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* Command14 = nullptr;
  QPushButton* Command15 = nullptr;
  QLabel* Image1 = nullptr;
  assembler::Picture ResPic;   // the hidden picture box the loaders read
  QScrollBar* HScroll1 = nullptr;
  std::array<QPushButton*, 7> PictureButtons{};   // Command9, 10, 16, 17, 18, 19, 20

  QPlainTextEdit* Text4 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command12 = nullptr;
  QPushButton* Command13 = nullptr;
  QPushButton* Command11 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QPushButton* Command8 = nullptr;
  QLineEdit* Text15 = nullptr;
  QPlainTextEdit* Text9 = nullptr;

  // The file panel's current directory (the directory list's path) and the file list's pattern.
  QString DirPath;
  QString FilePattern = "*.asm;*.tvcasm";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildEditor();
  QWidget* BuildReference();
  QWidget* BuildButtons();
  QGroupBox* BuildFilePanel();
  void ShowPanel(const char* caption);
  // The folder list and the file list of DirPath.
  void RefreshFiles();
  void ChooseDirectory(const QString& path);
  void File1_Click();
  void Combo1_Click();
  void List3_DblClick();
  void ShowCompilation();
  void ShowLabels(const std::string& flags);
  // The source as the assembler and the lookups read it: a no-break space reads as a blank.
  std::string AssembledText() const;
  // The source text for Format, Del TABS and Convert tvcasm, which rebuild the editor from it; none,
  // after the message, while the editor holds a character the code page lacks (it would come back "?").
  std::optional<std::string> RebuildableText() const;

  assembler::Assembler assembler_;
};

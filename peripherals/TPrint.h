// The printer window "Printer": the paper the TVC prints on, "Print" to a PC printer chosen by name,
// and "Clear".
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class TPrint : public QWidget {
 public:
  TPrint();

  // Loads the window, hidden, when it is not loaded: the printer list is filled at that moment, and the
  // paper collected so far is shown.
  void Load();
  // The paper grew: the window loads if it must and shows the new characters.
  void PaperAppended();

  void Form_Load();
  void Command1_Click();   // "Print"
  void Command2_Click();   // "Clear"

  // The printer the next job goes to when no typed name matches: at first the system's default.
  const std::string& CurrentPrinter() const { return current_; }

  // When set, "Print" writes the job to this PDF file instead of a printer.
  QString PdfFile;

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QListWidget* List1 = nullptr;

 private:
  void PrintPaper(QPrinter& printer);
  void ShowNewPaper();   // the paper's codes that Text1 does not show yet

  bool loaded_ = false;
  size_t shown_ = 0;   // the paper's codes that Text1 shows
  std::string current_;
  bool current_known_ = false;
};

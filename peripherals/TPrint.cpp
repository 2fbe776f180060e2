// The printer window: shows the paper in the terminal font and prints it page by page.
#include "peripherals/TPrint.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <vector>

#include "machine/hooks.h"
#include "peripherals/printer.h"

namespace {

constexpr int kPointSize = 9;

// "Terminal" where the system has it, else its fixed-pitch font.
QFont TerminalFont(bool bold) {
  // Terminal is tried first, with the system's fixed-pitch family as the fallback.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({"Terminal", font.family()});
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(kPointSize);
  font.setBold(bold);
  return font;
}

std::vector<std::string> InstalledPrinters() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

}  // namespace

TPrint::TPrint() {
  setWindowTitle("Printer");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Text1 = new QPlainTextEdit;
  Text1->setReadOnly(true);
  Text1->setFont(TerminalFont(true));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  const QFontMetrics metrics(Text1->font());
  // The minimum size fits 82 'W' widths across and 25 lines down in the bold font.
  Text1->setMinimumSize(metrics.horizontalAdvance('W') * 82, metrics.lineSpacing() * 25);

  Command1 = new QPushButton("Print");
  Command2 = new QPushButton("Clear");
  Label1 = new QLabel("Printer:");
  Combo1 = new QComboBox;
  // The box is editable so a printer name can be typed. It shows "No Printer" until Form_Load
  // fills it.
  Combo1->setEditable(true);
  Combo1->setEditText("No Printer");
  Combo1->setMinimumContentsLength(24);
  List1 = new QListWidget;
  List1->setVisible(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Text1, 0, 0, 1, 5);
  layout->addWidget(Command1, 1, 0);
  layout->addWidget(Command2, 1, 1);
  layout->addWidget(Label1, 1, 2, Qt::AlignRight);
  layout->addWidget(Combo1, 1, 3);
  layout->setColumnStretch(4, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void TPrint::Load() {
  // The guard makes the printer list and the first paper display happen only once.
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
  ShowNewPaper();
}

void TPrint::Form_Load() {
  const QStringList names = QPrinterInfo::availablePrinterNames();
  Combo1->clear();
  Combo1->addItems(names);
  // The edit text becomes the first installed printer, or empty when there is none.
  Combo1->setEditText(names.isEmpty() ? QString() : names.first());
}

void TPrint::PaperAppended() {
  // On a first call, Load already shows the paper. The ShowNewPaper below then finds shown_ equal
  // to the size and adds nothing.
  Load();
  ShowNewPaper();
}

void TPrint::ShowNewPaper() {
  const std::string& paper = Printer::Paper;
  // If shown_ is past the end, the paper was cleared without this window, so the display starts
  // over.
  if (shown_ > paper.size()) {   // emptied behind the window's back
    Text1->clear();
    shown_ = 0;
  }
  // The code just before the new part, or 0 at the start, goes to PaperText with them. This lets
  // the new codes be converted in the context of the one before.
  const auto previous = static_cast<uint8_t>(shown_ == 0 ? 0 : paper[shown_ - 1]);
  const std::string text = Printer::PaperText(std::string_view(paper).substr(shown_), previous);
  shown_ = paper.size();
  Text1->moveCursor(QTextCursor::End);
  Text1->insertPlainText(QString::fromStdString(text));
  Text1->ensureCursorVisible();
}

void TPrint::Command1_Click() {
  // The system default is read once, at the first Print, and seeds the fallback choice.
  if (!current_known_) {
    current_ = QPrinterInfo::defaultPrinterName().toStdString();
    current_known_ = true;
  }
  // The chosen name is kept in current_, so it becomes the fallback for the next job.
  current_ = Printer::ChoosePrinter(InstalledPrinters(), Combo1->currentText().toStdString(), current_);
  QPrinter printer(QPrinter::HighResolution);
  // A PDF file name takes precedence, so printing works even with no printer installed.
  if (!PdfFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfFile);
  } else if (current_.empty()) {
    hooks::ShowMessage("No printer installed!");
    return;
  } else {
    printer.setPrinterName(QString::fromStdString(current_));
  }
  PrintPaper(printer);
}

// The whole paper in the terminal font, as many pages as it fills.
void TPrint::PrintPaper(QPrinter& printer) {
  printer.setDocName("Printer");
  QPainter painter;
  if (!painter.begin(&printer)) {
    hooks::ShowMessage("The printer could not start the job.");
    return;
  }
  painter.setFont(TerminalFont(false));
  const QFontMetrics metrics = painter.fontMetrics();
  // The grid is the device size divided by the 'W' advance and the line spacing. max(...,1) avoids
  // dividing by zero. A width of 4800 with an advance of 60 gives 80 columns.
  const int columns = printer.width() / std::max(metrics.horizontalAdvance('W'), 1);
  const int rows = printer.height() / std::max(metrics.lineSpacing(), 1);
  bool first = true;
  for (const Printer::Page& page : Printer::LayOut(Printer::Paper, columns, rows)) {
    // A new page starts between pages, never before the first one.
    if (!first) printer.newPage();
    first = false;
    // Starting at the ascent keeps the first line's glyphs inside the page.
    int baseline = metrics.ascent();
    for (const std::string& line : page) {
      painter.drawText(0, baseline, QString::fromStdString(Printer::PaperText(line)));
      baseline += metrics.lineSpacing();
    }
  }
  if (!painter.end()) hooks::ShowMessage("The printer could not finish the job.");
}

void TPrint::Command2_Click() {
  Printer::ClearPaper();
  Text1->clear();
  List1->clear();
  // With shown_ at 0, the next paper shown starts from the beginning.
  shown_ = 0;
}

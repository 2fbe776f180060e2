// The printer window offscreen: loading hidden at the first character, the paper on screen, "Clear",
// and "Print" into a PDF file (no test prints on a printer).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "machine/hooks.h"
#include "peripherals/TPrint.h"
#include "peripherals/printer.h"
#include "qt_environment.h"

namespace {

class PrinterWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer::ClearPaper();
    window_ = std::make_unique<TPrint>();
    hooks::installed = {};
    hooks::installed.PaperAppended = [this] { window_->PaperAppended(); };
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string&, hooks::MessageIcon) {
      messages_.push_back(text);
    };
    pdf_ = std::filesystem::temp_directory_path() / ("tvc_print_" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(pdf_);
  }
  void TearDown() override {
    hooks::installed = {};
    window_.reset();
    Printer::ClearPaper();
    std::filesystem::remove(pdf_);
  }

  void Print(std::string_view codes) {
    for (char c : codes) {
      auto code = static_cast<uint8_t>(c);
      Printer::Senddata(code);
    }
  }

  std::string PdfBytes() const {
    std::ifstream in(pdf_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<TPrint> window_;
  std::vector<std::string> messages_;
  std::filesystem::path pdf_;
};

int CountPages(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    pages += pdf.compare(at, 12, "/Type /Pages") != 0;
  return pages;
}

}  // namespace

// A character printed before the window was ever opened loads it hidden, with its printer list;
// the menu entry then shows what was printed, line ends pairing across separate strobes.
TEST_F(PrinterWindow, PrintingLoadsTheWindowHiddenAndShowsThePaper) {
  EXPECT_EQ(window_->Combo1->currentText(), "No Printer");
  Print("H\x80");
  EXPECT_FALSE(window_->isVisible());
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  EXPECT_EQ(window_->Combo1->currentText(), printers.isEmpty() ? QString() : printers.first());
  EXPECT_EQ(window_->Combo1->count(), printers.size());
  Print("\r");
  Print("\n");
  Print("\x1b" "B\xff");
  window_->Load();
  window_->show();
  EXPECT_EQ(window_->Text1->toPlainText(), QString::fromUtf8("HÁ\n←B."));
  EXPECT_TRUE(window_->Text1->isReadOnly());
}

// "Clear" empties the paper and the hidden list; later characters start a new paper.
TEST_F(PrinterWindow, ClearEmptiesThePaper) {
  Print("ABC");
  window_->List1->addItem("x");
  window_->Command2->click();
  EXPECT_TRUE(Printer::Paper.empty());
  EXPECT_TRUE(window_->Text1->toPlainText().isEmpty());
  EXPECT_EQ(window_->List1->count(), 0);
  Print("F");
  EXPECT_EQ(window_->Text1->toPlainText(), "F");
}

// The whole paper goes out in pages; printing keeps the paper; a typed name that matches no printer
// leaves the job with the current printer.
TEST_F(PrinterWindow, PrintWritesEveryPageAndKeepsThePaper) {
  std::string paper;
  for (int line = 0; line < 150; ++line) paper += "Line " + std::to_string(line) + "\r\n";
  paper += "after the feed\f";
  Print(paper);
  window_->PdfFile = QString::fromStdString(pdf_.string());
  window_->Combo1->setEditText("No such printer");
  window_->Command1->click();
  EXPECT_TRUE(messages_.empty());
  const std::string pdf = PdfBytes();
  ASSERT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_GE(CountPages(pdf), 3);   // 150 lines fill more than two pages at 9 points
  EXPECT_EQ(window_->CurrentPrinter(), QPrinterInfo::defaultPrinterName().toStdString());
  EXPECT_EQ(Printer::Paper.size(), paper.size());
}

// A job that cannot start is reported and nothing is lost.
TEST_F(PrinterWindow, AFailedJobIsReportedAndThePaperStays) {
  Print("keep me");
  window_->PdfFile = QString::fromStdString((pdf_ / "no folder" / "out.pdf").string());
  window_->Command1->click();
  EXPECT_EQ(messages_, std::vector<std::string>{"The printer could not start the job."});
  EXPECT_EQ(Printer::Paper, "keep me");
}

// With no printer installed "Print" says so instead of failing.
TEST_F(PrinterWindow, NoPrinterInstalledIsSaid) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  Print("text");
  window_->Command1->click();
  EXPECT_EQ(messages_, std::vector<std::string>{"No printer installed!"});
  EXPECT_EQ(Printer::Paper, "text");
}

// The assembler window offscreen: compile to listing and memory, Dline, the reference lookup and
// its details, colouring, the file panel and its pictures, the converter boxes, and RUN, RUN CPU
// and STOP CPU.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "machine/code_pages.h"
#include "machine/cpu_fixture.h"
#include "machine/optables.h"
#include "machine/run_loop.h"
#include "machine/text_util.h"
#include "qt_environment.h"
#include "tools/Asse.h"
#include "tools/assembler/editor_text.h"

using namespace tvc_test;

namespace {

// A document as text and colours: every character, block ends included, with the colour it is
// drawn in ("-" where none is set).
std::string Described(const QTextDocument& document) {
  // Each character is followed by its foreground colour name, or "-" when the fragment sets none,
  // so two documents compare equal only when both text and colouring match. A block's end is
  // written as "|" plus the block's own char format colour and a newline; an empty document still
  // yields one such line for its single block.
  std::string described;
  const auto colour = [&](const QTextCharFormat& format) {
    described += format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name().toStdString() : "-";
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      for (QChar c : it.fragment().text()) {
        described += QString(c).toStdString();
        colour(it.fragment().charFormat());
      }
    }
    described += "|";
    colour(block.charFormat());
    described += "\n";
  }
  return described;
}

// The colouring as first written: the editor cleared, then each segment inserted on its own.
void FormatSegmentBySegment(QTextEdit& box, const std::string& source) {
  box.clear();
  QTextCursor cursor = box.textCursor();
  // Segment colours are packed with red in the low byte, green in the next and blue in the third,
  // so 0xFF0000 becomes QColor(0, 0, 255).
  for (const auto& segment : assembler::Format(source)) {
    QTextCharFormat format;
    format.setForeground(QColor(segment.colour & 0xFF, (segment.colour >> 8) & 0xFF, (segment.colour >> 16) & 0xFF));
    // CRLF becomes LF before insertion because the editor ends paragraphs at LF; a CRLF left in
    // would put a CR inside the text. The Windows-1250 bytes are then converted to UTF-8 for
    // QString.
    const std::string shown = TextUtil::ReplaceStr(segment.text, "\r\n", "\n");
    cursor.insertText(QString::fromStdString(CodePages::ToUtf8(shown, CodePages::Page::Windows1250)), format);
  }
}

// Every line gets "\r\n", the last included, so {"nop"} gives "nop\r\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

class AssemblerWindow : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    // The op tables are loaded before the window is built, since the reference lookup and the
    // compiles read them.
    z80::LoadOpTables();
    Controls::TScreen::xS6 = true;   // "Max": the pacing never waits
    // Yielding runs the Qt event loop, so timers and queued clicks still fire while RUN CPU's loop
    // runs inside a click.
    hooks::installed.Yield = [] { QCoreApplication::processEvents(); };
    window_ = std::make_unique<asse>();
  }
  void TearDown() override {
    // The window goes first, while the hooks and the CPU fixture it may still touch during
    // destruction are in place.
    window_.reset();
    hooks::installed = {};
    CpuFixture::TearDown();
  }

  QString SelectedListing() const { return window_->RText2->textCursor().selectedText(); }

  // The lines of the help text: those indented by two blanks (without them), or those after "Példa:".
  std::vector<std::string> HelpLines(bool sample) const {
    std::vector<std::string> lines;
    // In sample mode, lines are collected from the one after "Példa:" onward. The flag is set only
    // after the push check, so the marker line itself is never included, and empty lines are
    // skipped.
    bool in_sample = false;
    for (const QString& line : window_->Text4->toPlainText().split('\n')) {
      if (in_sample && !line.isEmpty()) lines.push_back(line.toStdString());
      if (!sample && line.startsWith("  ")) lines.push_back(line.mid(2).toStdString());
      in_sample = in_sample || (sample && line == "Példa:");
    }
    return lines;
  }

  std::unique_ptr<asse> window_;
};

TEST_F(AssemblerWindow, CompileFillsMemoryListingAndSymbolsAndDlineSelectsTheAddress) {
  window_->SetSourceText(Lines({"org 10000", "start:", "ld a,5", "jr @start"}));
  window_->Command1->click();
  // For "jr @start" at 10002, the next address is 10004, so the offset to 10000 is -4, stored as
  // 0xFC.
  EXPECT_EQ(z80::Mem[10000], 0x3E);
  EXPECT_EQ(z80::Mem[10001], 0x05);
  EXPECT_EQ(z80::Mem[10002], 0x18);
  EXPECT_EQ(z80::Mem[10003], 0xFC);
  EXPECT_TRUE(window_->Text13->text().startsWith("Completed: "));
  // The listing writes addresses in hex: 0x2712 is 10002, the jr line.
  EXPECT_NE(window_->RText2->toPlainText().indexOf("0x2712"), -1);
  ASSERT_EQ(window_->List3->count(), 1);
  EXPECT_TRUE(window_->List3->item(0)->text().startsWith("START:"));

  // The address is searched for regardless of case: "0X2712" selects the listing's "0x2712".
  window_->Dline("0X2712");
  EXPECT_EQ(SelectedListing(), "0x2712");
  const int selected_at = window_->RText2->textCursor().selectionStart();
  window_->Dline("0x9999");   // absent: nothing changes
  EXPECT_EQ(window_->RText2->textCursor().selectionStart(), selected_at);

  // Check2 toggles the listing's visibility, so two clicks restore the hidden state.
  window_->Check2->click();
  EXPECT_TRUE(window_->RText2->isVisibleTo(window_.get()));
  window_->Check2->click();
  EXPECT_FALSE(window_->RText2->isVisibleTo(window_.get()));
}

TEST_F(AssemblerWindow, CompileHidesTheFilePanelSelectsTheFailingLineAndTurnsTheStatusRed) {
  window_->SetSourceText(Lines({"org 10000", "nop", "ld q,1", "nop"}));
  window_->xOpen->trigger();
  // The file panel is opened first so the test can see compile hide it.
  window_->Command1->click();
  EXPECT_FALSE(window_->Frame2->isVisibleTo(window_.get()));
  // The failing line is selected in the source editor: "ld q,1" has no valid register.
  EXPECT_EQ(window_->RText1->textCursor().selectedText(), "ld q,1");
  EXPECT_EQ(window_->Text13->palette().color(QPalette::Base), QColor(255, 128, 128));
}

TEST_F(AssemblerWindow, TheReferenceLookupSelectsTheOneTemplateAndShowsItsDetails) {
  window_->SetSourceText("ld a,i");
  QTextCursor cursor = window_->RText1->textCursor();
  // Position 6 is the end of "ld a,i", where the lookup reads the instruction typed so far.
  cursor.setPosition(6);
  window_->RText1->setTextCursor(cursor);
  // The timer's slot is called directly, so the lookup runs at once without waiting for the timer.
  window_->Timer1_Timer();
  ASSERT_EQ(window_->List2->count(), 1);
  EXPECT_EQ(window_->List2->currentItem()->text(), "LD A,I");
  EXPECT_EQ(window_->Text7->text(), "2");
  EXPECT_EQ(window_->Text10->text(), "9");
  // Each character of the six-flag string maps index for index to a caption below: "-" unaffected,
  // "0" reset, "*" exceptional, "+" affected as defined.
  EXPECT_EQ(window_->Text8->text(), "-0*0++");
  const char* captions[6] = {"unaffected", "reset", "exceptional", "reset", "affected as defined",
                             "affected as defined"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(window_->Label7[static_cast<size_t>(i)]->text(), captions[i]) << i;
  EXPECT_FALSE(window_->Timer1->isActive());

  // Undocumented on: the click restarts the timer, and the lookup then lists five, none selected.
  window_->Check1->click();
  EXPECT_TRUE(window_->Timer1->isActive());
  window_->Timer1_Timer();
  // With undocumented rows included, five templates match and none is chosen, as no single row
  // stands out.
  EXPECT_EQ(window_->List2->count(), 5);
  EXPECT_EQ(window_->List2->currentItem(), nullptr);

  // A typed key restarts the one-shot timer.
  window_->Timer1->stop();
  // A keystroke in the editor restarts the one-shot timer, so the lookup follows typing.
  QTest::keyClick(window_->RText1, Qt::Key_Space);
  EXPECT_TRUE(window_->Timer1->isActive());
}

TEST_F(AssemblerWindow, ExAfShowsTheRowWithTheApostrophe) {
  window_->SetSourceText("ex af,");
  QTextCursor cursor = window_->RText1->textCursor();
  // "ex af," with the cursor at its end matches only the row with the apostrophe, EX AF,AF'.
  cursor.setPosition(6);
  window_->RText1->setTextCursor(cursor);
  window_->Timer1_Timer();
  ASSERT_EQ(window_->List2->count(), 1);
  EXPECT_EQ(window_->Text8->text(), "******");
  EXPECT_EQ(window_->Label7[0]->text(), "exceptional");
}

TEST_F(AssemblerWindow, FormatColoursLinesAndComments) {
  window_->SetSourceText(Lines({"org 10000 'start", "nop"}));
  window_->xFormat->trigger();
  const QTextBlock first = window_->RText1->document()->firstBlock();
  QTextCursor cursor(first);
  // charFormat gives the format of the character before the cursor: position 1 is the "o" of
  // "org", position 12 the "s" inside the comment that starts at the apostrophe at 10.
  cursor.setPosition(first.position() + 1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 255));
  cursor.setPosition(first.position() + 12);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(55, 155, 55));
  // Colouring must leave the source bytes, CRLFs included, unchanged.
  EXPECT_EQ(window_->SourceText(), Lines({"org 10000 'start", "nop"}));
}

// Each example compiled alone after "ORG 10000", with EE at 10000, over memory filled with 0x55.
TEST_F(AssemblerWindow, EveryHelpExampleAssemblesToTheBytesItTeaches) {
  struct Example {
    std::string line;
    std::vector<uint8_t> bytes;
  };
  // The lines must match the help's indented lines in order, so a help change without a table
  // change fails below. Each expected byte list is worked out with EE at 10000 (0x2710): "jr @ee"
  // at 10000 jumps -2 (0xFE), and "call @ee" stores 0x2710 low byte first (0x10 0x27).
  const std::vector<Example> examples = {
      {"LD A,15", {0x3E, 0x0F}},
      {"LD A,$15", {0x3E, 0x15}},
      {"org 10000", {}},
      {"ee:", {}},
      {"jr @ee", {0x18, 0xFE}},
      {"call @ee", {0xCD, 0x10, 0x27}},
      {"ld hl,@ee", {0x21, 0x10, 0x27}},
      {"max: EQU 100", {}},
      {"*INT", {0xFD, 0xF0}},
      {"*NMI", {0xFD, 0xF1}},
      {"*RESET", {0xFD, 0xF2}},
      {"*BREAK", {0xFD, 0xF3}},
      {"DB 1,2,$FF", {0x01, 0x02, 0xFF}},
      {"DB \"szoveg\"", {0x73, 0x7A, 0x6F, 0x76, 0x65, 0x67}},
      {"DW 1000,$2710", {0xE8, 0x03, 0x10, 0x27}},
      {"DS 10,0", std::vector<uint8_t>(10, 0x00)},
      {"INCBIN \"file.bin\"", {0xDE, 0xAD, 0xBE}},
      {"ld a,5 'betöltés", {0x3E, 0x05}},
  };
  std::vector<std::string> tabled;
  for (const Example& example : examples) tabled.push_back(example.line);
  ASSERT_EQ(HelpLines(false), tabled);

  // INCBIN reads "file.bin" relative to the working directory, so the test changes into the
  // fixture folder and changes back at the end.
  WriteFile("file.bin", {0xDE, 0xAD, 0xBE});
  const auto previous_directory = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  const auto compile = [](const std::vector<std::string>& lines) {
    std::string source;
    for (const std::string& line : lines) source += line + "\r\n";
    // Refilling with 0x55 before each compile means the bytes checked are written by that example,
    // not left from the one before; for "DS 10,0" the zeros could not otherwise be told from stale
    // ones.
    std::fill(z80::Mem.begin() + 10000, z80::Mem.begin() + 10100, 0x55);
    assembler::Assembler assembler;
    assembler.Compile(CodePages::FromUtf8(source, CodePages::Page::Windows1250));
    return assembler;
  };
  for (const Example& example : examples) {
    // EE is defined after the example line, so "jr @ee" and the other references must resolve
    // forward to 10000.
    const auto assembler = compile({"ORG 10000", example.line, "EE: EQU 10000"});
    EXPECT_TRUE(assembler.Text13.starts_with("Completed: ")) << example.line << ": " << assembler.Text13;
    // Lines that emit nothing (org, a label, EQU) leave AsmAddr at 10000; the rest advance it by
    // exactly their byte count.
    EXPECT_EQ(assembler.AsmAddr, 10000 + static_cast<int32_t>(example.bytes.size())) << example.line;
    EXPECT_EQ(std::vector<uint8_t>(z80::Mem.begin() + 10000, z80::Mem.begin() + 10000 + example.bytes.size()),
              example.bytes)
        << example.line;
  }

  // The sample program after "Példa:" as the help has always shown it.
  EXPECT_EQ(HelpLines(true), (std::vector<std::string>{"'program neve", "org 10000   'innen indul", "*break", "di",
                                                       "ee:", "ld a,r", "out (0),a", "jr @ee"}));
  // The sample program assembles to *break FD F3, di F3, ld a,r ED 5F, out (0),a D3 00, then "jr
  // @ee" at 10007: ee is 10003 and the next address 10009, so the offset -6 is stored as 0xFA.
  const auto sample = compile(HelpLines(true));
  EXPECT_TRUE(sample.Text13.starts_with("Completed: ")) << sample.Text13;
  EXPECT_EQ(std::vector<uint8_t>(z80::Mem.begin() + 10000, z80::Mem.begin() + 10009),
            (std::vector<uint8_t>{0xFD, 0xF3, 0xF3, 0xED, 0x5F, 0xD3, 0x00, 0x18, 0xFA}));
  std::filesystem::current_path(previous_directory);
}

TEST_F(AssemblerWindow, FormatGivesTheDocumentThatSegmentBySegmentInsertionGave) {
  std::string generated;
  const char* const kinds[] = {"org 10000 'start", "loop:", "size: EQU 10", "\tld a,(ix+5)", "db 1,2 ' data",
                               "DS 10,0", "*break", "incbin \"a.bin\"", "", "'\xE1rv\xEDzt\xFBr\xF5", "nop",
                               "nop", "ex af,af'", "'", "' two", "  dw 5  "};
  // Seven and the table size of sixteen share no factor, so (i * 7) % 16 visits every kind, each
  // 25 times over 400 lines, in a shuffled order.
  for (int i = 0; i < 400; ++i) generated += std::string(kinds[(i * 7) % std::size(kinds)]) + "\r\n";
  // The sources cover empty text, blank lines, a lone CR and a lone LF, comment-only text,
  // Windows-1250 bytes and the long generated text.
  const std::string sources[] = {
      "",
      "nop",
      "\r\n\r\n",
      "a\rb\r\nc\nd",
      "'only\r\n'comments\r\n'here",
      "ld a,1\r\nld b,2\r\nhalt",
      "x: EQU 1 'c\r\n\r\nloop:\r\n  'comment\r\n\xC1\xC9 ' \xF5\xFB",
      generated,
  };
  QTextEdit reference;
  for (const std::string& source : sources) {
    window_->SetSourceText(source);
    // The expected document is built from the text as the editor gives it back, since storing the
    // source may change its line ends.
    const std::string read = window_->SourceText();
    window_->Format();
    FormatSegmentBySegment(reference, read);
    EXPECT_EQ(Described(*window_->RText1->document()), Described(*reference.document())) << source.substr(0, 60);
    // Besides matching colours, Format must not change the text it colours.
    EXPECT_EQ(window_->SourceText(), read);
  }
}

TEST_F(AssemblerWindow, TheFilePanelCoversTheEditorShowsItsFolderAndFirstListsBothSourceTypes) {
  std::filesystem::create_directory(folder_ / "sub");
  for (const char* name : {"x.asm", "y.tvcasm", "z.bmp"}) WriteFile(name, {0x20});
  window_->DirPath = QString::fromStdString(folder_.string());
  const auto files = [this] {
    std::vector<std::string> names;
    for (int i = 0; i < window_->File1->count(); ++i) names.push_back(window_->File1->item(i)->text().toStdString());
    return names;
  };
  const auto current_folder = [this] {
    return window_->Dir1->currentItem() ? window_->Dir1->currentItem()->data(Qt::UserRole).toString().toStdString() : "";
  };
  const auto row_named = [this](const QString& name) {
    for (int i = 0; i < window_->Dir1->count(); ++i)
      if (window_->Dir1->item(i)->text().trimmed() == name) return window_->Dir1->item(i);
    return static_cast<QListWidgetItem*>(nullptr);
  };

  // Save before any Open lists the design pattern's two source types.
  window_->xSave->trigger();
  EXPECT_EQ(files(), (std::vector<std::string>{"x.asm", "y.tvcasm"}));

  // The folder list shows the folder itself, selected under its parents, then its subfolders.
  const QString name = QString::fromStdString(folder_.filename().string());
  EXPECT_EQ(current_folder(), folder_.string());
  ASSERT_TRUE(row_named(name));
  EXPECT_EQ(window_->Dir1->currentItem(), row_named(name));
  // The folder list starts at the root "/", lists the parents down to the folder, selects it, and
  // puts its subfolders after it.
  EXPECT_EQ(window_->Dir1->item(0)->text(), "/");
  ASSERT_TRUE(row_named("sub"));
  EXPECT_GT(window_->Dir1->row(row_named("sub")), window_->Dir1->currentRow());
  // itemClicked is emitted directly, standing in for a mouse click on the row.
  window_->Dir1->itemClicked(row_named("sub"));
  EXPECT_EQ(current_folder(), (folder_ / "sub").string());
  EXPECT_TRUE(files().empty());
  window_->Dir1->itemClicked(row_named(name));
  EXPECT_EQ(current_folder(), folder_.string());

  // Open chooses "asm"; a later Save keeps the type.
  window_->xOpen->trigger();
  EXPECT_EQ(files(), std::vector<std::string>{"x.asm"});
  window_->xSave->trigger();
  EXPECT_EQ(files(), std::vector<std::string>{"x.asm"});

  // Between its controls the panel is drawn opaque over the editor, whose base is pure red.
  QPalette red = window_->RText1->palette();
  red.setColor(QPalette::Base, Qt::red);
  window_->RText1->setPalette(red);
  window_->show();
  // Only the panel's rectangle is grabbed, so pixels are compared in panel coordinates, the same
  // as its children's geometry.
  const QRect panel(window_->Frame2->mapTo(window_.get(), QPoint(0, 0)), window_->Frame2->size());
  const QImage drawn = window_->grab(panel).toImage();
  std::vector<QRect> controls;
  for (QWidget* child : window_->Frame2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) controls.push_back(child->geometry());
  int gaps = 0;
  int red_in_gaps = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const QPoint point(x, y);
      // Pixels under a visible direct child are skipped; only the gaps between controls must hide
      // the editor's red base.
      if (std::any_of(controls.begin(), controls.end(), [&](const QRect& r) { return r.contains(point); })) continue;
      ++gaps;
      if (drawn.pixelColor(point) == QColor(Qt::red)) ++red_in_gaps;
    }
  // A floor on the gap count keeps the test from passing when controls cover nearly the whole
  // panel.
  EXPECT_GT(gaps, 1000);
  EXPECT_EQ(red_in_gaps, 0);
}

TEST_F(AssemblerWindow, TheFilePanelOpensAndSavesAndReportsFailures) {
  {
    std::ofstream source(folder_ / "demo.asm", std::ios::binary);
    source << "org 10000\r\nnop\r\n";
    std::ofstream picture(folder_ / "pic.bmp", std::ios::binary);
    picture << "not a picture";
  }
  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xOpen->trigger();
  EXPECT_TRUE(window_->Frame2->isVisibleTo(window_.get()));
  EXPECT_EQ(window_->Command14->text(), "OPEN");
  ASSERT_EQ(window_->File1->count(), 1);
  window_->File1->setCurrentRow(0);
  window_->Command14->click();
  EXPECT_EQ(window_->SourceText(), "org 10000\r\nnop\r\n");
  EXPECT_FALSE(window_->Frame2->isVisibleTo(window_.get()));

  // Opening with the type "picture" leaves the editor alone.
  window_->xOpen->trigger();
  window_->Combo1->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal is
  // emitted by hand; index 2 is the "picture" type.
  window_->Combo1->activated(2);
  ASSERT_EQ(window_->File1->count(), 1);
  window_->File1->setCurrentRow(0);
  window_->Command14->click();
  // A file of type "picture" never reaches the source editor, even when its bytes are text.
  EXPECT_EQ(window_->SourceText(), "org 10000\r\nnop\r\n");

  window_->SetSourceText("halt");
  window_->xSave->trigger();
  EXPECT_EQ(window_->Command14->text(), "SAVE");
  window_->Text16->setText("demo.asm");
  window_->Command14->click();
  std::ifstream saved(folder_ / "demo.asm", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "halt");

  window_->xSave->trigger();
  // An empty name fails the save: one message, the panel stays open and the editor keeps its text.
  window_->Text16->clear();
  window_->Command14->click();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "File Open error!");
  EXPECT_TRUE(window_->Frame2->isVisibleTo(window_.get()));
  EXPECT_EQ(window_->SourceText(), "halt");
}

// Every byte but CR and LF, the no-break space 0xA0 among them, comes back as it was read.
TEST_F(AssemblerWindow, AnOpenAndASaveWithNoEditWriteBackTheBytesOpened) {
  std::string every_byte;
  // Bytes 0 to 255 except CR and LF, 254 in all, are placed in a comment so the assembler's
  // reading of them does not matter.
  for (int byte = 0; byte < 256; ++byte)
    if (byte != '\r' && byte != '\n') every_byte += static_cast<char>(byte);
  const std::string source = "org 10000\r\n\xA0\xA0ld\xA0" "a,1\xA0'\xA0no break\r\n'" + every_byte + "\r\nnop";
  std::ofstream(folder_ / "spaces.asm", std::ios::binary) << source;
  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xOpen->trigger();
  ASSERT_EQ(window_->File1->count(), 1);
  window_->File1->setCurrentRow(0);
  window_->Command14->click();
  window_->xSave->trigger();
  // After Open, Save offers the opened file's name, so this click writes back over it.
  ASSERT_EQ(window_->Text16->text(), "spaces.asm");
  window_->Command14->click();
  EXPECT_TRUE(messages_.empty());
  std::ifstream saved(folder_ / "spaces.asm", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), source);
}

// A typed character that Windows-1250 cannot hold: over an existing file and as a new one, the save
// names it and its line, writes nothing and leaves the panel open and the editor as it was.
TEST_F(AssemblerWindow, ASaveOfACharacterTheCodePageLacksIsRefusedAndWritesNothing) {
  std::ofstream(folder_ / "kept.asm", std::ios::binary) << "nop";
  const QString typed = QString::fromUtf8("org 10000\nld a,1 'ma\xC3\xB1" "ana\n'\xD0\x96");
  window_->RText1->setPlainText(typed);
  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xSave->trigger();
  // The existing file and the new name take the same refusal path, so neither is written.
  for (const char* name : {"kept.asm", "new.asm"}) {
    SCOPED_TRACE(name);
    messages_.clear();
    window_->Text16->setText(name);
    window_->Command14->click();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              "Line 2: \"\xC3\xB1\" (U+00F1) cannot be stored in the source's code page (Windows-1250); "
              "nothing was saved.");
    EXPECT_TRUE(window_->Frame2->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->RText1->toPlainText(), typed);
  }
  std::ifstream kept(folder_ / "kept.asm", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "nop");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "new.asm"));
}

TEST_F(AssemblerWindow, AChosenPictureIsWhatTheLoadersRead) {
  // Left half pure red, right half white: the 2-colour loader sees gray 85 and 255.
  QImage picture(512, 480, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
  ASSERT_TRUE(picture.save(QString::fromStdString((folder_ / "half.bmp").string())));
  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xOpen->trigger();
  window_->Combo1->setCurrentIndex(2);
  window_->Combo1->activated(2);
  ASSERT_EQ(window_->File1->count(), 1);
  window_->File1->setCurrentRow(0);
  // Setting the row alone does not load the picture; the click puts the name in Text16 and the
  // image into the preview the loaders read.
  window_->File1->itemClicked(window_->File1->item(0));
  EXPECT_EQ(window_->Text16->text(), "half.bmp");

  window_->PictureButtons[0]->click();   // "LOAD PIC 2"
  EXPECT_EQ(z80::Mem[0x10000], 0x00);
  // Under the 2-colour loader, red's first byte is dark (0x00) and white's byte 63 is light
  // (0xFF).
  EXPECT_EQ(z80::Mem[0x10000 + 63], 0xFF);
  window_->PictureButtons[1]->click();   // "LOAD PIC 4": red is colour 1
  // Under the 4-colour loader, red maps to colour 1, giving 0x0F in the first byte.
  EXPECT_EQ(z80::Mem[0x10000], 0x0F);
}

// Moving the selection with the keyboard clicks the file it lands on: the name box and the preview follow,
// so LOAD PIC and SAVE act on the highlighted file.
TEST_F(AssemblerWindow, KeyboardMovesInTheFileListActAsClicks) {
  QImage picture(512, 480, QImage::Format_RGB32);
  for (const auto& [name, colour] : {std::pair{"a_red.bmp", Qt::red}, std::pair{"b_white.bmp", Qt::white}}) {
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder_ / name).string())));
  }
  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xOpen->trigger();
  window_->Combo1->setCurrentIndex(2);
  window_->Combo1->activated(2);
  // The list has no current row yet, so the first Down lands on the first file.
  ASSERT_EQ(window_->File1->count(), 2);

  const struct {
    Qt::Key key;
    const char* name;
    uint8_t pixels;   // the 2-colour loader's first byte: red is dark, white light
  } moves[] = {{Qt::Key_Down, "a_red.bmp", 0x00}, {Qt::Key_Down, "b_white.bmp", 0xFF},
               {Qt::Key_Up, "a_red.bmp", 0x00}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    QTest::keyClick(window_->File1, move.key);
    EXPECT_EQ(window_->Text16->text(), move.name);
    window_->PictureButtons[0]->click();   // "LOAD PIC 2"
    EXPECT_EQ(z80::Mem[0x10000], move.pixels);
  }

  window_->SetSourceText("halt");
  // Index 0 turns the list back to sources before Save.
  window_->Combo1->setCurrentIndex(0);
  window_->Combo1->activated(0);
  std::ofstream(folder_ / "first.asm", std::ios::binary) << "nop";
  std::ofstream(folder_ / "second.asm", std::ios::binary) << "nop";
  window_->xSave->trigger();
  QTest::keyClick(window_->File1, Qt::Key_Down);
  EXPECT_EQ(window_->Text16->text(), "first.asm");
  // End jumps to the last row; the save then writes "halt" into the highlighted file and not the
  // one chosen earlier.
  QTest::keyClick(window_->File1, Qt::Key_End);
  EXPECT_EQ(window_->Text16->text(), "second.asm");
  window_->Command14->click();
  std::ifstream saved(folder_ / "second.asm", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "halt");
}

TEST_F(AssemblerWindow, APictureFileThatCannotBeDecodedIsReportedAndThePreviousPictureStays) {
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  };
  // One pixel of colour 0 (black), which the picture marks transparent: it reads as the box's background.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                               0x21, 0xF9, 4, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
  write("a_good.gif", std::string(std::begin(gif), std::end(gif)));
  QImage whole(64, 64, QImage::Format_RGB32);
  whole.fill(Qt::red);
  const std::string bmp_path = (folder_ / "cut.bmp").string();
  ASSERT_TRUE(whole.save(QString::fromStdString(bmp_path)));
  std::ifstream in(bmp_path, std::ios::binary);
  const std::string bmp(std::istreambuf_iterator<char>(in), {});
  in.close();
  // Half of a valid BMP gives a truncated file whose header announces more data than it holds.
  write("cut.bmp", bmp.substr(0, bmp.size() / 2));
  write("empty.bmp", "");
  std::string noise(4096, '\0');
  // Filling with arbitrary bytes gives content that no decoder should accept as a GIF.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  write("noise.gif", noise);
  // A BMP header of 40000 x 40000 pixels: more than the decoder may take.
  std::string giant = "BM" + std::string(52, '\0');
  giant[10] = 54;
  giant[14] = 40;
  // Width and height at offsets 18 and 22 are both 40000, written low byte first.
  for (int at : {18, 22}) {
    giant[at] = static_cast<char>(40000 & 0xFF);
    giant[at + 1] = static_cast<char>(40000 >> 8);
  }
  giant[26] = 1;
  giant[28] = 24;
  write("giant.bmp", giant);
  write("huge.jpg", "");
  // Resizing makes a 1 GiB file without writing its data, testing a picture too large to read.
  std::filesystem::resize_file(folder_ / "huge.jpg", uint64_t{1} << 30);
  // A link to /dev/zero is a file that never ends, so reading it whole cannot finish.
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.bmp");

  window_->DirPath = QString::fromStdString(folder_.string());
  window_->xOpen->trigger();
  window_->Combo1->setCurrentIndex(2);
  window_->Combo1->activated(2);
  // The seven files are listed in name order, a_good.gif first; each later row is a failure case.
  ASSERT_EQ(window_->File1->count(), 7);
  ASSERT_EQ(window_->File1->item(0)->text(), "a_good.gif");
  window_->File1->setCurrentRow(0);
  window_->File1->itemClicked(window_->File1->item(0));
  ASSERT_TRUE(messages_.empty());
  ASSERT_EQ(window_->ResPic.width, 1);
  // The transparent pixel reads as the box background, 240 240 240.
  EXPECT_EQ(window_->ResPic.At(0, 0), assembler::RGB(240, 240, 240));

  const auto kept = window_->ResPic.pixels;
  for (int row = 1; row < window_->File1->count(); ++row) {
    const QString name = window_->File1->item(row)->text();
    SCOPED_TRACE(name.toStdString());
    messages_.clear();
    window_->File1->setCurrentRow(row);
    window_->File1->itemClicked(window_->File1->item(row));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "File Open error!");
    EXPECT_EQ(window_->ResPic.width, 1);
    // Each failure leaves the 1x1 good picture in place, pixels unchanged.
    EXPECT_EQ(window_->ResPic.pixels, kept);
  }
}

TEST_F(AssemblerWindow, ConverterBoxesAndEditorButtons) {
  window_->Text5->setText("255.5");
  QTest::keyClick(window_->Text5, Qt::Key_Return);
  // 255.5 rounds to 256, which is 100 in hex; the other box converts hex back to decimal.
  EXPECT_EQ(window_->Text6->text(), "100");
  window_->Text6->setText("FFFF");
  QTest::keyClick(window_->Text6, Qt::Key_Return);
  EXPECT_EQ(window_->Text5->text(), "65535");

  window_->SetSourceText("ld\ta,1 'x");
  // Del TABS replaces the tab with one blank, so "ld\ta,1" becomes "ld a,1".
  window_->Command3->click();
  EXPECT_EQ(window_->SourceText(), "ld a,1 'x");
  window_->Command4->click();
  EXPECT_EQ(window_->SourceText(), "LD A,1 'X");
  window_->Command11->click();   // no ";" or listed words: only the apostrophe changes
  EXPECT_EQ(window_->SourceText(), "LD A,1 \"X");
  window_->Command2->click();
  EXPECT_EQ(window_->SourceText(), "");
}

// The editor's own operations keep a no-break space; the assembler reads it as a blank.
TEST_F(AssemblerWindow, ANoBreakSpaceStaysInTheEditorAndTheAssemblerReadsItAsABlank) {
  // Four no-break spaces are in the source, two before "ld" and one each after "a,5" and "'"; all
  // four must survive each operation.
  window_->SetSourceText("org 10000\r\n\xA0ld\xA0" "a,5\xA0'\xA0" "a");
  window_->Command1->click();
  EXPECT_TRUE(window_->Text13->text().startsWith("Completed: ")) << window_->Text13->text().toStdString();
  EXPECT_EQ(z80::Mem[10000], 0x3E);
  EXPECT_EQ(z80::Mem[10001], 0x05);

  const auto no_break_spaces = [this] {
    const std::string text = window_->SourceText();
    return std::count(text.begin(), text.end(), '\xA0');
  };
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Format", [this] { window_->xFormat->trigger(); }},
      {"Del TABS", [this] { window_->Command3->click(); }},
      {"Ucase", [this] { window_->Command4->click(); }},
      {"Lcase", [this] { window_->Command5->click(); }},
      {"Convert tvcasm", [this] { window_->Command11->click(); }},
  };
  // The operations are applied in turn to the same text, so each sees the result of the ones
  // before.
  for (const auto& [name, operation] : operations) {
    operation();
    EXPECT_EQ(no_break_spaces(), 4) << name;
  }
}

// Format, Del TABS and Convert tvcasm rebuild the editor through Windows-1250: a typed character it cannot
// hold would come back "?". Each refuses with the save's message and leaves the editor as it was; Ucase
// and Lcase keep such characters.
TEST_F(AssemblerWindow, ARebuildOfTheEditorNeverTurnsACharacterTheCodePageLacksIntoAQuestionMark) {
  const QString typed = QString::fromUtf8("\tnop\n db 'se\xC3\xB1or \xD0\x96uk'\t'x");
  const std::pair<const char*, std::function<void()>> rebuilds[] = {
      {"Format", [this] { window_->xFormat->trigger(); }},
      {"Del TABS", [this] { window_->Command3->click(); }},
      {"Convert tvcasm", [this] { window_->Command11->click(); }},
  };
  for (const auto& [name, rebuild] : rebuilds) {
    SCOPED_TRACE(name);
    // The text is reset before each rebuild, since a refused rebuild must leave the editor exactly
    // as typed.
    window_->RText1->setPlainText(typed);
    messages_.clear();
    rebuild();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              "Line 2: \"\xC3\xB1\" (U+00F1) cannot be stored in the source's code page (Windows-1250); "
              "nothing was changed.");
    EXPECT_EQ(window_->RText1->toPlainText(), typed);
  }
  for (const auto& [name, button] : {std::pair{"Ucase", window_->Command4}, std::pair{"Lcase", window_->Command5}}) {
    window_->RText1->setPlainText(typed);
    button->click();
    // Only case may change; U+00F1 and the Cyrillic letter must keep their place and not become
    // "?".
    EXPECT_EQ(window_->RText1->toPlainText().compare(typed, Qt::CaseInsensitive), 0) << name;
    EXPECT_FALSE(window_->RText1->toPlainText().contains('?')) << name;
  }
}

TEST_F(AssemblerWindow, RunSetsThePcAndRunCpuRunsUntilStopCpu) {
  // JR $ jumps to itself, so running keeps PC at 10000 however long the loop runs.
  Load(10000, {0x18, 0xFE});   // JR $
  // RUN only sets PC from the start address; it leaves the CPU stopped.
  window_->Command6->click();
  EXPECT_EQ(z80::PC, 10000);
  EXPECT_EQ(core::Running, 0);

  int depth_after_second_press = 0;
  // The single shot fires from inside RUN CPU's loop through the Yield hook; a second press there
  // must not nest another loop, and STOP CPU then ends the outer one.
  QTimer::singleShot(30, [&] {
    window_->Command13->click();   // already running: no second loop
    depth_after_second_press = core::RunLoopDepth();
    window_->Command12->click();
  });
  QTimer safety;
  safety.setSingleShot(true);
  // If STOP CPU fails, this timer clears Running after ten seconds so the test cannot hang; still
  // being active afterwards shows the stop came from the button.
  QObject::connect(&safety, &QTimer::timeout, [] { core::Running = 0; });
  safety.start(10000);
  window_->Command13->click();
  EXPECT_TRUE(safety.isActive());
  EXPECT_EQ(depth_after_second_press, 1);
  EXPECT_EQ(core::RunLoopDepth(), 0);
  EXPECT_EQ(z80::PC, 10000);
  EXPECT_GT(HW::TotalT + z80::FrameT, 0);   // STOP CPU leaves the counters
}

TEST_F(AssemblerWindow, DisassemblyFillsTheBoxFromTheDecimalStart) {
  Load(10000, {0x76});
  window_->Command8->click();
  // The start box is decimal while the listing prints hex: 10000 appears as 2710.
  EXPECT_TRUE(window_->Text9->toPlainText().startsWith(" 2710 HALT"));
  window_->Text15->setText("70000");
  // 70000 lies past the 64K address space, so nothing is disassembled and the box stays empty.
  window_->Command8->click();
  EXPECT_TRUE(window_->Text9->toPlainText().isEmpty());
}

}  // namespace

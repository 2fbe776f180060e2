// The assembler window: controls in groups, each handler one call into the assembler's routines.
#include "tools/Asse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "machine/code_pages.h"
#include "machine/hooks.h"
#include "machine/run_control.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "platform/QtFileList.h"
#include "tools/assembler/dialect.h"
#include "tools/assembler/editor_text.h"
#include "tools/assembler/instruction_reference.h"
#include "tools/assembler/source_files.h"
#include "tools/assembler/source_text.h"
#include "tools/QtPicture.h"

namespace {

using CodePages::Page;

// Packed with assembler::RGB; it is used to draw the initial designed picture and as the
// background when a picture file is read and converted.
constexpr uint32_t kBoxBackground = assembler::RGB(240, 240, 240);   // the picture box's own colour
// Row captions for the six flag labels. ShowLabels fills Label7 in this order from the characters
// of an instruction's flag string.
constexpr const char* kFlagCaptions[6] = {"C:", "N:", "P/V:", "H:", "Z:", "S:"};

struct FileType {
  const char* name;
  const char* pattern;
};
// Combo1 lists these names in this order, and Combo1_Click picks the pattern by index. File1_Click
// compares the name with "picture", Command14_Click with "asm" and "tvcasm", and RefreshFiles
// splits the pattern at each ';'.
constexpr FileType kFileTypes[] = {
    {"asm", "*.asm"}, {"tvcasm", "*.tvcasm"}, {"picture", "*.bmp;*.jpg;*.gif"}, {"sound", "*.wav"}};

struct PictureLoader {
  const char* caption;
  assembler::PictureButton button;
};
// One entry per picture button, indexed like PictureButtons. Each passes its own button value to
// LoadPicture, though several share a caption.
constexpr PictureLoader kPictureLoaders[7] = {
    {"LOAD PIC 2", assembler::PictureButton::Command9},   {"LOAD PIC 4", assembler::PictureButton::Command10},
    {"LOAD PIC 16", assembler::PictureButton::Command16}, {"LOAD PIC 4", assembler::PictureButton::Command17},
    {"LOAD PIC 16", assembler::PictureButton::Command18}, {"LOAD PIC 4", assembler::PictureButton::Command19},
    {"LOAD PIC 16", assembler::PictureButton::Command20}};

// Every line indented by two blanks is a source line that assembles as it stands.
constexpr const char* kHelpText =
    "Z80 Assembler parancsok:\n"
    "\n"
    "Számok: decimálisan, vagy $ jellel hexadecimálisan:\n"
    "  LD A,15\n"
    "  LD A,$15\n"
    "ORG cím: innen fordít:\n"
    "  org 10000\n"
    "Címke: egyedül áll a sorában, kettősponttal a végén; hivatkozás rá @ jellel:\n"
    "  ee:\n"
    "  jr @ee\n"
    "  call @ee\n"
    "  ld hl,@ee\n"
    "Egy sorban legfeljebb egy hivatkozás állhat; DB, DW, DS, ORG és EQU sorban egy sem.\n"
    "Állandó: név, kettőspont, EQU és egy szám:\n"
    "  max: EQU 100\n"
    "Csapda utasítások:\n"
    "  *INT\n"
    "  *NMI\n"
    "  *RESET\n"
    "  *BREAK\n"
    "DB: bájtok, vesszővel elválasztott számok, vagy egy szöveg idézőjelek között\n"
    "(számok és szöveg egy sorban nem keverhetők):\n"
    "  DB 1,2,$FF\n"
    "  DB \"szoveg\"\n"
    "DW: szavak (két bájt, az alsó elöl), vesszővel elválasztott számok:\n"
    "  DW 1000,$2710\n"
    "DS darab,érték: darab bájt helyfoglalás, az értékkel feltöltve:\n"
    "  DS 10,0\n"
    "INCBIN: bináris fájl beillesztése:\n"
    "  INCBIN \"file.bin\"\n"
    "Megjegyzés: ' után a sor végéig:\n"
    "  ld a,5 'betöltés\n"
    "\n"
    "Példa:\n"
    "'program neve\n"
    "org 10000   'innen indul\n"
    "*break\n"
    "di\n"
    "ee:\n"
    "ld a,r\n"
    "out (0),a\n"
    "jr @ee\n";

// Unpacks a 0x00BBGGRR value with red in the low byte: 0x0000FF is pure red and 0xFF0000 pure
// blue.
QColor ColourOf(uint32_t bbggrr) { return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF); }

// A text of the machine (Windows-1250, CR LF) as the editors show it, and back.
QString Shown(const std::string& text) {
  // Line ends change while the text is still in Windows-1250. Stored undoes both steps in reverse
  // order, converting back to Windows-1250 before LF becomes CR LF again.
  return QString::fromStdString(CodePages::ToUtf8(TextUtil::ReplaceStr(text, "\r\n", "\n"), Page::Windows1250));
}
std::string Stored(const QString& text) {
  return TextUtil::ReplaceStr(CodePages::FromUtf8(text.toStdString(), Page::Windows1250), "\n", "\r\n");
}

// The box's characters as they stand, lines ended by LF; toPlainText() would turn a no-break space
// into a blank.
QString EditorText(const QTextEdit* box) {
  // toRawText keeps U+2029 between paragraphs and U+2028 for line breaks inside one; both become
  // LF here.
  QString text = box->document()->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  return text;
}

void SetBackground(QWidget* widget, uint32_t colour) {
  // Both roles are set: Base colours text entry areas and Window colours labels and panels, so one
  // call serves editors and flag labels alike.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, ColourOf(colour));
  palette.setColor(QPalette::Window, ColourOf(colour));
  widget->setPalette(palette);
}

// Replaces the box's text by the coloured runs, each run of one colour in a single insertion. The
// box is emptied inside the same edit, so that Qt lays the new text out once and lazily, as for a
// plain setPlainText; nothing of it is kept for undo.
void Refill(QTextEdit* box, const std::vector<assembler::ListingSegment>& segments) {
  // Empty segments are dropped and neighbours of one colour joined. For example red "ab", red "c"
  // and blue "d" become two insertions: "abc" in red and "d" in blue.
  std::vector<assembler::ListingSegment> runs;
  for (const auto& segment : segments) {
    if (segment.text.empty()) continue;
    if (!runs.empty() && runs.back().colour == segment.colour) {
      runs.back().text += segment.text;
    } else {
      runs.push_back(segment);
    }
  }
  QTextDocument* document = box->document();
  // Undo is off while the box is cleared and filled, so neither step is recorded; it is turned
  // back on after the edit block closes.
  document->setUndoRedoEnabled(false);
  QTextCursor edit(document);
  edit.beginEditBlock();
  document->clear();
  // A second cursor at the start of the emptied document. Each insertText leaves it after the
  // inserted run, so runs follow in order.
  QTextCursor cursor(document);
  for (const auto& run : runs) {
    QTextCharFormat format;
    format.setForeground(ColourOf(run.colour));
    cursor.insertText(Shown(run.text), format);
  }
  edit.endEditBlock();
  document->setUndoRedoEnabled(true);
}

// Positions are editor character positions, not offsets into the stored text; callers convert with
// EditorPosition first. The anchor stays at start, so the range is selected rather than the caret
// just moved.
void Select(QTextEdit* box, int32_t start, int32_t length) {
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
}

// The owner is the connection's context, so the action is no longer called once the owner is
// destroyed.
QPushButton* Button(const char* caption, QWidget* owner, std::function<void()> action) {
  auto* button = new QPushButton(caption);
  QObject::connect(button, &QPushButton::clicked, owner, std::move(action));
  return button;
}

// The preview before any picture: the box with two crossing lines over it.
QPixmap CrossedPreview() {
  // Same size as Image1, which scales whatever pixmap it gets.
  QPixmap pixmap(160, 120);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.drawLine(0, 0, 159, 119);
  painter.drawLine(159, 0, 0, 119);
  return pixmap;
}

}  // namespace

// ResPic starts as the picture designed on the box colour and is replaced when a picture file is
// read successfully in the file panel. The window is fixed to its size hint once every part is
// built.
asse::asse() : ResPic(assembler::DesignPicture(kBoxBackground)) {
  setWindowTitle("Assembler");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  menu = new QMenuBar(this);
  // setCurrentIndex does not emit activated, so Combo1_Click is called directly to reset the
  // pattern to asm files. Any pending instruction lookup is cancelled.
  xOpen = menu->addAction("Open", this, [this] {
    ShowPanel("OPEN");
    Timer1->stop();
    Combo1->setCurrentIndex(0);
    Combo1_Click();
  });
  xSave = menu->addAction("Save", this, [this] { ShowPanel("SAVE"); });
  xEdit = menu->addAction("Edit", this, [this] { Frame2->hide(); });
  xFormat = menu->addAction("Format", this, [this] {
    Frame2->hide();
    // The caret is remembered because Format replaces the whole text. It is put back clamped to
    // characterCount() - 1, the last valid position, in case the text got shorter.
    const int caret = RText1->textCursor().position();
    Format();
    QTextCursor cursor = RText1->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(RText1->document()->characterCount() - 1)));
    RText1->setTextCursor(cursor);
  });
  xhelp = menu->addAction("Help", this, [this] {
    Frame2->hide();
    // Help toggles the text; raise puts it above the other layers sharing the editor's grid cell.
    Text4->setVisible(!Text4->isVisible());
    if (Text4->isVisible()) Text4->raise();
  });

  Timer1 = new QTimer(this);
  // Single shot after two seconds: eventFilter restarts it on editor keys and clicks, so the
  // lookup runs only after a pause.
  Timer1->setSingleShot(true);
  Timer1->setInterval(2000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  auto* layout = new QHBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(BuildEditor(), 1);
  layout->addWidget(BuildReference());
  layout->addWidget(BuildButtons());
  setFixedSize(sizeHint());
}

QWidget* asse::BuildEditor() {
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  RText1 = new QTextEdit;
  RText1->setAcceptRichText(false);
  RText1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  RText1->setLineWrapMode(QTextEdit::NoWrap);
  RText1->setMinimumSize(520, 560);
  // Key events reach the edit itself and mouse events its viewport, hence both filters; RText2
  // needs only its viewport, for double clicks.
  RText1->installEventFilter(this);
  RText1->viewport()->installEventFilter(this);
  RText2 = new QTextEdit;
  RText2->setReadOnly(true);
  RText2->setFont(RText1->font());
  RText2->setLineWrapMode(QTextEdit::NoWrap);
  RText2->viewport()->installEventFilter(this);
  RText2->hide();
  Text4 = new QPlainTextEdit(kHelpText);
  Text4->setReadOnly(true);
  Text4->hide();
  Frame2 = BuildFilePanel();
  Frame2->hide();
  // All four layers share cell (0, 0); which one is seen depends on the show, hide and raise calls
  // in this class.
  for (QWidget* layer : std::initializer_list<QWidget*>{RText1, RText2, Text4, Frame2}) grid->addWidget(layer, 0, 0);
  return area;
}

QGroupBox* asse::BuildFilePanel() {
  auto* panel = new QGroupBox;
  panel->setAutoFillBackground(true);   // it lies over the editor
  auto* grid = new QGridLayout(panel);
  Drive1 = new QComboBox;
  // Each drive root becomes an item; choosing one makes it the current folder.
  for (const QFileInfo& drive : QDir::drives()) Drive1->addItem(drive.absoluteFilePath());
  connect(Drive1, &QComboBox::activated, this, [this](int index) { ChooseDirectory(Drive1->itemText(index)); });
  Dir1 = new QListWidget;
  // The full path comes from the UserRole data RefreshFiles stores, not from the indented text
  // shown.
  connect(Dir1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseDirectory(item->data(Qt::UserRole).toString()); });
  File1 = new FileList([this] { File1_Click(); });
  // A double click acts like pressing the panel's main button, which opens or saves according to
  // its caption.
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { Command14_Click(); });
  Text16 = new QLineEdit;
  Combo1 = new QComboBox;
  for (const FileType& type : kFileTypes) Combo1->addItem(type.name);
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  Command14 = Button("OPEN", this, [this] { Command14_Click(); });
  Command15 = Button("CANCEL", this, [this] { Frame2->hide(); });
  Image1 = new QLabel;
  Image1->setScaledContents(true);
  Image1->setFixedSize(160, 120);
  Image1->setPixmap(CrossedPreview());
  HScroll1 = new QScrollBar(Qt::Horizontal);
  // The scroll value, 0 to 100 and starting at 50, is read when a loader is clicked and passed to
  // LoadPicture.
  HScroll1->setRange(0, 100);
  HScroll1->setValue(50);
  HScroll1->setPageStep(25);

  grid->addWidget(Drive1, 0, 0);
  grid->addWidget(Dir1, 1, 0);
  grid->addWidget(File1, 0, 1, 2, 1);
  grid->addWidget(new QLabel("File name:"), 2, 0);
  grid->addWidget(Text16, 2, 1);
  grid->addWidget(Combo1, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command14);
  buttons->addWidget(Command15);
  grid->addLayout(buttons, 3, 1);
  grid->addWidget(Image1, 4, 0);
  auto* loaders = new QGridLayout;
  // Buttons are placed four to a column: i % 4 is the row and i / 4 the column. With seven
  // loaders, 0 to 3 fill the first column and 4 to 6 the second, and the scroll bar takes row 4
  // across both.
  for (size_t i = 0; i < PictureButtons.size(); ++i) {
    const assembler::PictureButton button = kPictureLoaders[i].button;
    // The button value is captured by value on each pass, so every loader keeps its own kind.
    PictureButtons[i] = Button(kPictureLoaders[i].caption, this,
                               [this, button] { assembler::LoadPicture(ResPic, HScroll1->value(), button); });
    loaders->addWidget(PictureButtons[i], static_cast<int>(i % 4), static_cast<int>(i / 4));
  }
  loaders->addWidget(HScroll1, 4, 0, 1, 2);
  grid->addLayout(loaders, 4, 1);
  // The panel opens on the working folder; RefreshFiles fills both lists from it.
  ChooseDirectory(QDir::currentPath());
  return panel;
}

QWidget* asse::BuildReference() {
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  Check2 = new QCheckBox("Debug");
  // Turning Debug on shows the listing over the editor; turning it off uncovers the editor again.
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
    RText2->setVisible(on);
    if (on) RText2->raise();
  });
  Command1 = Button("Compile", this, [this] { Command1_Click(); });
  Text13 = new QLineEdit;
  Text13->setReadOnly(true);
  Text14 = new QLineEdit;
  Text14->setReadOnly(true);
  List3 = new QListWidget;
  // Sorting is on, so symbols appear alphabetically, not in the order the assembler gives them.
  List3->setSortingEnabled(true);
  List3->setFont(RText1->font());
  connect(List3, &QListWidget::itemDoubleClicked, this, [this] { List3_DblClick(); });
  Label2 = new QLabel;
  Label2->hide();
  List2 = new QListWidget;
  // Also sorted, so the row 0 that Timer1_Timer selects is the alphabetically first candidate; a
  // double click copies an entry to the clipboard.
  List2->setSortingEnabled(true);
  connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
  connect(List2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    QApplication::clipboard()->setText(item->text());
  });
  Check1 = new QCheckBox("Undocumented*");
  // Clicking Undocumented* restarts the lookup delay, so the candidates are rebuilt with the new
  // setting.
  connect(Check1, &QCheckBox::clicked, this, [this] { Timer1->start(); });

  Frame1 = new QGroupBox;
  auto* details = new QGridLayout(Frame1);
  Text7 = new QLineEdit;
  Text10 = new QLineEdit;
  Text11 = new QPlainTextEdit;
  Text11->setFixedHeight(60);
  Text8 = new QLineEdit;
  // Hidden; it holds the raw flag string of the chosen instruction.
  Text8->hide();
  details->addWidget(new QLabel("Size (byte):"), 0, 0);
  details->addWidget(Text7, 0, 1);
  details->addWidget(new QLabel("Colock cycles:"), 1, 0);
  details->addWidget(Text10, 1, 1);
  details->addWidget(Text11, 2, 0, 1, 2);
  // One label per flag caption, showing "?" until an instruction is chosen.
  for (size_t i = 0; i < Label7.size(); ++i) {
    Label7[i] = new QLabel("?");
    Label7[i]->setAutoFillBackground(true);
    details->addWidget(new QLabel(kFlagCaptions[i]), 3 + static_cast<int>(i), 0);
    details->addWidget(Label7[i], 3 + static_cast<int>(i), 1);
  }

  for (QWidget* widget : std::initializer_list<QWidget*>{Check2, Command1, Text13, Text14, List3, Label2, List2, Check1, Frame1})
    box->addWidget(widget);
  return column;
}

QWidget* asse::BuildButtons() {
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  Command6 = Button("RUN", this, [] { assembler::RunButton(); });
  Command7 = Button("RESET", this, [] { assembler::ResetButton(); });
  // Stop only clears the running flag, while Run CPU calls Resume.
  Command12 = Button("STOP CPU", this, [] { core::Running = 0; });
  Command13 = Button("RUN CPU", this, [] { core::Resume(); });
  Command11 = Button("Convert tvcasm", this, [this] { Command11_Click(); });
  // The case buttons replace the whole text with setPlainText, so colours and the caret position
  // are lost.
  Command4 = Button("Ucase", this, [this] { RText1->setPlainText(EditorText(RText1).toUpper()); });
  Command5 = Button("Lcase", this, [this] { RText1->setPlainText(EditorText(RText1).toLower()); });
  Command2 = Button("Clear", this, [this] { RText1->clear(); });
  Command3 = Button("Del TABS", this, [this] {
    // Del TABS runs only when the editor text passes the storability check.
    if (const auto source = RebuildableText()) SetSourceText(assembler::TabTrim(*source));
  });
  Text5 = new QLineEdit("0");
  // Enter in the decimal box rewrites it with the converter's decimal text and fills the hex box
  // only when a hex text came back. Enter in the hex box rewrites the decimal one.
  connect(Text5, &QLineEdit::returnPressed, this, [this] {
    const auto converted = assembler::DecimalToHex(Text5->text().toStdString());
    Text5->setText(QString::fromStdString(converted.dec));
    if (converted.hex) Text6->setText(QString::fromStdString(*converted.hex));
  });
  Text6 = new QLineEdit("0");
  connect(Text6, &QLineEdit::returnPressed, this,
          [this] { Text5->setText(QString::fromStdString(assembler::HexToDecimal(Text6->text().toStdString()))); });
  Command8 = Button("Disassemly", this, [this] {
    Text9->clear();
    // The start address is Text15 as typed, 10000 by default, and the result goes through Shown
    // for display.
    Text9->setPlainText(Shown(assembler::DisassemblyFrom(Text15->text().toStdString())));
  });
  Text15 = new QLineEdit("10000");
  Text9 = new QPlainTextEdit;
  Text9->setReadOnly(true);
  Text9->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text9->setFont(RText1->font());
  Text9->setMinimumWidth(220);

  for (QWidget* widget : std::initializer_list<QWidget*>{Command6, Command7, Command12, Command13, Command11, Command4,
                                                         Command5, Command2, Command3})
    box->addWidget(widget);
  auto* converter = new QGridLayout;
  converter->addWidget(new QLabel("dec"), 0, 0);
  converter->addWidget(Text5, 0, 1);
  converter->addWidget(new QLabel("hex"), 1, 0);
  converter->addWidget(Text6, 1, 1);
  box->addLayout(converter);
  box->addWidget(Command8);
  box->addWidget(Text15);
  box->addWidget(Text9, 1);
  return column;
}

// Raw characters, no-break spaces included, used for storing and rebuilding. AssembledText uses
// toPlainText, which turns those spaces into blanks; compiling and lookups read that text.
std::string asse::SourceText() const { return Stored(EditorText(RText1)); }

std::string asse::AssembledText() const { return Stored(RText1->toPlainText()); }

// Empty when the shown text fails Storable with kNothingChanged; callers then leave the editor as
// it is.
std::optional<std::string> asse::RebuildableText() const {
  const QString shown = EditorText(RText1);
  if (!assembler::Storable(shown.toStdString(), assembler::kNothingChanged)) return std::nullopt;
  return Stored(shown);
}

void asse::SetSourceText(const std::string& text) { RText1->setPlainText(Shown(text)); }

// The address is searched in the listing, and both ends of the hit are mapped through
// EditorPosition separately. The length is their difference, and the range is selected in the
// listing box.
void asse::Dline(const std::string& address) {
  const std::string listing = assembler_.ListingText();
  const auto hit = assembler::FindAddress(listing, address);
  if (!hit) return;
  const int32_t start = assembler::EditorPosition(listing, hit->start);
  Select(RText2, start, assembler::EditorPosition(listing, hit->start + hit->length) - start);
}

void asse::Format() {
  // Without a storable source nothing is reformatted and the background is not reset.
  const auto source = RebuildableText();
  if (!source) return;
  Refill(RText1, assembler::Format(*source));
  SetBackground(RText1, assembler::kEditorIdle);
}

void asse::Command1_Click() {
  Frame2->hide();
  // repaint paints the busy colour at once, because the compile below runs on this thread before
  // the event loop could paint it.
  SetBackground(RText1, assembler::kEditorBusy);
  RText1->repaint();
  const std::string source = AssembledText();
  assembler_.Compile(source);
  ShowCompilation();
  // On failure the failing line is selected; focus moves to the editor only when the assembler
  // asks for it.
  if (assembler_.FailingLine) {
    const auto& failing = *assembler_.FailingLine;
    const int32_t start = assembler::EditorPosition(source, failing.start);
    Select(RText1, start, assembler::EditorPosition(source, failing.start + failing.length) - start);
    if (assembler_.EditorFocus) RText1->setFocus();
  }
  SetBackground(RText1, assembler::kEditorIdle);
}

void asse::ShowCompilation() {
  std::vector<assembler::ListingSegment> listing;
  // All listing entries are joined into one segment list, so Refill can merge runs across entry
  // boundaries.
  for (const auto& entry : assembler_.RText2) listing.insert(listing.end(), entry.begin(), entry.end());
  Refill(RText2, listing);
  List3->clear();
  for (const auto& item : assembler_.List3) List3->addItem(Shown(item));
  Text13->setText(Shown(assembler_.Text13));
  Text14->setText(Shown(assembler_.Text14));
  // Both status fields share the assembler's status background.
  SetBackground(Text13, assembler_.StatusBackground);
  SetBackground(Text14, assembler_.StatusBackground);
  Label2->setText(QString::fromStdString(assembler_.Label2));
}

void asse::Command11_Click() {
  if (const auto source = RebuildableText()) SetSourceText(assembler::ConvertTvcasm(*source));
}

void asse::Timer1_Timer() {
  Timer1->stop();
  const std::string source = AssembledText();
  // The caret's editor position is converted to an offset in the assembled text before LookUp.
  const int32_t caret = assembler::TextPosition(source, RText1->textCursor().position());
  const auto lookup = assembler::LookUp(z80::OpTable, source, caret, Check1->isChecked());
  // With no result the previous candidates stay. With a result but no selection, the list is
  // replaced and nothing is selected.
  if (!lookup) return;
  List2->clear();
  for (const auto& candidate : lookup->candidates) List2->addItem(Shown(candidate));
  if (!lookup->selected) return;
  // Row 0 is chosen and its details shown at once.
  List2->setCurrentRow(0);
  List2_Click();
}

void asse::List2_Click() {
  Text8->clear();
  // Text8 is cleared first, so an empty list or unknown instruction leaves no flags behind, though
  // the other detail fields keep earlier values.
  if (List2->count() == 0 || !List2->currentItem()) return;
  const auto details = assembler::FindDetails(z80::OpInfo, Stored(List2->currentItem()->text()));
  if (!details) return;
  Text8->setText(Shown(details->flags));
  Text7->setText(Shown(details->size));
  Text10->setText(Shown(details->cycles));
  Text11->setPlainText(Shown(details->description));
  ShowLabels(details->flags);
}

void asse::ShowLabels(const std::string& flags) {
  for (size_t i = 0; i < Label7.size() && i < flags.size(); ++i) {
    // Each label turns yellow first, so a flag character with no meaning stays yellow and is
    // reported by that character. Only as many labels as the shorter of Label7 and the flag string
    // are touched.
    SetBackground(Label7[i], assembler::RGB(255, 255, 0));
    const auto label = assembler::FlagMeaning(flags[i]);
    if (!label) {
      hooks::ShowMessage(std::string(1, flags[i]), "error");
      continue;
    }
    Label7[i]->setText(label->caption);
    SetBackground(Label7[i], label->background);
  }
}

void asse::List3_DblClick() {
  if (!List3->currentItem()) return;
  const std::string source = AssembledText();
  // Symbols are looked up in the assembled text, the same text the compile read.
  const auto hit = assembler::FindSymbol(source, Stored(List3->currentItem()->text()));
  if (!hit) return;
  const int32_t start = assembler::EditorPosition(source, hit->start);
  Select(RText1, start, assembler::EditorPosition(source, hit->start + hit->length) - start);
  RText1->setFocus();
}

// The caption decides what Command14_Click does: "OPEN" opens, anything else saves.
void asse::ShowPanel(const char* caption) {
  RefreshFiles();
  Frame2->show();
  Frame2->raise();
  Command14->setText(caption);
}

void asse::ChooseDirectory(const QString& path) {
  // Kept as an absolute path, so RefreshFiles can climb from it to the root.
  DirPath = QDir(path).absolutePath();
  RefreshFiles();
}

void asse::RefreshFiles() {
  // The folder list: the folders from the root down to the current one, which is selected, then
  // its subfolders, each indented by its depth.
  Dir1->clear();
  QStringList chain;
  // Climbs with cdUp until it fails at the root, prepending each folder, so /a/b gives /, /a, /a/b
  // with the root first.
  for (QDir folder(DirPath);;) {
    chain.prepend(folder.absolutePath());
    if (!folder.cdUp()) break;
  }
  const auto add = [this](const QString& path, qsizetype depth) {
    const QString name = QFileInfo(path).fileName();
    // A root has an empty file name, so its full path is shown instead.
    auto* item = new QListWidgetItem(QString(2 * depth, ' ') + (name.isEmpty() ? path : name), Dir1);
    item->setData(Qt::UserRole, path);
  };
  for (qsizetype depth = 0; depth < chain.size(); ++depth) add(chain[depth], depth);
  // The last chain entry is the current folder.
  Dir1->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QDir current(DirPath);
  // Subfolders are indented one level deeper than the current folder.
  for (const QString& name : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    add(current.absoluteFilePath(name), chain.size());

  File1->clear();
  // The pattern splits into name filters; the picture type, for example, gives three.
  for (const QString& name : current.entryList(FilePattern.split(';'), QDir::Files, QDir::Name)) File1->addItem(name);
}

void asse::Combo1_Click() {
  // max guards against -1 when the combo has no current item.
  FilePattern = kFileTypes[std::max(Combo1->currentIndex(), 0)].pattern;
  RefreshFiles();
}

void asse::File1_Click() {
  if (!File1->currentItem()) return;
  Text16->setText(File1->currentItem()->text());
  // Any type fills the name field, but only pictures get a preview.
  if (Combo1->currentText() != "picture") return;
  const std::filesystem::path path = QDir(DirPath).absoluteFilePath(File1->currentItem()->text()).toStdString();
  const auto image = assembler::ReadPictureFile(path, kBoxBackground);
  if (!image) {
    // The previous picture stays.
    hooks::ShowMessage(assembler::kFileOpenError, "", hooks::MessageIcon::Critical);
    return;
  }
  Image1->setPixmap(QPixmap::fromImage(*image));
  // ResPic changes only after a successful read, in step with the preview.
  ResPic = assembler::PictureOf(*image, kBoxBackground);
}

void asse::Command14_Click() {
  const std::filesystem::path folder = DirPath.toStdString();
  // A failed open keeps the panel. Text is loaded into the editor only for the asm and tvcasm
  // types, yet the panel closes and Format runs for every type.
  if (Command14->text() == "OPEN") {
    const std::string name = File1->currentItem() ? File1->currentItem()->text().toStdString() : "";
    const auto text = assembler::OpenSource(folder, name);
    if (!text) return;
    const QString type = Combo1->currentText();
    if (type == "asm" || type == "tvcasm") {
      SetSourceText(*text);
      Text16->setText(QString::fromStdString(name));
    }
  } else {
    // The raw editor text must be storable and must save; otherwise the panel stays open.
    const QString shown = EditorText(RText1);
    if (!assembler::Storable(shown.toStdString()) ||
        !assembler::SaveSource(folder, Text16->text().toStdString(), Stored(shown)))
      return;
  }
  Frame2->hide();
  // Format recolours the opened or saved text, and does nothing if that text is not storable.
  Format();
}

bool asse::eventFilter(QObject* watched, QEvent* event) {
  // Each key release restarts the two-second delay, so the lookup waits for a pause in typing; a
  // mouse release in the editor starts it too.
  if (watched == RText1 && event->type() == QEvent::KeyRelease) {
    Timer1->stop();
    Timer1->start();
  } else if (watched == RText1->viewport() && event->type() == QEvent::MouseButtonRelease) {
    Timer1->start();
  } else if (watched == RText2->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // Double-clicking the listing saves it.
    assembler::SaveListing(assembler_.ListingText());
  }
  // Events are passed on and never swallowed, so the editors still get every key and click.
  return QWidget::eventFilter(watched, event);
}

// The Tools window: choice labels in four page columns over the port 2 value; the key labels below.
#include "tools/TTools.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include <string>

#include "machine/controls.h"
#include "machine/state.h"
#include "platform/EarlierControls.h"
#include "tools/ToolLabel.h"

namespace {

// The chosen choice label of each column gets a green background and every other one black, all
// with dark red text (kChoiceText).
const QColor kChosen(0, 192, 0);
const QColor kOther(Qt::black);
const QColor kChoiceText(128, 0, 0);
const QColor kValueBack(128, 192, 255);
// On-screen key i sits in grid row 6 + i / 16 and column 4 + i % 16, so key 20 lands in row 7,
// column 8, to the right of the four page columns.
constexpr int kKeysPerRow = 16;

// Auto fill is switched on because a QLabel paints no background of its own, so the Window colour
// would not show without it.
void Colour(QLabel* label, const QColor& back, const QColor& text) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// The minimum width is the width of "CART" plus 12 pixels, so columns of short captions keep an
// even width.
ToolLabel* Boxed(const QString& caption) {
  auto* label = new ToolLabel(caption);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance("CART") + 12);
  return label;
}

}  // namespace

TTools::TTools() {
  setWindowTitle("Tools");
  // Where the on-screen keys show (the earlier build), the window never takes the focus: a click on a
  // key leaves it with the main window's picture, which would otherwise release every key right after
  // the press.
  setWindowFlag(Qt::WindowDoesNotAcceptFocus, core::EarlierBuild);
  // The fixed size constraint makes the window take the layout's size hint, so it cannot be
  // resized by hand.
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Label34 = new QLabel("0");
  Label35 = new QLabel("1");
  Label33 = new QLabel("2");
  Label32 = new QLabel("3");
  // The four heads go to columns 0 to 3 in this order, so Label34 heads page 0 and Label32 page 3.
  const std::array<QLabel*, 4> heads = {Label34, Label35, Label33, Label32};
  for (int page = 0; page < 4; ++page) {
    heads[page]->setAlignment(Qt::AlignCenter);
    layout->addWidget(heads[page], 0, page);
  }

  // U0 to U3 hold 4, 2, 2 and 4 labels. The loop writes column.choices labels into each span, so
  // each kPageColumns[page].choices must stay within its array's size.
  const std::array<std::span<ToolLabel*>, 4> columns = {U0, U1, U2, U3};
  for (int page = 0; page < 4; ++page) {
    const Tools::PageColumn& column = Tools::kPageColumns[page];
    for (int index = 0; index < column.choices; ++index) {
      ToolLabel* label = Boxed(column.captions[index]);
      // Page and index are captured by value. The choice takes effect when the mouse button is
      // released.
      label->MouseUp = [this, page, index] { Choice_Click(page, index); };
      columns[page][index] = label;
      layout->addWidget(label, 1 + index, page);
    }
  }

  Label4 = new QLabel("0");
  Label4->setAlignment(Qt::AlignCenter);
  Colour(Label4, kValueBack, Qt::black);
  // The value spans all four columns in row 5, below the choice rows 1 to 4.
  layout->addWidget(Label4, 5, 0, 1, 4);

  // The on-screen keyboard: shown by the earlier build only.
  for (int i = 0; i < Tools::kOnScreenKeysCount; ++i) {
    ToolLabel* key = Boxed(QString::fromStdString(Tools::OnScreenKeyCaption(i)));
    const int code = Tools::OnScreenKeyCode(i);
    // Pressing and releasing the label presses and releases the key, so holding the mouse down
    // holds the key.
    key->MouseDown = [code] { Tools::PressOnScreenKey(code); };
    key->MouseUp = [code] { Tools::ReleaseOnScreenKey(code); };
    Label1[i] = key;
    layout->addWidget(key, 6 + i / kKeysPerRow, 4 + i % kKeysPerRow);
    HideInCurrentBuild(key);
  }
  Label3 = Boxed("Enter");
  Label3->MouseDown = [] { Tools::PressOnScreenKey(Tools::kEnterKeyCode); };
  Label3->MouseUp = [] { Tools::ReleaseOnScreenKey(Tools::kEnterKeyCode); };
  // Enter spans two columns of row 10, and Label2 takes the next two.
  layout->addWidget(Label3, 10, 4, 1, 2);
  HideInCurrentBuild(Label3);
  Label2 = new QLabel("Label2");
  layout->addWidget(Label2, 10, 6, 1, 2);
  HideInCurrentBuild(Label2);

  // The labels are painted once from the calculator's starting choices, before any click.
  PaintChoices();
}

// Any page other than 0, 1 or 2 maps to U3.
std::span<ToolLabel* const> TTools::Column(int page) const {
  switch (page) {
    case 0: return U0;
    case 1: return U1;
    case 2: return U2;
    default: return U3;
  }
}

// The steps run in this order: choose, show the new value in decimal, then repaint, so the green
// label follows the calculator.
void TTools::Choice_Click(int page, int index) {
  calculator_.Choose(page, index);
  Label4->setText(QString::number(calculator_.Value()));
  PaintChoices();
}

// Every column is repainted, not only the clicked one. A label turns green only where its index
// equals calculator_.Chosen(page).
void TTools::PaintChoices() {
  for (int page = 0; page < 4; ++page) {
    const auto column = Column(page);
    for (int index = 0; index < static_cast<int>(column.size()); ++index)
      Colour(column[index], index == calculator_.Chosen(page) ? kChosen : kOther, kChoiceText);
  }
}

void TTools::ShowKeyCode() {
  const std::string& code = Controls::TTools::Label2;
  // An empty key-code cell shows the placeholder text "Label2".
  Label2->setText(code.empty() ? "Label2" : QString::fromStdString(code));
}

void TTools::showEvent(QShowEvent* event) {
  // The key code is refreshed before the base handler runs, so the window opens showing the
  // current code.
  ShowKeyCode();
  QWidget::showEvent(event);
}

void TTools::closeEvent(QCloseEvent* event) {
  Controls::TTools::Label2.clear();   // the key code goes with the window
  event->accept();
}

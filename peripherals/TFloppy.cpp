// The disk window: the file list of "*.dsk" images and the two drives.
#include "peripherals/TFloppy.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "peripherals/disk_image.h"

namespace {

// Each drive is a fixed 120x48 boxed label showing its letter.
QLabel* DrivePicture(const QString& letter) {
  auto* picture = new QLabel(letter);
  picture->setAlignment(Qt::AlignCenter);
  picture->setFrameShape(QFrame::Box);
  picture->setFixedSize(120, 48);
  return picture;
}

}  // namespace

TFloppy::TFloppy() {
  setWindowTitle("Floppy");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  File1 = new QListWidget;
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
  Picture1 = DrivePicture("A:");
  Label2 = new QLabel("-");
  Picture2 = DrivePicture("B:");
  Label3 = new QLabel("-");
  // Drive B and its name are disabled; only A takes an image.
  Picture2->setEnabled(false);
  Label3->setEnabled(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(File1, 0, 0, 4, 1);
  grid->addWidget(Picture1, 0, 1);
  grid->addWidget(Label2, 1, 1, Qt::AlignHCenter);
  grid->addWidget(Picture2, 2, 1);
  grid->addWidget(Label3, 3, 1, Qt::AlignHCenter);
  File1->setFixedSize(160, 140);
  File1_Refresh();
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TFloppy::File1_Refresh() {
  File1->clear();
  // Only plain files are listed, sorted by name and taken from the process's current directory.
  // That directory can change, which is why showEvent lists it again.
  File1->addItems(QDir::current().entryList({"*.dsk"}, QDir::Files, QDir::Name));
}

void TFloppy::File1_DblClick() {
  const QListWidgetItem* item = File1->currentItem();
  if (!item) return;
  // The name under drive A changes only when LoadDSK reports success, so a failed load keeps the
  // previous name.
  if (FDC::LoadDSK(item->text().toStdString())) Label2->setText(item->text());
}

// Each time the window appears, the list is read again before the base handler runs.
void TFloppy::showEvent(QShowEvent* event) {
  File1_Refresh();
  QWidget::showEvent(event);
}

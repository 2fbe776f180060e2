// The disk window offscreen: its list of images in the current directory and loading by double click.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <filesystem>

#include "disk_fixture.h"
#include "peripherals/TFloppy.h"
#include "qt_environment.h"

using namespace tvc_test;

namespace {

class FloppyWindow : public DiskFixture {
 protected:
  void SetUp() override {
    DiskFixture::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    DiskFixture::TearDown();
  }

  static QStringList Names(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }

  static void DoubleClick(TFloppy& window, const QString& name) {
    const auto items = window.File1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    window.File1->setCurrentItem(items[0]);
    emit window.File1->itemDoubleClicked(items[0]);
  }

  std::filesystem::path previous_;
};

}  // namespace

TEST_F(FloppyWindow, ListsImagesAndLoadsTheDoubleClickedOne) {
  auto image = MakeDiskImage();
  WriteImage("work.dsk", image);
  WriteImage("broken.dsk", image);
  image.resize(1000);
  WriteImage("short.dsk", image);
  WriteImage("notes.txt", {1, 2, 3});

  TFloppy window;
  EXPECT_EQ(window.windowTitle(), "Floppy");
  EXPECT_EQ(Names(window.File1), (QStringList{"broken.dsk", "short.dsk", "work.dsk"}));
  EXPECT_EQ(window.Label2->text(), "-");
  EXPECT_FALSE(window.Picture2->isEnabled());
  EXPECT_FALSE(window.Label3->isEnabled());

  std::filesystem::remove("broken.dsk");
  std::filesystem::create_directory("broken.dsk");   // listed as a file, no longer one
  DoubleClick(window, "broken.dsk");
  EXPECT_EQ(window.Label2->text(), "-");   // not in the drive, so not named under it
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(FDC::FDCStatus, 0);

  DoubleClick(window, "short.dsk");   // what it holds is loaded, the rest of the disk is zero
  EXPECT_EQ(window.Label2->text(), "short.dsk");
  EXPECT_EQ(FDC::FDCStatus, 0x80);
  EXPECT_EQ(messages_.size(), 1u);

  DoubleClick(window, "work.dsk");
  EXPECT_EQ(window.Label2->text(), "work.dsk");
  EXPECT_EQ(FDC::FDCStatus, 0x80);
  EXPECT_EQ(Controls::TVCmon::Label120, "720");

  WriteImage("new.dsk", MakeDiskImage());  // the list is read afresh each time the window shows
  window.show();
  EXPECT_EQ(Names(window.File1), (QStringList{"new.dsk", "short.dsk", "work.dsk"}));
}

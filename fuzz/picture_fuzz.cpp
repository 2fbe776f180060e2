// Fuzzes the picture files of the assembler's file panel: walked to the picture's end, decoded,
// laid over the box and converted by every loader button.
#include <QGuiApplication>

#include <cstdlib>

#include "tools/QtPicture.h"
#include "tools/assembler/assembler.h"
#include "tools/assembler/picture_extent.h"

namespace {

constexpr uint32_t kBackground = assembler::RGB(240, 240, 240);
constexpr assembler::PictureButton kButtons[] = {
    assembler::PictureButton::Command9,  assembler::PictureButton::Command10, assembler::PictureButton::Command16,
    assembler::PictureButton::Command17, assembler::PictureButton::Command18, assembler::PictureButton::Command19,
    assembler::PictureButton::Command20};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A picture ends inside the file, and the file cut at that end holds the same whole picture.
  const std::span bytes(data, size);
  if (const auto extent = assembler::PictureExtent(bytes))
    if (*extent > size || assembler::PictureExtent(bytes.first(*extent)) != extent) std::abort();
  const auto image = assembler::DecodePicture(bytes, kBackground);
  if (!image) return 0;
  const assembler::Picture picture = assembler::PictureOf(*image, kBackground);
  for (const auto button : kButtons) assembler::LoadPicture(picture, 50, button);
  return 0;
}

// Picture files for the assembler's picture box: decoded by Qt, laid over the box's background.
#pragma once

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "tools/assembler/picture_loader.h"

namespace assembler {

// The decoded picture with its transparent parts in the background colour (0x00BBGGRR); nothing
// when the bytes are no picture the decoders take whole, or one too large for them.
std::optional<QImage> DecodePicture(std::span<const uint8_t> bytes, uint32_t background);
// The same for a file, read no further than any picture file goes.
std::optional<QImage> ReadPictureFile(const std::filesystem::path& path, uint32_t background);

// The box's pixels of a decoded picture, as far as the loaders reach.
Picture PictureOf(const QImage& image, uint32_t background);

}  // namespace assembler

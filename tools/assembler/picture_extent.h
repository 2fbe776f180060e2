// How many bytes the picture at the start of a file takes, walked by its own format's blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace assembler {

// A GIF up to and with its trailer, a JPEG up to and with its end-of-image marker: what follows is
// none of the picture. A BMP and any other file are taken whole, a BMP only when it reaches the
// size its header gives. Nothing when the file stops before the picture's end, or a block's length
// runs past it.
std::optional<size_t> PictureExtent(std::span<const uint8_t> bytes);

}  // namespace assembler

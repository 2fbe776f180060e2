// ".tim" screen images: the video mode, the palette and the contents of video page 0.
#pragma once

#include <cstddef>
#include <string>

namespace Media {

constexpr size_t kTimHeaderSize = 16;

// Loads the image of that bare name from the current directory: mode byte 3 into the mode bits
// of port 6, bytes 4 to 7 out to the palette ports 0x60 to 0x63, then the bytes from 16 on into
// video page 0 (as many as it holds). A missing file or one shorter than its header is reported
// and changes nothing.
bool LoadTIM(const std::string& name);

}  // namespace Media

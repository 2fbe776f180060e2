// Picture files made by the tests: a GIF a decoder reads, JPEG-shaped segments, and bytes to follow them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tvc_test {

using Bytes = std::vector<uint8_t>;

// A GIF89a of width x height pixels: colour 1 (red) left of the middle, colour 2 (blue) right of
// it, from a global table of 128 colours. Its LZW codes are 8 bits wide, whole bytes, because a
// clear code before every 100 pixels keeps the code table small; they fill sub-blocks of 255.
// A graphic-control and a comment extension come first; the comment holds the block introducers.
inline Bytes MakeGif(int width, int height) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  const auto put16 = [&](int value) {
    gif.push_back(static_cast<uint8_t>(value & 0xFF));
    gif.push_back(static_cast<uint8_t>(value >> 8));
  };
  put16(width);
  put16(height);
  gif.insert(gif.end(), {0x86, 0, 0});
  for (int colour = 0; colour < 128; ++colour)
    gif.insert(gif.end(), {uint8_t(colour == 1 ? 255 : 0), 0, uint8_t(colour == 2 ? 255 : 0)});
  gif.insert(gif.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
  gif.insert(gif.end(), {0x21, 0xFE, 3, 0x3B, 0x21, 0x2C, 2, 0x3B, 0x00, 0});
  gif.push_back(0x2C);
  for (int value : {0, 0, width, height}) put16(value);
  gif.insert(gif.end(), {0, 7});   // no local table; codes of 8 bits: clear 128, end 129
  Bytes codes;
  for (int i = 0; i < width * height; ++i) {
    if (i % 100 == 0) codes.push_back(128);
    codes.push_back(i % width < width / 2 ? 1 : 2);
  }
  codes.push_back(129);
  for (size_t at = 0; at < codes.size(); at += 255) {
    const size_t n = std::min<size_t>(255, codes.size() - at);
    gif.push_back(static_cast<uint8_t>(n));
    gif.insert(gif.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + n));
  }
  gif.insert(gif.end(), {0, 0x3B});
  return gif;
}

// A JPEG segment: its marker, its length (which counts itself) and its bytes.
inline void PutSegment(Bytes& jpeg, uint8_t marker, std::initializer_list<uint8_t> bytes) {
  const size_t length = bytes.size() + 2;
  jpeg.insert(jpeg.end(), {0xFF, marker, uint8_t(length >> 8), uint8_t(length & 0xFF)});
  jpeg.insert(jpeg.end(), bytes);
}

// Every kind of JPEG segment and scan data a walk to the end meets, in a progressive file of two
// scans: an application segment carrying a thumbnail with its own end marker, fill bytes, a
// marker without a length, stuffed bytes and restart markers in the scan data. No decoder reads
// a picture from it.
inline Bytes MakeJpegShape() {
  Bytes jpeg = {0xFF, 0xD8};
  PutSegment(jpeg, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  PutSegment(jpeg, 0xE1, {'E', 'x', 'i', 'f', 0, 0, 0xFF, 0xD8, 0xFF, 0xFE, 0, 3, 0xD9, 0xFF, 0xD9});
  jpeg.insert(jpeg.end(), {0xFF, 0xFF});
  PutSegment(jpeg, 0xFE, {0xFF, 0xD9, 0xFF, 0xDA});
  jpeg.insert(jpeg.end(), {0xFF, 0x01});
  PutSegment(jpeg, 0xDB, {0, 1, 1, 1, 1});
  PutSegment(jpeg, 0xC2, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
  PutSegment(jpeg, 0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  PutSegment(jpeg, 0xDA, {1, 1, 0x00, 0, 0, 0});
  jpeg.insert(jpeg.end(), {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xD9, 0xFF, 0xD7, 0xFF, 0x00});
  PutSegment(jpeg, 0xC4, {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  PutSegment(jpeg, 0xDA, {1, 1, 0x00, 1, 63, 0});
  jpeg.insert(jpeg.end(), {0x9A, 0xFF, 0x00, 0xFF});
  jpeg.insert(jpeg.end(), {0xFF, 0xD9});
  return jpeg;
}

// What a file may carry after its picture: zeros, or (from a camera, say) bytes of every value,
// the format's own end markers among them.
inline Bytes Following(size_t count, bool zeros) {
  Bytes bytes(count, 0);
  if (!zeros)
    for (size_t i = 0; i < count; ++i) bytes[i] = i % 3 == 0 ? 0xFF : static_cast<uint8_t>((i * 2654435761u) >> 9);
  return bytes;
}

inline Bytes Joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace tvc_test

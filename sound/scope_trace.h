// An oscilloscope picture of a chip window as its renderer draws it: cleared, then lines from the current point.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundFX {

struct ScopePoint {
  float x = 0;
  float y = 0;
};

// One picture's drawing. Clearing a picture moves its current point to (0, 0), so the first line of a
// trace starts there; the window joins the points in order in the trace's colour.
struct ScopeTrace {
  std::vector<ScopePoint> points;
  uint32_t colour = 0;   // 0x00BBGGRR

  void Clear(uint32_t line_colour) {
    points.assign(1, ScopePoint{});
    colour = line_colour;
  }
  void LineTo(float x, float y) { points.push_back({x, y}); }
};

constexpr uint32_t kScopeGreen = 0x0000FF00;
constexpr uint32_t kScopeCyan = 0x00FFFF00;
constexpr int kScopeSamples = 221;   // samples 0 to 220 of the fifth frame of a block

}  // namespace SoundFX

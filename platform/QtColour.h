// A window-system colour value 0x00BBGGRR (red in the low byte) as a Qt colour.
#pragma once

#include <QColor>

#include <cstdint>

inline QColor WindowColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

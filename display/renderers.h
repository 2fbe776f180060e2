// The video renderers: the selected video page and the per-line palette to the picture's pixels.
// The DIB path ("Screen DIB" checked) fills MDib::DibBits and copies each row into the next;
// the other path fills Screen::GdiBitmap with 32-bit pixels and leaves every second row black.
#pragma once

#include <cstdint>

namespace Screen {

// Entry points by mode (port 6 bits 0-1: 0, 1, 2/3); each picks its path by "Screen DIB".
void Srefresh2();
void Srefresh4();
void Srefresh16();

void Srefresh2DIB();
void Srefresh4DIB();
void Srefresh16DIB();     // R1 of exactly 80 selects the 80-column renderer
void Srefresh16DIB80();

// The first video byte of the picture: page base plus the R12/R13 offset, k bytes per unit.
uint32_t PageBase();
uint32_t StartAddress(uint32_t units_per_offset);

// The memory index that the 80-column mode reads for picture row n and byte position l (both
// from 1): the rows of four character lines interleave, and nothing wraps it to the page.
int64_t Address80(uint32_t start, int n, int l);

}  // namespace Screen

// Raw dumps: video page 0 to and from "screen.bin", the RAM banks to "ramdump.bin".
#pragma once

#include <cstddef>
#include <cstdint>

namespace Media {

constexpr uint32_t kVideoPage0 = 0x10000;   // in the memory image
constexpr size_t kVideoPageSize = 0x4000;
constexpr size_t kRamSize = 0x10000;        // banks U0 to U3 as stored, whatever the paging
constexpr const char* kScreenFile = "screen.bin";
constexpr const char* kRamDumpFile = "ramdump.bin";

// "Save Screen": video page 0 into "screen.bin"; a failure is reported and the old file kept.
bool SaveScreen();

// "Load Screen": "screen.bin" into video page 0, a short file filling the rest with 0. A missing
// file is reported and video memory left alone.
bool LoadScreen();

// "Memory dump": RAM into "ramdump.bin"; a failure is reported and the old file kept.
bool MemDump();

}  // namespace Media

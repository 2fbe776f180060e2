// Texts of the YM2413 window.
#include "sound/ym2413/opll_panel.h"

#include <array>
#include <cstdio>

#include "sound/ym2413/ym2413.h"

namespace YM2413 {

namespace {

// Indexed by the top nibble of register 0x30 + c, so each of the sixteen values has a name.
constexpr std::array<const char*, 16> kInstruments = {
    "original", "violin", "guitar", "piano", "flute", "clarinet", "oboe", "trumpet",
    "organ",    "horn",   "shynt",  "harp",  "vibra", "synt bass", "acu bass", "elec guitar"};

}  // namespace

const char* InstrumentName(int instrument) {
  // Anything outside 0..15 gives an empty name.
  return instrument >= 0 && instrument < static_cast<int>(kInstruments.size()) ? kInstruments[instrument] : "";
}

std::string FrequencyText(float hz) {
  char text[32];
  // With %.7G, 440.5 prints as "440.5", with trailing zeros dropped.
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(hz));
  return text;
}

std::string GridCaption(int index) {
  // Out of range gives "255", the text the labels start with.
  if (index < 0 || index >= static_cast<int>(OPLLreg.size())) return "255";
  return std::to_string(OPLLreg[static_cast<size_t>(index)]);
}

}  // namespace YM2413

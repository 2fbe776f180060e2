// The SID window's controls that the synthesis and the dump player read or write, as plain cells.
#pragma once

#include <array>
#include <string>

namespace Controls::FSID {

inline std::array<bool, 3> Check9 = {true, true, true};   // voice gates
inline bool Check6 = true;    // "ADSR On"
inline bool Check7 = true;    // "Filter On"
inline bool Check10 = true;   // "Ring On": sync and ring modulation
inline bool Check1 = false;   // "High Pass" (experimental, on SIDout)
inline bool Check2 = false;   // "Low Pass"
inline bool Check3 = false;   // "Butterfly Pass"
inline int HScroll1 = 0, HScroll2 = 0, HScroll3 = 0;   // their coefficients, 0..100
inline std::string Text1 = "1";   // passes of the experimental filters, minus one
inline bool Check4 = false;   // "Wobbler": the test-tone sweep
inline bool Check5 = false;   // "Check5": the sweep held at 440
inline int HScroll4 = 440;    // envelope time scale of attack and release, 1..1200
inline int HScroll5 = 440;    // envelope time scale of decay, 1..1200
inline int HScroll6 = 0;      // written: 100 x the voice low-pass coefficient
inline std::string Label15 = "Label15";   // written: the sweep frequency

// The file list File1: its pattern and its selected file name (empty: none).
constexpr const char* kDesignPattern = "*.wertzu435654x";
inline std::string File1Pattern = kDesignPattern;
inline std::string File1FileName;

}  // namespace Controls::FSID

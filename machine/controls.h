// Menu check marks and tool-window controls that the machine reads, as plain cells.
// The widgets write these whenever the user changes them; the values here are the design-time ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Controls::TScreen {

inline bool x32KB = false;       // "32K"
inline bool xBasic = false;      // "Basic 2.2"
inline bool xio0 = false;        // "I/O card 0: Floppy" (disabled in this build)
inline bool xio1 = false;        // "I/O card 1: RS232"
inline bool xio2 = true;         // "I/O card 2: SoundCard"
inline bool xio3 = false;        // "I/O card 3: (IO3.rom)"
inline bool xScreenBW = false;   // "Screen BW"
inline bool xS6 = false;         // "Max": the audio pacing does not wait
inline bool xScreenDIB = true;   // "Screen DIB": 24-bit bitmap with line doubling, else 32-bit with dark lines
inline bool xScreenNoise = false;  // "Screen noise" of the 2-colour renderers

// Hidden trace of the ports that no device answers ("R96", "W31", ...).
inline std::vector<std::string> List1;

// Hidden frame gauge (Text1 and the width of Shape4): the last frame's wall-clock length, 10 us units.
inline int32_t FrameGauge = 0;

}  // namespace Controls::TScreen

namespace Controls::TVCmon {

inline bool Check3 = true;       // "Int enabled" (hidden, checked)
inline bool Check1 = false;      // "Record" (hidden); cleared when a failed write has stopped the recording

// The floppy controller's log list, one line per register access, and its first line.
inline const std::string kList4Title = "*** FDD command log ***";
inline std::vector<std::string> List4 = {kList4Title};

// The "Disk info" frame, written when a disk image is loaded: "Creator", "Sector Size",
// "TotalSector", "Media", "SecPerTrack", "Heads".
inline std::string Label116;
inline std::string Label118;
inline std::string Label120;
inline std::string Label122;
inline std::string Label124;
inline std::string Label126;

}  // namespace Controls::TVCmon

namespace Controls::TTools {

inline std::string Label2;       // the code of the last key pressed on the screen

}  // namespace Controls::TTools

namespace Controls::CPUmon {

inline bool Check2 = false;      // "Address": test the break address
inline std::string Text5 = "65536";  // the break address, decimal; above the address range at design time
inline bool Check5 = true;       // "Screen"
inline bool Check6 = true;       // "Border"
inline bool StopButtonRed = false;  // "Stop" (Command6) painted red when the run loop ends
inline int32_t HScroll1 = 2;     // set by the Speed menu's "Normal" (2) and "2x" (4); nothing reads it

}  // namespace Controls::CPUmon

namespace Controls::FYM3812 {

inline bool Check3 = false;      // "Direct I/O port:"
inline std::string Text2 = "896";  // the PC port of the pass-through
inline std::array<bool, 9> Check1 = {true, true, true, true, true, true, true, true, true};  // channel gates

}  // namespace Controls::FYM3812

namespace Controls::FYM2413 {

inline std::array<bool, 9> Check7 = {true, true, true, true, true, true, true, true, true};  // "ON": channel gates

}  // namespace Controls::FYM2413

namespace ErrorSim {

inline int32_t ErrorSimOn = 0;   // "Enabled" box of the error simulator

}  // namespace ErrorSim

namespace Controls::TScreen {

// The Speed menu: "Pause", "0.5x", "Normal", "2x".
inline bool xS1 = false;
inline bool xS2 = false;
inline bool xS3 = false;
inline bool xS4 = false;

}  // namespace Controls::TScreen

namespace Controls::ErrorSim {

inline int32_t Option1 = 0;      // fault mode: 0 "bit=0", 1 "bit=1", 2 "bit=Random"
inline bool Check2 = false;      // "U0": fill RAM bank U0 with 0xAA at every rendered frame
inline bool Check3 = false;      // "U1"
inline bool Check4 = false;      // "U2"
inline bool Check5 = false;      // "U3"

}  // namespace Controls::ErrorSim

namespace Controls::FSN76489 {

inline bool Check3 = false;      // "Manual" (hidden in this build): the machine's writes are dropped

}  // namespace Controls::FSN76489

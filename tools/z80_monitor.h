// The Z80 monitor's behaviour over the machine cells: its editors, buttons, views and speed figure.
// The window only moves texts between its boxes and these routines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Z80Monitor {

// The editor box arrays, each committed by Enter.
enum class Box {
  Text1,   // A B C D E H L, then A' to L'; 0 to 255
  Text2,   // the flags S Z Y H X P N C, then the primed ones; 0 or 1; the Y and X boxes store nothing
  Text3,   // IX SP IY PC (0 to 65535), then I and R (0 to 255)
  Text4,   // IFF1, IFF2 (bit 0), IM (bits 0 and 1)
};

// Reads the box's text as hexadecimal (0 when it is not), limits it and stores it in the cell.
void Commit(Box box, int index, std::string_view text);

// The break address typed in hexadecimal, as the decimal text the run loop reads.
std::string BreakAddressText(std::string_view typed);

// "Poke": the address and value texts as decimal numbers rounded to whole ones; the value's low
// byte goes through MemWrite. False, with nothing written, when either is no number in its range.
bool Poke(std::string_view address, std::string_view value);

void RequestNMI();
void RequestINT();       // only while IFF1 is 1
void RequestReset();
// The earlier build's "IFF1=0" and "IFF1=1": IFF2 stays as it is.
void SetIFF1(bool enabled);
void SetDebug(bool checked);

// The first byte (or port) of the memory and port views for a scroll-bar value: 16 per step,
// kept to 0..65535 as the hidden start box keeps it.
int32_t ViewStart(int32_t scroll_value);

// The character-column code of a byte: the glyph code the view's code page 852 font draws.
uint8_t GlyphCode(uint8_t byte);

inline constexpr const char* kMemoryHeader =
    " Mem:  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ................";
inline constexpr const char* kPortHeader =
    " Port: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ................";
inline constexpr int kViewRows = 8;

// Eight rows of sixteen bytes read through MemRead (an address above 65535 reads 65535); the
// character column holds code page 852 glyph codes.
std::vector<std::string> MemoryRows(int32_t start);

// Eight rows of sixteen port latches, read directly so that no device is touched; a port above
// 255 reads Ports(255).
std::vector<std::string> PortRows(int32_t start);

// The last ten executed instructions, oldest first, each line ended by CR LF.
std::string PrintLastOPS();

// Everything a redraw writes, in the order it is read from the machine.
struct View {
  std::string disassembly;             // ten lines from PC, with addresses
  std::string inst_count;
  std::string history;
  std::array<std::string, 6> text3;    // IX SP IY PC I R
  std::array<std::string, 14> text1;
  std::array<std::string, 3> text4;    // IFF1 IFF2 IM
  std::string clock;                   // TotalT + Tstates
  std::string clock_ms;
  std::array<std::string, 16> text2;   // flags, Y and X included
  std::array<std::string, 8> text_a;   // bit i of A at index i
  std::vector<std::string> memory_rows;
  std::vector<std::string> port_rows;
  int32_t pc = 0;
  int32_t r = 0;
  bool halt_lamp = false;
  bool int_lamp = false;
};

View Read(int32_t memory_start, int32_t port_start);

// The filled width of a bar of full width for value out of max.
int BarFill(int full, int32_t value, int32_t max);

// The speed figure of the 100 ms timer: the old figure plus the MHz of the last tick, halved;
// it settles within a few ticks and halves towards 0 while the machine stands still.
class SpeedMeter {
 public:
  std::string Tick(const std::string& caption);

 private:
  int64_t previous_total_ = 0;
};

// The hidden "Load Bin": the file of the program's folder copied into Mem from index 0, at most
// 65536 bytes. False after reporting a file that cannot be read.
bool LoadBin(const std::string& name);

}  // namespace Z80Monitor

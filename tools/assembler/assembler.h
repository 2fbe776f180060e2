// The two-pass Z80 assembler of the window asse: source text in, bytes written through MemWrite,
// the listing, the symbol lists and the status boxes out as data that the window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assembler/symbols.h"

namespace assembler {

// Window-system colours, 0x00BBGGRR.
constexpr uint32_t RGB(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
inline constexpr uint32_t kStatusWorking = RGB(192, 255, 192);   // Text13, Text14 while compiling and after success
inline constexpr uint32_t kStatusFailed = RGB(255, 128, 128);
inline constexpr uint32_t kEditorBusy = RGB(83, 83, 83);         // RText1 while compiling
inline constexpr uint32_t kEditorIdle = RGB(255, 255, 255);
inline constexpr uint32_t kListingAddress = RGB(120, 20, 110);
inline constexpr uint32_t kListingText = RGB(0, 0, 0);
inline constexpr uint32_t kListingNoBytes = RGB(0, 0, 255);
inline constexpr uint32_t kListingComment = RGB(55, 155, 55);
inline constexpr uint32_t kListingTrap = RGB(222, 25, 25);

// One coloured run of the listing RText2.
struct ListingSegment {
  std::string text;
  uint32_t colour;
  bool operator==(const ListingSegment&) const = default;
};
// One listed line: "0x" + the address, then TAB, the line and CR LF; or the line and CR LF alone.
using ListingEntry = std::vector<ListingSegment>;

// The failing line, selected in the editor: 0-based start in the source and length in
// characters, and its 0-based line number for editors that count line ends differently.
struct Selection {
  int32_t start;
  int32_t length;
  int32_t line;
};

class Assembler {
 public:
  // The "Compile" button: with the paging latch Ports(2) set to 0xB0 (RAM in all four pages),
  // both passes over the source (Windows-1250 text, lines ended by CR LF), the timing and the
  // outcome in the status members; the latch has its old value again afterwards.
  void Compile(std::string_view source);

  // Pass 1: sizes every line, defines the symbols, stores DB, DW and DS data. 0, or -1 after
  // the failing line's message, selection and the editor's focus are set.
  int32_t PreComp0(std::string_view source);
  // Pass 2: encodes and writes every line and builds the listing. 0, or -1 as pass 1.
  int32_t PreComp1(std::string_view source);

  // One normalised line with its raw form: the bytes it occupies, or an error code (results.h).
  int32_t SizeLine(std::string line, std::string raw);
  int32_t EmitLine(std::string line, std::string raw);

  // The listing's plain text, as the window's address search (Dline) and its save read it.
  std::string ListingText() const;

  int32_t AsmAddr = 0;                 // the location counter
  SymbolTable List1;                   // the symbol table, rebuilt by every pass 1
  std::vector<ListingEntry> RText2;    // the listing, rebuilt by every pass 2
  std::vector<std::string> List3;      // the symbol view, in List1's order (the list box sorts)

  // Status boxes and the hidden counter label, as Compile leaves them.
  std::string Text13;                  // message line
  std::string Text14;                  // pass line
  uint32_t StatusBackground = kStatusWorking;
  std::string Label2;                  // the counter after the last line of a successful compilation
  std::optional<Selection> FailingLine;
  bool EditorFocus = false;            // pass 1 gives the editor the focus on failure, pass 2 not

 private:
  int32_t DefineLabel(const std::string& line);
  int32_t DefineConstant(const std::string& line, size_t colon);
  int32_t SizeInstruction(std::string line);
  int32_t EncodeInstruction(std::string line);
  void List(const std::string& line, int32_t result);
};

}  // namespace assembler

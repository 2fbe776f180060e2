// What the YM3812 window does to the chip, without the window: the channel-0 patch editor and its
// loader, the note keys, "reset" and the register grid's captions. Every write goes through PortOut
// (0x34 the address, then 0x35 the data), so the pass-through sees it too.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace YM3812 {

// The editor's controls: HScroll1(0..17) and Check2(0..7), as in the window.
struct Patch {
  std::array<int32_t, 18> HScroll1{};
  std::array<bool, 8> Check2{};
};

struct RegisterWrite {
  uint8_t reg;
  uint8_t value;
};

// Scroll bar ranges of the editor, by HScroll1 index.
constexpr std::array<int32_t, 18> kPatchMaximum = {15, 63, 3, 7, 15, 15, 15, 15, 3, 3, 15, 15, 15, 15, 7, 3, 63, 15};

// The eight patch boxes Text1(0..7) as the window shows them at first.
constexpr std::array<const char*, 8> kDefaultPatchText = {"21", "31", "97", "00", "92", "c1", "20", "e6"};

// The thirteen writes of the editor, in the order the chip receives them.
std::array<RegisterWrite, 13> PatchWrites(const Patch& patch);
void SendWrites(const RegisterWrite* writes, size_t count);
void WritePatch(const Patch& patch);

// The editor after loading the eight hexadecimal boxes into `current`: text that is not hexadecimal
// counts 0. A box above FF fits no control: the load is refused with a message, nothing changes.
std::optional<Patch> LoadPatch(const std::array<std::string, 8>& texts, const Patch& current);

// Note keys of the picture: A S D F G H J K play block 4 notes on channel 0, any other key F-number 0.
int NoteFnumber(int virtual_key);
void NoteKeyDown(int virtual_key);
void NoteKeyUp();

// "reset": zero into registers 0..254 in ascending order; 255 is left alone.
void ResetRegisters();

// Caption of grid label i: the register's decimal value; labels 246..255 keep "255".
std::string GridCaption(int index);

// "Direct I/O port:": the PC port that takes the address writes, the data going to the next one.
// Only a decimal number for which both ports lie in 0..65535 is accepted.
std::optional<uint16_t> DirectPort(std::string_view text);

// Checks the number whenever the box is checked or its text changes: a refused number is said
// once, until a number is accepted or the box unchecked. The port dispatch writes nothing meanwhile.
class DirectPortCheck {
 public:
  void Changed(bool checked, std::string_view text);

 private:
  bool refused_ = false;
};

}  // namespace YM3812

// A temporary program folder with marker-byte ROM images, recording hooks, and a powered-on machine.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/power.h"
#include "machine/roms.h"
#include "machine/state.h"
#include "platform/program_folder.h"

namespace tvc_test {

// Marker bytes: every byte of a fixture ROM holds its marker, so a region shows which file it came from.
enum Marker : uint8_t {
  // Each marker differs from every other one and from the sound card's page markers 0x40 to 0x43,
  // so a single byte read from a region names one file.
  kBasic12First = 0x12, kBasic12Second = 0x13, kBasic12Ext = 0x17,
  kBasic22First = 0x26, kBasic22Second = 0x24, kBasic22Ext = 0x27,
  kFloppy = 0xF0, kCard3 = 0x03, kCartridge = 0xCA,
};

// "varsk.rom" page p is filled with 0x40 + p.
constexpr uint8_t SoundCardMarker(int page) { return static_cast<uint8_t>(0x40 + page); }

// One recorded call of the ShowMessage hook; the calls are kept in messages_ in the order they
// came.
struct Message {
  std::string text;
  std::string title;
  hooks::MessageIcon icon;
};

// Each test gets its own program folder holding the standard ROM images, and a message recorder in
// place of the real hooks; PowerOn must be called before the machine is used.
class MachineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests apart, and the removal first
    // clears anything a crashed earlier run with the same name left behind.
    folder_ = std::filesystem::temp_directory_path() /
              ("tvc_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::SetProgramFolder(folder_);
    WriteStandardRoms();
    // All hooks are cleared, then only ShowMessage is installed; its lambda captures this, which
    // is why TearDown clears the hooks again.
    hooks::installed = {};
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string& title,
                                          hooks::MessageIcon icon) { messages_.push_back({text, title, icon}); };
    namespace S = Controls::TScreen;
    // The screen switches start from one fixed state: xio2 on, every other switch off.
    S::x32KB = S::xBasic = S::xio0 = S::xio1 = S::xio3 = S::xScreenBW = false;
    S::xio2 = true;
    S::List1.clear();
    HW::CartName.clear();
    ErrorSim::ErrorSimOn = 0;   // the error simulator's faults change what page 2 reads
    z80::RebuildPageTable();
  }

  void TearDown() override {
    hooks::installed = {};
    platform::SetProgramFolder({});
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  void WriteFilled(const std::string& name, size_t size, uint8_t marker) {
    WriteFile(name, std::vector<uint8_t>(size, marker));
  }

  void WriteStandardRoms() {
    WriteFilled("TVC12_D4.rom", 0x2000, kBasic12First);
    WriteFilled("TVC12_D3.rom", 0x2000, kBasic12Second);
    WriteFilled("TVC12_D7.rom", 0x2000, kBasic12Ext);
    WriteFilled("TVC22_D6.rom", 0x2000, kBasic22First);
    WriteFilled("TVC22_D4.rom", 0x2000, kBasic22Second);
    WriteFilled("TVC22_D7.rom", 0x2000, kBasic22Ext);
    WriteFilled("hbf.rom", 0x4000, kFloppy);
    WriteFilled("io3.rom", 0x2000, kCard3);
    std::vector<uint8_t> sound(0x8000);
    // Byte i is on page i / 0x2000; byte 0x4000, for example, is on page 2 and holds 0x42.
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = SoundCardMarker(static_cast<int>(i / 0x2000));
    WriteFile("varsk.rom", sound);
  }

  // Any ROM file a test replaces must be written before this, since loading comes first and the
  // reset follows.
  void PowerOn() {
    Roms::LoadRoms();
    HW::HwReset();
  }

  std::filesystem::path folder_;
  std::vector<Message> messages_;
};

}  // namespace tvc_test

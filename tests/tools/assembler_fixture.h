// A machine with its opcode texts loaded, clean RAM, and a temporary current directory for the
// assembler's INCBIN files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/optables.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "tools/assembler/assembler.h"

namespace tvc_test {

// Lines joined with CR LF, as the editor holds them.
inline std::string Source(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

class AssemblerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    z80::LoadOpTables();
    z80::Mem.fill(0);
    z80::Ports.fill(0);
    z80::RebuildPageTable();
    previous_directory_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("tvc_asm_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_directory_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Bytes of the Z80 space as the compilation's all-RAM paging places them in the image.
  static std::vector<uint8_t> Bytes(int32_t address, int32_t count) {
    return std::vector<uint8_t>(z80::Mem.begin() + address, z80::Mem.begin() + address + count);
  }

  // The listing as plain text, one string per entry.
  std::vector<std::string> ListingLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : assembler_.RText2) {
      std::string text;
      for (const auto& segment : entry) text += segment.text;
      lines.push_back(text);
    }
    return lines;
  }

  assembler::Assembler assembler_;
  std::filesystem::path folder_;
  std::filesystem::path previous_directory_;
};

}  // namespace tvc_test

// A temporary current directory for the cassette tests, a recorded message hook, and a quiet tape.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "peripherals/tape.h"
#include "sound/sound_cells.h"
#include "sound/wav_file.h"

namespace tvc_test {

class TapeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of different runs and tests apart;
    // remove_all clears anything left from an earlier run.
    folder_ = std::filesystem::temp_directory_path() /
              ("tvc_tape_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The old directory is saved so TearDown can step out of the folder before deleting it.
    // Relative names such as t.wav then resolve inside the folder.
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    // Clearing the hooks means no callback from an earlier test fires. The message hook keeps only
    // the text.
    hooks::installed = {};
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string&, hooks::MessageIcon) {
      messages_.push_back(text);
    };
    // Zeroed ports leave both motors off; the page table is rebuilt from those ports.
    z80::Ports.fill(0);
    z80::RebuildPageTable();
    z80::Tstates = 0;
    SoundFX::DacBuf.fill(0);
    SoundFX::TVCosc = {};
    Tape::TapeRecordClose();
    Tape::TapeLastCycle = Tape::TapeOutPos = 0;
    Tape::TapeLevel = 0;
    // Each test starts with an empty but valid tape in the deck, and SetUp fails if it is refused.
    WriteFile("blank.wav", {});
    ASSERT_TRUE(Tape::TapeOpen("blank.wav"));
  }

  void TearDown() override {
    // The error_code form of remove_all keeps a failed cleanup from throwing out of TearDown.
    Tape::TapeRecordClose();
    hooks::installed = {};
    std::filesystem::current_path(previous_dir_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the test opens it.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A canonical 44-byte header of the given format in front of the samples.
  static std::vector<uint8_t> Wav(const std::vector<uint8_t>& samples, int channels = 1, int bits = 8,
                                  int32_t rate = 44100) {
    const auto header = SoundFX::PcmWavHeader(channels, rate, bits, static_cast<uint32_t>(samples.size()));
    std::vector<uint8_t> file(header.size() + samples.size());
    std::copy(header.begin(), header.end(), file.begin());
    std::copy(samples.begin(), samples.end(), file.begin() + static_cast<std::ptrdiff_t>(header.size()));
    return file;
  }

  // An 8-bit mono file in the extensible format, its sub-format coding as given (1 is PCM).
  static std::vector<uint8_t> Extensible(uint8_t coding, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 40, 0, 0, 0,
                                 0xFE, 0xFF, 1, 0, 0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0, 22, 0, 8, 0,
                                 4, 0, 0, 0, coding, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71,
                                 'd', 'a', 't', 'a', static_cast<uint8_t>(samples.size()), 0, 0, 0};
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
  }

  // Each TapeIn call reads one sample, so the returned levels follow the tape in order.
  static std::vector<int> ReadBits(size_t count) {
    std::vector<int> bits;
    for (size_t i = 0; i < count; ++i) bits.push_back(Tape::TapeIn());
    return bits;
  }

  // Runs a shell command (sox) in the current directory; true when it succeeded.
  static bool Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

  std::filesystem::path folder_;
  std::filesystem::path previous_dir_;
  // The text of every ShowMessage call, in the order the calls were made.
  std::vector<std::string> messages_;
};

}  // namespace tvc_test

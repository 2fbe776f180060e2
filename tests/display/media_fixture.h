// A powered-on machine whose current directory is a fresh media folder beside the program's folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "machine/machine_fixture.h"
#include "machine/state.h"

namespace tvc_test {

// Loaders and writers are called with bare file names, so they resolve against media_ while the
// test runs.
class MediaFixture : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    media_ = folder_ / "media";
    std::filesystem::create_directories(media_);
    previous_ = std::filesystem::current_path();
    // This changes the process's working directory, which TearDown has to restore before the base
    // fixture tears down.
    std::filesystem::current_path(media_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    MachineFixture::TearDown();
  }

  // A missing file reads as an empty vector.
  static std::vector<uint8_t> ReadMedia(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Truncates any existing file of that name.
  static void WriteMedia(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The machine cells a refused load must leave alone, taken whole.
  struct Machine {
    // The whole memory array is compared, so a refused load that changes even one byte fails the
    // comparison.
    std::array<uint8_t, z80::kMemSize> mem;
    std::array<uint8_t, 256> ports;
    std::array<int32_t, 19> crtc;
    // Registers and flags are stored in a fixed order, so two captures compare element by element.
    std::vector<int32_t> registers;
    uint8_t running;
    std::string cartName;
    bool operator==(const Machine&) const = default;
  };

  static Machine Capture() {
    using namespace z80;
    // Both sides of each comparison come from this one function, so the register order always
    // matches.
    return {Mem, Ports, HW::CRTCReg,
            {A, B, C, D, E, H, L, A_, B_, C_, D_, E_, H_, L_, IX, IY, SP, PC, I, R, IM, IFF1, IFF2,
             SF, ZF, YF, HF, XF, PF, NF, CF, SF_, ZF_, YF_, HF_, XF_, PF_, NF_, CF_, ResetReq, IntReq, NmiReq,
             core::InstCount},
            core::Running, HW::CartName};
  }

  std::filesystem::path media_;
  std::filesystem::path previous_;
};

}  // namespace tvc_test

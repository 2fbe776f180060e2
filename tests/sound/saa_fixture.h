// A quiet SAA1099 for its tests: the table loaded, every register and render state cleared, the window's
// cells at their defaults.
#pragma once

#include <vector>

#include "machine/ports.h"
#include "machine/random.h"
#include "machine/rounding.h"
#include "sound/saa1099/saa1099.h"
#include "sound/saa1099/saa_controls.h"
#include "sound_fixture.h"

namespace tvc_test {

class SaaFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    using namespace saa;
    SAAInit();
    SAAReset();
    SAAallOn = SAAresetReq = SAAsilent = 0;
    SAAnoiseClk.fill(0);
    SAAphase.fill(0);
    SAAenvPhase.fill(0);
    namespace w = Controls::Fsaa;
    w::Check2 = false;
    w::Check11 = w::Check12 = true;
    w::Label8.clear();
    w::Label9.clear();
    w::Label11 = "0";
    w::Pic1Drawn = 0;
    w::Command1BackColor = w::kLightRed;
    numeric::Reseed();
  }

  // A register write through the chip's ports 0x33 (address) and 0x32 (data).
  static void Reg(int reg, int value) {
    z80::PortOut(0x33, static_cast<uint8_t>(reg));
    z80::PortOut(0x32, static_cast<uint8_t>(value));
  }

  // Channel c's tone: octave, tone number, amplitudes, tone enable, and the outputs on.
  static void Tone(int c, int octave, int tone, int left, int right) {
    Reg(8 + c, tone);
    saa::SAAtone[2 * c + 1] = static_cast<uint8_t>(octave);
    saa::SAAamp[c] = static_cast<uint8_t>(left);
    saa::SAAamp[c + 6] = static_cast<uint8_t>(right);
    saa::SAAen[2 * c] = 1;
    saa::SAAallOn = 1;
  }

  // The left (or right) output over n frames.
  static std::vector<int16_t> Render(int frames, bool right = false) {
    std::vector<int16_t> out;
    for (int f = 0; f < frames; ++f) {
      saa::SAARender();
      const auto& block = right ? saa::SAAoutR : saa::SAAoutL;
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  }

  static int RisingEdges(const std::vector<int16_t>& s) {
    int edges = 0;
    for (size_t i = 1; i < s.size(); ++i) edges += s[i - 1] == 0 && s[i] > 0;
    return edges;
  }
};

}  // namespace tvc_test

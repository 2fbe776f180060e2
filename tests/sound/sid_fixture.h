// A quiet SID for its tests: registers, voices, filter states and the window's cells at their design values.
#pragma once

#include <vector>

#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"
#include "sound_fixture.h"

namespace tvc_test {

class SidFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    ResetSid();
  }
  void TearDown() override {
    ResetSid();
    SoundFixture::TearDown();
  }

  static void ResetSid() {
    using namespace MSID;
    SIDReset();
    SIDaddr = 0;
    SIDvoice = {};
    SIDnoise = {};
    LPout = LPin = HPout = HPin = {};
    BFout = BFin = WobFreq = PlotX = PlotLevel = 0;
    PIC2 = {};
    FrameShown = nullptr;
    DumpInput::Close();
    namespace C = Controls::FSID;
    C::Check9 = {true, true, true};
    C::Check6 = C::Check7 = C::Check10 = true;
    C::Check1 = C::Check2 = C::Check3 = C::Check4 = C::Check5 = false;
    C::HScroll1 = C::HScroll2 = C::HScroll3 = C::HScroll6 = 0;
    C::HScroll4 = C::HScroll5 = 440;
    C::Text1 = "1";
    C::Label15 = "Label15";
    C::File1Pattern = C::kDesignPattern;
    C::File1FileName.clear();
  }

  static void Reg(int reg, int value) {
    MSID::SIDWrite(0x38, static_cast<uint8_t>(reg));
    MSID::SIDWrite(0x39, static_cast<uint8_t>(value));
  }
  // Voice v's frequency value, control, envelope bytes and pulse width through the select and data ports.
  static void Voice(int v, int value, int ctrl, int ad, int sr, int pw) {
    Reg(7 * v, value & 255);
    Reg(7 * v + 1, (value >> 8) & 255);
    Reg(7 * v + 2, pw & 255);
    Reg(7 * v + 3, pw >> 8);
    Reg(7 * v + 5, ad);
    Reg(7 * v + 6, sr);
    Reg(7 * v + 4, ctrl);
  }
  static void Gate(int v, bool on) { Reg(7 * v + 4, (MSID::SIDreg[7 * v + 4] & 0xFE) | (on ? 1 : 0)); }
  static void Volume(int volume) { Reg(0x18, (MSID::SIDreg[0x18] & 0xF0) | volume); }

  // The output of n rendered frames.
  static std::vector<int16_t> Frames(int n) {
    std::vector<int16_t> out;
    for (int f = 0; f < n; ++f) {
      MSID::SIDRender();
      out.insert(out.end(), MSID::SIDout.begin(), MSID::SIDout.end());
    }
    return out;
  }
};

}  // namespace tvc_test

// The light-pen address from the mouse position, into CRTC R16 and R17 at the frame end.
#include <gtest/gtest.h>

#include <limits>

#include "display/light_pen.h"
#include "machine/machine_fixture.h"
#include "machine/ports.h"

using namespace tvc_test;

namespace {

class Pen : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    LightPen::LpenHi = LightPen::LpenLo = 0;
  }
};

// R16 and R17 as the firmware reads them through the CRTC ports.
int ReadPen() {
  z80::PortOut(0x70, 16);
  const int hi = z80::PortIn(0x71);
  z80::PortOut(0x70, 17);
  return hi * 256 + z80::PortIn(0x71);
}

}  // namespace

TEST_F(Pen, AddressReachesTheCrtcAtTheFrameEnd) {
  struct Case {
    float x, y;
    int hi, lo;
  };
  const Case cases[] = {
      {100, 45, 0, 140},          // 2 x 64 + 12
      {511, 479, 5, 255},         // 23 x 64 + 63
      {0, 0, 0, 0},
      {7.5f, 19.5f, 0, 65},       // rounded, not truncated: 8 / 8 = 1, 20 / 20 = 1 row: 64 + 1
      {-3.6f, 0, 0, 0},           // left of the picture: held at 0
      {0, -25, 0, 0},
      {1e9f, 1e9f, 255, 255},     // far outside: held at 0xFFFF
  };
  for (const Case& c : cases) {
    LightPen::picd_MouseMove(c.x, c.y);
    EXPECT_EQ(LightPen::LpenHi, c.hi) << c.x << "," << c.y;
    EXPECT_EQ(LightPen::LpenLo, c.lo) << c.x << "," << c.y;
  }

  LightPen::picd_MouseMove(511, 479);
  EXPECT_EQ(HW::CRTCReg[16], 0);   // only the frame end copies it
  LightPen::LPENRefresh();
  EXPECT_EQ(HW::CRTCReg[16], 5);   // unmasked: an OUT to R16 would keep 6 bits, the pen sets it whole
  EXPECT_EQ(HW::CRTCReg[17], 255);
  EXPECT_EQ(ReadPen(), 5 * 256 + 255);
}

TEST_F(Pen, NonFiniteCoordinatesAreIgnored) {
  LightPen::picd_MouseMove(100, 45);
  LightPen::picd_MouseMove(std::numeric_limits<float>::quiet_NaN(), 10);
  LightPen::picd_MouseMove(10, std::numeric_limits<float>::infinity());
  LightPen::LPENRefresh();
  EXPECT_EQ(ReadPen(), 140);
}

// Snapshot files: the layout at its fixed offsets, the round trip, and refused files.
#include "display/snapshot.h"

#include <gtest/gtest.h>

#include <cstring>

#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/run_control.h"
#include "media_fixture.h"

using namespace tvc_test;

namespace {

// The helpers are a state in which every stored field is distinct, and a reader for the file's
// little-endian words.
class Snapshot : public MediaFixture {
 protected:
  // A machine state in which every cell of the file holds its own value.
  static void SetDistinctState() {
    using namespace z80;
    // A through L_ get 0x11 to 0x1E in order, so each of the 14 one-byte cells from offset 19
    // shows which register it came from. A_ is the eighth and gets 0x18.
    int32_t value = 0x11;
    for (int32_t* r : {&A, &B, &C, &D, &E, &H, &L, &A_, &B_, &C_, &D_, &E_, &H_, &L_}) *r = value++;
    IX = 0x1234; IY = 0xFEDC; SP = 0x8001; PC = 0xC0DE; I = 0x3F; R = 0x81;
    IFF1 = 1; IFF2 = 0; IM = 2;
    CF = 1; NF = 0; PF = 0; XF = 1; HF = 1; YF = 0; ZF = 1; SF = 0;
    CF_ = 0; NF_ = 1; PF_ = 1; XF_ = 0; HF_ = 0; YF_ = 1; ZF_ = 0; SF_ = 1;
    ResetReq = 1; IntReq = 0; NmiReq = 1;
    core::Running = 1;
    for (int p = 0; p < 256; ++p) Ports[p] = static_cast<uint8_t>(p ^ 0x5A);
    // Each CRTC register gets i × 7 + 3 cut to its mask, so a load restores it unchanged. R18 is
    // set apart to 14.
    for (int i = 0; i < 18; ++i) HW::CRTCReg[i] = (i * 7 + 3) & kCrtcMask[i];
    HW::CRTCReg[18] = 14;
    // Adding i >> 9 makes 512-byte blocks differ, so a block saved or restored in the wrong place
    // would show.
    for (int i = 0; i < kMemSize; ++i) Mem[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
  }

  static int32_t Word32(const std::vector<uint8_t>& f, size_t at) {
    // The byte at `at` is the lowest. The top byte is widened to unsigned before the shift by 24,
    // so the shift stays in unsigned arithmetic.
    return static_cast<int32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24);
  }
};

}  // namespace

TEST_F(Snapshot, LayoutAtFixedOffsets) {
  SetDistinctState();
  ASSERT_TRUE(Media::SaveSnapshot("state"));
  const auto f = ReadMedia("state.tvs");
  // The size is fixed at 246360 whatever the state. Memory starts at offset 599.
  ASSERT_EQ(f.size(), 246360u);
  EXPECT_EQ(std::memcmp(f.data(), "KavriTVC02", 10), 0);
  const std::vector<uint8_t> registers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                          0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E};
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 19, f.begin() + 33), registers);
  // CF NF PF XF HF YF ZF SF, then the alternates.
  const std::vector<uint8_t> flags = {1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1};
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 33, f.begin() + 49), flags);
  const std::pair<size_t, int32_t> words[] = {{49, 0x1234}, {53, 0xFEDC}, {57, 0x8001}, {61, 0xC0DE},
                                              {65, 0x3F},   {69, 0x81},   {73, 1},      {77, 0},
                                              {81, 2},      {403, 1},     {407, 0},     {411, 1}};
  for (auto [offset, value] : words) EXPECT_EQ(Word32(f, offset), value) << "offset " << offset;
  // The 256 ports occupy 99 through 354, Running is the single byte at 415, and the 19 CRTC words
  // occupy 499 through 574.
  for (int p = 0; p < 256; ++p) ASSERT_EQ(f[99 + p], p ^ 0x5A) << "port " << p;
  EXPECT_EQ(f[415], 1);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(Word32(f, 499 + 4 * i), HW::CRTCReg[i]) << "CRTC " << i;
  EXPECT_TRUE(std::equal(z80::Mem.begin(), z80::Mem.end(), f.begin() + 599));
  // Every gap between the fields must be zero.
  const std::pair<size_t, size_t> unused[] = {{10, 19}, {85, 99}, {355, 403}, {416, 499}, {575, 599}};
  for (auto [from, to] : unused)
    for (size_t i = from; i < to; ++i) ASSERT_EQ(f[i], 0) << "unused byte " << i;
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Snapshot, RoundTripRestoresTheWholeMachine) {
  SetDistinctState();
  const Machine saved = Capture();
  ASSERT_TRUE(Media::SaveSnapshot("trip"));
  // Powering on and clearing Running move the machine away from the saved state. ASSERT_NE makes
  // sure the later equality is not true by default.
  PowerOn();
  core::Running = 0;
  ASSERT_NE(Capture(), saved);
  ASSERT_TRUE(Media::LoadSnapShot("trip.tvs"));
  EXPECT_TRUE(Capture() == saved);
  EXPECT_EQ(z80::A_, 0x18);
  EXPECT_EQ(z80::CF_, 0);
  EXPECT_EQ(z80::NF_, 1);
  EXPECT_EQ(z80::PF_, 1);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Snapshot, PausedSnapshotStopsARunningMachine) {
  core::Running = 0;
  ASSERT_TRUE(Media::SaveSnapshot("paused"));
  // Running is saved as one byte, 0 here. Loading it stops a machine that is running.
  EXPECT_EQ(ReadMedia("paused.tvs")[415], 0);
  core::Running = 1;
  ASSERT_TRUE(Media::LoadSnapShot("paused.tvs"));
  EXPECT_EQ(core::Running, 0);
}

// The file holds no halt: a snapshot loaded while the machine sits on a HALT runs from its own PC,
// and one saved on a HALT halts there again; the interrupt returns to the instruction after.
TEST_F(Snapshot, LoadingOverAHaltRunsFromTheSavedPc) {
  struct Case { const char* program; uint8_t opcode; int32_t pc; int32_t halted; int32_t pushed; };
  const Case cases[] = {{"NOPs", 0x00, 0x2001, 0, 0x2002}, {"a HALT", 0x76, 0x2000, 1, 0x2001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    using namespace z80;
    Ports[2] = 0xB0;        // RAM in every page
    Ports[5] = 0;           // no sound timer interrupt
    Ports[0x59] = 0xFF;     // no interrupt source raised
    RebuildPageTable();
    for (uint16_t a = 0x2000; a < 0x2004; ++a) MemWrite(a, c.opcode);
    // This HALT at 0x3000 lets the test put the machine in the halted state before loading.
    MemWrite(0x3000, 0x76);
    PC = 0x2000; SP = 0xF000; IM = 1; IFF1 = IFF2 = 1; IntReq = 0;
    core::Running = 0;
    core::DebugMode = 0;
    HW::SoundCounter = 1 << 30;
    Tstates = FrameT = 0;
    ASSERT_TRUE(Media::SaveSnapshot("program"));

    PC = 0x3000;
    // One step on the HALT sets Halted. The load must clear it, because the file stores no halt.
    core::Step();
    ASSERT_EQ(Halted, 1);
    ASSERT_TRUE(Media::LoadSnapShot("program.tvs"));
    core::Step();
    // With NOPs the step moves PC to 0x2001. With a HALT at 0x2000 the machine halts again, and PC
    // stays at 0x2000.
    EXPECT_EQ(PC, c.pc);
    EXPECT_EQ(Halted, c.halted);
    IntReq = 1;
    core::Step();
    EXPECT_EQ(PC, 0x38);
    // The return address is read little-endian from 0xEFFE and 0xEFFF, the two bytes just below SP
    // 0xF000.
    EXPECT_EQ(MemRead(0xEFFF) << 8 | MemRead(0xEFFE), c.pushed);
  }
}

TEST_F(Snapshot, SaveReplacesAnOlderLongerFile) {
  WriteMedia("old.tvs", std::vector<uint8_t>(300000, 0xEE));
  ASSERT_TRUE(Media::SaveSnapshot("old"));
  // The older 300000-byte file is cut to the snapshot's fixed 246360 bytes.
  EXPECT_EQ(ReadMedia("old.tvs").size(), 246360u);
}

// The load cuts each field to its width. IX 0x12345678 becomes 0x5678, and I 0x1FF becomes 0xFF.
// IFF1 0x100 and CF 7 load as 1 and Running 9 loads as 1, while IM 7 loads as 0. R4 0xFF becomes
// 0x7F and R18 0xFF becomes 0x1F.
TEST_F(Snapshot, StoredValuesAreKeptToTheirCellsWidths) {
  ASSERT_TRUE(Media::SaveSnapshot("wide"));
  auto f = ReadMedia("wide.tvs");
  auto put32 = [&f](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(49, 0x12345678);   // IX
  put32(65, 0x1FF);        // I
  put32(69, 0xFFFFFFFF);   // R
  put32(73, 0x100);        // IFF1
  put32(81, 7);            // IM
  put32(407, 0x80000000);  // IntReq
  f[33] = 7;               // CF
  f[415] = 9;              // Running
  put32(499 + 4 * 4, 0xFF);   // R4 takes 7 bits through its port
  put32(499 + 4 * 18, 0xFF);  // the register index takes 5
  WriteMedia("wide.tvs", f);
  ASSERT_TRUE(Media::LoadSnapShot("wide.tvs"));
  EXPECT_EQ(z80::IX, 0x5678);
  EXPECT_EQ(z80::I, 0xFF);
  EXPECT_EQ(z80::R, 0xFF);
  EXPECT_EQ(z80::IFF1, 1);
  EXPECT_EQ(z80::IM, 0);
  EXPECT_EQ(z80::IntReq, 1);
  EXPECT_EQ(z80::CF, 1);
  EXPECT_EQ(core::Running, 1);
  EXPECT_EQ(HW::CRTCReg[4], 0x7F);
  EXPECT_EQ(HW::CRTCReg[18], 0x1F);
}

TEST_F(Snapshot, AnInterruptModeOutOfRangeLoadsAsModeZero) {
  ASSERT_TRUE(Media::SaveSnapshot("modes"));
  auto f = ReadMedia("modes.tvs");
  struct Case { uint32_t stored; int32_t loaded; };
  // Stored modes 0, 1 and 2 load as they are; 3 and 0xFFFFFFFF both load as 0.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(c.stored);
    for (int i = 0; i < 4; ++i) f[81 + i] = static_cast<uint8_t>(c.stored >> (8 * i));
    WriteMedia("modes.tvs", f);
    z80::IM = 1;   // a mode out of range becomes 0, not the mode before the load
    ASSERT_TRUE(Media::LoadSnapShot("modes.tvs"));
    EXPECT_EQ(z80::IM, c.loaded);
  }
}

TEST_F(Snapshot, RefusedFilesLeaveTheMachineUntouched) {
  ASSERT_TRUE(Media::SaveSnapshot("good"));
  const auto good = ReadMedia("good.tvs");
  // The refused variants are a lowercase first letter, a changed tenth magic byte, a file cut to
  // 1000 bytes, one extra byte, an empty file, a directory and a missing file.
  auto foreignCase = good;
  foreignCase[0] = 'k';
  auto foreignMagic = good;
  foreignMagic[9] = '3';
  const std::vector<uint8_t> shortFile(good.begin(), good.begin() + 1000);
  auto longFile = good;
  longFile.push_back(0);
  WriteMedia("case.tvs", foreignCase);
  WriteMedia("magic.tvs", foreignMagic);
  WriteMedia("short.tvs", shortFile);
  WriteMedia("long.tvs", longFile);
  WriteMedia("empty.tvs", {});
  std::filesystem::create_directory("folder.tvs");

  // The distinct state is set after the files are written, so any partial load would show in the
  // comparison.
  SetDistinctState();
  const Machine before = Capture();
  for (const char* name : {"case.tvs", "magic.tvs", "short.tvs", "long.tvs", "empty.tvs", "folder.tvs", "missing.tvs"}) {
    messages_.clear();
    EXPECT_FALSE(Media::LoadSnapShot(name)) << name;
    EXPECT_TRUE(Capture() == before) << name;
    ASSERT_EQ(messages_.size(), 1u) << name;
    EXPECT_EQ(messages_[0].text, "Snapshot not valid!");
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::Critical);
  }
  messages_.clear();
  // An empty name is refused too, with one message and no change. Its text is not checked.
  EXPECT_FALSE(Media::LoadSnapShot(""));
  EXPECT_TRUE(Capture() == before);
  EXPECT_EQ(messages_.size(), 1u);
}

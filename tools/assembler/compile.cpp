// The "Compile" button: both passes under the all-RAM paging, timed, with the outcome shown.
#include <chrono>

#include "machine/paging.h"
#include "machine/state.h"
#include "tools/assembler/assembler.h"

namespace assembler {

namespace {

// Puts the paging latch back however the compilation ends; PMEM= lines change it in pass 2.
class PagingDuringCompilation {
 public:
  PagingDuringCompilation() : saved_(z80::Ports[2]) { SetPaging(kAllRam); }
  ~PagingDuringCompilation() { SetPaging(saved_); }
  PagingDuringCompilation(const PagingDuringCompilation&) = delete;
  PagingDuringCompilation& operator=(const PagingDuringCompilation&) = delete;

 private:
  static void SetPaging(uint8_t value) {
    z80::Ports[2] = value;
    z80::RebuildPageTable();
  }
  static constexpr uint8_t kAllRam = 0xB0;
  uint8_t saved_;
};

}  // namespace

void Assembler::Compile(std::string_view source) {
  const PagingDuringCompilation paging;
  Text13.clear();
  Text14.clear();
  StatusBackground = kStatusWorking;
  FailingLine.reset();
  EditorFocus = false;
  const auto started = std::chrono::steady_clock::now();

  Text14 = "Pass1";
  const bool pass1 = PreComp0(source) == 0;
  List3 = SymbolView(List1);   // after a failure: the symbols defined before the failing line
  if (!pass1) {
    StatusBackground = kStatusFailed;
    return;
  }
  Text14 = "Pass2";
  if (PreComp1(source) != 0) {
    StatusBackground = kStatusFailed;
    return;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  Text13 = "Completed: " + std::to_string(elapsed) + " msec";
  Label2 = std::to_string(AsmAddr);
}

}  // namespace assembler

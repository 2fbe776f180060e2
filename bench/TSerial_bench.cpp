// The serial window's 20 ms tick with a full incoming slot while megabytes wait unread, its box
// "Buffer in: " included; offscreen, with the window hidden as start-up leaves it, and shown.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <unistd.h>
#include <vector>

#include "ipc/mmapper.h"
#include "ipc/serial_mailbox.h"
#include "peripherals/TSerial.h"
#include "peripherals/serial_card.h"
#include "qt_application.h"

namespace {

// Terminal text with accented letters of the OEM page: in lines of 64 characters, or in one line.
std::vector<uint8_t> Received(size_t count, bool lines) {
  std::vector<uint8_t> bytes;
  bytes.reserve(count);
  for (size_t i = 0; bytes.size() < count; ++i) {
    const size_t column = i % 66;
    if (lines && column >= 64) {
      bytes.push_back(column == 64 ? '\r' : '\n');
    } else {
      bytes.push_back(column % 9 == 8 ? 0xA0 : static_cast<uint8_t>('A' + column % 26));
    }
  }
  return bytes;
}

// Args: in lines (1) or one line (0), bytes unread before a tick, bytes the TVC reads between two
// ticks, the window shown (1) or hidden (0).
void BM_SerialTick(benchmark::State& state) {
  bench::Application();
  const auto unread = static_cast<size_t>(state.range(1));
  const auto read_per_tick = static_cast<size_t>(state.range(2));
  const std::string name = "bench-" + std::to_string(::getpid()) + "-MMRS232";
  SerialPort::SerialOpen(name);
  MMapper bridge;
  bridge.CreateMap(name, SerialMailbox::kBlockSize);
  const std::vector<uint8_t> text = Received(unread + SerialMailbox::kRx.capacity, state.range(0) != 0);
  SerialPort::SerialRx.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(unread));
  const std::vector<uint8_t> slot(text.end() - SerialMailbox::kRx.capacity, text.end());
  {
    TSerial window;
    if (state.range(3) != 0) window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
      state.PauseTiming();
      SerialMailbox::Fill(bridge, SerialMailbox::kRx, slot.data(), static_cast<uint8_t>(slot.size()));
      for (size_t i = 0; i < read_per_tick; ++i) SerialPort::SerialDataRead();
      state.ResumeTiming();
      window.Timer1_Timer();
      QCoreApplication::processEvents();   // the box's deferred layout and painting
    }
  }
  SerialPort::SerialClose();
  SerialPort::SerialRx.clear();
}
BENCHMARK(BM_SerialTick)
    ->ArgNames({"lines", "unread", "read", "shown"})
    ->ArgsProduct({{1, 0}, {100'000, 4 << 20}, {0, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

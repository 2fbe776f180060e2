// The box "Buffer in: " following SerialRx by its front and its end.
#include "peripherals/received_box.h"

#include "machine/code_pages.h"
#include "peripherals/serial_card.h"

namespace SerialPort {

namespace {

constexpr uint8_t kCr = '\r';
constexpr uint8_t kLf = '\n';

}  // namespace

ReceivedBox::Change ReceivedBox::ShowAll() {
  shown_from_ = RxReadCount;
  shown_ = 0;
  line_length_ = 0;
  marks_.clear();
  return {true, 0, Append(0)};
}

ReceivedBox::Change ReceivedBox::Follow() {
  const uint64_t read = RxReadCount - shown_from_;
  // Bytes read that the box never showed, or a queue shorter than what is left: start again.
  if (read > shown_ || SerialRx.size() < shown_ - read) return ShowAll();
  const size_t dropped = DropFront(static_cast<size_t>(read));
  return {false, dropped, Append(shown_)};
}

size_t ReceivedBox::DropFront(size_t bytes) {
  if (bytes == 0) return 0;
  shown_from_ += bytes;
  shown_ -= bytes;
  if (shown_ == 0) line_length_ = 0;
  size_t characters = bytes;
  while (!marks_.empty() && marks_.front().position < shown_from_) {
    characters = characters + marks_.front().characters - 1;
    marks_.pop_front();
  }
  // At the new front, a line break that only parted it from what was read goes with it, and the LF
  // of a CR LF whose CR was read is a line break of its own.
  if (!marks_.empty() && marks_.front().position == shown_from_) {
    characters = marks_.front().characters == 0 ? characters - 1 : characters + 1;
    marks_.pop_front();
  }
  return characters;
}

std::string ReceivedBox::Append(size_t first) {
  std::string bytes;
  bool after_cr = first > 0 && SerialRx[first - 1] == kCr;
  for (size_t i = first; i < SerialRx.size(); ++i) {
    const uint8_t byte = SerialRx[i];
    const uint64_t position = shown_from_ + i;
    if (byte == kLf && after_cr) {
      marks_.push_back({position, 0});
    } else if (byte == kCr || byte == kLf) {
      bytes += '\n';
      line_length_ = 0;
    } else {
      if (line_length_ == kLongestLine) {
        bytes += '\n';
        marks_.push_back({position, 2});
        line_length_ = 0;
      }
      bytes += static_cast<char>(byte);
      ++line_length_;
    }
    after_cr = byte == kCr;
  }
  shown_ = SerialRx.size();
  return CodePages::ToUtf8(bytes, CodePages::Page::Oem852);
}

}  // namespace SerialPort

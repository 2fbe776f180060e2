// Whole-file reads and safe whole-file writes.
#include "machine/file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace file_io {

std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A read error inside the stream buffer (a directory, say) throws out of the iterator.
  try {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

std::optional<std::vector<uint8_t>> ReadPadded(const std::filesystem::path& path, size_t size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(size, 0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error) {
  if (path.filename().empty()) {
    error = "No file name given";
    return false;
  }
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) {
      error = "Cannot write " + path.string() + ": " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "Cannot write " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace file_io

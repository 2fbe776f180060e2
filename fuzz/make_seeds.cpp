// Writes the fuzz targets' seed files, one folder per target, each a small valid file of its format
// made by the program's own writers where it has them.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "display/cassette_image.h"
#include "display/snapshot.h"
#include "display/tim_image.h"
#include "machine/hooks.h"
#include "machine/state.h"
#include "sound/wav_file.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // Each target's folder is created on the first write into it, so the callers never create it
  // themselves.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const fs::path& path, const std::string& text) { Write(path, std::vector<uint8_t>(text.begin(), text.end())); }

// Little-endian, low byte first: 512 gives b[at] = 0x00 and b[at + 1] = 0x02. Only the low 16 bits
// of v are kept.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A 360 KB image whose boot sector gives 512-byte sectors, 9 per track, 2 heads, 720 in all.
std::vector<uint8_t> DiskImage() {
  // 368640 bytes is 720 sectors of 512 bytes each, which agrees with the fields written below at
  // their offsets in the FAT boot sector.
  std::vector<uint8_t> image(368640, 0);
  std::memcpy(&image[3], "SEEDDISK", 8);
  Put16(image, 11, 512);
  Put16(image, 19, 720);
  image[21] = 0xFD;
  Put16(image, 24, 9);
  Put16(image, 26, 2);
  return image;
}

// A 4 x 3 picture of 24-bit pixels in the BMP layout.
std::vector<uint8_t> Bitmap() {
  // A row is 4 pixels of 3 bytes, or 12 bytes. That is already a multiple of 4, so the rows need
  // no padding. The pixels start at 54, after the 14-byte file header and the 40-byte info header.
  const int width = 4, height = 3, row = 12;
  std::vector<uint8_t> b(54 + row * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  // Only two bytes of the size field are written. The file is 54 + 36 = 90 bytes, which fits.
  Put16(b, 2, static_cast<uint32_t>(b.size()));
  b[10] = 54;
  b[14] = 40;
  b[18] = width;
  b[22] = height;
  b[26] = 1;
  b[28] = 24;
  // i * 37 wraps modulo 256, so neighbouring pixel bytes differ.
  for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37);
  return b;
}

// A 1 x 1 GIF of two colours with a graphic-control extension.
std::vector<uint8_t> Gif() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 4, 0, 0,
          0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0, 0x3B};
}

// An 8 x 8 gray baseline JPEG: one block whose DC difference and AC run are the single codes of
// their Huffman tables.
std::vector<uint8_t> Jpeg() {
  std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  j.insert(j.end(), 64, 1);
  j.insert(j.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00});
  for (const uint8_t table : {0x00, 0x10}) {
    j.insert(j.end(), {0xFF, 0xC4, 0x00, 0x14, table, 1});
    j.insert(j.end(), 16, 0);   // 15 counts of longer codes, then the one code's value
  }
  j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x3F, 0xFF, 0xD9});
  return j;
}

std::string SidxLine(const std::string& fields) {
  // Fields shorter than 107 columns are padded with blanks, so each data line has the same width
  // before its CRLF.
  std::string line(107, ' ');
  line.replace(0, fields.size(), fields);
  return line + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds <corpus folder> <picture fixtures folder>\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  const fs::path pictures = fs::absolute(argv[2]);
  // Messages from the writers go to stderr, so the reason a save failed is printed.
  hooks::installed.ShowMessage = [](const std::string& text, const std::string&, hooks::MessageIcon) {
    std::cerr << text << "\n";
  };
  // SaveSnapshot and SaveCAS write into the current directory. Their files are moved out, and the
  // work folder is removed at the end.
  fs::create_directories(out / "work");
  fs::current_path(out / "work");

  // The 256 bytes from 0x19EF are filled with 0 to 255. The cassette range that ends at 0x1A40
  // lies inside them.
  for (size_t i = 0; i < 0x100; ++i) z80::Mem[0x19EF + i] = static_cast<uint8_t>(i);
  // A failed save exits with 1, which is kept apart from the usage error's 2.
  if (!Media::SaveSnapshot("seed") || !Media::SaveCAS("seed", {0x19EF, 0x1A40})) return 1;
  fs::create_directories(out / "snapshot");
  fs::create_directories(out / "cassette_image");
  fs::rename("seed.tvs", out / "snapshot" / "seed.tvs");
  fs::rename("seed.cas", out / "cassette_image" / "seed.cas");

  std::vector<uint8_t> tim(Media::kTimHeaderSize + 64, 0x5A);
  tim[3] = 1;
  Write(out / "screen_image" / "seed.tim", tim);
  Write(out / "disk_image" / "seed.dsk", DiskImage());

  std::vector<uint8_t> wav;
  const auto header = SoundFX::PcmWavHeader(1, 22050, 8, 64);
  wav.assign(header.begin(), header.end());
  // 8-bit WAV samples are unsigned. Four samples at 220 and four at 30 make one period of 8, so
  // the 64 samples hold eight periods.
  for (int i = 0; i < 64; ++i) wav.push_back(i % 8 < 4 ? 220 : 30);
  Write(out / "tape" / "seed.wav", wav);

  std::string sidx;
  // Seven header lines stand before the data lines.
  for (int h = 0; h < 7; ++h) sidx += "header\r\n";
  sidx += SidxLine("          1C2F          41 09A0 8FF");
  sidx += SidxLine("          ....          .. .... ...");
  // 94 blanks plus the 13 characters of the fields make 107 columns, the same width that SidxLine
  // gives.
  sidx += std::string(94, ' ') + "1234 F7 Low F\r\n";
  Write(out / "sidx" / "seed.sidx", sidx);

  std::vector<uint8_t> dmp(60);
  for (size_t i = 0; i < dmp.size(); ++i) dmp[i] = static_cast<uint8_t>(i * 11);
  Write(out / "dmp" / "seed.dmp", dmp);

  std::string source = "ORG 16384\r\nSTART:\r\nLD A,$41\r\nLD ($4000),A\r\nJR @START\r\nDB 1,2,3\r\nINCBIN \"INC.BIN\"\r\n";
  // The text is followed by a NUL and four raw bytes, so the seed is not text all the way through.
  source.push_back('\0');
  source += "\x01\x02\x03\x04";
  Write(out / "assembler" / "seed.asm", source);

  Write(out / "dialect" / "seed.tvcasm",
        std::string("; a comment\r\nlabel EQU 10\r\nstart: ld a,'x'\r\n jp start\r\ndata db 1,2\r\n"));

  Write(out / "picture" / "seed.bmp", Bitmap());
  Write(out / "picture" / "seed.gif", Gif());
  Write(out / "picture" / "seed.jpg", Jpeg());
  // Only the .png fixtures are copied. Overwriting lets a second run replace the copies from an
  // earlier one.
  for (const auto& entry : fs::directory_iterator(pictures))
    if (entry.path().extension() == ".png") fs::copy_file(entry.path(), out / "picture" / entry.path().filename(),
                                                          fs::copy_options::overwrite_existing);
  // The program steps out of work first, so the folder being removed is not the current directory.
  fs::current_path(out);
  fs::remove_all(out / "work");
  return 0;
}

/*
 * Reads a setup file's payload without relying on the setup itself. PayloadStream copies the raw
 * bytes of the FILES resource, and Inflated turns them into the archive. ReadPayloadEntries walks
 * the archive's records in order and reports a missing or damaged stream as a test failure.
 * PackedTime converts an entry's time into the packed local form that the file checks compare
 * against.
 */
#include "PayloadEntries.h"

#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

std::string PayloadStream(const std::wstring &setupFile) {
  std::string bytes;
  // The file is loaded as a data file, so none of its code runs. The module stays loaded until the
  // locked resource bytes have been copied out.
  HMODULE module = ::LoadLibraryExW(setupFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (HRSRC info = ::FindResourceW(module, L"FILES", L"FILES")) {
    const char *data = static_cast<const char *>(::LockResource(::LoadResource(module, info)));
    bytes.assign(data, ::SizeofResource(module, info));
  }
  if (module != nullptr) ::FreeLibrary(module);
  return bytes;
}

namespace {

// The whole stream inflated; empty when it is not one whole zlib stream.
std::string Inflated(std::string &stream) {
  std::string out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return out;
  z.next_in = reinterpret_cast<Bytef *>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  char chunk[64 * 1024];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef *>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  // A stream that fails or stops before its end returns nothing, so a truncated payload never
  // yields partial entries.
  if (status != Z_STREAM_END) out.clear();
  return out;
}

}  // namespace

std::vector<TPayloadEntry> ReadPayloadEntries(const std::wstring &setupFile) {
  std::vector<TPayloadEntry> entries;
  std::string stream = PayloadStream(setupFile);
  const std::string archive = Inflated(stream);
  EXPECT_FALSE(archive.empty()) << "no whole payload in the setup file";
  size_t at = 0;
  while (at < archive.size()) {
    TPayloadEntry entry;
    const size_t nameLength = static_cast<unsigned char>(archive[at]);
    // Each record needs its length byte, the name and 12 header bytes (8 for the time, 4 for the
    // size). A shorter tail ends the walk, and the check below reports it.
    if (archive.size() - at < 1 + nameLength + 12) break;
    entry.Name = archive.substr(at + 1, nameLength);
    std::memcpy(&entry.Time, archive.data() + at + 1 + nameLength, sizeof entry.Time);
    uint32_t size = 0;
    // The size is little-endian, so byte 3 is shifted in first: bytes 10 27 00 00 give 0x2710,
    // which is 10000.
    for (int k = 3; k >= 0; --k) size = size << 8 | static_cast<unsigned char>(archive[at + 1 + nameLength + 8 + k]);
    at += 1 + nameLength + 12;
    if (archive.size() - at < size) break;
    entry.Bytes = archive.substr(at, size);
    at += size;
    entries.push_back(std::move(entry));
  }
  EXPECT_EQ(at, archive.size()) << "a payload record runs past the end of the archive";
  return entries;
}

uint32_t PackedTime(const TPayloadEntry &entry) {
  USHORT date = 0, time = 0;
  if (!::VariantTimeToDosDateTime(entry.Time, &date, &time)) return 0;
  // The date goes in the high 16 bits and the time in the low 16 bits; the result is 0 when the
  // time can't be converted.
  return static_cast<uint32_t>(date) << 16 | time;
}

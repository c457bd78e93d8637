// The payload's entries as the judge reads them itself, straight from a
// setup file's resource "FILES": one zlib stream whose inflated bytes are
// records of a name length (1 byte), the name (UTF-8), the time (a double
// of days since 1899-12-30), the size (4 bytes, little-endian) and the
// contents. Independent of the catalogue the setup uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TPayloadEntry {
  std::string Name;  // UTF-8, "\" between folders
  double Time = 0;
  std::string Bytes;
};

// The bytes of the setup file's resource "FILES"; empty when it has none.
std::string PayloadStream(const std::wstring &setupFile);
// The entries in archive order; a test failure and none when the resource is
// missing or damaged.
std::vector<TPayloadEntry> ReadPayloadEntries(const std::wstring &setupFile);
// The entry's time as the file system keeps it after the setup: local time,
// packed in the DOS way (date in the high word).
uint32_t PackedTime(const TPayloadEntry &entry);

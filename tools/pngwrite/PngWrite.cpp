/*
 * Builds PNG files with zlib: the signature, IHDR, an optional PLTE, a single IDAT holding the
 * compressed rows, then IEND. EncodePng puts filter 0 before every row. EncodeFilteredRgbaPng
 * tries all five filters on each RGBA row and keeps the cheapest by the sum of its bytes taken as
 * signed. Both pass the rows to PngFile, and WriteBytes stores the result, throwing on failure.
 */
#include "PngWrite.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

Bytes PngSignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

void AppendBE32(Bytes &out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

Bytes PngHeader(uint32_t width, uint32_t height, uint8_t colourType) {
  Bytes header;
  AppendBE32(header, width);
  AppendBE32(header, height);
  // Bit depth is fixed at 8 for every colour type written here.
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // depth, type, deflate, filter set 0, no interlace
  return header;
}

void AppendPngChunk(Bytes &out, const char *type, const Bytes &data) {
  AppendBE32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts after the four length
  // bytes.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  AppendBE32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

Bytes DeflateBest(const Bytes &raw) {
  // compressBound is the worst case, so the output always fits; it is then shrunk to the
  // compressed size.
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress an image");
  out.resize(size);
  return out;
}

namespace {

// The whole file around its rows, each already behind its filter byte.
Bytes PngFile(uint32_t width, uint32_t height, uint8_t colourType, const Bytes *palette, const Bytes &rows) {
  Bytes out = PngSignature();
  AppendPngChunk(out, "IHDR", PngHeader(width, height, colourType));
  if (palette != nullptr) AppendPngChunk(out, "PLTE", *palette);
  AppendPngChunk(out, "IDAT", DeflateBest(rows));
  AppendPngChunk(out, "IEND", {});
  return out;
}

uint8_t Paeth(int left, int up, int upLeft) {
  // Ties go to left, then up. For example, left 10, up 20, upLeft 15 gives estimate 15 and
  // distances 5, 5, 0, so upLeft wins.
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// What a filter predicts a byte from its neighbours to the left, above and
// above left.
int Predicted(uint8_t filter, int left, int up, int upLeft) {
  switch (filter) {
    case 1: return left;
    case 2: return up;
    // The average rounds down, for example (7 + 8) / 2 = 7.
    case 3: return (left + up) / 2;
    case 4: return Paeth(left, up, upLeft);
    default: return 0;
  }
}

// Row filtered by one of the five filters, behind its filter byte.
Bytes FilterRow(uint8_t filter, const uint8_t *row, const uint8_t *prior, size_t rowBytes, size_t pixelBytes) {
  Bytes out{filter};
  for (size_t i = 0; i < rowBytes; ++i) {
    // Bytes left of the first pixel, and every neighbour above the first row, count as 0.
    const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
    const int up = prior != nullptr ? prior[i] : 0;
    const int upLeft = prior != nullptr && i >= pixelBytes ? prior[i - pixelBytes] : 0;
    // The difference wraps modulo 256: a byte of 5 predicted as 10 is stored as 251.
    out.push_back(static_cast<uint8_t>(row[i] - Predicted(filter, left, up, upLeft)));
  }
  return out;
}

// The usual guess of what compresses best: the least sum of the filtered
// bytes taken as signed.
uint64_t Cost(const Bytes &filtered) {
  uint64_t sum = 0;
  // Starts at 1 to skip the filter byte. The stored byte 251 reads as -5 and adds 5.
  for (size_t i = 1; i < filtered.size(); ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(filtered[i])));
  return sum;
}

}  // namespace

Bytes EncodePng(uint32_t width, uint32_t height, uint8_t colourType, const Bytes *palette, const uint8_t *pixels,
                size_t rowBytes) {
  Bytes rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);
    // Rows are tightly packed, rowBytes apart. For the palette image that is one index byte per
    // pixel.
    rows.insert(rows.end(), pixels + y * rowBytes, pixels + (y + 1) * rowBytes);
  }
  return PngFile(width, height, colourType, palette, rows);
}

Bytes EncodeFilteredRgbaPng(uint32_t width, uint32_t height, const uint8_t *pixels) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  Bytes rows;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t *row = pixels + y * rowBytes;
    // The previous row is taken unfiltered, since the filters predict from the original bytes.
    const uint8_t *prior = y > 0 ? row - rowBytes : nullptr;
    Bytes best = FilterRow(0, row, prior, rowBytes, 4);
    for (uint8_t filter = 1; filter <= 4; ++filter) {
      Bytes candidate = FilterRow(filter, row, prior, rowBytes, 4);
      // Only a strictly lower cost replaces the current best, so a tie keeps the lower filter
      // number.
      if (Cost(candidate) < Cost(best)) best = std::move(candidate);
    }
    rows.insert(rows.end(), best.begin(), best.end());
  }
  return PngFile(width, height, PngRgba, nullptr, rows);
}

void WriteBytes(const std::string &path, const Bytes &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  // A failed open, a short write or a failed close all throw with the path.
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    throw std::runtime_error("cannot write " + path);
}

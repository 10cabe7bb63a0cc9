// The integers and pooled strings of the database file's records: big-endian
// integers of 1 to 4 bytes, the width a value needs, and strings kept in a
// record's pool at a 1-based offset (0 stands for null).
#pragma once
#include <cstdint>

inline uint8_t *qdb_sIntEncode(uint8_t *position, uint32_t value, int width) {  // gives the end
  if (width < 1 || width > 4) return position;
  for (int i = width - 1; i >= 0; i--) {
    position[i] = uint8_t(value);
    value >>= 8;
  }
  return position + width;
}

inline uint32_t qdb_sIntDecode(const uint8_t *position, int width) {  // width outside 1..4 gives 0
  if (width < 1 || width > 4) return 0;
  uint32_t value = 0;
  for (int i = 0; i < width; i++) value = (value << 8) | position[i];
  return value;
}

inline int qdb_sIntWidth(int32_t value) {
  if (value < 256) return 1;
  if (value < 65536) return 2;
  if (value < 16777216) return 3;
  return 4;
}

// The same rule for unsigned values: 4 for anything above 3 bytes.
inline int qdb_sUIntWidth(uint64_t value) { return value > 0x7fffffff ? 4 : qdb_sIntWidth(int32_t(value)); }

// The pool string at the 1-based offset stored in width bytes; null for offset 0.
inline const char *qdb_sStringDecode(const char *pool, const uint8_t *position, int width) {
  uint32_t offset = qdb_sIntDecode(position, width);
  return offset == 0 ? nullptr : pool + offset - 1;
}

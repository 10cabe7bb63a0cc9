// The integers and pooled strings of the database file's records: big-endian
// integers of 1 to 4 bytes, the width a value needs, and strings kept in a
// record's pool at a 1-based offset (0 stands for null).
#pragma once
#include <cstdint>

// Each width spelled out: the records hold millions of these, and a loop by byte costs a branch per byte.
inline uint8_t *qdb_sIntEncode(uint8_t *position, uint32_t value, int width) {  // gives the end
  switch (width) {
    case 4:
      position[0] = uint8_t(value >> 24);
      position[1] = uint8_t(value >> 16);
      position[2] = uint8_t(value >> 8);
      position[3] = uint8_t(value);
      return position + 4;
    case 3:
      position[0] = uint8_t(value >> 16);
      position[1] = uint8_t(value >> 8);
      position[2] = uint8_t(value);
      return position + 3;
    case 2:
      position[0] = uint8_t(value >> 8);
      position[1] = uint8_t(value);
      return position + 2;
    case 1:
      position[0] = uint8_t(value);
      return position + 1;
    default:
      return position;
  }
}

inline uint32_t qdb_sIntDecode(const uint8_t *position, int width) {  // width outside 1..4 gives 0
  switch (width) {
    case 4: return uint32_t(position[0]) << 24 | uint32_t(position[1]) << 16 | uint32_t(position[2]) << 8 | position[3];
    case 3: return uint32_t(position[0]) << 16 | uint32_t(position[1]) << 8 | position[2];
    case 2: return uint32_t(position[0]) << 8 | position[1];
    case 1: return position[0];
    default: return 0;
  }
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

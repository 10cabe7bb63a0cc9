// A cursor over bytes read from a database file that refuses to read past
// their end: every count, width and length of the settings blocks is read
// through it. Integers are big-endian, 1 to 4 bytes wide.
#pragma once
#include <cstdint>

#include "qdb/store/int_codec.h"

struct ByteReader {
  const uint8_t *at;
  const uint8_t *end;
  bool ok = true;

  bool has(uint64_t n) const { return ok && uint64_t(end - at) >= n; }
  // An integer of width bytes; 0 and ok cleared when cut short.
  uint32_t number(int width) {
    if (!has(uint64_t(width))) {
      ok = false;
      return 0;
    }
    uint32_t v = qdb_sIntDecode(at, width);
    at += width;
    return v;
  }
  // Where n bytes of text start; null and ok cleared when cut short.
  const char *text(uint32_t n) {
    if (!has(n)) {
      ok = false;
      return nullptr;
    }
    const char *t = (const char *)at;
    at += n;
    return t;
  }
};

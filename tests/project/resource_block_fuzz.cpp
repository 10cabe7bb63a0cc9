// libFuzzer target of the multi-language settings block decoder. The input is
// a whole block (flag, size, zlib stream or plain payload). A block that
// decodes is encoded again and decoded once more: the second encoding must
// equal the first. A read outside the input, a crash or a leak is a finding
// (run it under ASan/UBSan).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/mem.h"
#include "project/resource_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1u << 14) return 0;  // keeps the inflated payloads a block may claim small
  bool trailing = false;
  ProjectStore *store = ProjectBlockDecode(data, uint32_t(size), &trailing);
  if (!store) return 0;
  uint8_t *block = nullptr, *again = nullptr;
  uint32_t length = 0, againLength = 0, payload = 0;
  if (!ProjectBlockEncode(store, &block, &length, &payload)) abort();
  ProjectStore *decoded = ProjectBlockDecode(block, length, &trailing);
  if (!decoded || trailing || decoded->valueCount != store->valueCount) abort();
  if (!ProjectBlockEncode(decoded, &again, &againLength, &payload)) abort();
  if (againLength != length || memcmp(again, block, length) != 0) abort();
  memFree(block, "test");
  memFree(again, "test");
  ProjectStoreFree(decoded);
  ProjectStoreFree(store);
  return 0;
}

// libFuzzer target of the file-record decoder. An input whose first byte is
// even is a block payload as it stands; an odd first byte makes the rest a list
// of byte edits (offset high, offset low, value) to a valid sample record, and
// with bit 1 set also a cut of it, so that mutations reach the tables behind
// the header at once. Every reader then runs over the record; a read outside
// the payload, a crash or a leak is a finding (run it under ASan/UBSan).
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/mem.h"
#include "qdb/index/comment_table.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/record.h"
#include "qdb/store/writer_records.h"

namespace {

// The ring is held by its last item, whose next is the first. Appending a makes a point to itself;
// appending b then gives a->next = b, b->next = a and last = b, so order is kept without a
// separate head pointer.
template <typename T>
void ringAppend(T *&last, T *item) {
  item->next = last ? last->next : item;
  if (last) last->next = item;
  last = item;
}

// A C record with every table and section filled.
std::vector<uint8_t> sampleRecord() {
  qdb_kInit();
  QdbWFile file{};
  std::string path = "src/sample.c";
  file.path = path.data();
  file.language = 3;
  file.strings = new StringBlock;
  // Entities, references and ranges link to each other by address, so they live in deques, where
  // emplace_back never moves existing elements. A vector would leave the rings dangling when it
  // grew.
  std::deque<QdbWEntity> entities;
  std::deque<QdbWReference> refs;
  std::deque<QdbWRange> ranges;
  std::deque<std::vector<int32_t>> metrics;
  auto entity = [&](const char *name, int32_t kind, QdbWEntity *parent) {
    QdbWEntity &e = entities.emplace_back();
    e.name = file.strings->Add(name);
    e.longName = file.strings->Add((std::string("ns::") + name).c_str());
    // The id is the count before the increment, so ids follow creation order: sample.c 0, f 1, g
    // 2, h 3.
    e.id = file.entityCount++;
    e.kind = kind;
    e.parent = parent;
    QdbMetricClass *metricClass = nullptr;
    qdb_kMetricClass(kind, &metricClass);
    // A kind without metric columns keeps the null pointer from value initialisation; otherwise
    // each column holds 300, a value too large for one byte.
    if (int n = qdb_mClassCount(metricClass)) e.metrics = metrics.emplace_back(n, 300).data();
    ringAppend(file.entities, &e);
    return &e;
  };
  auto reference = [&](QdbWEntity *from, QdbWEntity *to, int32_t kind, int32_t line, int32_t column) {
    QdbWReference &r = refs.emplace_back();
    r = {kind, to, line, column, nullptr};
    ringAppend(from->refs, &r);
    // The count and flags repeat what the ring holds, so they must be updated with each append.
    from->refCount++;
    from->refFlags |= qdb_kRefFlags(kind);
  };
  auto range = [&](QdbWRange *&ring, int32_t first, int32_t second) {
    QdbWRange &r = ranges.emplace_back();
    r = {first, second, nullptr};
    ringAppend(ring, &r);
  };
  QdbWEntity *own = entity("sample.c", 260, nullptr);
  QdbWEntity *f = entity("f", 263, own);
  QdbWEntity *g = entity("g", 273, f);
  QdbWEntity *h = entity("h", 263, own);
  // Each link is entered from both ends, with its own kind for each direction but the same line
  // and column.
  reference(own, f, 533, 10, 1);
  reference(f, own, 534, 10, 1);
  reference(f, g, 585, 300, 2);
  reference(g, f, 586, 300, 2);
  reference(h, f, 519, 12, 7);
  reference(f, h, 520, 12, 7);
  range(file.inactives, 3, 8);
  range(file.inactives, 20, 22);
  range(file.extensions, 1, 2);
  g->freetext = file.strings->Add("@Pa@@b");
  file.freetext = 1;
  char linkName[] = "g_";
  g->linkName = linkName;
  // The table is sized from entityCount, so it has to be made after the last entity: four entities
  // give five slots.
  file.comments = qdb_cWNew(file.entityCount + 1);
  qdb_cWAdd(file.comments, 1, "f", 534, 2, "/* f */");
  qdb_cWAdd(file.comments, 0, "sample.c", 534, 1, "// top");
  file.macros = macroExpansionsAdd(nullptr, "MAX", "((a)>(b))", 10, 4);
  macroExpansionsAdd(file.macros, "MIN", nullptr, 11, 4);
  uint8_t *payload = nullptr;
  uint32_t length = 0;
  qdb_rWriteFile(&file, &payload, &length);
  // The bytes are copied out before the writer's buffer is freed, so the result does not depend on
  // it.
  std::vector<uint8_t> bytes(payload, payload + length);
  memFree(payload, "sampleRecord");
  qdb_cWDelete(file.comments);
  delete file.strings;
  return bytes;
}

void touch(const char *text) {
  if (text) (void)strlen(text);
}

void readEverything(QdbFile *file) {
  // A nonzero result means the tables were not read, so nothing below may use them.
  if (qdb_rReadFile(file)) return;
  QdbMetric *metrics[] = {qdbMetricById(QDB_METRIC_CYCLOMATIC), qdbMetricById(QDB_METRIC_COUNT_LINE),
                          qdbMetricById(QDB_METRIC_COUNT_DECL_FUNCTION)};
  // The cap bounds the work for one input, as a mutated record can claim a great many entities.
  for (int32_t i = 0; i < file->entityCount && i < 512; i++) {
    QdbFEntity *fe = &file->fentities[i];
    touch(fe->name), touch(fe->longName), touch(fe->externalName), touch(fe->typeText), touch(fe->freetext);
    if (file->linkNames) touch(file->linkNames[i]);
    QdbFReference *list;
    int32_t count;
    // The list is the caller's to free only when the reader returns 0; the other readers below
    // follow the same pattern.
    if (qdb_rReadEntityRefs(fe, &list, &count) == 0) memFree(list, "fuzz");
    uint32_t flags;
    qdb_rReadFlags(fe, &flags);
    for (QdbMetric *metric : metrics) {
      int32_t value;
      qdb_rReadMetric(fe, metric, &value);
    }
    qdb_rReadLineActive(fe, 5);
  }
  QdbFReference *list;
  int32_t count;
  if (qdb_rReadFileRefs(file, -1, -1, &list, &count) == 0) memFree(list, "fuzz");
  if (qdb_rReadFileRefs(file, 12, -1, &list, &count) == 0) memFree(list, "fuzz");
  int32_t *first, *second;
  if (qdb_rReadLineActiveList(&file->fentities[0], &first, &second, &count) == 0) {
    memFree(first, "fuzz");
    memFree(second, "fuzz");
  }
  if (qdb_rReadExtList(file, &first, &second, &count) == 0) {
    memFree(first, "fuzz");
    memFree(second, "fuzz");
  }
  uint32_t offset, size;
  const uint8_t *section;
  // The second call needs the offset and size that the first fills in, so the order matters. The
  // section is only borrowed and is not freed here, unlike the macro bytes below.
  if (qdb_rCommentSection(file, &offset, &size) == 0 && qdb_rReadRange(file, offset, size, &section) == 0) {
    qdb_cWDelete(qdb_cSectionDecode(section, size));
    // Slots run up to and including entityCount, matching the extra slot made by the writer.
    for (uint32_t slot = 0; slot <= (uint32_t)file->entityCount && slot < 64; slot++) {
      uint32_t entries;
      qdb_cEntriesFree(qdb_cSectionSlot(section, size, slot, &entries));
    }
  }
  uint8_t *macros;
  if (qdb_rMacroSection(file, &macros, &size) == 0) {
    macroExpansionsFree(macroExpansionsDecode(macros, size));
    memFree(macros, "fuzz");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Built on the first call only; each input edits its own copy, so runs do not affect one
  // another.
  static const std::vector<uint8_t> sample = sampleRecord();
  std::vector<uint8_t> payload;
  if (size > 0 && (data[0] & 1)) {
    payload = sample;
    size_t at = 1;
    if ((data[0] & 2) && size >= 3) {
      // The modulus allows any length from 0 to the whole sample. With a 200-byte sample, bytes 1
      // and 44 give 300 % 201, so 99 bytes are kept.
      payload.resize(((size_t)data[1] << 8 | data[2]) % (payload.size() + 1));
      at = 3;
    }
    // One or two leftover bytes are ignored, and the empty check comes before the modulo, which
    // would otherwise divide by zero after a cut to nothing.
    for (; at + 3 <= size && !payload.empty(); at += 3)
      payload[((size_t)data[at] << 8 | data[at + 1]) % payload.size()] = data[at + 2];
  } else if (size > 0) {
    // The first byte only selects the mode and is not part of the payload, so a single even byte
    // gives an empty one.
    payload.assign(data + 1, data + size);
  }
  // An allocation of exactly the payload's size, so that any overread is caught.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[payload.size() + (payload.empty() ? 1 : 0)]);
  // An empty vector may return null from data(), which memcpy must not receive even for zero
  // bytes.
  if (!payload.empty()) memcpy(exact.get(), payload.data(), payload.size());
  QdbFile *file = nullptr;
  if (qdb_rReadFileHeadBytes(exact.get(), (uint32_t)payload.size(), &file) == 0) readEverything(file);
  // This runs whether or not the head was accepted, and before the payload buffer is released at
  // return.
  qdb_rFileFree(file);
  return 0;
}

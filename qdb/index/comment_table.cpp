// Comment tables: the writer's per-file record of which comments belong to
// which entity, kept as one ring per entity id, and the comment section of
// the file record. The section is a slot table of first-entry indexes, one
// fixed-width entry per comment and a text area; the readers bound every
// width, count, index and text against the section's bytes.
#include "qdb/index/comment_table.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <limits>
#include <string>

#include "base/debug.h"
#include "base/mem.h"
#include "qdb/kinds/kind.h"
#include "qdb/store/int_codec.h"

namespace {

// The head is two 4-byte counts (slots, entries) and three width bytes (length, offset, kind): 4 +
// 4 + 3 = 11. The width of the slot indexes is not stored; writer and readers both derive it from
// the entry count, so the two must keep using the same function.
constexpr uint64_t kHeadSize = 11;
// Three bytes hold kinds up to 16,777,215. Readers take the width from the head instead of this
// constant and accept 1 to 4.
constexpr unsigned kKindWidth = 3;

int traceComment() {
  static int on = -1;
  if (on < 0) {
    // -1 means the switch has not been asked yet. Setting 0 first leaves tracing off unless the
    // lookup turns it on, and keeps the lookup to the first call.
    on = 0;
    debugSwitch("qdb", "comment", DEBUG_BOOL, &on);
  }
  return on;
}

void trace(const char *entityName, int32_t kind, int32_t position, const char *text) {
  std::string shown;
  for (const char *c = text; *c; c++) {
    // Line breaks and tabs are spelled out so that a multi-line comment stays on one line of the
    // trace.
    if (*c == '\n')
      shown += "\\n";
    else if (*c == '\t')
      shown += "\\t";
    else
      shown += *c;
  }
  const char *kindName = qdbKindName(kind);
  std::printf("Qdb: <%s> '%s' %s: '%s'\n", kindName ? kindName : "", entityName ? entityName : "",
              position == QDB_COMMENT_BEFORE ? "Before" : "After", shown.c_str());
}

QdbCommentAssoc *newAssoc(int32_t kind, int32_t position, const char *text, uint32_t length, const char *name) {
  auto *assoc = static_cast<QdbCommentAssoc *>(memAlloc(sizeof(QdbCommentAssoc), name));
  assoc->kind = kind;
  assoc->position = position;
  assoc->text = memStringN(text, length, name);
  // A new record is already a complete ring of one, which lets ringInsert store it in an empty
  // slot as it is.
  assoc->next = assoc;
  return assoc;
}

// Puts the record into the ring behind *last; at the back it becomes the new last.
void ringInsert(QdbCommentAssoc **last, QdbCommentAssoc *assoc, bool atBack) {
  if (!*last) {
    *last = assoc;
    return;
  }
  // With the ring A, B and last = B, inserting C links B to C and C to A. Left there, C is the new
  // first (C, A, B); moving last to C makes it the end instead (A, B, C).
  assoc->next = (*last)->next;
  (*last)->next = assoc;
  if (atBack) *last = assoc;
}

QdbCommentTable *newTable(int32_t slotCount, const char *name) {
  if (slotCount < 0) slotCount = 0;
  auto *table = static_cast<QdbCommentTable *>(memAllocZero(sizeof(QdbCommentTable), name));
  table->slotCount = slotCount;
  // Zeroed slots are empty rings; the other functions test for null before following a ring.
  table->slots = static_cast<QdbCommentAssoc **>(
      memAllocZero(static_cast<uint32_t>(static_cast<uint64_t>(slotCount) * sizeof(QdbCommentAssoc *)), name));
  return table;
}

// Where the parts of a section lie, once its head has been checked against its size.
struct Layout {
  uint32_t slotCount;
  uint32_t entryCount;
  unsigned indexWidth, kindWidth, lengthWidth, offsetWidth;
  uint64_t entrySize;
  const uint8_t *slotTable;
  const uint8_t *entries;
  const uint8_t *texts;
  uint64_t textSize;
};

bool readLayout(const uint8_t *bytes, uint64_t size, Layout *layout) {
  if (!bytes || size < kHeadSize) return false;
  layout->slotCount = qdb_sIntDecode(bytes, 4);
  layout->entryCount = qdb_sIntDecode(bytes + 4, 4);
  layout->lengthWidth = bytes[8];
  layout->offsetWidth = bytes[9];
  layout->kindWidth = bytes[10];
  // A value wider than four bytes would not fit the 32-bit results the fields are decoded into.
  for (unsigned width : {layout->lengthWidth, layout->offsetWidth, layout->kindWidth})
    if (width < 1 || width > 4) return false;
  layout->indexWidth = qdb_sUIntWidth(layout->entryCount);
  uint64_t rest = size - kHeadSize;
  const uint64_t slotBytes = static_cast<uint64_t>(layout->slotCount) * layout->indexWidth;
  // Each part is compared with the bytes left before it is subtracted, so rest cannot wrap. The
  // products are 64-bit: a 32-bit count times at most 13 bytes per entry cannot overflow.
  if (slotBytes > rest) return false;
  rest -= slotBytes;
  // Kind, one position byte, length, offset. With widths 3, 1 and 1 an entry takes 3 + 1 + 1 + 1 =
  // 6 bytes.
  layout->entrySize = layout->kindWidth + 1 + layout->lengthWidth + layout->offsetWidth;
  const uint64_t entryBytes = static_cast<uint64_t>(layout->entryCount) * layout->entrySize;
  if (entryBytes > rest) return false;
  layout->slotTable = bytes + kHeadSize;
  layout->entries = layout->slotTable + slotBytes;
  layout->texts = layout->entries + entryBytes;
  layout->textSize = rest - entryBytes;
  return true;
}

uint32_t slotFirst(const Layout &layout, uint32_t slot) {
  // One past the last slot answers the entry count, so slot + 1 gives the end of a slot's range
  // for the last slot too. Stored indexes come back unchecked; callers must bound them.
  if (slot >= layout.slotCount) return layout.entryCount;
  return qdb_sIntDecode(layout.slotTable + static_cast<uint64_t>(slot) * layout.indexWidth, int(layout.indexWidth));
}

struct RawEntry {
  int32_t kind;
  int32_t position;
  // Points into the section's own bytes, so it is valid only as long as they are; callers copy it.
  const char *text;
  uint32_t length;  // without the NUL
};

// False when the entry's kind or text does not fit the section.
bool readEntry(const Layout &layout, uint32_t index, RawEntry *entry) {
  // The index must be below the entry count; that is the caller's check, not made here.
  const uint8_t *at = layout.entries + static_cast<uint64_t>(index) * layout.entrySize;
  const uint32_t kind = qdb_sIntDecode(at, int(layout.kindWidth));
  at += layout.kindWidth;
  entry->position = *at++;
  const uint64_t length = qdb_sIntDecode(at, int(layout.lengthWidth));
  at += layout.lengthWidth;
  const uint64_t offset = qdb_sIntDecode(at, int(layout.offsetWidth));
  if (kind > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
  // The offset is tested first, so the subtraction cannot wrap. The stored length counts the NUL,
  // which makes 1 an empty text and 0 malformed.
  if (length < 1 || offset > layout.textSize || length > layout.textSize - offset) return false;
  const char *text = reinterpret_cast<const char *>(layout.texts + offset);
  // The first NUL must be the last byte: "ab" is stored with length 3 and its NUL at index 2. A
  // missing NUL and one inside the text both fail.
  if (std::memchr(text, 0, length) != text + length - 1) return false;  // one NUL, at the end
  entry->kind = static_cast<int32_t>(kind);
  entry->text = text;
  entry->length = static_cast<uint32_t>(length - 1);
  return true;
}

}  // namespace

QdbCommentTable *qdb_cWNew(int32_t slotCount) { return newTable(slotCount, "qdb_cWNew"); }

void qdb_cWAdd(QdbCommentTable *table, int32_t entityId, const char *entityName, int32_t kind, int32_t position,
               const char *text) {
  if (!table || !text || entityId < 0 || entityId >= table->slotCount) return;
  if (traceComment()) trace(entityName, kind, position, text);
  QdbCommentAssoc *assoc =
      newAssoc(kind, position, text, static_cast<uint32_t>(std::strlen(text)), "qdb_cWAdd");
  // Before comments go to the front, so adding B1, B2 and then A1 gives the order B2, B1, A1. Any
  // position other than QDB_COMMENT_BEFORE goes to the back.
  ringInsert(&table->slots[entityId], assoc, position != QDB_COMMENT_BEFORE);
}

void qdb_cWDelete(QdbCommentTable *table) {
  if (!table) return;
  for (int32_t slot = 0; slot < table->slotCount; slot++) {
    QdbCommentAssoc *last = table->slots[slot];
    if (!last) continue;
    QdbCommentAssoc *assoc = last->next;
    while (true) {
      // The successor is read before the record is freed. The ring has no null end, so the walk
      // stops at last.
      QdbCommentAssoc *next = assoc->next;
      memFree(assoc->text, "qdb_cWDelete");
      memFree(assoc, "qdb_cWDelete");
      if (assoc == last) break;
      assoc = next;
    }
  }
  memFree(table->slots, "qdb_cWDelete");
  memFree(table, "qdb_cWDelete");
}

namespace {

struct Totals {
  uint64_t entries = 0;
  uint64_t longest = 0;  // with NUL
  uint64_t textBytes = 0;
};

// Sizing and encoding both count through here, which keeps their widths equal; the table must not
// change between the two calls.
Totals countTable(const QdbCommentTable *table) {
  Totals totals;
  for (int32_t slot = 0; slot < table->slotCount; slot++) {
    QdbCommentAssoc *last = table->slots[slot];
    if (!last) continue;
    // Starting at last and stepping before each visit goes from first to last, and handles a ring
    // of one without a special case.
    QdbCommentAssoc *assoc = last;
    do {
      assoc = assoc->next;
      const uint64_t length = std::strlen(assoc->text) + 1;
      totals.entries++;
      totals.textBytes += length;
      if (length > totals.longest) totals.longest = length;
    } while (assoc != last);
  }
  return totals;
}

}  // namespace

uint64_t qdb_cSectionSize(const QdbCommentTable *table) {
  if (!table) return 0;
  const Totals totals = countTable(table);
  // Each text's offset is below the total of text bytes, so a width that holds the total holds
  // every offset.
  const uint64_t entrySize = kKindWidth + 1 + qdb_sUIntWidth(totals.longest) + qdb_sUIntWidth(totals.textBytes);
  return kHeadSize + static_cast<uint64_t>(table->slotCount) * qdb_sUIntWidth(totals.entries) +
         totals.entries * entrySize + totals.textBytes;
}

void qdb_cSectionEncode(const QdbCommentTable *table, uint8_t *buffer, uint64_t offset) {
  if (!table) return;
  const Totals totals = countTable(table);
  const unsigned indexWidth = qdb_sUIntWidth(totals.entries);
  const unsigned lengthWidth = qdb_sUIntWidth(totals.longest);
  const unsigned offsetWidth = qdb_sUIntWidth(totals.textBytes);
  uint8_t *at = buffer + offset;
  qdb_sIntEncode(at, uint32_t(static_cast<uint64_t>(table->slotCount)), 4);
  qdb_sIntEncode(at + 4, uint32_t(totals.entries), 4);
  at[8] = static_cast<uint8_t>(lengthWidth);
  at[9] = static_cast<uint8_t>(offsetWidth);
  at[10] = static_cast<uint8_t>(kKindWidth);
  // Three cursors move through the slot table, the entries and the text area in one pass, so the
  // start of each area must be fixed from the totals beforehand.
  uint8_t *slotAt = at + kHeadSize;
  uint8_t *entryAt = slotAt + static_cast<uint64_t>(table->slotCount) * indexWidth;
  uint8_t *textStart = entryAt + totals.entries * (kKindWidth + 1 + lengthWidth + offsetWidth);
  uint64_t entryIndex = 0;
  uint64_t textOffset = 0;
  for (int32_t slot = 0; slot < table->slotCount; slot++) {
    // Written before the empty test, so an empty slot gets the same index as the slot after it.
    // Rings of 2, 0 and 1 comments store 0, 2, 2; the entry count 3 closes the last range.
    qdb_sIntEncode(slotAt, uint32_t(entryIndex), int(indexWidth));
    slotAt += indexWidth;
    QdbCommentAssoc *last = table->slots[slot];
    if (!last) continue;
    QdbCommentAssoc *assoc = last;
    do {
      assoc = assoc->next;
      const uint64_t length = std::strlen(assoc->text) + 1;
      qdb_sIntEncode(entryAt, uint32_t(static_cast<uint64_t>(static_cast<uint32_t>(assoc->kind))), int(kKindWidth));
      entryAt += kKindWidth;
      *entryAt++ = static_cast<uint8_t>(assoc->position);
      qdb_sIntEncode(entryAt, uint32_t(length), int(lengthWidth));
      entryAt += lengthWidth;
      qdb_sIntEncode(entryAt, uint32_t(textOffset), int(offsetWidth));
      entryAt += offsetWidth;
      std::memcpy(textStart + textOffset, assoc->text, length);
      textOffset += length;
      entryIndex++;
    } while (assoc != last);
  }
}

QdbCommentTable *qdb_cSectionDecode(const uint8_t *bytes, uint64_t size) {
  Layout layout;
  if (!readLayout(bytes, size, &layout)) return nullptr;
  // The slot count becomes an int32_t, and the byte size of the slot array must fit the 32-bit
  // size newTable passes to the allocator.
  if (layout.slotCount > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
      static_cast<uint64_t>(layout.slotCount) * sizeof(QdbCommentAssoc *) > std::numeric_limits<uint32_t>::max())
    return nullptr;
  // Slots must start in order and inside the entries; check all before building anything.
  uint32_t previous = 0;
  for (uint32_t slot = 0; slot < layout.slotCount; slot++) {
    const uint32_t first = slotFirst(layout, slot);
    if (first < previous || first > layout.entryCount) return nullptr;
    previous = first;
  }
  RawEntry entry;
  // With each entry checked here, the build below can ignore readEntry's result and never has a
  // half-built table to free.
  for (uint32_t index = 0; index < layout.entryCount; index++)
    if (!readEntry(layout, index, &entry)) return nullptr;

  QdbCommentTable *table = newTable(static_cast<int32_t>(layout.slotCount), "qdb_cSectionDecode");
  for (uint32_t slot = 0; slot < layout.slotCount; slot++) {
    const uint32_t end = slotFirst(layout, slot + 1);
    for (uint32_t index = slotFirst(layout, slot); index < end; index++) {
      readEntry(layout, index, &entry);
      // Appended whatever the position: the encoder already stored the ring's order, and inserting
      // Before entries at the front again would reverse them.
      ringInsert(&table->slots[slot],
                 newAssoc(entry.kind, entry.position, entry.text, entry.length, "qdb_cSectionDecode"), true);
    }
  }
  return table;
}

QdbCommentEntry **qdb_cSectionSlot(const uint8_t *bytes, uint64_t size, uint32_t slot, uint32_t *count) {
  *count = 0;
  Layout layout;
  if (!readLayout(bytes, size, &layout) || slot >= layout.slotCount) return nullptr;
  const uint32_t first = slotFirst(layout, slot);
  const uint32_t end = slotFirst(layout, slot + 1);
  // Only this slot's range is checked, unlike the full decode, so damage in another slot's entries
  // does not stop this lookup.
  if (first > end || end > layout.entryCount || first == end) return nullptr;
  RawEntry raw;
  // Checked before the first allocation, so a bad entry returns null with nothing to release.
  for (uint32_t index = first; index < end; index++)
    if (!readEntry(layout, index, &raw)) return nullptr;

  const uint32_t n = end - first;
  // One extra pointer is for the closing null; the sum is made in 64 bits because the allocation
  // size is 32-bit.
  if ((static_cast<uint64_t>(n) + 1) * sizeof(QdbCommentEntry *) > std::numeric_limits<uint32_t>::max()) return nullptr;
  auto **entries = static_cast<QdbCommentEntry **>(
      memAlloc(static_cast<uint32_t>((static_cast<uint64_t>(n) + 1) * sizeof(QdbCommentEntry *)), "qdb_cSectionSlot"));
  for (uint32_t i = 0; i < n; i++) {
    readEntry(layout, first + i, &raw);
    auto *entry = static_cast<QdbCommentEntry *>(memAlloc(sizeof(QdbCommentEntry), "qdb_cSectionSlot"));
    entry->kind = raw.kind;
    entry->position = raw.position;
    entry->text = memStringN(raw.text, raw.length, "qdb_cSectionSlot");
    entries[i] = entry;
  }
  entries[n] = nullptr;
  *count = n;
  return entries;
}

void qdb_cEntriesFree(QdbCommentEntry **entries) {
  if (!entries) return;
  // The closing null is the only end mark, so the array must be one ended like those of
  // qdb_cSectionSlot.
  for (QdbCommentEntry **entry = entries; *entry; entry++) {
    memFree((*entry)->text, "qdb_cEntriesFree");
    memFree(*entry, "qdb_cEntriesFree");
  }
  memFree(entries, "qdb_cEntriesFree");
}

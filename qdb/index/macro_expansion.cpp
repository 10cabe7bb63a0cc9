// Macro expansions: the writer's per-file table of macro uses and the
// macro-expansion section of the file record. The section holds a pool of the
// distinct expansion texts and, per macro name, its uses as fixed-width
// records that refer into the pool; the decoder checks every width, count and
// reference against the section's bytes before it touches them.
#include "qdb/index/macro_expansion.h"
#include "qdb/store/int_codec.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "base/debug.h"
#include "base/mem.h"

namespace {

using Text = MacroExpansions::Text;
using Name = MacroExpansions::Name;

// The entry's text is left alone, since the texts table owns it and other uses may share it.
void freeEntry(void *datum) { memFree(datum, "macroExpansionsFree"); }

// The key argument is ignored because the table's key is the Name's own text, freed here with the
// Name.
void freeName(void *, void *data) {
  auto *name = static_cast<Name *>(data);
  lsDestroy(name->entries);
  memFree(name->text, "macroExpansionsFree");
  memFree(name, "macroExpansionsFree");
}

void freeText(void *, void *data) {
  auto *text = static_cast<Text *>(data);
  memFree(text->text, "macroExpansionsFree");
  memFree(text, "macroExpansionsFree");
}

// Bytes of one use: line, column and text reference, each as wide as the table's largest value
// needs. With maxLine 300, maxColumn 80 and 10 text bytes that is 2 + 1 + 1 = 4. The encoder and
// the decoder work out the same three widths separately, so a change here must be made in all
// three places.
uint64_t entrySize(const MacroExpansions *table) {
  return qdb_sUIntWidth(static_cast<uint64_t>(table->maxLine)) + qdb_sUIntWidth(static_cast<uint64_t>(table->maxColumn)) +
         qdb_sUIntWidth(static_cast<uint64_t>(table->textBytes) + 1);
}

}  // namespace

MacroExpansions *macroExpansionsAdd(MacroExpansions *table, const char *name, const char *text, int32_t line,
                                    int32_t column) {
  if (!name) return table;
  if (!table) {
    table = static_cast<MacroExpansions *>(memAllocZero(sizeof(MacroExpansions), "macroExpansionsAdd"));
    table->names = tblCreate(1, tblCBCompare, freeName);
    table->texts = tblCreate(1, tblCBCompare, freeText);
  }
  // Negative values must go before the maxima are taken and the value is stored: the encoder casts
  // both to unsigned, where a negative number would become a huge one.
  if (line < 0) line = 0;
  if (column < 0) column = 0;

  auto *entryName = static_cast<Name *>(tblFind(table->names, name));
  if (!entryName) {
    entryName = static_cast<Name *>(memAlloc(sizeof(Name), "macroExpansionsAdd"));
    entryName->text = memString(name, "macroExpansionsAdd");
    entryName->entries = lsCBNew(freeEntry);
    // The key is the Name's own copy, not the caller's string, so it lives as long as the table
    // entry does.
    tblInsert(table->names, entryName->text, entryName);
    table->nameBytes += static_cast<int64_t>(std::strlen(name)) + 1;
  }
  // A null text stays null and is encoded as reference 0, which keeps it distinct from an empty
  // text, a pool entry of one zero byte.
  Text *entryText = nullptr;
  if (text) {
    entryText = static_cast<Text *>(tblFind(table->texts, text));
    if (!entryText) {
      entryText = static_cast<Text *>(memAlloc(sizeof(Text), "macroExpansionsAdd"));
      entryText->text = memString(text, "macroExpansionsAdd");
      entryText->poolOffset = -1;
      tblInsert(table->texts, entryText->text, entryText);
      // Counted only when a text is new, so that textBytes equals the size of the pool,
      // terminators included.
      table->textBytes += static_cast<int64_t>(std::strlen(text)) + 1;
    }
  }
  auto *entry = static_cast<MacroExpansionEntry *>(memAlloc(sizeof(MacroExpansionEntry), "macroExpansionsAdd"));
  entry->line = line;
  entry->column = column;
  entry->text = entryText;
  lsAdd(entryName->entries, LS_LAST, entry);
  table->entryCount++;
  // The running maxima fix the field widths of the encoded section; an entry added without
  // updating them could be cut short when written.
  if (lsCount(entryName->entries) > table->maxNameEntries) table->maxNameEntries = lsCount(entryName->entries);
  if (line > table->maxLine) table->maxLine = line;
  if (column > table->maxColumn) table->maxColumn = column;
  return table;
}

void macroExpansionsFree(MacroExpansions *table) {
  if (!table) return;
  tblDestroy(table->names);  // entries refer to texts: names go first
  tblDestroy(table->texts);
  memFree(table, "macroExpansionsFree");
}

uint64_t macroExpansionsSize(const MacroExpansions *table) {
  if (!table) return 0;
  uint64_t names = static_cast<uint64_t>(tblCount(table->names));
  // The 7 bytes are the header: three width bytes and the 4-byte pool size. Each name then adds
  // its zero-terminated text and a use count, and each use one fixed-width record. The sum must
  // match what macroExpansionsEncodeAt writes, because Encode allocates exactly this much.
  return 7 + static_cast<uint64_t>(table->textBytes) + static_cast<uint64_t>(table->nameBytes) +
         qdb_sUIntWidth(static_cast<uint64_t>(table->maxNameEntries)) * names +
         entrySize(table) * static_cast<uint64_t>(table->entryCount);
}

void macroExpansionsEncodeAt(MacroExpansions *table, uint8_t *buffer, uint64_t offset) {
  if (!table) return;
  const unsigned nw = qdb_sUIntWidth(static_cast<uint64_t>(table->maxNameEntries));
  const unsigned lw = qdb_sUIntWidth(static_cast<uint64_t>(table->maxLine));
  const unsigned cw = qdb_sUIntWidth(static_cast<uint64_t>(table->maxColumn));
  const uint64_t pool = static_cast<uint64_t>(table->textBytes);
  // The pool size plus one is an upper bound for every reference, and the decoder can derive the
  // same width from the pool size, so this width isn't stored in the header.
  const unsigned tw = qdb_sUIntWidth(pool + 1);
  uint8_t *at = buffer + offset;
  at[0] = static_cast<uint8_t>(nw);
  at[1] = static_cast<uint8_t>(lw);
  at[2] = static_cast<uint8_t>(cw);
  qdb_sIntEncode(at + 3, uint32_t(pool), 4);
  at += 7;

  uint8_t *poolStart = at;
  // The pool is written before the names because this loop sets each poolOffset, which the use
  // records below read. Texts "ab" and "c" get offsets 0 and 3 in a pool of 5 bytes.
  for (TblNode *node = table->texts->first; node; node = node->next) {
    auto *text = static_cast<Text *>(node->data);
    size_t length = std::strlen(text->text) + 1;
    text->poolOffset = static_cast<int32_t>(at - poolStart);
    std::memcpy(at, text->text, length);
    at += length;
  }
  for (TblNode *node = table->names->first; node; node = node->next) {
    auto *name = static_cast<Name *>(node->data);
    size_t length = std::strlen(name->text) + 1;
    std::memcpy(at, name->text, length);
    at += length;
    qdb_sIntEncode(at, uint32_t(static_cast<uint64_t>(lsCount(name->entries))), int(nw));
    at += nw;
    for (LsElement *element = name->entries->first; element; element = element->next) {
      auto *entry = static_cast<const MacroExpansionEntry *>(element->datum);
      qdb_sIntEncode(at, uint32_t(static_cast<uint64_t>(entry->line)), int(lw));
      at += lw;
      qdb_sIntEncode(at, uint32_t(static_cast<uint64_t>(entry->column)), int(cw));
      at += cw;
      // References are offsets plus one, leaving 0 for a use without a text; offsets 0 and 3 are
      // stored as 1 and 4.
      qdb_sIntEncode(at, uint32_t(entry->text ? static_cast<uint64_t>(entry->text->poolOffset) + 1 : 0), int(tw));
      at += tw;
    }
  }
}

void MacroExpansions::Encode(MacroExpansions *table, uint8_t **bytes, uint32_t *size) {
  *bytes = nullptr;
  *size = 0;
  if (!table) return;
  uint64_t total = macroExpansionsSize(table);
  if (total > std::numeric_limits<uint32_t>::max()) {
    debugFatal("Encode: macro-expansion section of %llu bytes is too large\n", static_cast<unsigned long long>(total));
  }
  *bytes = static_cast<uint8_t *>(memAlloc(static_cast<uint32_t>(total), "Encode"));
  macroExpansionsEncodeAt(table, *bytes, 0);
  *size = static_cast<uint32_t>(total);
  // The table is consumed only after its bytes are written; the caller must not use it again.
  macroExpansionsFree(table);
}

MacroExpansions *macroExpansionsDecode(const uint8_t *bytes, uint64_t size) {
  if (!bytes || size <= 7) return nullptr;
  const unsigned nw = bytes[0], lw = bytes[1], cw = bytes[2];
  if (nw < 1 || nw > 4 || lw < 1 || lw > 4 || cw < 1 || cw > 4) return nullptr;
  const uint64_t poolSize = qdb_sIntDecode(bytes + 3, 4);
  // The subtraction can't wrap, since size is above 7 here; after this check the whole pool lies
  // inside the section.
  if (poolSize > size - 7) return nullptr;
  const uint8_t *pool = bytes + 7;
  if (poolSize > 0 && pool[poolSize - 1] != 0) return nullptr;  // every pool text ends inside the pool
  const unsigned tw = qdb_sUIntWidth(poolSize + 1);
  const uint64_t recordSize = lw + cw + tw;
  const int32_t largest = std::numeric_limits<int32_t>::max();

  MacroExpansions *table = nullptr;
  uint64_t at = 7 + poolSize;
  while (at < size) {
    const char *name = reinterpret_cast<const char *>(bytes + at);
    // The search is bounded by the bytes left, so a name without a terminator is refused instead
    // of being read past the end.
    const void *end = std::memchr(name, 0, size - at);
    if (!end) goto malformed;
    at += static_cast<uint64_t>(static_cast<const char *>(end) - name) + 1;
    if (size - at < nw) goto malformed;
    {
      const uint64_t count = qdb_sIntDecode(bytes + at, int(nw));
      at += nw;
      // Checking the count by division, before the loop, means the loop needs no bounds check of
      // its own. The record size is at least 3, so it is never zero.
      if (count > (size - at) / recordSize) goto malformed;
      for (uint64_t i = 0; i < count; i++, at += recordSize) {
        const uint32_t line = qdb_sIntDecode(bytes + at, int(lw));
        const uint32_t column = qdb_sIntDecode(bytes + at + lw, int(cw));
        const uint64_t reference = qdb_sIntDecode(bytes + at + lw + cw, int(tw));
        // Fields of four bytes can hold values beyond int32_t, which the casts below would turn
        // negative.
        if (line > static_cast<uint32_t>(largest) || column > static_cast<uint32_t>(largest)) goto malformed;
        const char *text = nullptr;
        // With the pool "ab", "c" (5 bytes), reference 4 passes because the byte before offset 3
        // is a terminator, while reference 3 points at the end of "ab" and is refused. Reference 1
        // is the pool's start and has no byte before it to check.
        if (reference > 0) {
          // A reference must name the start of a pool text.
          if (reference > poolSize || (reference > 1 && pool[reference - 2] != 0)) goto malformed;
          text = reinterpret_cast<const char *>(pool + reference - 1);
        }
        // The table is made by the first use, so a section whose names have no uses decodes to
        // null. Name and text are copied, and the result doesn't depend on the section's bytes.
        table = macroExpansionsAdd(table, name, text, static_cast<int32_t>(line), static_cast<int32_t>(column));
      }
    }
  }
  return table;

malformed:
  // Uses decoded before the fault are dropped too; the table may still be null here.
  macroExpansionsFree(table);
  return nullptr;
}

const MacroExpansionEntry *macroExpansionsLookupEntry(const MacroExpansions *table, const char *name, int32_t line,
                                                      int32_t column) {
  if (!table || !name) return nullptr;
  auto *entries = static_cast<const Name *>(tblFind(table->names, name));
  if (!entries) return nullptr;
  const int64_t nameLength = static_cast<int64_t>(std::strlen(name));
  const MacroExpansionEntry *best = nullptr;
  // Distances are 64-bit so that column differences and the start plus name length can't overflow.
  int64_t bestDistance = 0;
  // Uses are in recorded order, not sorted by line, so the whole list may have to be walked. For a
  // three-letter name at column 10, columns 10 to 13 have distance 0, column 8 has 2 and column 15
  // has 5, counted from the start.
  for (LsElement *element = entries->entries->first; element; element = element->next) {
    auto *entry = static_cast<const MacroExpansionEntry *>(element->datum);
    if (entry->line != line) continue;
    int64_t distance = 0;
    if (column < entry->column)
      distance = static_cast<int64_t>(entry->column) - column;
    else if (column > static_cast<int64_t>(entry->column) + nameLength)
      distance = static_cast<int64_t>(column) - entry->column;
    // The strict comparison keeps the earlier of two equally near uses.
    if (!best || distance < bestDistance) {
      best = entry;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

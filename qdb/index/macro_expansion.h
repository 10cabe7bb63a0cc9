// Macro expansions of one written file: the table the writer fills with every
// macro use and its expansion text, and its section in the file record
// (big-endian; widths shrink to the largest value stored; each distinct
// expansion text is stored once). Decoders trust nothing: a section that does
// not parse gives null. Lines and columns below 0 are kept as 0.
#pragma once
#include <cstdint>
#include "base/list.h"
#include "base/table.h"

struct MacroExpansionEntry;
struct QdbEntity;

// One stored macro use as the queries hand it out.
struct MacroExpansionUse {
  const char *name;
  const char *text;  // or null
  int32_t line;
  int32_t column;
};

struct MacroExpansions {
  struct Text {
    char *text;          // owned
    int32_t poolOffset;  // -1 until encoded
  };
  struct Name {
    char *text;       // owned
    LsList *entries;  // MacroExpansionEntry, in recorded order; the list frees them
  };
  TblTable *names;  // macro name -> Name, ascending byte order; frees its Names
  TblTable *texts;  // expansion text -> Text; frees its Texts
  int64_t nameBytes;   // sum of name lengths plus one each
  int64_t textBytes;   // sum of distinct text lengths plus one each
  int64_t entryCount;  // uses recorded
  int64_t maxNameEntries;
  int32_t maxLine;
  int32_t maxColumn;

  // New buffer (memAlloc, name "Encode") with the section, its size, and frees the table; null gives null, 0.
  static void Encode(MacroExpansions *table, uint8_t **bytes, uint32_t *size);

  // Queries over a stored file (its file entity). Results live until the next call of the same query.
  // Every use, names in ascending order, each name's uses in recorded order; the count (0 for none).
  static int32_t List(QdbEntity *file, MacroExpansionUse **uses);
  // 1 and the text (null for a use without one) of the use of name on line nearest column, else 0.
  static int Lookup(QdbEntity *file, const char *name, int32_t line, int32_t column, const char **text);
  // The entities that use and call references at line and column refer to, other than the macro,
  // once each, by long name (ties by identity), null-terminated; the count. 0 when file or macro is
  // null or the macro entity is no macro.
  static int32_t Ents(QdbEntity *file, QdbEntity *macro, int32_t line, int32_t column, QdbEntity ***entities);
};

struct MacroExpansionEntry {
  int32_t line;
  int32_t column;
  MacroExpansions::Text *text;  // or null
};

// Records one use; makes the table when null and gives it. A null name records nothing.
MacroExpansions *macroExpansionsAdd(MacroExpansions *table, const char *name, const char *text, int32_t line,
                                    int32_t column);
void macroExpansionsFree(MacroExpansions *table);  // null allowed
// Bytes of the encoded section (64-bit: the caller checks it fits its 4-byte field); 0 for null.
uint64_t macroExpansionsSize(const MacroExpansions *table);
// Writes the section (macroExpansionsSize bytes) at buffer + offset; the table stays the caller's.
void macroExpansionsEncodeAt(MacroExpansions *table, uint8_t *buffer, uint64_t offset);
// The decoded section of a file entity's record, or null; the caller frees it.
MacroExpansions *macroExpansionsLoad(QdbEntity *file);
// New table from a section; null for null bytes, size 7 or less, no uses, or malformed bytes.
MacroExpansions *macroExpansionsDecode(const uint8_t *bytes, uint64_t size);
// The use of name on line nearest column (first of equal distance), or null; points into the table.
const MacroExpansionEntry *macroExpansionsLookupEntry(const MacroExpansions *table, const char *name, int32_t line,
                                                      int32_t column);

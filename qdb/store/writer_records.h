// The in-memory records of a file being written: the writer file with its
// entities, their references, the inactive ranges and extension pairs, and the
// per-file string pool. The writer fills them; the record encoder
// (qdb/index/record.h) turns one writer file into a file-record payload.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/mem.h"
#include "base/text_index.h"

struct Allocstr;
struct QdbLexer;
struct QdbCommentTable;
struct MacroExpansions;
struct QdbWEntity;

// The string pool of a written file: NUL-terminated strings, each stored once,
// named by their 1-based offset (0: no string).
struct StringBlock {
  char *data = nullptr;  // owned, capacity bytes
  uint32_t capacity = 0;
  uint32_t used = 0;
  TextIndex offsets;  // each string's 0-based start, by its text

  StringBlock() = default;
  StringBlock(const StringBlock &) = delete;
  StringBlock &operator=(const StringBlock &) = delete;
  ~StringBlock() { memFree(data, "~StringBlock"); }

  // The string's offset; an earlier equal string's offset; 0 for null.
  uint32_t Add(const char *text) {
    if (!text) return 0;
    const std::string_view wanted(text);
    const uint32_t hash = TextIndex::hash(wanted);
    const int32_t found = offsets.find(wanted, hash, [this](uint32_t start) { return data + start; });
    if (found >= 0) return uint32_t(found) + 1;
    uint32_t size = (uint32_t)wanted.size() + 1;
    uint32_t grown = capacity ? capacity : 1000;
    while (grown - used < size) grown *= 2;
    if (grown != capacity) {
      data = (char *)memRealloc(data, grown, "StringBlock::Add");
      capacity = grown;
    }
    memcpy(data + used, text, size);
    offsets.add(hash, used);
    uint32_t offset = used + 1;
    used += size;
    return offset;
  }
  // The string at a 1-based offset inside the used bytes, else null.
  const char *Get(uint32_t offset) const { return offset >= 1 && offset <= used ? data + offset - 1 : nullptr; }
  const char *Data(uint32_t *size) const {  // the byte area and its used size
    *size = used;
    return data;
  }
};

// A reference as written: to `other`, with the kind seen from its origin.
struct QdbWReference {
  int32_t kind;
  QdbWEntity *other;
  int32_t line;
  int32_t column;
  QdbWReference *next;  // ring: the last one's next is the first
};

// An inactive line range (first, last line) or an extension pair.
struct QdbWRange {
  int32_t first;
  int32_t second;
  QdbWRange *next;  // ring: the last one's next is the first
};

struct QdbWEntity {
  uint32_t name;          // pool offsets, 0 for none
  uint32_t longName;
  uint32_t externalName;
  uint32_t typeText;
  uint32_t freetext;      // pool offset, 0 until the file ends
  char *linkName;         // owned, or null
  Allocstr *freetextText; // growing text, or null
  int32_t id;             // 0 for the file's own entity, then 1, 2, ...
  int32_t kind;
  uint32_t refFlags;      // union of the relation flags of its references' kinds
  QdbWEntity *parent;     // an earlier entity of the same file, or null
  int32_t refCount;
  QdbWReference *refs;    // ring in the order written (the last one), or null
  int32_t *metrics;       // one value per metric of its kind's class, or null
  QdbWEntity *next;       // ring of the file's entities
};

struct QdbWFile {
  char *path;              // owned, in the form that is stored
  QdbLexer *lexer;         // only while comment association is on
  int32_t language;        // language code 1..10
  uint32_t modtime;        // of the source file when begun; 0 when unreadable
  uint32_t parsetime;      // when the file was begun
  int alternate;           // 1: stored with block type 4
  QdbWFile *enclosing;     // the file that was current when this one began
  QdbWEntity *entities;    // ring: the last written entity
  QdbWRange *extensions;   // ring: the last written pair
  QdbWRange *inactives;    // ring: the last written range
  QdbCommentTable *comments;  // made when the file ends, or null
  MacroExpansions *macros;    // or null; consumed by the encoder
  int32_t entityCount;     // also the id of the next entity
  int32_t referenceCount;  // two per written reference (it and its inverse)
  int32_t extensionCount;
  int32_t inactiveCount;
  int32_t metricCount;
  int freetext;            // 1 once any freetext was written
  int32_t largestLine;     // over references, extension pairs and inactive range ends
  int32_t largestColumn;   // over references
  int32_t largestRefCount; // of one entity
  uint32_t largestRefFlags;
  StringBlock *strings;    // owned
};

// The file's own entity (the first of its ring), null for none; and a pool string, null for 0. The
// writer answers with these (qdb_wfileFirst, qdb_wEntityString), and so does the comment association
// that reads a file before the writer stores it.
inline QdbWEntity *wfileOwnEntity(const QdbWFile *file) {
  return file && file->entities ? file->entities->next : nullptr;
}
inline const char *wfileString(const QdbWFile *file, uint32_t offset) {
  return file && file->strings ? file->strings->Get(offset) : nullptr;
}

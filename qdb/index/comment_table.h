// Comment associations of one written file: per entity id a ring of comments
// found before or after its declaration, and the comment section of the file
// record that stores them (slot table, fixed-width entries, text area).
// Decoders trust nothing: a section that does not parse gives null.
#pragma once
#include <cstdint>

enum { QDB_COMMENT_AFTER = 1, QDB_COMMENT_BEFORE = 2 };

struct QdbCommentAssoc {
  int32_t kind;      // reference kind of the declaration, or the file's kind
  int32_t position;  // QDB_COMMENT_AFTER or QDB_COMMENT_BEFORE
  char *text;        // owned, comment markers included
  QdbCommentAssoc *next;  // ring: the last one's next is the first
};

struct QdbCommentTable {
  int32_t slotCount;        // next entity id + 1
  QdbCommentAssoc **slots;  // per entity id: the last record of its ring, or null
};

struct QdbCommentEntry {
  int32_t kind;
  int32_t position;
  char *text;  // owned
};

QdbCommentTable *qdb_cWNew(int32_t slotCount);
// Before: front of the id's ring, else back; no slot, table or text: ignored. Name is for the trace.
void qdb_cWAdd(QdbCommentTable *table, int32_t entityId, const char *entityName, int32_t kind, int32_t position,
               const char *text);
void qdb_cWDelete(QdbCommentTable *table);  // null allowed

// Bytes of the encoded section (64-bit: the caller checks it fits its 4-byte field); 0 for null.
uint64_t qdb_cSectionSize(const QdbCommentTable *table);
// Writes the section (qdb_cSectionSize bytes) at buffer + offset.
void qdb_cSectionEncode(const QdbCommentTable *table, uint8_t *buffer, uint64_t offset);
// New table rebuilt from a section, or null for null bytes, size 0 or a malformed section.
QdbCommentTable *qdb_cSectionDecode(const uint8_t *bytes, uint64_t size);
// New null-terminated array of a slot's entries in stored order (qdb_cEntriesFree); empty/bad: null, 0.
QdbCommentEntry **qdb_cSectionSlot(const uint8_t *bytes, uint64_t size, uint32_t slot, uint32_t *count);
void qdb_cEntriesFree(QdbCommentEntry **entries);  // null allowed

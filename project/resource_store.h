// Multi-language resource store: named resources (a name and a list of texts,
// any of which may be null) of the project and of each source file, kept in
// the database's settings block of type 3 and checked against the resource
// schema at every access.
//
// Modes of access: 0 a checked access of the typed interface, 1 the system's
// own access (protected resources allowed), -1 no check (reading the block).
// A file argument names a source; null is the project level. A per-file read
// of a file that is no source answers from the project level; a per-file
// write of one changes nothing.
#pragma once
#include <cstdint>

#include "project/project_trace.h"  // ProjectTrace

struct TblTable;

struct ProjectResource {
  char *name;
  int count;
  char **values;    // count texts, then null; a value may itself be null
  TblTable *table;  // the file's resources table that holds it
};

struct ProjectStoreFile {
  char *name;           // as the project keeps the source; null for the project level
  TblTable *resources;  // resource name -> ProjectResource, plain string order (owning)
};

struct ProjectStore {
  TblTable *files;            // file name -> ProjectStoreFile, null (the project level) first (owning)
  ProjectStoreFile *project;  // the project level, always there
  int payloadSize;            // of the block last read
  int blockSize;
  int valueCount;             // values read from that block
  int modified;
};

typedef void (*ProjectListener)();

ProjectStore *ProjectStoreLoaded();  // the store, or null before the first read

// Null when no store can be had; with create, a missing file entry or resource is made empty.
ProjectResource *ProjectLookup(const char *name, const char *file, int create, int mode);
int ProjectGet(const char *name, const char ***values, const char *file, int mode);  // count; -1 missing
const char *ProjectGetValue(const char *name, const char *file, int mode);  // first value, or null
const char *ProjectGetFirst(const char *name, int mode);                    // at the project level
void ProjectSetValues(const char *name, int count, const char *const *values, const char *file, int mode);
void ProjectSetString(const char *name, const char *value, const char *file, int mode);
void ProjectSet(ProjectResource *resource, int count, const char *const *values);  // copies
// Name null: every resource of the file named exactly so goes (nothing for the project level).
void ProjectDelete(const char *name, const char *file, int mode);
// Appends either listener (null skips it); a read listener runs at once when a store is loaded.
void ProjectListenersAdd(ProjectListener read, ProjectListener write);

// The store's readers above it: the code sets and the sources' tables, told when a store has been read
// (or none could be used) and before one is written, and the sources' kept name of a file, by which a
// file's resources are found. Supplied by the project's start (qdb_pServicesSupply); unsupplied, no
// file is a source and nothing else reads the store.
struct ProjectStoreReaders {
  void (*cleared)();  // the read found no settings it could use
  void (*read)();
  void (*writing)();
  const char *(*sourceName)(const char *name, int absolute);  // null: not a source
};
void ProjectStoreReadersSupply(const ProjectStoreReaders *readers);

namespace Qdb {
struct Project {
  static int Read();   // 0; 1 block unreadable (the store empty); 3 no storage; 4 no block (the store empty)
  static int Write();  // 0; 1 the block store said corrupt; 2 nothing to write; 3 no store or storage; 5 failed
  static void Add(const char *name, const char *value, const char *file, int mode);  // appends a copy
};
}  // namespace Qdb

// The database status of the last Qdb::Project::Write: 0 written or nothing to
// write, 9 no storage, the write begin's status, the block store's status.
int ProjectWriteStatus();

// --- the settings block of type 3 (flag, 4-byte payload size, zlib stream or plain payload) ---

// A new store decoded from a whole block; null when the block is unreadable.
// trailing: set when the payload held bytes after its last entry.
ProjectStore *ProjectBlockDecode(const uint8_t *block, uint32_t size, bool *trailing);
// The block of a store (compressed when zlib manages); payloadSize gets the payload's length.
// False when the store is too large for the block's 4-byte size.
bool ProjectBlockEncode(ProjectStore *store, uint8_t **block, uint32_t *size, uint32_t *payloadSize);
ProjectStore *ProjectStoreNew();
void ProjectStoreFree(ProjectStore *store);

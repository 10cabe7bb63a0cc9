// Files and file names: thin wrappers over the C library's file calls that
// record a module status, whole-file loading with unified line ends, atomic
// temporary files, and the one authority on path names (separator, normal form,
// absolute and real-case forms).
//
// Two name styles: FIL_STYLE_SLASH (the default) reads and writes POSIX paths:
// '/' is the only separator, ':' '[' ']' and '\' are ordinary characters, and
// names compare byte-exact. FIL_STYLE_BACKSLASH reads Windows paths (drive
// "X:", server "\\srv", bracketed "disk:[dir.sub]file", '/' or '\' as input)
// and writes '\'. Both styles give the normal form: "." dropped, ".." resolved
// where a preceding component exists, separator runs collapsed, letter case
// kept, directory form ending in the separator. In the '\' style the file
// system operations read '\' as '/', so its paths name the same files.
//
// Building operations write their result either into a caller's buffer or into
// a new text (memFree): an "out" text pointer that is non-null names a buffer
// of at least FIL_PATH_MAX bytes, and null receives a new text. Results that do
// not fit a buffer are cut at FIL_PATH_MAX - 1 characters, never overrun.
#pragma once
#include <cstdint>

struct LsList;

enum { FIL_PATH_MAX = 4096 };  // size of every caller's path buffer

enum {
  FIL_STYLE_SLASH = 1,      // '/' paths (default)
  FIL_STYLE_BACKSLASH = 2,  // Windows paths
};

enum {
  FIL_OK = 0,
  FIL_ERR_MODE = 99,     // changing a mode, renaming
  FIL_ERR_SEEK = 103,
  FIL_ERR_READ = 104,    // read fewer bytes than asked
  FIL_ERR_CLOSE = 105,
  FIL_ERR_CREATE = 106,  // creating a file
  FIL_ERR_MKDIR = 107,
  FIL_ERR_DELETE = 108,  // deleting a file or removing a directory
  FIL_ERR_OPEN = 109,
  FIL_ERR_STAT = 110,    // reading a file's size or mode
  FIL_ERR_WRITE = 111,   // wrote fewer bytes than asked, copying
};

enum { FIL_NO_PATH = 100 };  // filNameBase of a null path (no status recorded)

// Module status: the last recorded one; operations that record a status return it.
int fil_StatusSet(int code);
int filStatus();
int filStatusClear();

// Descriptors. Mode 0 read only, 1 read and write, 2 write only, other read only.
int filOpen(const char *path, int mode, int *descriptor);  // FIL_ERR_OPEN; never creates
int filCreate(const char *path);  // creates or truncates, mode 0666, closes: FIL_ERR_CREATE or FIL_ERR_CLOSE
int filClose(int descriptor);     // 105
int filRead(int descriptor, void *buffer, int32_t size, int32_t *count);  // 104 when short
int filWrite(int descriptor, const void *buffer, int32_t size);  // null buffer writes zeros; 111
int filSeek(int descriptor, int64_t offset);  // 0 start, -1 end, else absolute; 103
int filSeekRelative(int descriptor, int64_t delta);  // 103
int64_t filTell(int descriptor);    // -1 on failure
int64_t filLength(int descriptor);  // -1 on failure

// Whole files and entries.
int filCopy(const char *source, const char *target);  // 111 (and no target) on a failed copy
int filDelete(const char *path);                        // 108
int filRename(const char *oldPath, const char *newPath);     // 99
int filRenameRaw(const char *oldPath, const char *newPath);  // rename()'s result, no status
int filChmod(const char *path, uint32_t mode);       // 99
int filChmodQuiet(const char *path, uint32_t mode);  // status 0 whatever happened
int filMakeDir(const char *path);        // one directory, mode 0777; 107
int filCreateDirPath(const char *path);  // with every missing parent; 0 or FIL_ERR_MKDIR
int filDeleteDir(const char *path);      // empty directory; 108

int filExists(const char *path);         // 1 when stat() succeeds; null gives 0
int filExistsDir(const char *path);      // filExists after dropping one trailing separator
int filExistsProgram(const char *path);  // 1 for an executable regular file
int filIsDir(const char *path);
int filIsFile(const char *path);  // regular file
int filIsLink(const char *path);  // symbolic link (not followed)
// A symbolic link's final target, absolute; any other path copied. Into buffer or a new text.
char *fiMakeRealFile(const char *path, char *buffer);
int filSize(const char *path, int64_t *size);     // 110
int filGetMode(const char *path, uint32_t *mode); // st_mode; 110
int64_t filModTime(const char *path);             // seconds since 1970; 0 when unknown
char *filGetCwd(char *buffer, int size);          // cut to size; null on failure
const char *filCwd();                             // module buffer, reused by the next call

// The whole file as a new text, line ends (CR LF, lone CR) made LF, ending in LF
// unless empty; null when it cannot be read completely.
char *filLoad(const char *path);

// Temporary entries, created atomically in $TMPDIR (else /tmp) with names
// beginning "zot" and ending in suffix (null for none). The caller owns and
// removes what was created. 106 (107 for the directory) on failure.
int sysfileTempName(char **name, const char *suffix = nullptr);
int filTempName(char **name, const char *suffix = nullptr);
int filTempDirname(char **name);  // an empty directory, named in normal file form

// Names.
char filSeparator();  // '/' or '\' by style
void filNameStyleSet(int style);  // FIL_STYLE_SLASH or FIL_STYLE_BACKSLASH
int filNameStyle();
int filNameIsAbs(const char *path);
char *filNameStd(const char *path, int fileForm, char *buffer);  // null path gives null
char *filNameClean(char *path);  // in place ('\' style also turns '/' into '\')
char *filNameStripLast(char *path);  // cuts at the last separator; a leading one stays
int filNameBase(const char *path, char **out);  // directory part; null path: FIL_NO_PATH
int filNameDir(const char *directory, const char *name, char **out);
// The path's file name with extension replaced (null keeps it, "" drops it), in directory
// (or, with a null directory, the path's own directory).
int filName(const char *directory, const char *path, const char *extension, char **out);
const char *filNameShort(const char *path);  // module buffer; null gives null
const char *filNameExt(const char *path);    // into filNameShort's buffer; null when no '.'
int filNameSplit(const char *path, char **directory, char **file);  // either out may be null
int filNameParent(const char *path, char **out);  // parent in directory form
int filDriveNameIsSame(const char *a, const char *b);  // always 1 in the '/' style
char *filMakeAbs(const char *path);      // new text, directory form; null or "" gives null
char *filMakeAbsFile(const char *path);  // file form
char *fil_makeAbs(const char *path, int fileForm);
// Every component spelled as on disk (exact match first, else without case); null when
// some component is not there. Into buffer or a new text.
char *filMakeRealCase(const char *path, char *buffer);
// The entry of directory whose name equals name exactly, else without case: a new text or null.
char *fil_NameOnDisk(const char *directory, const char *name);
int fil_nameIsFull(const char *path);

// Decomposed paths. The component list owns its texts; a null element is an unresolved "..".
// Decompose consumes path (a memString text); compose frees server, drive, list and file.
void fil_NameDecompose(char *path, int fileForm, int *absolute, char **server, char **drive,
                       LsList **components, char **file);
void fil_NameCompose(char **out, int absolute, char *server, char *drive, LsList *components,
                     char *file);

// Signed text files: a trailer line "# sign:01" with 32 hex digits at the end
// of a file holds a checksum of the rest of its text. The checksum is MD5 over
// a 4-byte key followed by the text. It is an integrity checksum only: anyone
// who has the program can compute it, so it proves no origin. The key is a
// setting of this module (set before use); its default is the built-in one,
// with which files are signed and checked unless a host sets another.
#pragma once

// The file's text (LF line ends) with the first trailer taken out, and the trailer's digits; each out
// (when given) gets a new text (memFree) or null: null content when the file cannot be read.
void ReadFile(const char *path, char **checksum, char **content);
const char *ChecksumText(const char *text);  // 32 digits in a buffer the next call overwrites
const char *Checksum(const char *path);      // of the file's content
int Validate(const char *path);              // 0 matches, 1 differs, 2 no trailer (or unreadable)
// Writes or refreshes the trailer: 0, or 2 when the file cannot be read, holds a NUL byte or cannot be
// rewritten; the file is replaced whole (its permission bits kept) or left as it was.
int Update(const char *path);
void ChecksumKeySet(const unsigned char *key);  // 4 bytes; null: the built-in key again

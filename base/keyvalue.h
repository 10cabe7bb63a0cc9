// Key:value files: lines "key:value" (or "key;value") read whole into a table
// that maps each key, compared exactly, to the list of its values in file
// order; readers ask for a key as a flag, a number, one text or a list of
// texts. Lines starting with '!' or '#' are comments; values are kept exactly,
// leading blanks included; lines are read in pieces of at most 1023 characters.
// Opening (or creating) a file while another is open saves the other's state;
// closing restores it. A null path means standard input or standard output.
#pragma once

struct LsList;

struct ProjEntry {
  char *key;
  LsList *values;  // owned texts, in file order
};

int projOpen(const char *path);    // reads the whole file; 0, or 1 when it cannot be opened or read
int projCreate(const char *path);  // truncates and opens for writing; 0, or 1 on failure
// Closes the stream (not standard input or output), empties the table, restores the
// saved state; 1 when the file did not close cleanly (a write failed), else 0.
int projClose();
int projKeyCount();  // keys of the current table; 0 without one

// Readers: 0 when the key is missing, else 1. Those taking the last value of a key say so.
int projGetBool(const char *key, int *flag);  // last value "True" in any case: 1, else 0
int projGetInt(const char *key, int *number);  // last value's leading decimal number
// Every value joined by '\n', kept until the next call; null when missing.
int projGetString(const char *key, const char **text);
// Copies of every value, kept until the next call; null and 0 when missing.
int projGetStringList(const char *key, char ***array, int *count);
int projValueStringRead(const char *key, char **text);  // as projGetString, a new text (memFree)
int projValueListStringRead(const char *key, LsList **list);  // new list owning copies

// Writers, to the stream of projCreate; nothing happens without one.
void projPutBool(const char *key, int flag);  // "key:True" or "key:False"
void projPutInt(const char *key, int number);
void projPutString(const char *key, const char *text);  // projValueStringWrite
// One "key:line" per line of text, carriage returns dropped, an empty last line left out.
void projValueStringWrite(const char *key, const char *text);
void projPutStringList(const char *key, LsList *texts);
void projPutStringArray(const char *key, const char *const *texts, int count);

// The current table.
void proj_dbReplace(const char *key, const char *value);  // appends a copy to the key's values
int proj_dbLookup(const char *key, ProjEntry **entry);    // 1 and the entry, or 0 and null
void proj_dbReset();                                      // an empty table in place of the current
void proj_dbCBsymDestroy(void *key, void *entry);         // the table's free callback
void proj_stackPush();  // with a stream open: saves stream and table, leaving neither current
void proj_stackPop();   // with a saved state: drops the current table, makes the saved one current

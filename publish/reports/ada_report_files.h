// The rows' lists as the Ada reports' writers take them: rows 18 to 22 give the files their entries
// lie in, made from the row's list on first request and kept to the end of the run.
#pragma once

struct LsList;

// The row's list during a run, else null; rows 18 to 22 give the files their entries lie in.
void reportGetEntities(int id, LsList **list);
void report_FileListsReset();  // at the end of a run

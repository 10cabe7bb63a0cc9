// The pass that marks the predefined Java types (those of the library
// "Standard") that the project neither derives from nor refers to, so that
// pages and reports can leave them out. It runs after the file records of a
// database with Java have been read into the entity index.
#pragma once

struct QdbDb;

// Gives such types the kind "Java Unused", in memory only (the records keep their kinds).
void javaMarkUnused();
// Gives the types marked by the last pass their own kinds back, then forgets them.
void javaUnmarkUnused(QdbDb *database);
void javaUnusedForget();  // forgets the marked types without touching them (their records are gone)

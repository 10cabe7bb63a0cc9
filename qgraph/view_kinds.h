// View kind lists: kind expressions of the view definitions ("c function
// ~static ~member, c macro functional") turned into sorted kind id lists
// through a table of the words of every kind's long name, and the list
// operations the engines apply exclusions with.
//
// An expression is alternatives separated by commas, each of words separated
// by blanks or tabs: plain words intersect, "~" words subtract, alternatives
// unite; words match whole words of the long kind names without case. An
// expression that selects nothing gives a list holding only the id 0, which
// admits nothing (graph_access.h); a missing list admits every kind.
#pragma once

struct LsList;

// Makes the word table anew from every entity and reference kind of the database layer.
void kindSignalDbOpen();
// A new list of the words of the text (owned copies, freed with the list).
void kind_listParse(const char *text, LsList **list);
// The kind id list of an expression text, ascending and each id once.
void kindParse(const char *text, LsList **list);
// The same for a parsed expression: a list of alternatives, each a list of words (texts).
void kindExprEval(LsList *alternatives, LsList **list);
// A new list of the ids of a that b does not hold. a is destroyed, b stays the caller's.
// A missing a gives an empty list (every kind); a given a of which nothing is left gives the id 0.
void kindListMinus(LsList *a, LsList *b, LsList **list);
int listContains(void *element, LsList *list);  // by identity; 0 for a missing list

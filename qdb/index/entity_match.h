// Entity-match rules: whether a file-entity just read (n) stands for the same
// entity as an existing entity whose primary file-entity is e. The entity
// index asks them only for file-entities that share a resolve name, and picks
// the rule by the language of n's kind. Every rule answers 0 (another entity),
// 1 (same entity, n becomes its primary file-entity) or 2 (same entity, n is
// appended after the existing ones); a null file-entity, or one whose kind
// belongs to no language, gives 0.
#pragma once
#include <cstdint>

struct QdbFEntity;

// C/C++ and assembly. On a match of a code file with an unknown or unresolved
// header file of the same name, the code file's file-entity becomes a header file.
int cEntityMatch(QdbFEntity *n, QdbFEntity *e);
int adaEntityMatch(QdbFEntity *n, QdbFEntity *e);
int ftnEntityMatch(QdbFEntity *n, QdbFEntity *e);
int javaEntityMatch(QdbFEntity *n, QdbFEntity *e);  // also 0 when the kinds' categories differ
int jovEntityMatch(QdbFEntity *n, QdbFEntity *e);
int pasEntityMatch(QdbFEntity *n, QdbFEntity *e);

// Kinds whose entities another language can link to: Ada external kinds,
// non-static C functions and global objects, Fortran subroutines and functions.
int qdb_eKindIsLinkable(int32_t kind);
// The rule across languages in a multi-language database (a new, b existing):
// a declaration takes the place of an unknown or unresolved one of another language.
int qdb_eEntityMatchML(QdbFEntity *a, QdbFEntity *b);

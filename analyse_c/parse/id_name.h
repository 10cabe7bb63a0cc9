// Names built of tokens: rings of token copies (qualified names, operator
// names, a declarator's type tokens) that the parser hands to the recorder.
// A name is handled through its last part, whose next is the first; the
// empty name is null. A name owns its parts.
#pragma once

#include <string>

struct DeclFile;

struct IdPart {
  char *text;  // in the part's own block, or null
  int code;    // 0 for a position-only part
  int line;    // 0 without position
  int column;
  int block;  // the size class of the part's block, for its reuse (id_name.cpp)
  DeclFile *file;
  IdPart *next;
};
using Id = IdPart *;

Id id_Alloc(const char *text, int code, int line, int column, DeclFile *file, Id name);  // appended; the new handle
Id idAppendPart(const IdPart *part, Id name);
Id idAppendText(const char *text, Id name);  // code 53
Id idAppendCode(int code, Id name);
Id idPrependText(const char *text, Id name);
Id idPrependCode(int code, Id name);
Id idCopy(Id name);
Id idJoin(Id first, Id second);  // one ring, first's parts then second's

int idLine(Id name);  // of the first part with a line; 0 when none
int idColumn(Id name);
DeclFile *idFile(Id name);
int idIsEmpty(Id name);
int idHasStatic(Id name);
char *idText(Id name);  // new text (memFree), or null when no part has a text
std::string idTextFrom(const IdPart *from, Id name);  // of the parts from a part to the last, as idText; "" for none
void idTextInto(const IdPart *from, Id name, std::string &out);  // idTextFrom into out, whose buffer it reuses
int idCompare(Id a, Id b);
void idRemove(IdPart *part);  // text, code and line cleared
int idRemoveToken(Id name, int code);
void id_Free(Id name);
void idFree(Id *name);  // frees and sets the variable to null

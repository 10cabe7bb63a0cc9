// The tokens of a field: one line kept as a ring that starts at an end marker,
// so that adding at the end and reading from the front need no walk. The
// field's reading position is the next token to give out; reading stops at
// the end marker and stays there until the line is read again.
#include <cstring>

#include "base/mem.h"
#include "browse/info.h"
#include "browse/info_internal.h"

namespace {

// One block for the token and its text.
InfoToken *makeToken(int kind, const char *text, size_t length, QdbEntity *entity) {
  size_t size = sizeof(InfoToken) + (text ? length + 1 : 0);
  auto *token = (InfoToken *)memAlloc(uint32_t(size), "infoToken");
  token->kind = kind;
  token->entity = entity;
  token->next = token;
  token->text = nullptr;
  if (text) {
    token->text = (char *)(token + 1);
    std::memcpy(token->text, text, length);
    token->text[length] = '\0';
  }
  return token;
}

InfoField *addToken(InfoField *field, int kind, const char *text, size_t length, QdbEntity *entity) {
  if (!field) return nullptr;
  if (!field->endMarker) field->endMarker = field->lastToken = makeToken(InfoTokenEnd, nullptr, 0, nullptr);
  InfoToken *token = makeToken(kind, text, length, entity);
  token->next = field->endMarker;
  field->lastToken->next = token;
  field->lastToken = token;
  field->reading = field->endMarker->next;
  return field;
}

void buildTokens(InfoField *field) {
  if (field->endMarker || field->tokensBuilt || !field->tokenBuilder) return;
  field->tokensBuilt = 1;
  field->tokenBuilder(field);
}

}  // namespace

void info_TokensFree(InfoField *field) {
  InfoToken *end = field->endMarker;
  if (!end) return;
  for (InfoToken *t = end->next; t != end;) {
    InfoToken *next = t->next;
    memFree(t, "infoToken");
    t = next;
  }
  memFree(end, "infoToken");
  field->endMarker = field->lastToken = field->reading = nullptr;
}

InfoField *infoTokenAdd(InfoField *field, int kind, const char *text, QdbEntity *entity) {
  return addToken(field, kind, text, text ? std::strlen(text) : 0, entity);
}

InfoField *infoTokenAddN(InfoField *field, int kind, const char *text, int n, QdbEntity *entity) {
  // Never past the text's end, however large n is.
  if (!text || n <= 0) return addToken(field, kind, nullptr, 0, entity);
  return addToken(field, kind, text, strnlen(text, size_t(n)), entity);
}

int infoFieldTokens(InfoField *field, const char **text, QdbEntity **entity) {
  if (text) *text = nullptr;
  if (entity) *entity = nullptr;
  if (!field) return 0;
  buildTokens(field);
  InfoToken *token = field->reading;
  if (!token || token == field->endMarker) return 0;
  if (text) *text = token->text;
  if (entity) *entity = token->entity;
  field->reading = token->next;
  return token->kind;
}

void infoTokenNextLine(InfoField *field) {
  if (!field || !field->endMarker) return;
  InfoToken *t = field->reading;
  while (t != field->endMarker) t = t->next;
  field->reading = t->next;
}

int infoFieldHasTokens(InfoField *field) {
  if (!field) return 0;
  buildTokens(field);
  return field->endMarker ? 1 : 0;
}

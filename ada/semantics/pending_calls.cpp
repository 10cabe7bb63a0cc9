// Not analysed yet: the actions of calls, indexed components and attributes (see exp_pending.h).
#include "ada/semantics/dec.h"
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expAggrDrop;

int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  expAggrDrop(aggregate);
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

int expNameAttr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttr(ExpNode *prefix, ExpNode *, ExpNode **result) {
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

int expAttrDsgSimN(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgACCESS(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgDELTA(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgDIGITS(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgRANGE(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

// Stand-in until Ada calls, indexed components and attributes: name(...) as call, index, slice, entry family or conversion; 'Class, 'Access and the language-defined attributes: no class-wide type is made.
int decCreateClassType(ASYMHandle, uint32_t, int32_t, AcDeclEntity *) { return 0; }

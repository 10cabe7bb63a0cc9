// The information trees of Ada entities (language label "Ada"): the field
// definitions and the tree builder registered for every Ada kind, the lists
// behind each heading (instances, renamings, task entries and dispatching
// calls included), the reference rows with their sort, and the rendering of
// Ada types and dotted full names whose parts link to the units they name.
#pragma once
#include <cstdint>
#include <unordered_set>

#include "browse/info.h"

// Registration, run once by infoInit: the tree builder for the kinds "ada" and the 55 definitions.
void adainfoRegister();
int adainfoDefinitionCount();                     // rows of the definition table
const char *adainfoDefinitionName(int index);     // full name of row index, null outside the table
uint32_t adainfoDefinitionOptionWord(int index);  // its option word, 0 outside the table
InfoField **adainfoTree(InfoField *root);         // the headings of the root's entity

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat).
InfoField **adainfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKind,
                        int showType);
void adainfoSort(InfoField *field, QdbReference **references);  // by the field's "Sort", Declare first
// The last entity of the rename chain, stopping before an entity passed already; null when it renames nothing.
QdbEntity *adainfoRenamed(QdbEntity *entity, std::unordered_set<QdbEntity *> *visited);
int adainfoDispatch(QdbReference *reference, int onlyOverridden);  // a "dispatch call" (of an overridden entity)
int adainfoDispatchCallby(QdbReference *reference);                // a "dispatch callby"
int adainfoRecursive(InfoField *row);  // an ancestor shows the row's entity (never in References lists)

// New arrays of every "override" / "overrideby" reference reachable from the entity, each entity walked once.
QdbReference **adainfoOverridesRefs(QdbEntity *entity);
QdbReference **adainfoOverriddenByRefs(QdbEntity *entity);
// Adds to the array (rebuilt in and out) the callbys, calls or used objects of the entries the task declares;
// with unique, entities present already are skipped (and later duplicates of the array dropped).
void adainfoTaskEntryCallbys(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array);
void adainfoTaskEntryCalls(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array);
void adainfoTaskEntryObjects(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array);

// Renderers: they add tokens to the field.
void adainfoTokensType(InfoField *field, QdbEntity *entity, int detailed);
void adainfoTokensFullname(InfoField *field, QdbEntity *entity, const char *name);
void adainfoTokensFullnameN(InfoField *field, QdbEntity *entity, const char *text, int n);
LsList *adainfoParseFullname(const char *text);  // new list of owned texts, the parts between the dots
QdbEntity *adainfoFullnameParent(InfoField *field, QdbEntity *entity);  // unit of the next outer part, or null
int adainfoCheckFullname(QdbEntity *entity, const char *name);  // 1 when the written name may denote the entity
int adainfoCheckFullnameN(QdbEntity *entity, const char *text, int n);

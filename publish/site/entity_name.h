// Site names of entities: the name under which the site and the metrics pages
// show and key an entity. Files go by their path relative to the project's
// common folder, so two files of one name in different folders stay apart.
#pragma once

#include <string>

struct QdbEntity;

// A new text (memFree): a file's relative name with '/' only, any other entity's long name; null for null.
char *entityName(QdbEntity *entity);
// The same as a string; "" for null.
std::string entityNameString(QdbEntity *entity);
void appendEntityName(std::string &out, QdbEntity *entity);  // the same onto the end of out; nothing for null

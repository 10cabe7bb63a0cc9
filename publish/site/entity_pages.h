// Entity pages of the navigational site: nav/html<N>/ib<id>.html for every
// site entity and every folder of the project directory tree. An entity's
// page holds its identity as script variables, its information tree as calls
// of the tree-view script, and the lists of its graph images and Globals Used
// page; root.js makes the visible page of them. Also the loop of the site step
// that writes, per entity, its images, its page and its source page.
#pragma once

#include <string>

#include "publish/site/graphics.h"

class Html;
struct DirEntity;
struct DirList;
struct InfoField;
struct QdbEntity;

// Every entity's images, page and source page, then every folder's page, then
// "Generation finished for <n> entities"; 0, or the nonzero result that ended it.
int putEntityPages(QdbEntity **entities, int count, const DirList *tree);
// 0 when written; 1 for a null entity or a page that cannot be created. An entity
// without an information tree gets a page with its name as the only field.
int putEntityPage(QdbEntity *entity, const GraphList &graphics);
int putDirEntityPage(const DirEntity *node);  // 0, or 1 for null or a page that cannot be created

std::string entityPageStyleBlock();  // the style lines of a tree page, then an empty line

// The tree writers, appending script text to a page under way. rootParent is the
// name later root fields go under; a folder among the root fields takes it over.
void putInfoField(std::string &out, InfoField *field, int depth, QdbEntity *entity, int root,
                  std::string &rootParent, const std::string &parent, int sibling);
// One token as HTML (the caller escapes the label for its script string).
void putInfoToken(std::string &out, int type, const char *text, QdbEntity *entity, InfoField *field, int root);

// Resource schema of the multi-language store: every resource name the system
// uses, with a description, a protected flag and, for some, the values they may
// take. A check traces a violation (ProjectTrace) and lets the access go on.
// The defaults a new multi-language project receives are project/project_defaults.
#pragma once

struct ResourceDefinition {
  char *name;
  char *description;
  int isProtected;  // non-zero: only the system's own accesses (mode 1) may touch it
  char **allowed;   // NULL-terminated; null when any value is allowed
};

void ResourceSchemaInit();  // builds the table once per process
void Define(const char *name, const char *description, int isProtected, const char *allowed);  // allowed: "a,b,c"
const ResourceDefinition *ResourceDefinitionFind(const char *name);  // null when undefined
int ResourceSchemaCount();

// Before a read, a delete or an append of one value (null: none) in a mode (-1: no check).
void ResourceCheck(const char *name, int mode, const char *value);
// Before the values of a resource are replaced.
void ResourceCheckValues(const char *name, int mode, int count, const char *const *values);
void ResourceCheckValue(const ResourceDefinition *definition, const char *value);

// Code sets: named sets of the project's source files, kept in the settings as
// one "name;file" text per member. Names compare without regard to case, so
// "Core" and "core" are one set.
#pragma once

struct LsList;

struct Collection {
  char *name;
  LsList *files;  // owned file names, in the order added; duplicates kept

  static void AddFile(const char *name, const char *file);  // creates the set when new
  static void SetFiles(const char *name, int count, const char *const *files);  // the set anew
  static void Delete(const char *name);
  static int ListCollections(const char ***names);  // count; table order, reused array
  // Count; the set's project sources (no set: null), all sources for null; NULL-terminated, reused.
  static int ListFiles(const char *name, const char ***files, int absolute);
  static int ListMetrics(const char *name, const char ***names);  // the language's project metrics
  static double MetricValue(const char *name, const char *metric);  // over the set (null: all files); 0 unknown
  static void Read();   // rebuilds the sets from the settings
  static void Write();  // stores the sets into the settings
  static void Clear();  // forgets every set (settings that could not be read)
};

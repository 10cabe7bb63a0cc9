// What the crash tests write in an update and read back: code files defining
// functions named prefix0, prefix1, ..., and the open database's content as
// each stored file name with the sorted names of its entities.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "tests/qdb/writer_file.h"

using Names = std::vector<std::string>;        // entity names of one file, sorted
using Content = std::map<std::string, Names>;  // stored file name -> its entities

// The entities a file of that many functions holds.
inline Names fileNames(const std::string &file, const std::string &prefix, int functions) {
  Names names = {file};
  for (int i = 0; i < functions; i++) names.push_back(prefix + std::to_string(i));
  std::sort(names.begin(), names.end());
  return names;
}

// The open database's files and their entities, checking the ids are dense.
inline Content contentOfOpen() {
  Content content;
  QdbDb *db = qdbDbCurrent();
  if (!db || !db->last) return content;
  QdbFile *first = db->last->next, *file = first;
  do {
    Names names;
    for (int32_t i = 0; i < file->entityCount && file->fentities; i++) names.push_back(file->fentities[i].name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(content.count(file->storedName), 0u) << "two records of " << file->storedName;
    content[file->storedName] = names;
    file = file->next;
  } while (file != first);
  QdbHead *head = qdb_dbCurrent();
  for (int32_t i = 0; i < head->count; i++) EXPECT_EQ(head->entities[i]->id, i + 1);
  return content;
}

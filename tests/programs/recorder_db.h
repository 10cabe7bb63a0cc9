// The declaration recorder writing into a real database: a C++ database in a
// temporary folder whose update is open while units are recorded, and the
// dump of what they wrote. Files are named below the database's folder and
// exist on disk (empty unless given a text), as the analyser's files do.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "programs/qorc_dump.h"
#include "project/c_settings.h"
#include "qdb/index/entity_names.h"
#include "qdb/store/int_codec.h"
#include "tests/analyse_c/recorder_fixture.h"
#include "tests/qdb/db_fixture.h"

// Compares a dump with the golden file tests/fixtures/<folder>/<name>; with QORVEX_UPDATE_GOLDEN set in the
// environment the golden file is written from the dump instead (read it before committing it).
inline void expectGolden(const std::string &dump, const std::string &name, const std::string &folder = "dump") {
  std::string path = std::string(QORVEX_TEST_FIXTURES) + "/" + folder + "/" + name;
  if (std::getenv("QORVEX_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << dump;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str()) << "golden file " << path;
}

// Raises the header's modification counter of a database file behind the open database's back, as
// another program's update would.
inline void raiseModificationCounter(const std::string &path) {
  int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  uint8_t counter[4];
  ASSERT_EQ(pread(fd, counter, 4, 18), 4);
  qdb_sIntEncode(counter, qdb_sIntDecode(counter, 4) + 1, 4);
  ASSERT_EQ(pwrite(fd, counter, 4, 18), 4);
  close(fd);
}

// Unique names unhashed, as qorc's dump has them, before the fixture opens the database.
inline int unhashedNames() {
  cEntityNameUniqueHash(0);
  return 4;
}

class RecorderDb : public Recorder {
 protected:
  DbFixture db{unhashedNames()};

  void SetUp() override {
    Recorder::SetUp();
    db.begin();
  }
  void TearDown() override {
    Recorder::TearDown();
  }
  // The path of a file below the database's folder, made on disk.
  std::string at(const std::string &name, const std::string &text = "") {
    std::string path = db.path(name);
    writeFile(path, text);
    if (!qdb_pFileFind(path.c_str())) qdb_pFileAdd(path.c_str());
    return path;
  }
  DeclFile *beginAt(const std::string &name, int cplusplus = 1) { return begin(at(name).c_str(), cplusplus); }
  DeclFile *includeAt(const std::string &name, int line = 1) { return include(at(name).c_str(), line); }
  // Ends the unit (writing it) and the update; the dump with the folder's name cut to "<dir>".
  std::string finish() {
    EXPECT_EQ(declCodeFileEnd(), 0);
    db.end();
    return dump();
  }
  std::string dump() {
    std::string text = qorcDumpText();
    const std::string &dir = db.dir();
    for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at)) text.replace(at, dir.size(), "<dir>");
    return text;
  }
};

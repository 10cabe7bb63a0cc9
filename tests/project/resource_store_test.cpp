// The multi-language resource store over a database file: the settings block
// of type 3 byte by byte, the store's operations and statuses, blocks that are
// damaged or crafted, failed and killed writes.
#include "base/mem.h"
#include "project/resource_store.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/table.h"
#include "project/code_sets.h"
#include "project/sources.h"
#include "qdb/index/db.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"
#include "tests/project/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings block and the store built from it on three levels: bytes given straight to
// the encoder and decoder, blocks planted in a closed database file, and full writes and reads
// through the database layer. The fixture passes language mask 3, so SetUp takes the
// multi-language branch and the language code 0 goes unused. It creates the database with the
// defaults flag at 0, so a test starts from an empty project level. Helpers turn blocks and the
// loaded store into strings, so that whole layouts can be compared at once.
class ResourceStore : public ProjectDb {
 protected:
  ResourceStore() : ProjectDb(0, "db/x.qdb", 2 | 1) {}
};

// The length comes from the list and not from a terminator, so zero bytes stay in the string; most
// blocks here are full of them.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(char(b));
  return s;
}

// The payload of a block: inflated when its flag says so.
std::string payloadOf(const std::string &block) {
  // Five bytes are the least a block can have: the flag and the four-byte payload size.
  if (block.size() < 5) return "";
  const uint32_t size = qdb_sIntDecode((const uint8_t *)block.data() + 1, 4);
  // Only flag 1 is inflated. For a plain block substr stops at the end of the string, so a size
  // that claims too much gives a shorter payload here and no read past the end.
  if (block[0] != 1) return block.substr(5, size);
  std::string out(size, '\0');
  // Going in, length is the room in out; coming back, it is what zlib wrote. Comparing it with
  // size shows that the size field holds the inflated length, not the length of the stream.
  uLongf length = size;
  EXPECT_EQ(uncompress((Bytef *)out.data(), &length, (const Bytef *)block.data() + 5, uLong(block.size() - 5)), Z_OK);
  EXPECT_EQ(length, size);
  return out;
}

// The size field is taken from the payload itself, so blocks made here have an honest size. A case
// that needs a wrong size has to spell out its five header bytes by hand.
std::string plainBlock(const std::string &payload) {
  uint8_t size[4];
  qdb_sIntEncode(size, uint32_t(payload.size()), 4);
  return std::string(1, '\0') + std::string((const char *)size, 4) + payload;
}

// The whole store as text: one line per resource, "file|name=v1,v2" (null values as "(null)").
std::string dump() {
  // Files and resources come out in list order, so two dumps are equal only if the order is too.
  // The project level has a null name and gives lines that start with "|". An empty store gives
  // "", which stays distinct from "no store".
  std::string out;
  ProjectStore *s = ProjectStoreLoaded();
  if (!s) return "no store";
  for (TblNode *n = s->files->first; n; n = n->next) {
    auto *f = (ProjectStoreFile *)n->data;
    for (TblNode *m = f->resources->first; m; m = m->next) {
      auto *r = (ProjectResource *)m->data;
      out.append(f->name ? f->name : "").append("|").append(r->name).append("=");
      for (int i = 0; i < r->count; i++) out.append(i ? "," : "").append(r->values[i] ? r->values[i] : "(null)");
      out.append("\n");
    }
  }
  return out;
}

TEST_F(ResourceStore, OnlyTheProjectLevelWritesElevenBytesCompressed) {
  // Setting and then deleting leaves the store marked as modified, so Write has something to do
  // and returns 0; an untouched store would give 2.
  ProjectSetString("C_Compiler", "x", nullptr, 1);
  ProjectDelete("C_Compiler", nullptr, 1);  // modified, and nothing left
  ASSERT_EQ(Qdb::Project::Write(), 0);
  const std::vector<std::string> found = blocks(3);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].substr(0, 5), bytes({1, 0, 0, 0, 0x0b}));
  // The eleven bytes are the file count in four bytes (1), five width bytes of 1 each, then the
  // project level's entry: name length 0 for no name, and 0 resources. 4 + 5 + 2 = 11, the size in
  // the header above.
  EXPECT_EQ(payloadOf(found[0]), bytes({0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(ResourceStore, AHandMadeBlockWithFlagZeroIsReadWithoutZlib) {
  // The file has to be closed first, because storeBlock opens it on its own through the storage
  // layer and writes to it.
  qdbDbClose();
  // One project-level resource "Tabsize" with the one value "4".
  storeBlock(plainBlock(bytes({0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 7}) + "Tabsize" + bytes({1, 2}) + "4"), 3);
  open();
  EXPECT_EQ(shown(ProjectGetFirst("Tabsize", 1)), "\"4\"");
}

TEST_F(ResourceStore, ALongFileNameWidensItsLengthField) {
  // A file name's length is stored plus one, which leaves 0 for the project level without a name.
  // 255 characters therefore store 256, the first length that no longer fits in one byte.
  const std::string name(255, 'n');
  // The name must be a source first; a per-file set for any other name leaves the store as it was,
  // and the block would then hold no long name.
  ASSERT_NE(AddSource(name.c_str()), nullptr);
  ProjectSetString("Library", "lib", name.c_str(), 1);
  uint8_t *block = nullptr;
  uint32_t size = 0, payloadSize = 0;
  ASSERT_TRUE(ProjectBlockEncode(ProjectStoreLoaded(), &block, &size, &payloadSize));
  const std::string payload = payloadOf(std::string((const char *)block, size));
  memFree(block, "test");
  ASSERT_GT(payload.size(), 9u);
  EXPECT_EQ(int(payload[4]), 2);  // L
  EXPECT_NE(payload.find(bytes({1, 0}) + name), std::string::npos);  // the length field 256
}

TEST_F(ResourceStore, ValuesSurviveAWriteAndAReadApart) {
  // A resource with no values is not the same as a missing one: after the reopen ProjectGet
  // returns 0 for this one and -1 for "Missing".
  ProjectSetValues("Includes", 0, nullptr, nullptr, 1);
  // A null and an empty value must stay apart in the file. Stored lengths are one more than the
  // text, so null can be 0, "" is 1 and "x" is 2.
  const char *mixed[] = {nullptr, "", "x"};
  ProjectSetValues("Defines", 3, mixed, nullptr, 1);
  // Resource names differ by case, so these two sets make two resources with a value each.
  ProjectSetString("Tabsize", "8", nullptr, 1);
  ProjectSetString("tabsize", "4", nullptr, 1);
  ASSERT_NE(AddSource("a.c"), nullptr);
  ProjectSetString("Language", "C", "a.c", 1);
  // Runs before the snapshot is taken, so whatever it puts into the store is in both dumps.
  SourcesWrite();
  const std::string before = dump();
  writeAndReopen();
  EXPECT_EQ(dump(), before);
  const char **values = nullptr;
  EXPECT_EQ(ProjectGet("Includes", &values, nullptr, 1), 0);
  EXPECT_EQ(ProjectGet("Missing", &values, nullptr, 1), -1);
  ASSERT_EQ(ProjectGet("Defines", &values, nullptr, 1), 3);
  EXPECT_EQ(values[0], nullptr);
  EXPECT_EQ(shown(values[1]), "\"\"");
  EXPECT_EQ(shown(ProjectGetFirst("Tabsize", 1)), "\"8\"");
  EXPECT_EQ(shown(ProjectGetFirst("tabsize", 1)), "\"4\"");
}

TEST_F(ResourceStore, TheEncodedLengthIsTheSumOfItsParts) {
  ASSERT_NE(AddSource("src/one.c"), nullptr);
  ASSERT_NE(AddSource("two.cpp"), nullptr);
  // A length of 300 is stored as 301 and needs two bytes. One width serves the whole block, so the
  // short values pay two bytes for their length as well.
  const std::string longValue(300, 'v');
  const char *list[] = {"a", nullptr, "", longValue.c_str()};
  ProjectSetValues("Defines", 4, list, nullptr, 1);
  ProjectSetString("Library", "core", "src/one.c", 1);
  ProjectSetValues("Parse_Depends", 0, nullptr, "two.cpp", 1);
  SourcesWrite();
  // Widths: L 1, R 1, N 1, V 1, T 2 (a value of 300). Texts: names, resource names, values.
  uint64_t texts = 0, files = 0, resources = 0, values = 0;
  // The sum is taken from the loaded store and not from the calls above, so entries that the
  // sources bring along are counted too.
  ProjectStore *s = ProjectStoreLoaded();
  for (TblNode *n = s->files->first; n; n = n->next, files++) {
    auto *f = (ProjectStoreFile *)n->data;
    texts += f->name ? strlen(f->name) : 0;
    for (TblNode *m = f->resources->first; m; m = m->next, resources++) {
      auto *r = (ProjectResource *)m->data;
      texts += strlen(r->name);
      for (int i = 0; i < r->count; i++, values++) texts += r->values[i] ? strlen(r->values[i]) : 0;
    }
  }
  uint8_t *block = nullptr;
  uint32_t size = 0, payloadSize = 0;
  ASSERT_TRUE(ProjectBlockEncode(s, &block, &size, &payloadSize));
  const std::string payload = payloadOf(std::string((const char *)block, size));
  memFree(block, "test");
  // The 9 is the file count and the five widths. A file adds a name length and a resource count, a
  // resource a name length and a value count, all one byte wide; a value adds its two-byte length.
  // The four values of "Defines" take 3 + 2 + 2 + 302 = 309 bytes.
  EXPECT_EQ(payloadSize, 9 + texts + files * 2 + resources * 2 + values * 2);
  EXPECT_EQ(payload.size(), payloadSize);
  EXPECT_EQ(payload.substr(4, 5), bytes({1, 1, 1, 1, 2}));
}

// --- the store's statuses ---

int readListenerRuns = 0;
// The listener is a plain function without an argument, so the count has to live outside the test.
void countRead() { readListenerRuns++; }

TEST_F(ResourceStore, ReadStatusesAndWhatEachLeaves) {
  // The static initialiser registers the listener once per process; if the test is repeated, a
  // second registration would double the counts.
  static const bool registered = (ProjectListenersAdd(countRead, nullptr), true);
  (void)registered;
  EXPECT_EQ(Qdb::Project::Read(), 4);  // no block yet
  ProjectSetString("C_Compiler", "gcc", nullptr, 1);
  ASSERT_NE(AddSource("a.c"), nullptr);
  Collection::AddFile("Core", "a.c");
  ASSERT_EQ(Qdb::Project::Write(), 0);
  // Cleared here so that the count below belongs to this one Read.
  readListenerRuns = 0;
  EXPECT_EQ(Qdb::Project::Read(), 0);
  EXPECT_EQ(readListenerRuns, 1);
  EXPECT_EQ(ProjectSources::List(nullptr, 63, 0), 1);
  EXPECT_EQ(Collection::ListCollections(nullptr), 1);

  // Another database whose block is a damaged stream; the one above stays loaded until it is read.
  const std::string damaged = temp.at("db/damaged.qdb");
  ASSERT_EQ(qdb_sDbCreateML(damaged.c_str(), qdbVersionML(), 3), QDB_OK);
  QdbStorage *s = nullptr;
  ASSERT_EQ(qdb_sDbOpen(damaged.c_str(), &s), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  QdbBlock *block = nullptr;
  // 78 9c is a valid zlib header and the size 11 is plausible, so the block fails only when the
  // bytes after it are inflated.
  const std::string stream = bytes({1, 0, 0, 0, 11, 0x78, 0x9c, 1, 2, 3, 4});
  ASSERT_EQ(qdb_sBlockStore(s, stream.data(), uint32_t(stream.size()), 3, &block), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  qdb_sDbFileClose(s);
  qdbDbClose();
  readListenerRuns = 0;
  // Opening succeeds although the settings cannot be decoded. What is left is an empty store, so
  // dump gives "" and not "no store", and the listeners do not run.
  ASSERT_EQ(qdbDbOpenNoIndex(damaged.c_str()), QDB_OK);
  EXPECT_EQ(readListenerRuns, 0);
  EXPECT_EQ(dump(), "");
  EXPECT_EQ(ProjectSources::List(nullptr, 63, 0), 0);  // the sources and sets before are gone
  EXPECT_EQ(Collection::ListCollections(nullptr), 0);
  // The statuses differ by cause: 1 for a block that does not decode, 3 below with no database
  // open, and 4 above for a database without a block.
  EXPECT_EQ(Qdb::Project::Read(), 1);
  EXPECT_EQ(readListenerRuns, 0);

  qdbDbClose();
  EXPECT_EQ(Qdb::Project::Read(), 3);
  EXPECT_EQ(ProjectSources::List(nullptr, 63, 0), 0);
  open();
}

TEST_F(ResourceStore, WritesOnlyWhatChangedAndRereadsCountAsAChange) {
  // Status 2 means that nothing was modified and no write took place.
  EXPECT_EQ(Qdb::Project::Write(), 2);
  ProjectSetString("C_Compiler", "gcc", nullptr, 1);
  EXPECT_EQ(Qdb::Project::Write(), 0);
  EXPECT_EQ(ProjectStoreLoaded()->modified, 0);
  ProjectSetString("C_Compiler", "gcc", nullptr, 1);  // the value it has
  // A set that gives a resource the value it already has must not mark the store, or the next
  // Write would rewrite an unchanged block.
  EXPECT_EQ(ProjectStoreLoaded()->modified, 0);
  EXPECT_EQ(Qdb::Project::Write(), 2);
  reopen();
  // Reading goes through the same marking as setting, so a freshly opened store counts as
  // modified. The next Write returns 0 and replaces the block; the count below shows that no
  // second one is added.
  EXPECT_EQ(ProjectStoreLoaded()->modified, 1);  // the values read in
  EXPECT_EQ(Qdb::Project::Write(), 0);
  EXPECT_EQ(blocks(3).size(), 1u);
}

TEST_F(ResourceStore, DeletingWithoutANameTakesTheFilesResources) {
  ASSERT_NE(AddSource("a.c"), nullptr);
  ProjectSetString("Library", "l", "a.c", 1);
  ProjectSetString("Language", "C", "a.c", 1);
  ProjectSetString("Library", "p", nullptr, 1);
  ProjectDelete(nullptr, "a.c", 0);
  // The project level's "Library" stays although the file had a resource of the same name. The
  // dump prints resources only, so it does not tell whether an entry for a.c without resources
  // remains.
  EXPECT_EQ(dump(), "|Library=p\n");
  ProjectDelete(nullptr, nullptr, 0);  // the project level stays
  EXPECT_EQ(dump(), "|Library=p\n");
}

TEST_F(ResourceStore, APerFileWriteForANonSourceChangesNothingWhileItsReadsGoToTheProject) {
  ProjectSetString("Library", "project", nullptr, 1);
  ProjectSetString("Library", "file", "nosource.c", 1);
  Qdb::Project::Add("Library", "more", "nosource.c", 1);
  ProjectDelete("Library", "nosource.c", 1);
  // Set, Add and Delete must not fall back to the project level as the read below does. If they
  // did, the project's value would be replaced, extended or deleted here.
  EXPECT_EQ(dump(), "|Library=project\n");
  EXPECT_EQ(shown(ProjectGetValue("Library", "nosource.c", 1)), "\"project\"");
}

// --- damaged and crafted blocks ---

TEST_F(ResourceStore, CraftedBlocksGiveTheEmptyStore) {
  // The good header: one file, and all five widths 1. With the seven bytes of the entry the
  // payload is 16 bytes long, and the cases below damage this block one place at a time.
  const std::string header = bytes({0, 0, 0, 1, 1, 1, 1, 1, 1});
  const std::string entry = bytes({0, 1, 1}) + "X" + bytes({1, 2}) + "v";  // project level: X = "v"
  std::string stream(64, '\0');
  uLongf streamLength = uLongf(stream.size());
  const std::string inflated = header + entry;
  ASSERT_EQ(compress((Bytef *)stream.data(), &streamLength, (const Bytef *)inflated.data(), uLong(inflated.size())), Z_OK);
  // compress needs spare room, so the buffer starts at 64 bytes; it is cut to the real stream
  // length because the decoder takes the block's length as given.
  stream.resize(streamLength);
  struct Case {
    const char *what;
    std::string block;
  };
  // Sizes and counts are wrong in both directions. The inflated payload has 16 bytes and the
  // claims are 15 and 17. The size 00 10 00 00 is 1048576, far more than deflate can yield from so
  // few bytes, as its best ratio is about 1032 to 1.
  const std::vector<Case> cases = {
      {"a file count past the end", plainBlock(bytes({0, 0, 0, 9, 1, 1, 1, 1, 1}) + bytes({0, 1, 1}) + "X" + bytes({1, 2}) + "v")},
      {"a resource count past the end", plainBlock(header + bytes({0, 200}))},
      {"a value count past the end", plainBlock(header + bytes({0, 1, 1}) + "X" + bytes({90, 2}) + "v")},
      {"a value length past the end", plainBlock(header + bytes({0, 1, 1}) + "X" + bytes({1, 60}) + "v")},
      {"a name length past the end", plainBlock(header + bytes({0, 1, 40}) + "X")},
      {"a width of 0", plainBlock(bytes({0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0}))},
      {"a width of 5", plainBlock(bytes({0, 0, 0, 1, 1, 1, 1, 5, 1, 0, 0}))},
      {"a flag-0 size beyond the block", bytes({0, 0, 0, 1, 0}) + header + entry},
      {"an inflated length other than the size", bytes({1, 0, 0, 0, uint8_t(inflated.size() - 1)}) + stream},
      {"an inflated length beyond the size", bytes({1, 0, 0, 0, uint8_t(inflated.size() + 1)}) + stream},
      {"the size FF FF FF FF", bytes({1, 0xff, 0xff, 0xff, 0xff}) + stream},
      {"a size that no stream of that length yields", bytes({1, 0, 0x10, 0, 0}) + stream},
      {"a damaged stream", bytes({1, 0, 0, 0, uint8_t(inflated.size())}) + stream.substr(0, 6) + "junk"},
      {"a block shorter than its header", bytes({1, 0, 0})},
      {"a payload shorter than its header", plainBlock(bytes({0, 0, 0}))},
  };
  for (const Case &c : cases) {
    bool trailing = true;
    ProjectStore *decoded = ProjectBlockDecode((const uint8_t *)c.block.data(), uint32_t(c.block.size()), &trailing);
    EXPECT_EQ(decoded, nullptr) << c.what;
    ProjectStoreFree(decoded);
    qdbDbClose();
    // The database is made anew for each case, so the planted block is its only settings block and
    // nothing of the case before can be read.
    fs::remove(path);
    ASSERT_EQ(qdbDbCreateML(path.c_str(), 3, 0), QDB_OK);
    qdbDbClose();
    storeBlock(c.block, 3);
    open();
    // The same bytes must be refused both by the decoder alone and on the way through a file,
    // where the refusal shows as status 1 and an empty store.
    EXPECT_EQ(Qdb::Project::Read(), 1) << c.what;
    EXPECT_EQ(dump(), "") << c.what;
  }
  // Both forms whole, and whole with bytes after the last entry.
  for (const std::string &good : {plainBlock(inflated), bytes({1, 0, 0, 0, uint8_t(inflated.size())}) + stream,
                                  plainBlock(inflated + "tail")}) {
    bool trailing = false;
    ProjectStore *decoded = ProjectBlockDecode((const uint8_t *)good.data(), uint32_t(good.size()), &trailing);
    ASSERT_NE(decoded, nullptr);
    // Extra bytes are reported and not refused. plainBlock counts "tail" in the size, 16 + 4 = 20,
    // so these bytes lie inside the payload, after the one entry the file count announces.
    EXPECT_EQ(trailing, good.find("tail") != std::string::npos);
    EXPECT_EQ(decoded->valueCount, 1);
    ProjectStoreFree(decoded);
  }
}

// --- failed and killed writes ---

TEST_F(ResourceStore, AFailedWriteGivesTheDatabaseStatusAndStaysModified) {
  ProjectSetString("C_Compiler", "gcc", nullptr, 1);
  // The counter in the file no longer matches the one the open database knows, so the write must
  // give up as if another program had changed the file.
  bumpCounter();
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_CHANGED);
  // The mark has to survive a failed write; otherwise the next Write would return 2 and the change
  // would be lost without notice.
  EXPECT_EQ(ProjectStoreLoaded()->modified, 1);
  reopen();
  ProjectSetString("C_Compiler", "gcc", nullptr, 1);
  qdbDbClose();
  // The database still opens without write permission and fails only on writing. TearDown gives
  // the owner's permission back.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  open();
  ProjectSetString("C_Compiler", "clang", nullptr, 1);
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_UNABLE_MODIFY);
  // Project's own Write reports the failure as its status 5, while qdb_pDbWrite passes on the
  // database's status.
  EXPECT_EQ(Qdb::Project::Write(), 5);
  EXPECT_EQ(ProjectStoreLoaded()->modified, 1);
}

TEST_F(ResourceStore, AWriteKilledAtAnyPointReopensWithTheOldOrTheNewStore) {
  ProjectSetString("C_Compiler", "old", nullptr, 1);
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  // killEachWrite copies the file as its starting point, so "old" must be written and the database
  // closed before.
  qdbDbClose();
  killEachWrite(
      [] {
        // This runs in the child, which opens the database itself; the parent learns of the change
        // only through the file.
        ProjectSetString("C_Compiler", "new", nullptr, 1);
        ProjectSetString("C_CompilerInclude", std::string(100000, 'i').c_str(), nullptr, 1);  // no room in the old place
      },
      [&](int n, bool finished) {
        const std::string compiler = shown(ProjectGetFirst("C_Compiler", 1));
        EXPECT_TRUE(compiler == "\"old\"" || compiler == "\"new\"") << "kill after " << n;
        // Both values belong to one write, so the long one may be there only together with "new".
        // Any other mix would be a half-written store.
        EXPECT_EQ(ProjectGetFirst("C_CompilerInclude", 1) != nullptr, compiler == "\"new\"") << "kill after " << n;
        if (finished) {
          EXPECT_EQ(compiler, "\"new\"");
        }
        // The next write leaves one block, whatever the kill left.
        ProjectSetString("C_Compiler", "again", nullptr, 1);
        ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
        EXPECT_EQ(blocks(3).size(), 1u) << "kill after " << n;
      });
}

}  // namespace

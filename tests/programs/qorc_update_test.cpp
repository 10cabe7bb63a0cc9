// What an update leaves in the database, against what a full analysis of the same tree gives: an edit
// is never missed, and the database after an update is the one a fresh analysis writes.
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string &folder, const std::vector<std::string> &args) {
  QorcResult r = qorc(folder, args);
  EXPECT_EQ(r.code, 0) << r.out;
  return r.out;
}

std::string dumpOf(const std::string &folder, const std::string &project) {
  int code = 0;
  std::string dump = dumpWithoutNumbers(folder, project, &code);
  EXPECT_EQ(code, 0) << dump;
  return dump;
}

// A generated project of code files that include shared headers in different orders and with different
// macros in force: conditional definitions (NULL defined by one header or another, or as empty), a
// typedef before its struct, a global structure defined in one unit and declared in a header, members
// reached through macros after a '.', and calls across the units.
class GeneratedSources {
 public:
  explicit GeneratedSources(const std::string &root, int units = 12, uint32_t seed = 65) : root_(root), random_(seed) {
    write("include/base.h",
          "#ifndef BASE_H\n#define BASE_H\n"
          "#ifndef NULL\n#define NULL ((void *)0)\n#endif\n"
          "typedef struct dict dict;\n"
          "struct dict { int used; int size; };\n"
          "struct line { int len; };\n"
          "struct slot { struct line dl; int code; };\n"
          "#define Len dl.len\n"
          "#define emit(t, i) put(t[i].Len)\n"
          "int put(int v);\n"
          "#endif\n");
    write("include/server.h",
          "#ifndef SERVER_H\n#define SERVER_H\n"
          "#include \"base.h\"\n"
          "struct server_state { int clients; dict *db; struct slot *slots; };\n"
          "extern struct server_state server;\n"
          "#define SERVER_CLIENTS (server.clients)\n"
          "#endif\n");
    write("include/nullish.h",
          "#ifdef EMPTY_NULL\n#undef NULL\n#define NULL\n#endif\n"
          "#ifndef NULL\n#define NULL 0\n#endif\n"
          "#define NULLISH_USED 1\n");
    write("include/table.h",
          "#include \"server.h\"\n"
          "#ifdef TABLE_WIDE\n#define TABLE_SIZE 64\n#else\n#define TABLE_SIZE 8\n#endif\n"
          "static inline int table_size(void) { return TABLE_SIZE; }\n");
    std::string util = "#include \"base.h\"\nint put(int v) { return v; }\n";
    write("src/util.c", util);
    for (int u = 0; u < units; u++) writeUnit(u, units);
  }
  std::vector<std::string> files;  // relative to the root, headers first

 private:
  void write(const std::string &name, const std::string &text) {
    fs::create_directories(fs::path(root_ + "/" + name).parent_path());
    writeFile(root_ + "/" + name, text);
    files.push_back(name);
  }
  uint32_t pick(uint32_t n) { return uint32_t(random_() % n); }
  void writeUnit(int u, int units) {
    std::string text;
    if (pick(4) == 0) text += "#define EMPTY_NULL\n";
    if (pick(3) == 0) text += "#define TABLE_WIDE\n";
    std::vector<std::string> headers{"base.h", "server.h", "nullish.h", "table.h"};
    std::shuffle(headers.begin(), headers.end(), random_);
    headers.resize(2 + pick(3));
    for (const std::string &h : headers) text += "#include \"" + h + "\"\n";
    if (std::find(headers.begin(), headers.end(), "server.h") == headers.end() &&
        std::find(headers.begin(), headers.end(), "table.h") == headers.end())
      text += "#include \"server.h\"\n";
    if (u == 0) text += "struct server_state server;\n";
    const std::string f = "unit" + std::to_string(u);
    text += "int " + f + "_count(dict *d) { return d->used + d->size; }\n";
    text += "int " + f + "_line(struct slot *s, int i) { return emit(s, i) + s[i].code; }\n";
    text += "int " + f + "_server(void) { return server.clients + SERVER_CLIENTS + server.db->used; }\n";
    text += "void *" + f + "_none(void) { return NULL; }\n";
    int callee = int(pick(uint32_t(units)));
    text += "int unit" + std::to_string(callee) + "_count(dict *d);\n";
    text += "int " + f + "_call(dict *d) { return unit" + std::to_string(callee) + "_count(d); }\n";
    write("src/" + f + ".c", text);
  }
  std::string root_;
  std::mt19937 random_;
};

class QorcUpdateEqualsFull : public ::testing::Test {
 protected:
  TempDir dir;
  std::vector<std::string> files;

  void SetUp() override {
    GeneratedSources sources(dir.path());
    files = sources.files;
    for (const std::string &f : files) backdate(dir.at(f), 30);
    analyse("proj");
  }
  // A new project of the files, analysed as it is made.
  void analyse(const std::string &project) {
    std::vector<std::string> args{project, "-create"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"-include", dir.at("include")});
    run(dir.path(), args);
  }
  // The update's dump against a fresh full analysis of the tree as it now is.
  void expectUpdateEqualsFull(const std::string &what) {
    run(dir.path(), {"proj"});
    fs::remove(dir.at("full.qdc"));
    analyse("full");
    std::string updated = dumpOf(dir.path(), "proj"), full = dumpOf(dir.path(), "full");
    EXPECT_EQ(updated.size(), full.size()) << what;
    EXPECT_TRUE(updated == full) << what << "\n" << firstDifference(updated, full);
  }
};

TEST_F(QorcUpdateEqualsFull, AfterAHeaderManyIncludeAndAfterOneCodeFile) {
  // Two full analyses agree, or the comparison says nothing.
  analyse("again");
  ASSERT_EQ(dumpOf(dir.path(), "proj"), dumpOf(dir.path(), "again"));
  backdate(dir.at("include/base.h"), -5);
  expectUpdateEqualsFull("after touching base.h");
  backdate(dir.at("src/unit3.c"), -6);
  expectUpdateEqualsFull("after touching unit3.c");
}

// What the comparison compares is right as well: every member use resolves (through the typedef before its
// struct, and in the unit that defines the global structure's variable), and the macro after a '.' in emit's
// body is expanded in every unit, so each unit's line function uses the member it stands for.
TEST_F(QorcUpdateEqualsFull, EveryMemberResolvesAndEveryMacroAfterADotIsExpanded) {
  const std::string dump = dumpOf(dir.path(), "proj");
  EXPECT_EQ(dump.find("Unknown Member"), std::string::npos) << dump;
  std::map<std::string, int> lenUses;
  std::string file;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("FILE: ", 0) == 0) file = fs::path(line.substr(6)).filename().string();
    if (line.find(" C Use  line::len") != std::string::npos) lenUses[file]++;
  }
  for (int u = 0; u < 12; u++) EXPECT_EQ(lenUses["unit" + std::to_string(u) + ".c"], 1) << u << "\n" << dump;
}

// Small projects, each built round one way a unit's record came to depend on the units analysed before it.
// Every file in touched is touched and the project updated in turn; after each update the dump must equal a
// fresh full analysis's. Each file's record must hold as many entities named counted as perFile says.
struct SmallProject {
  const char *fault;
  std::vector<std::pair<std::string, std::string>> files;  // name, text; the code files first, in analysis order
  std::vector<std::string> touched;
  const char *counted;
  const char *perFile;  // "file count" lines, in the dump's order of files
};

const SmallProject kSmallProjects[] = {
    {"a name nothing declares, used in several functions of a unit and of a header it includes",
     {{"a.c", "const char *a1(void) { return __func__; }\n#include \"h.h\"\n"
              "const char *a2(void) { return __func__; }\nint a3(int x) { return __builtin_expect(x, 1); }\n"
              "int a4(int x) { return __builtin_expect(x, 0); }\n"},
      {"b.c", "#include \"h.h\"\nconst char *b1(void) { return __func__; }\n"
              "int b2(int x) { return __builtin_expect(x, 0); }\n"},
      {"h.h", "#ifndef H_H\n#define H_H\nstatic inline const char *h1(void) { return __func__; }\n"
              "static inline int h2(int x) { return __builtin_expect(x, 1); }\n#endif\n"}},
     {"b.c", "a.c", "h.h"},
     "__func__",
     "a.c 1\nb.c 1\nh.h 1\n"},
    {"a struct member whose header the unit takes from the cache, made by a unit that read the struct's header "
     "in another way",
     {{"u1.c", "#include \"net.h\"\nint u1;\n"},
      {"u2.c", "#define WIDE\n#include \"net.h\"\n#include \"flow.h\"\nint u2;\n"},
      {"u3.c", "#include \"net.h\"\n#include \"flow.h\"\nint u3(struct flow *f) { return f->src.s6_addr[0]; }\n"},
      {"net.h", "#ifndef NET_H\n#define NET_H\n#ifdef WIDE\nint wide;\n#endif\n"
                "struct in6 { union { unsigned char a8[16]; } u; };\n#define s6_addr u.a8\n#endif\n"},
      {"flow.h", "#ifndef FLOW_H\n#define FLOW_H\nstruct flow { struct in6 src; };\n#endif\n"}},
     {"u3.c", "net.h"},
     "in6::u",
     "net.h 1\nu3.c 1\n"},
};

// For each file's record in a dump, "file count" of the entities of that name it holds (files without any
// left out).
std::string entitiesPerFile(const std::string &dump, const std::string &name) {
  std::string out, file;
  int count = 0;
  auto flush = [&] {
    if (count) out += fs::path(file).filename().string() + " " + std::to_string(count) + "\n";
    count = 0;
  };
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("FILE: ", 0) == 0) {
      flush();
      file = line.substr(6);
    } else if (line.rfind("  " + name + "  [", 0) == 0) {
      count++;
    }
  }
  flush();
  return out;
}

TEST(QorcSmallUpdates, EachEqualsAFullAnalysis) {
  for (const SmallProject &c : kSmallProjects) {
    TempDir dir;
    std::vector<std::string> args{"proj", "-create"}, full{"full", "-create"};
    for (const auto &[name, text] : c.files) {
      writeFile(dir.at(name), text);
      backdate(dir.at(name), 30);
      args.push_back(name);
      full.push_back(name);
    }
    run(dir.path(), args);
    EXPECT_EQ(dumpOf(dir.path(), "proj").find("Unknown Member"), std::string::npos) << c.fault;
    EXPECT_EQ(entitiesPerFile(dumpOf(dir.path(), "proj"), c.counted), c.perFile) << c.fault;
    int seconds = -5;
    for (const std::string &touched : c.touched) {
      backdate(dir.at(touched), seconds--);
      run(dir.path(), {"proj"});
      fs::remove(dir.at("full.qdc"));
      run(dir.path(), full);
      std::string updated = dumpOf(dir.path(), "proj"), fresh = dumpOf(dir.path(), "full");
      EXPECT_TRUE(updated == fresh) << c.fault << ", after touching " << touched << "\n"
                                    << firstDifference(updated, fresh);
    }
  }
}

}  // namespace

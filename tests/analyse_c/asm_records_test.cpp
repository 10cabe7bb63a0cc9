// The assembler's symbol tables and record stream, by direct calls, written
// through the database record sink into a real database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analyse_c/asm/record.h"
#include "analyse_c/asm/symbol_table.h"
#include "analyse_c/asm/masm_lexer.h"
#include "analyse_c/asm/trace.h"
#include "project/settings.h"
#include "tests/analyse_c/asm_stored.h"
#include "qdb/index/macro_expansion.h"
#include "tests/qdb/db_fixture.h"

namespace {

// The fixture opens a real database with two project files and one file outside the project, and
// the tests call the symbol tables directly in the order a parser would. The tables hand entities
// and references to the shared record sink, and the tests then read them back through storedFile
// or watch the record trace. Files are added before the database is begun, and at the end it is
// closed before the sink is freed.
class AsmRecords : public ::testing::Test {
 protected:
  // Declared first because the paths below are built from it, and members are initialised in the
  // order they are declared.
  DbFixture db{4};
  std::string main_ = db.path("main.asm"), header_ = db.path("defs.inc"), outside_ = db.path("out/sys.inc");
  File mainFile_{main_, 8};

  void SetUp() override {
    std::filesystem::create_directories(db.path("out"));
    for (const std::string &f : {main_, header_, outside_}) writeFile(f, "\n");
    // The third file is left out on purpose: it exists on disk but does not belong to the project.
    qdb_pFileAdd(main_.c_str());
    qdb_pFileAdd(header_.c_str());
    db.begin();
  }
  void TearDown() override {
    db.end();
    asmRecordSinkFree();
  }
  static Position at(int line, int column = 1) { return Position{line, column, nullptr}; }
  // A lexeme to hand to the MASM table's operations.
  Lexeme *word(const char *text, int line, int column = 1) {
    // The fixture keeps ownership, so the returned pointer stays valid for the whole test; growing
    // the vector moves the owning pointers, not the lexemes.
    lexemes_.push_back(std::make_unique<MasmLexeme>(nullptr, text, at(line, column)));
    return lexemes_.back().get();
  }
  std::vector<std::unique_ptr<Lexeme>> lexemes_;
};

TEST_F(AsmRecords, Ia64EdgeCases) {
  {
    // The inner block ends the table's life before the database is read.
    Ia64SymbolTable t(asmRecordSink());
    t.StartFile(mainFile_, 1);
    // Three calls to names not yet defined. The first never gets a definition and stays
    // unresolved, the second becomes a local function through Proc, and the third a global one
    // because Export comes before its Proc.
    t.Call(at(1), "called");
    t.Call(at(2), "later");
    t.Call(at(3), "exported");
    t.Proc(at(4), "later");
    t.Endp(at(5));
    t.Export(at(6), "exported");
    t.Proc(at(7), "exported");
    t.Label(at(8), "later", 0);   // a procedure keeps its kind
    t.Call(at(9), "jump");
    t.Label(at(10), "jump", 1);   // only called: becomes a label
    t.Proc(at(11), "inproc");
    t.Section(at(12), "text");    // from the file even inside a procedure
    t.PushSection(at(13), "data");  // from the scope
    t.Endp(at(14));
    t.Type(at(15), "typed", "@function");
    t.Type(at(16), "object", "@object");
    t.Use(at(17), "Name");
    // Names differing only in letter case are separate entities in this table.
    t.Use(at(18), "name");
    t.EndFile();
  }
  StoredFile s = storedFile(main_);
  ASSERT_TRUE(s.found);
  for (const char *e : {"main.asm C Asm File", "called C Asm Unresolved Function", "later C Asm Function Local",
                        "exported C Asm Function Global", "jump C Asm Label Global", "text C Asm Section",
                        "data C Asm Section", "typed C Asm Unresolved Function", "object C Asm Unknown",
                        "Name C Asm Unknown", "name C Asm Unknown"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(s.hasEntity(e));
  }
  EXPECT_TRUE(s.hasReference("exported C Declare later 8:0"));
  EXPECT_TRUE(s.hasReference("main.asm C Declare text 12:0"));
  EXPECT_TRUE(s.hasReference("inproc C Define data 13:0"));
  EXPECT_TRUE(s.hasReference("exported C Define jump 10:0"));
}

TEST_F(AsmRecords, SectionsPreviousTwiceAndPop) {
  // Without a sink the table still keeps track of sections, which is all this test looks at.
  Ia64SymbolTable t(nullptr);
  t.StartFile(mainFile_, 1);
  t.Section(at(1), "a");
  t.Section(at(2), "b");
  t.Previous(at(3));
  EXPECT_STREQ(t.CurrentSection()->Name(), "a");
  // A second Previous undoes the first, so the two latest sections swap places: b to a, then back
  // to b.
  t.Previous(at(4));
  EXPECT_STREQ(t.CurrentSection()->Name(), "b");
  t.PushSection(at(5), "c");
  t.PopSection(at(6));
  EXPECT_STREQ(t.CurrentSection()->Name(), "b");
  // Nothing is left on the stack by now, so this pop leaves the current section alone.
  t.PopSection(at(7));
  EXPECT_STREQ(t.CurrentSection()->Name(), "b");
}

TEST_F(AsmRecords, FlushOrderIncludesAndColumns) {
  asmTrace.record = 1;
  testing::internal::CaptureStdout();
  {
    MasmSymbolTable t(asmRecordSink());
    t.StartFile(mainFile_, 1);
    t.Include(at(1, 1), header_.c_str(), 1);
    t.StartFile(File{header_, 8}, 1);
    t.Proc(word("helper", 1));
    t.Endp(at(2, 8));
    t.EndFile();
    t.Include(at(2, 1), outside_.c_str(), 1);
    // The 0 marks a file whose contents are not recorded. Everything up to its EndFile, including
    // the inactive range and the macro expansion given straight to the sink, must leave no trace
    // in the stored data; only the include itself is kept.
    t.StartFile(File{outside_, 8}, 0);
    t.Proc(word("sysproc", 1));
    asmRecordSink()->AddInactive(3, 4);
    asmRecordSink()->AddMacroExpansion("M", "x", 1, 1);
    t.Endp(at(2));
    t.EndFile();
    t.Define(at(3, 5), "F(a,b)=a+b");
    t.Define(at(4, 5), "P");
    t.Define(at(5, 5), "P(x)=x");  // keeps identity and kind Macro
    t.Undef(at(6, 5), "U");
    t.Use(at(7, 5), "helper");
    t.Endp(at(8));                 // no procedure: dropped
    t.Parameter(word("lost", 9), nullptr, nullptr);  // outside a procedure: dropped
    t.Proc(word("proc1", 10, 1));
    // The name already belongs to the procedure from defs.inc. Both must survive: the procedure as
    // a function and this one as a parameter with its type, defined by proc1.
    t.Parameter(word("helper", 10, 20), "DWORD", nullptr);  // name taken: kept outside the table
    t.Endp(at(11));
    asmRecordSink()->AddInactive(12, 13);
    asmRecordSink()->AddMacroExpansion("P", "1", 14, 5);
    t.EndFile();
  }
  std::string trace = testing::internal::GetCapturedStdout();
  asmTrace.record = 0;
  // The flush: file entity, then per reference its ends once each and the reference, ranges, expansions, end.
  size_t beginMain = trace.find("Record BeginFile 'main.asm'");
  ASSERT_NE(beginMain, std::string::npos) << trace;
  // The order checks look only at the part from main.asm on, leaving out what was printed before
  // it.
  std::string tail = trace.substr(beginMain);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // tail begins with these three lines.
  EXPECT_EQ(tail.rfind("Record BeginFile 'main.asm'\nRecord HeaderFile 'defs.inc'\nRecord 'main.asm' Include 'defs.inc' [1,1]\n", 0), 0u) << tail;
  EXPECT_LT(tail.find("Record Inactive"), tail.find("Record MacroExpansion"));
  EXPECT_LT(tail.find("Record MacroExpansion"), tail.find("Record EndFile"));
  EXPECT_EQ(trace.find("Record BeginFile 'sys.inc'"), std::string::npos);

  StoredFile m = storedFile(main_);
  ASSERT_TRUE(m.found);
  for (const char *e : {"main.asm C Asm File", "defs.inc C Asm Unresolved Header File",
                        "sys.inc C Asm Unresolved Header File", "F C Asm Macro Functional", "P C Asm Macro",
                        "U C Asm Unresolved Macro", "helper C Asm Function Local", "proc1 C Asm Function Local",
                        "helper C Asm Parameter [DWORD]"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(m.hasEntity(e));
  }
  EXPECT_TRUE(m.hasReference("main.asm C Include defs.inc 1:0"));
  EXPECT_TRUE(m.hasReference("main.asm C Define F 3:4"));
  EXPECT_TRUE(m.hasReference("proc1 C Define helper 10:19"));
  EXPECT_FALSE(m.hasEntity("lost C Asm Parameter"));
  EXPECT_FALSE(m.hasEntity("sysproc C Asm Function Local"));
  // Only the range 12 to 13 counts; the range 3 to 4 was added while sys.inc was open.
  EXPECT_EQ(m.inactiveCount, 1);
  StoredFile h = storedFile(header_);
  ASSERT_TRUE(h.found);
  EXPECT_EQ(h.entities.front(), "defs.inc C Asm Header File");
  EXPECT_TRUE(h.hasEntity("helper C Asm Function Local"));
  EXPECT_FALSE(storedFile(outside_).found);

  // An expansion keeps its column, where a reference is written one column less.
  db.end();  // the entity index now holds the file
  MacroExpansionUse *uses = nullptr;
  int32_t count = MacroExpansions::List(dbEntity("main.asm"), &uses);
  std::vector<std::string> expansions;
  for (int32_t i = 0; i < count; i++)
    expansions.push_back(std::string(uses[i].name) + "=" + (uses[i].text ? uses[i].text : "") + "@" +
                         std::to_string(uses[i].line) + ":" + std::to_string(uses[i].column));
  // The column stays 5 here, while the definition of F, also given at column 5, is stored as 3:4.
  // The expansion of M from sys.inc is absent.
  EXPECT_EQ(expansions, std::vector<std::string>{"P=1@14:5"});
  // TearDown ends the database once more, so it has to be open again.
  db.begin();

  QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), main_.c_str());
  // The loop checks nothing if F is absent; the entity check above already makes sure it is there.
  for (int i = 0; i < file->entityCount; i++)
    if (std::string(file->fentities[i].name) == "F") {
      EXPECT_STREQ(file->fentities[i].freetext, "@Pa,b");
    }
}

}  // namespace

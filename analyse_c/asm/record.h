// The record stream: collects each file's references, inactive ranges and
// macro expansions while it is read, and when the file ends hands the file
// entity, the entities its references touch, the references, the ranges and
// the expansions, in that order, to the sink operations. A file that is not a
// project file keeps no references and hands over nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "analyse_c/asm/entity.h"

class Record {
 public:
  virtual ~Record();
  // Sinks; the base does nothing.
  virtual void BeginFile(Entity *) {}
  virtual void EndFile() {}
  virtual void RecordEntity(Entity *) {}
  virtual void Inactive(int, int) {}
  virtual void MacroExpansion(const char *, const char *, int, int) {}
  virtual void RecordReference(Reference *) {}

  void OpenFile(Entity *file, int project);
  void CloseFile();  // flushes the current file, then the enclosing one is current again
  void AddReference(Reference *reference);  // taken over; dropped at once outside a project file
  void AddInactive(int firstLine, int lastLine);
  void AddMacroExpansion(const char *macro, const char *text, int line, int column);

 private:
  struct FileItems {
    Entity *file = nullptr;
    bool project = false;
    std::vector<std::unique_ptr<Reference>> references;
    std::vector<Expansion> expansions;
    std::vector<std::pair<int, int>> inactive;
  };
  void Flush(FileItems &items);
  FileItems current_;
  std::vector<FileItems> enclosing_;
};

// The record stream that writes through the database writer.
class PP_AsmRecord : public Record {
 public:
  void BeginFile(Entity *file) override;
  void EndFile() override;
  void RecordEntity(Entity *entity) override;
  void Inactive(int firstLine, int lastLine) override;
  void MacroExpansion(const char *macro, const char *text, int line, int column) override;
  void RecordReference(Reference *reference) override;
};

int asmDbEntityKind(const Entity *entity);  // the C kind table's number for a referenced entity
int asmDbReferenceKind(int kind);

// The run's one database record stream: made on first use, dropped at the run's end.
PP_AsmRecord *asmRecordSink();
void asmRecordSinkFree();

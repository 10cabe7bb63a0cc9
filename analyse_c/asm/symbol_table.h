// The symbol table of one file's analysis: the entities and macros met so
// far. Every construct the parser or the preprocessor reports becomes a
// change of an entity and, for most, a reference added to the record stream.
// What the database receives is decided by the entities' kinds when the
// file's records are flushed, so a later statement can still change what an
// earlier reference points to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyse_c/asm/entity.h"

class Record;

class SymbolTable {
 public:
  explicit SymbolTable(Record *record) : record_(record) {}
  virtual ~SymbolTable();
  SymbolTable(const SymbolTable &) = delete;
  SymbolTable &operator=(const SymbolTable &) = delete;

  virtual void EndFile();
  virtual void Include(const Position &position, const char *path, int found);
  virtual Macro *LookupMacro(const char *name);
  virtual void Define(const Position &position, const char *definition);
  virtual Macro *DefineMacro(const char *definition);
  virtual void Undef(const Position &position, const char *name);
  virtual Macro *Undefine(const char *name);
  virtual void StartFile(const File &file, int project);
  virtual void InactiveUse(const Position &position, const char *name);
  virtual void UseName(const Position &position, const char *name, int inactive);
  virtual void UseMacro(const Position &position, Macro *macro, int inactive);

  Entity *FindEntity(const char *name, bool create);
  Entity *FileEntity(const char *path);
  virtual Entity *Scope() const;

 protected:
  virtual Entity *NewEntity(const char *name, int kind) = 0;
  virtual Macro *NewMacro(const char *definition) = 0;
  Entity *Added(Entity *entity);  // into the entity table under its long name, else its name
  void AddReference(int kind, Entity *from, Entity *to, const Position &position);
  void Trace(const Position &position, const char *word, const char *name = nullptr, const char *value = nullptr);
  Macro *Defined(const char *definition);

  Record *record_;
  Entity *currentFile_ = nullptr;
  std::vector<Entity *> enclosingFiles_;
  Entity *currentProcedure_ = nullptr;
  std::map<std::string, std::unique_ptr<Entity>> entities_;
  std::map<std::string, std::unique_ptr<Macro>> macros_;
  std::vector<std::unique_ptr<Entity>> outside_;  // parameters whose name was taken
};

class MasmSymbolTable : public SymbolTable {
 public:
  using SymbolTable::SymbolTable;
  void Proc(const Lexeme *name);
  // typeText null: no type; typeName: the type's last identifier, or null.
  void Parameter(const Lexeme *name, const char *typeText, const Lexeme *typeName);
  void Endp(const Position &position);
  void Use(const Position &position, const char *name);

 protected:
  Entity *NewEntity(const char *name, int kind) override { return new TypedEntity(name, kind); }
  Macro *NewMacro(const char *definition) override { return new MasmMacro(definition); }
};

class Ia64SymbolTable : public SymbolTable {
 public:
  using SymbolTable::SymbolTable;
  virtual void Assign(const Position &p, const char *name, const char *value);
  virtual void Equate(const Position &p, const char *name, const char *value);
  virtual void Call(const Position &p, const char *name);
  virtual void Export(const Position &p, const char *name);
  virtual void Global(const Position &p, const char *name);
  virtual void Hidden(const Position &p, const char *name);
  virtual void Local(const Position &p, const char *name);
  virtual void Protected(const Position &p, const char *name);
  virtual void Weak(const Position &p, const char *name);
  virtual void Use(const Position &p, const char *name);
  virtual void Type(const Position &p, const char *name, const char *type);
  virtual void Label(const Position &p, const char *name, int global);
  virtual void Proc(const Position &p, const char *name);
  virtual void Endp(const Position &p);
  // The flags text, type text and type word come with the name (each null when absent); the table keeps none.
  virtual void Section(const Position &p, const char *name, const char *flags = nullptr, const char *type = nullptr,
                       const char *word = nullptr);
  virtual void PushSection(const Position &p, const char *name, const char *flags = nullptr,
                           const char *type = nullptr, const char *word = nullptr);
  virtual void PopSection(const Position &p);
  virtual void Previous(const Position &p);
  SectionEntity *CurrentSection() const { return section_; }
  Entity *Scope() const override;

 protected:
  Entity *NewEntity(const char *name, int kind) override { return new SectionEntity(name, kind); }
  Macro *NewMacro(const char *definition) override { return new Ia64Macro(definition); }

 private:
  Entity *Named(const Position &p, const char *word, const char *name, const char *value = nullptr);
  SectionEntity *section_ = nullptr;
  std::vector<SectionEntity *> sections_;
};

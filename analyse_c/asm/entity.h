// What the assembly analyser finds in a file: entities (files, procedures,
// labels, macros, ...), the references between them and macro expansions.
// An entity keeps the handle of the database entity written for it while its
// file's records are flushed.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/lexer.h"

struct QdbWEntity;
class SymbolTable;

enum {
  ASM_KIND_FILE = 0,
  ASM_KIND_HEADER_FILE = 1,
  ASM_KIND_LABEL = 2,
  ASM_KIND_MACRO = 3,
  ASM_KIND_MACRO_FUNCTIONAL = 4,
  ASM_KIND_PARAMETER = 5,
  ASM_KIND_PROCEDURE = 6,
  ASM_KIND_SECTION = 7,
  ASM_KIND_SYMBOL = 8,
  ASM_KIND_UNKNOWN = 9,
  ASM_KIND_UNKNOWN_FILE = 10,
};
const char *asmKindName(int kind);  // "File" .. "UnknownFile"; null outside 0..10

class Entity {
 public:
  Entity(const char *name, int kind);  // File and HeaderFile: name is the path
  virtual ~Entity() = default;
  virtual const char *LongName() const { return hasLongName_ ? longName_.c_str() : nullptr; }
  virtual const char *ExternalName() const { return nullptr; }
  virtual std::string Parameters() const { return {}; }  // "" also when there is no list
  virtual const char *TypeText() const { return nullptr; }
  virtual int IsGlobal() const { return global_; }
  virtual int Kind() const { return kind_; }
  virtual int IsUnresolved() const { return unresolved_; }
  virtual void SetGlobal() { global_ = 1; }
  virtual void SetKind(int kind) { kind_ = kind; }
  virtual void ClearGlobal() { global_ = 0; }

  const char *Name() const { return name_.c_str(); }
  void SetUnresolved(int on) { unresolved_ = on; }
  void SetLongname(const char *longName);
  QdbWEntity *DbEntity() const { return db_; }
  void SetDbEntity(QdbWEntity *db) { db_ = db; }

 protected:
  std::string name_;

 private:
  std::string longName_;
  bool hasLongName_ = false;
  int kind_;
  int global_ = 0;
  int unresolved_ = 0;
  QdbWEntity *db_ = nullptr;
};

class TypedEntity : public Entity {
 public:
  using Entity::Entity;
  const char *TypeText() const override { return hasType_ ? type_.c_str() : nullptr; }
  void SetTypetext(const char *text);  // null: none

 private:
  std::string type_;
  bool hasType_ = false;
};

class SectionEntity : public Entity {
 public:
  using Entity::Entity;
  SectionEntity *previous = nullptr;  // the section current before it
};

class Macro : public Entity {
 public:
  explicit Macro(const char *definition);  // kind Macro until the symbol table says otherwise
  std::string Parameters() const override;
  // The expansion of a use (argument text or null), or false when there is none.
  virtual bool Expand(SymbolTable *table, const char *arguments, std::string *expansion) = 0;

  const std::string &Value() const { return value_; }
  const std::vector<std::string> &ParameterNames() const { return parameters_; }
  int ParameterCount() const { return int(parameters_.size()); }
  bool HasParameterList() const { return hasList_; }
  int IsDefined() const { return defined_; }
  void SetDefined(int on) { defined_ = on; }
  void TakeDefinition(Macro *other);  // exchanges value and list with other, then deletes it

 private:
  std::string value_;
  std::vector<std::string> parameters_;
  bool hasList_ = false;
  int defined_ = 1;
};

class MasmMacro : public Macro {
 public:
  using Macro::Macro;
  bool Expand(SymbolTable *, const char *, std::string *) override { return false; }
};

class Ia64Macro : public Macro {
 public:
  using Macro::Macro;
  // The use text (name, and "(" arguments ")" when given) expanded over the table's macros.
  bool Expand(SymbolTable *table, const char *arguments, std::string *expansion) override;
};

enum {
  ASM_REF_CALL = 0,
  ASM_REF_DECLARE = 1,
  ASM_REF_DEFINE = 2,
  ASM_REF_END = 3,
  ASM_REF_INACTIVE_USE = 4,
  ASM_REF_INCLUDE = 5,
  ASM_REF_USE = 6,
};

struct Reference {
  int kind;
  Entity *from;
  Entity *to;
  int line;
  int column;
};

struct Expansion {
  std::string macro;
  std::string text;
  int line;
  int column;
};

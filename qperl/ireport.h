// The interactive report object: the program side of an interactive report,
// a plug-in script of the kind "IReport" that writes its report through
// commands to its host (texts, bold and italic, colours, hover texts,
// entities, editor positions, progress, trees). The output operations are
// the host's; no program makes an IReport yet. Its Option part offers the
// report's options.
#pragma once

#include "qdb/index/entity.h"
#include "qperl/script_options.h"

class IReport : public Option {
 public:
  IReport(const char *report, QdbEntity *entity);  // a catalog name of kind "IReport", or a path

  int Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results) override;

  // The host's output operations, in their fixed order after the option hooks.
  virtual void BackgroundColor(int red, int green, int blue) = 0;
  virtual void Bold(int on) = 0;
  virtual void Entity(QdbEntity *entity) = 0;
  virtual void FontBackgroundColor(int red, int green, int blue) = 0;
  virtual void FontColor(int red, int green, int blue) = 0;
  virtual void Hover(const char *text) = 0;
  virtual void Italic(int on) = 0;
  virtual void Progress(int percent, const char *text) = 0;
  virtual void SyncFile(const char *file, int line, int column) = 0;
  virtual void Print(const char *text) = 0;
  virtual void Tree(int first, int second) = 0;

  int Init();      // the report's "init"
  int Generate();  // writes the project settings, then the report's "generate" with the entity
  int Abort();     // the report's "abort"
  int SupportAbort();     // 1 when the class method "support_abort" answers a non-zero integer
  int SupportProgress();  // likewise "support_progress"
  int HideInitialDisplay();
  void SetHideInitialDisplay(int hide);

  // The names of the reports that apply to the entity (none: globally), without case, each once; the
  // array is kept until the next call.
  static int List(QdbEntity *entity, const char *const **names);

 private:
  QdbEntity *entity_;
  std::vector<std::string> results_;
  std::vector<const char *> resultPointers_;
};

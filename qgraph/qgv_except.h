// The Visio view writer's errors. The writer is the one part of the system
// that reports failures by exceptions: its passes and its automation session
// throw these objects (a code, the module and line where the error arose, a
// detail) and the export's entry points turn them into a message and a
// result. Two guards convert what a drawing step or a whole drawing operation
// throws, so that every failure inside drawing ends the write as a fatal error.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "qgraph/qgv_shape.h"
#include "qgraph/visio_automation.h"

class Qgv_Except : public std::domain_error {
 public:
  Qgv_Except(int code, const std::string &file, int line, const std::string &detail)
      : std::domain_error(detail), code(code), line(line), file(file), detail(detail) {}

  int Code() const { return code; }
  void SetCode(int value) { code = value; }
  int Line() const { return line; }
  std::string File() const { return file; }
  std::string Detail() const { return detail; }
  // Code 8: its text alone; else prefix, ", because: ", the code's text, "; ", the detail,
  // "\n\n in line ", the line, " of file ", the file.
  void Report(const char *prefix, std::string *text) const;

 private:
  int code, line;
  std::string file, detail;
};

class Qgv_RecoverableExcept : public Qgv_Except {
 public:
  Qgv_RecoverableExcept(int code, const std::string &file, int line, const std::string &detail)
      : Qgv_Except(code, file, line, detail) {}
  explicit Qgv_RecoverableExcept(const Qgv_Except &other) : Qgv_Except(other) {}
};

class Qgv_FatalExcept : public Qgv_Except {
 public:
  Qgv_FatalExcept(int code, const std::string &file, int line, const std::string &detail)
      : Qgv_Except(code, file, line, detail) {}
  explicit Qgv_FatalExcept(const Qgv_Except &other) : Qgv_Except(other) {}
};

// The text of a code; "Unspecified error when saving to Visio" for codes outside the table.
const char *qgvErrorTextOf(int code);

// A failed call of the automation interface, as the session's wrappers throw it: the
// layer's triple and the operation's name. It is no standard exception, so that the
// guards tell it from the others.
class Qgv_AutomationError {
 public:
  explicit Qgv_AutomationError(const VisioError &error) : error(error) {}
  int Number() const { return error.number; }
  const std::string &Message() const { return error.message; }
  const std::string &Description() const { return error.description; }
  const std::string &Source() const { return error.source; }
  std::string Detail() const;  // "(" number "):\n" message ":\n\n\t" description

 private:
  VisioError error;
};

// Where a drawing operation is: its module ("qgv_writer", "qgv_visio") and the line of its
// current step, which it records before every step (QGV_STEP).
struct Qgv_Step {
  const char *module;
  int line = 0;
};
#define QGV_STEP(where) ((where).line = __LINE__)

// Runs one call into the session: a recoverable error leaves as a fatal copy, anything else as
// thrown. With maps (a pass), they are cleared before anything leaves.
void qgvStepGuard(const std::function<void()> &step);
void qgvStepGuard(const std::function<void()> &step, Qgv_ShapeMap &nodes, Qgv_ShapeMap *regions = nullptr);
// Runs a whole drawing operation: recoverable -> a fatal copy; fatal -> unchanged; an automation
// error -> recoverable 18 at the operation's module and recorded line with its detail; another
// standard exception -> fatal 25 with its text; anything else -> fatal 25 without detail.
void qgvOperationGuard(const Qgv_Step &where, const std::function<void()> &operation);
void qgvOperationGuard(const Qgv_Step &where, const std::function<void()> &operation, Qgv_ShapeMap &nodes,
                       Qgv_ShapeMap *regions = nullptr);

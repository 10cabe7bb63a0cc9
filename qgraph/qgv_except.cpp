// The view writer's errors: the code table, the report text and the guards.
#include "qgraph/qgv_except.h"

#include <iterator>

namespace {

// Turns failures during a save to Visio into two kinds of exception, recoverable and fatal, and
// into text for the user. The guards run a callable and, if it throws, empty the shape maps they
// were given before an exception goes on. A step guard changes only recoverable errors, while an
// operation guard also translates automation errors and foreign exceptions, adding the place it
// was given. The public overloads differ in whether maps are passed.
const char *const kUnspecified = "Unspecified error when saving to Visio";

// The error code is the index, so the order is fixed. Codes without a text of their own keep a
// filler, without which the later texts would shift to wrong codes.
const char *const kTexts[] = {
    "",                                                              // 0
    "Font was not found",                                            // 1
    "No image to save",                                              // 2
    "Image is too big to save",                                      // 3
    "Unable to create the given file",                               // 4
    "Unsupported file format given",                                 // 5
    "Program error: Unexpected type of shape passed to routine",     // 6
    kUnspecified,                                                    // 7
    "Unable to start up Visio; is Visio 5.0 or later installed?",    // 8
    kUnspecified,                                                    // 9
    "Unable to create a node connection in Visio",                   // 10
    "Unable to create a character style in Visio",                   // 11
    kUnspecified,                                                    // 12
    kUnspecified,                                                    // 13
    "Program error: Invalid head node",                              // 14
    "Program error: Vertex number out of range",                     // 15
    "Program error: Tail not found on node",                         // 16
    "Program error: Connector not found on node",                    // 17
    "Error communicating with Visio",                                // 18
    "Unable to create a node in the graph",                          // 19
    "Unable to create a tail on a node in the graph",                // 20
    "Unable to create central Declaration region; stopping save to Visio",  // 21
    "Unable to draw some text",                                      // 22
    "Unable to draw a rectangle",                                    // 23
    "Unspecified error when saving to Visio",                        // 24
    "Error when saving to Visio",                                    // 25
    "Too many errors; stopping save to Visio",                       // 26
};

// Either map may be null, as the overloads without maps pass none.
void clearMaps(Qgv_ShapeMap *nodes, Qgv_ShapeMap *regions) {
  if (nodes) nodes->Clear();
  if (regions) regions->Clear();
}

void stepGuard(const std::function<void()> &step, Qgv_ShapeMap *nodes, Qgv_ShapeMap *regions) {
  try {
    step();
  } catch (const Qgv_RecoverableExcept &e) {
    clearMaps(nodes, regions);
    // What was recoverable inside the step is fatal for whoever called it.
    throw Qgv_FatalExcept(e);
  } catch (...) {
    clearMaps(nodes, regions);
    // Rethrows the same exception, so its type and contents reach the outer guard unchanged.
    throw;
  }
}

// Handlers are tried from the top, so the specific types have to stay ahead of std::exception and
// the catch-all. On success the maps keep their contents.
void operationGuard(const Qgv_Step &where, const std::function<void()> &operation, Qgv_ShapeMap *nodes,
                    Qgv_ShapeMap *regions) {
  try {
    operation();
  } catch (const Qgv_RecoverableExcept &e) {
    clearMaps(nodes, regions);
    throw Qgv_FatalExcept(e);
  } catch (const Qgv_FatalExcept &) {
    clearMaps(nodes, regions);
    // Passes on as it is, which keeps the code and place of the first failure instead of replacing
    // them with 25.
    throw;
  } catch (const Qgv_AutomationError &e) {
    clearMaps(nodes, regions);
    // Stays recoverable at this level; a guard around this one, of either kind, makes it fatal.
    throw Qgv_RecoverableExcept(18, where.module, where.line, e.Detail());
  } catch (const std::exception &e) {
    clearMaps(nodes, regions);
    throw Qgv_FatalExcept(25, where.module, where.line, e.what());
  } catch (...) {
    clearMaps(nodes, regions);
    throw Qgv_FatalExcept(25, where.module, where.line, "");
  }
}

}  // namespace

const char *qgvErrorTextOf(int code) {
  // The table has 27 texts, so 26 is the last valid code; -1 and 27 both give the unspecified
  // text.
  return code >= 0 && code < int(std::size(kTexts)) ? kTexts[code] : kUnspecified;
}

void Qgv_Except::Report(const char *prefix, std::string *text) const {
  // This text stands alone: prefix, detail and place are left out.
  if (code == 8) {
    *text = qgvErrorTextOf(code);
    return;
  }
  *text = std::string(prefix ? prefix : "") + ", because: " + qgvErrorTextOf(code) + "; " + detail + "\n\n in line " +
          std::to_string(line) + " of file " + file;
}

std::string Qgv_AutomationError::Detail() const {
  // For number 5 the result begins with "(5):", then the message on its own line and, after an
  // empty line, the indented description.
  std::string detail = "(";
  detail.append(std::to_string(error.number)).append("):\n").append(error.message).append(":\n\n\t");
  return detail.append(error.description);
}

void qgvStepGuard(const std::function<void()> &step) { stepGuard(step, nullptr, nullptr); }

// The node map is required here, while the region map may be null.
void qgvStepGuard(const std::function<void()> &step, Qgv_ShapeMap &nodes, Qgv_ShapeMap *regions) {
  stepGuard(step, &nodes, regions);
}

void qgvOperationGuard(const Qgv_Step &where, const std::function<void()> &operation) {
  operationGuard(where, operation, nullptr, nullptr);
}

void qgvOperationGuard(const Qgv_Step &where, const std::function<void()> &operation, Qgv_ShapeMap &nodes,
                       Qgv_ShapeMap *regions) {
  operationGuard(where, operation, &nodes, regions);
}

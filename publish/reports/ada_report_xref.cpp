// The Ada reports that list entities with their places and references: the
// data dictionary and the six cross references, with the frame every writer
// runs in. References are shown in the order the database gives them, several
// per target allowed.
#include <cstdint>
#include <string>

#include "base/list.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/ada_report_text.h"
#include "publish/reports/ada_report_writers.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/comment.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"

namespace {

// The outputs that the report being written really goes to. report_ReportOpen sets the two flags,
// report_ReportClose clears them, and the writers in the other report files read them through
// report_TextOut and report_HtmlOut. There is one such state for all writers, so a report must be
// closed before the next one is opened.
struct Outputs {
  bool text = false, html = false;
};
Outputs current;

}  // namespace

void report_Counted(int written) { report_AddOutput(written); }
bool report_TextOut() { return current.text; }
bool report_HtmlOut() { return current.html; }

// The text and html arguments only say what to try: an output is used when the run has it switched
// on as well. A file-grouped report opens twice, first with text alone and then with html alone,
// and so gets one output per pass.
void report_ReportOpen(int report, bool text, bool html) {
  // Both flags start off, so an output that is not tried or fails to open cannot inherit the state
  // of the previous report.
  current = Outputs();
  if (text && report_TextOn()) {
    int lines = reporttext_Open(report);  // a file that cannot be made skips the text of this report
    current.text = lines >= 0;
    report_Counted(lines);
  }
  if (html && report_HtmlOn()) {
    current.html = true;
    report_Counted(reporthtmlReportBegin(report));
  }
}

// Ends just the outputs that did open. The tree flag picks the close: a tree ends with its level 0
// close, which also closes the report's file, other reports with the plain report end.
void report_ReportClose(int report, bool tree) {
  if (current.text) report_Counted(tree ? reporttextTreeClose(0) : reporttextClose());
  if (current.html) report_Counted(tree ? reporthtmlTreeEnd(0) : reporthtmlReportEnd(report));
  current = Outputs();
}

// A null list gives a report with its header and end but no entries. The stop is tested before
// each entity, so one that has begun is written whole, and the report is closed after a stop too.
void report_WriteReport(int report, LsList *entities, const std::function<void(QdbEntity *)> &each, bool tree) {
  report_ReportOpen(report, true, true);
  for (LsElement *e = entities ? entities->first : nullptr; e && !report_Stopped(); e = e->next) {
    each(static_cast<QdbEntity *>(e->datum));
    report_Progress(0);
  }
  report_ReportClose(report, tree);
}

namespace {

// Measured by reportGenerate before any report is written and set back to 0 by its reset, so it
// holds a useful width only during a run.
int fileWidth() { return report_Options().fileWidth; }

// The rows of the entity's references of the kinds; skip leaves one out.
template <typename Skip>
void referenceRows(QdbEntity *entity, const char *kinds, Skip skip) {
  QdbReference **refs = nullptr;
  // The 0 asks for all references, where the tree reports pass 1 to get one per target. Three
  // calls from the same unit therefore give three rows here.
  qdbEntityRefsFilter(entity, kinds, nullptr, 0, &refs);
  for (int32_t i = 0; refs && refs[i]; i++) {
    if (skip(refs[i])) continue;
    std::string kind = rep_RefKindText(refs[i]), file = rep_RefFileText(refs[i]), line = rep_RefLineText(refs[i]);
    QdbEntity *other = nullptr;
    std::string otherName = rep_RefEntityText(refs[i], &other);
    // Worked out once from the texts, so both outputs pad the row by the same amount.
    int fill = reportRefFill(fileWidth(), kind.c_str(), file.c_str(), line.c_str());
    if (report_TextOut())
      report_Counted(reporttextRef(kind.c_str(), file.c_str(), line.c_str(), fill, otherName.c_str()));
    if (report_HtmlOut())
      report_Counted(reporthtmlRef(kind.c_str(), file.c_str(), line.c_str(), qdbReferenceFile(refs[i]), fill, other,
                                   otherName.c_str()));
  }
  qdbListReferenceFree(refs);
  // Written even when no row was, since it ends the block that heading began. Each heading must
  // therefore be followed by one referenceRows for the same entity.
  if (report_TextOut()) report_Counted(reporttextEntityEnd());
  if (report_HtmlOut()) report_Counted(reporthtmlEntityEnd());
}

void heading(int report, QdbEntity *entity, const std::string &type) {
  std::string name = rep_EntityNameText(entity), kind = rep_EntityKindText(entity);
  if (report_TextOut()) report_Counted(reporttextEntity(name.c_str(), kind.c_str(), type.c_str()));
  if (report_HtmlOut()) report_Counted(reporthtmlEntity(report, entity, name.c_str(), kind.c_str(), type.c_str()));
}

template <typename Skip>
void crossReference(int report, LsList *entities, const char *kinds, Skip skip) {
  // The caller's skip takes the entity and the reference, because the choice may depend on the
  // entity's other references; the inner lambda binds the entity to get the one-argument form
  // referenceRows expects. Capturing by reference works because report_WriteReport runs the lambda
  // before it returns.
  report_WriteReport(report, entities, [&](QdbEntity *entity) {
    heading(report, entity, rep_EntityTypeText(entity));
    referenceRows(entity, kinds, [&](QdbReference *r) { return skip(entity, r); });
  });
}

void crossReference(int report, LsList *entities, const char *kinds) {
  crossReference(report, entities, kinds, [](QdbEntity *, QdbReference *) { return false; });
}

}  // namespace

int report_genDataDictionary(LsList *entities) {
  // Each entity is a single row holding all its values, so neither heading nor referenceRows takes
  // part.
  report_WriteReport(REP_DICTIONARY, entities, [](QdbEntity *entity) {
    std::string name = rep_EntityNameText(entity), kind = rep_EntityKindText(entity);
    QdbEntity *fileEntity = nullptr;
    const char *line = nullptr;
    std::string file = rep_EntityDeclWhere(entity, &fileEntity, &line);
    std::string at = line;
    const char *comment = qdbComment(entity, report_Options().commentStyle, 0, nullptr);
    // An entity without a comment still gets its row, with an empty text in that column.
    std::string text = comment ? comment : "";
    if (report_TextOut())
      report_Counted(reporttextDD(name.c_str(), kind.c_str(), text.c_str(), file.c_str(), at.c_str()));
    if (report_HtmlOut())
      report_Counted(reporthtmlDD(entity, name.c_str(), kind.c_str(), file.c_str(), fileEntity, at.c_str(),
                                  text.c_str()));
  });
  return 0;
}

int report_genProgramUnitCrossRef(LsList *entities) {
  // The two lists differ only in dotby and useby, which the option adds. A kind meant for both
  // cases has to be put into both strings.
  const char *kinds = report_Options().xrefDotRef
                          ? "callby,renamecallby,declarein,dotby,renameby,usepackageby,withby,instance ~copy ~declare,"
                            "refby,child,typedby,useby"
                          : "callby,renamecallby,declarein,renameby,usepackageby,withby,instance ~copy ~declare,"
                            "refby,child,typedby";
  // A body declared in another unit shows that place; its file is not listed beside it.
  crossReference(REP_PROGRAM_UNITS, entities, kinds, [](QdbEntity *unit, QdbReference *r) {
    // The cheap kind check comes first, so the unit's other references are looked up only for a
    // body's file row. A unit whose body is declared in a file alone fails the second test and
    // keeps that row.
    return qdbReferenceKindCheck(r, "ada declarein body file") && reportHasRef(unit, "declarein body ~file");
  });
  return 0;
}

int report_genObjectCrossRef(LsList *entities) {
  // Uses the frame directly instead of crossReference, because the type shown in the heading may
  // be extended first.
  report_WriteReport(REP_OBJECTS, entities, [](QdbEntity *entity) {
    std::string type = rep_EntityTypeText(entity);
    QdbReference **renames = nullptr;
    // Only a single rename is named: type "T" of an object renaming P.X reads "T renames P.X",
    // while with none or several the type stays as it is. The name is copied into the string
    // before the references are freed.
    if (qdbEntityRefsFilter(entity, "rename", nullptr, 0, &renames) == 1)
      type += std::string(" renames ") + rep_EntityLongNameText(qdbReferenceEntity(renames[0]));
    qdbListReferenceFree(renames);
    heading(REP_OBJECTS, entity, type);
    referenceRows(entity, "callby,declarein,renameby,setby,useby,refby", [](QdbReference *) { return false; });
  });
  return 0;
}

int report_genTypeCrossRef(LsList *entities) {
  crossReference(REP_TYPES, entities, "declarein,derive,typesubtype,typedby ~implicit,usetypeby,refby");
  return 0;
}

int report_genInstantiations(LsList *entities) {
  crossReference(REP_INSTANCES, entities, "instanceof ~copy");
  return 0;
}

int report_genExceptionCrossRef(LsList *entities) {
  crossReference(REP_EXCEPTIONS, entities, "declarein,renameby,handleby,raiseby");
  return 0;
}

int report_genRenames(LsList *entities) {
  crossReference(REP_RENAMES, entities, "rename");
  return 0;
}

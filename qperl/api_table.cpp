// The registration table: the one source of the names, counts and usage
// texts of the package, in its registration order. Rows of functions that
// come later are added in their places as they are built.
#include "qperl/api_table.h"

#include "base/zothome.h"
#include "qperl/api_db.h"
#include "qperl/api_ent.h"
#include "qperl/api_graph.h"
#include "qperl/api_gui.h"
#include "qperl/api_lexer.h"
#include "qperl/api_ref.h"
#include "qperl/api_util.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>

namespace {

// Ties each script-visible name to its least and greatest argument count, its usage text and its
// native function; registration walks the rows in this order. A greatest count of -1 sets no upper
// limit. The handlers rely on these counts: xs_kind_check reads ST(0) and ST(1) without looking at
// items, so its row must keep a minimum of 2, while xs_kind_list_entity tests items itself because
// its row admits 0. ref_destroy takes 0 to -1, so no count can be wrong and its usage text is
// null. Usage texts are written out in full since some, such as Qorvex::Kind::list_entity, differ
// from the registered name.
const ApiFunction kFunctions[] = {
    {"db_check_comm_assoc", 1, 1, "Usage: Qorvex::Api::db_check_comm_assoc(db)", xs_db_check_comm_assoc},
    {"db_close", 1, 1, "Usage: Qorvex::Api::db_close(db)", xs_db_close},
    {"db_collections", 1, 1, "Usage: Qorvex::Api::db_collections(db)", xs_db_collections},
    {"db_collection_files", 2, 2, "Usage: Qorvex::Api::db_collection_files(db,collection)", xs_db_collection_files},
    {"db_collection_metric", 3, -1, "Usage: Qorvex::Api::db_collection_metric(db,collection,metrics,...)",
     xs_db_collection_metric},
    {"db_collection_metrics", 2, 2, "Usage: Qorvex::Api::db_collection_metrics(db,collection)",
     xs_db_collection_metrics},
    {"db_ents", 1, 2, "Usage: Qorvex::Api::db_ents(db [,kinds])", xs_db_ents},
    {"db_language", 1, 1, "Usage: Qorvex::Api::db_language(db)", xs_db_language},
    {"db_lastid", 1, 1, "Usage: Qorvex::Api::db_lastid(db)", xs_db_lastid},
    {"db_lookup_uniquename", 2, 2, "Usage: Qorvex::Api::db_lookup_uniquename(db,uniquename)",
     xs_db_lookup_uniquename},
    {"db_metric", 2, -1, "Usage: Qorvex::Api::db_metric(db,metrics,...)", xs_db_metric},
    {"db_metrics", 1, 1, "Usage: Qorvex::Api::db_metrics(db)", xs_db_metrics},
    {"db_name", 1, 1, "Usage: Qorvex::Api::db_name(db)", xs_db_name},
    {"db_open", 1, 2, "Usage: Qorvex::Api::db_open(dbname [,display])", xs_db_open},
    {"doc_header", 1, -1, "Usage: Qorvex::Api::doc_header($db [, @array])", xs_doc_header},
    {"doc_tags", 1, -1, "Usage: Qorvex::Api::doc_tags($db [, @array])", xs_doc_tags},
    {"doc_footer", 1, -1, "Usage: Qorvex::Api::doc_footer($db [, @array])", xs_doc_footer},
    {"ent_comments", 1, 4, "Usage: Qorvex::Api::ent_comments(ent[,style [,format [,kinds]]])", xs_ent_comments},
    {"ent_draw", 3, 4, "Usage: Qorvex::Api::ent_draw(entity,graph,file[,options])", xs_ent_draw},
    {"ent_ents", 2, 3, "Usage: Qorvex::Api::ent_ents(ent,refkinds [,entkinds])", xs_ent_ents},
    {"ent_extname", 1, 1, "Usage: Qorvex::Api::ent_extname(entity)", xs_ent_extname},
    {"ent_filerefs", 1, 4, "Usage: Qorvex::Api::ent_filerefs(ent [,refkinds [,entkinds, [unique]]])",
     xs_ent_filerefs},
    {"ent_freetext", 2, 2, "Usage: Qorvex::Api::ent_freetext(entity,option)", xs_ent_freetext},
    {"ent_hasref", 2, 2, "Usage: Qorvex::Api::ent_hasref(entity,kindstring)", xs_ent_hasref},
    {"ent_ib", 1, 2, "Usage: Qorvex::Api::ent_ib(ent[,options])", xs_ent_ib},
    {"ent_kind", 1, 1, "Usage: Qorvex::Api::ent_kind(entity)", xs_ent_kind},
    {"ent_language", 1, 1, "Usage: Qorvex::Api::ent_language(entity)", xs_ent_language},
    {"ent_lexer", 1, 3, "Usage: Qorvex::Api::ent_lexer(entity [,$lookup_ents [,$show_inactive]] )", xs_ent_lexer},
    {"ent_library", 1, 1, "Usage: Qorvex::Api::ent_library(entity)", xs_ent_library},
    {"ent_longname", 1, 1, "Usage: Qorvex::Api::ent_longname(entity)", xs_ent_longname},
    {"ent_metric", 2, -1, "Usage: Qorvex::Api::ent_metric(entity,metrics,...)", xs_ent_metric},
    {"ent_metrics", 1, 2, "Usage: Qorvex::Api::ent_metrics(entity)", xs_ent_metrics},
    {"ent_name", 1, 1, "Usage: Qorvex::Api::ent_name(entity)", xs_ent_name},
    {"ent_overloads", 1, 1, "Usage: Qorvex::Api::ent_overloads(ent)", xs_ent_overloads},
    {"ent_parameters", 2, 2, "Usage: Qorvex::Api::ent_parameters(ent,shownames)", xs_ent_parameters},
    {"ent_parent", 1, 1, "Usage: Qorvex::Api::ent_parent(ent)", xs_ent_parent},
    {"ent_ref", 1, 3, "Usage: Qorvex::Api::ent_ref(ent [,refkinds [,entkinds]])", xs_ent_ref},
    {"ent_refs", 1, 4, "Usage: Qorvex::Api::ent_refs(ent [,refkinds [,entkinds, [unique]]])", xs_ent_refs},
    {"ent_relname", 1, 1, "Usage: Qorvex::Api::ent_relname(entity)", xs_ent_relname},
    {"ent_simplename", 1, 1, "Usage: Qorvex::Api::ent_simplename(entity)", xs_ent_simplename},
    {"ent_type", 1, 1, "Usage: Qorvex::Api::ent_type(entity)", xs_ent_type},
    {"ent_uniquename", 1, 1, "Usage: Qorvex::Api::ent_uniquename(entity)", xs_ent_uniquename},
    {"graph_attr", 4, 4, "Usage: Qorvex::Api::graph_attr(object,kind,attr,value)", xs_graph_attr},
    {"graph_default", 4, 4, "Usage: Qorvex::Api::graph_default(graph,kind,attr,value)", xs_graph_default},
    {"graph_destroy", 1, 1, "Usage: Qorvex::Api::graph_destroy(graph)", xs_graph_destroy},
    {"graph_edge", 3, 3, "Usage: Qorvex::Api::graph_edge(graph,node1,node2)", xs_graph_edge},
    {"graph_new", 0, 1, "Usage: Qorvex::Api::graph_new([file])", xs_graph_new},
    {"graph_node", 1, 3, "Usage: Qorvex::Api::graph_node(graph,[entity or name][,label])", xs_graph_node},
    {"graph_render", 1, 1, "Usage: Qorvex::Api::graph_render(graph)", xs_graph_render},
    {"graph_subgraph", 1, 3, "Usage: Qorvex::Api::graph_subgraph(graph[,name][,label])", xs_graph_subgraph},
    {"gui_active", 0, 0, "Usage: Qorvex::Api::gui_active()", xs_gui_active},
    {"gui_column", 0, 0, "Usage: Qorvex::Api::gui_column()", xs_gui_column},
    {"gui_db", 0, 0, "Usage: Qorvex::Api::gui_db()", xs_gui_db},
    {"gui_disable_cancel", 0, 0, "Usage: Qorvex::Api::Gui::disable_cancel()", xs_gui_disable_cancel},
    {"gui_do_command", 1, 2, "Usage: Qorvex::Api::Gui::do_command(cmd [,entity])", xs_gui_do_command},
    {"gui_entity", 0, 0, "Usage: Qorvex::Api::gui_entity()", xs_gui_entity},
    {"gui_file", 0, 0, "Usage: Qorvex::Api::gui_file()", xs_gui_file},
    {"gui_filename", 0, 0, "Usage: Qorvex::Api::gui_filename()", xs_gui_filename},
    {"gui_flush", 0, 0, "Usage: Qorvex::Api::gui_flush()", xs_gui_flush},
    {"gui_line", 0, 0, "Usage: Qorvex::Api::gui_line()", xs_gui_line},
    {"gui_open_files", 0, 0, "Usage: Qorvex::Api::gui_open_files()", xs_gui_open_files},
    {"gui_progress_bar", 1, 3, "Usage: Qorvex::Api::Gui::progress_bar(percent [,allow_cancel [,text]])",
     xs_gui_progress_bar},
    {"gui_script", 0, 0, "Usage: Qorvex::Api::gui_script()", xs_gui_script},
    {"gui_selection", 0, 0, "Usage: Qorvex::Api::gui_selection()", xs_gui_selection},
    {"gui_word", 0, 0, "Usage: Qorvex::Api::gui_word()", xs_gui_word},
    {"gui_yield", 0, 0, "Usage: Qorvex::Api::gui_yield()", xs_gui_yield},
    {"lexeme_columnbegin", 1, 1, "Usage: Qorvex::Api::lexeme_columnbegin(lexeme)", xs_lexeme_columnbegin},
    {"lexeme_columnend", 1, 1, "Usage: Qorvex::Api::lexeme_columnend(lexeme)", xs_lexeme_columnend},
    {"lexeme_destroy", 1, 1, "Usage: Qorvex::Api::lexeme_destroy(lexeme)", xs_lexeme_destroy},
    {"lexeme_entity", 1, 1, "Usage: Qorvex::Api::lexeme_entity(lexeme)", xs_lexeme_entity},
    {"lexeme_inactive", 1, 1, "Usage: Qorvex::Api::lexeme_inactive(lexeme)", xs_lexeme_inactive},
    {"lexeme_linebegin", 1, 1, "Usage: Qorvex::Api::lexeme_linebegin(lexeme)", xs_lexeme_linebegin},
    {"lexeme_lineend", 1, 1, "Usage: Qorvex::Api::lexeme_lineend(lexeme)", xs_lexeme_lineend},
    {"lexeme_new", 1, 1, "Usage: Qorvex::Api::lexeme_new(lexeme)", xs_lexeme_new},
    {"lexeme_next", 1, 1, "Usage: Qorvex::Api::lexeme_next(lexeme)", xs_lexeme_next},
    {"lexeme_previous", 1, 1, "Usage: Qorvex::Api::lexeme_previous(lexeme)", xs_lexeme_previous},
    {"lexeme_ref", 1, 1, "Usage: Qorvex::Api::lexeme_ref(lexeme)", xs_lexeme_ref},
    {"lexeme_text", 1, 1, "Usage: Qorvex::Api::lexeme_text(lexeme)", xs_lexeme_text},
    {"lexeme_token", 1, 1, "Usage: Qorvex::Api::lexeme_token(lexeme)", xs_lexeme_token},
    {"lexer_destroy", 1, 1, "Usage: Qorvex::Api::lexer_destroy(lexer)", xs_lexer_destroy},
    {"lexer_first", 1, 1, "Usage: Qorvex::Api::lexer_first(lexer)", xs_lexer_first},
    {"lexer_lexeme", 3, 3, "Usage: Qorvex::Api::lexer_lexeme(lexer,line,column)", xs_lexer_lexeme},
    {"lexer_lexemes", 1, 3, "Usage: Qorvex::Api::lexer_lexemes(lexer [,start,end])", xs_lexer_lexemes},
    {"lexer_lines", 1, 1, "Usage: Qorvex::Api::lexer_lines(lexer)", xs_lexer_lines},
    {"kind_check", 2, 2, "Usage: Qorvex::Api::kind_check(kind,kindstring)", xs_kind_check},
    {"kind_inv", 1, 1, "Usage: Qorvex::Api::kind_inv(kind)", xs_kind_inv},
    {"kind_list_entity", 0, 1, "Usage: Qorvex::Kind::list_entity([entkinds])", xs_kind_list_entity},
    {"kind_list_reference", 0, 1, "Usage: Qorvex::Kind::list_reference([refkinds])", xs_kind_list_reference},
    {"kind_longname", 1, 1, "Usage: Qorvex::Api::kind_longname(kind)", xs_kind_longname},
    {"kind_name", 1, 1, "Usage: Qorvex::Api::kind_name(kind)", xs_kind_name},
    {"metric_description", 1, 1, "Usage: Qorvex::Api::metric_description(name)", xs_metric_description},
    {"metric_list", 0, 1, "Usage: Qorvex::Api::metric_list([entkinds])", xs_metric_list},
    {"print", 1, 1, "Usage: Qorvex::Api::print(string)", xs_print},
    {"project_lookup", 1, 2, "Usage: Qorvex::Api::project_lookup(name [,file])", xs_project_lookup},
    {"ref_column", 1, 1, "Usage: Qorvex::Api::ref_column(ref)", xs_ref_column},
    {"ref_destroy", 0, -1, nullptr, xs_ref_destroy},
    {"ref_ent", 1, 1, "Usage: Qorvex::Api::ref_ent(ref)", xs_ref_ent},
    {"ref_file", 1, 1, "Usage: Qorvex::Api::ref_file(ref)", xs_ref_file},
    {"ref_kind", 1, 1, "Usage: Qorvex::Api::ref_kind(ref)", xs_ref_kind},
    {"ref_line", 1, 1, "Usage: Qorvex::Api::ref_line(ref)", xs_ref_line},
    {"ref_scope", 1, 1, "Usage: Qorvex::Api::ref_scope(ref)", xs_ref_scope},
    {"util_checksum", 1, 2, "Usage: Qorvex::Util::checksum(text[,cksumlen])", xs_util_checksum},
    {"version", 0, 0, "Usage: Qorvex::Api::version", xs_version},
    {"visio_draw", 3, 4, "Usage: Qorvex::Api::visio_draw(entity,graph,file[,options])", xs_visio_draw},
    {"visio_quit", 0, 0, "Usage: Qorvex::Api::visio_quit()", xs_visio_quit},
};

}  // namespace

// Gives code outside this file its way to the rows, since the table itself sits in an unnamed
// namespace. The count comes from dividing the array's size by the size of one row, so adding or
// removing a row needs no second edit. It covers the whole array, including a row whose xs is
// null, which registration would pass over; a reader that calls through xs has to test it first.
// The count pointer is written without a test and must not be null.
const ApiFunction *apiFunctions(int *count) {
  *count = int(sizeof kFunctions / sizeof kFunctions[0]);
  // Points at the static array itself, not at a copy. The address stays valid for the life of the
  // process, the caller has nothing to free, and valid indexes run from 0 to the count less one.
  // The rows are const, so one table can serve several interpreters without one of them changing
  // what another sees.
  return kFunctions;
}

// Runs once for each interpreter, because Perl subs belong to the interpreter they were created
// in; a second interpreter gets the same rows registered again. The parameter must keep the name
// my_perl: in a Perl built for multiple interpreters, PL_origargv is a macro that reads a field
// through a variable of exactly that name, so renaming it to match the header's declaration would
// stop this from compiling. The home lookup comes before the loop, so it has been done by the time
// a script can call any function registered here.
void ApiRegisterXS(interpreter *my_perl) {
  // PL_origargv is the argument vector that perl_parse records, and its first element is the
  // program name. Both levels are tested: the vector is null while the interpreter has not been
  // given its arguments, and an empty vector has a null first element. In either case null is
  // passed on in place of a name, and registration still goes ahead. With a vector of "perl" and
  // "x.pl", only "perl" is handed over.
  zothomeInitArgv(PL_origargv && PL_origargv[0] ? PL_origargv[0] : nullptr);
  // The loop variable has to stay a reference. Its address is passed to apiRegister, and as a
  // reference that is the address of the row in the static table, which outlives every
  // interpreter; a by-value variable would hand over the address of a copy that is gone after the
  // same pass. A row with a null xs is skipped, so its name is not registered through this loop
  // while the row still counts in apiFunctions. Rows go in table order, db_check_comm_assoc first
  // and visio_quit last.
  for (const ApiFunction &row : kFunctions)
    if (row.xs) apiRegister(my_perl, &row);
}

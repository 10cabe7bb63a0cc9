// The database functions of Qorvex::Api (db_*, project_lookup): the one open
// database as a whole, its code sets, project metrics and project settings.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

// db_open's status text of a database status code: the names of the open's own table ("0" for
// success, "DbChanged" for 3); a code without a name "Unknown error #<code>" (reused buffer).
const char *apiOpenStatusText(int code);

void xs_db_check_comm_assoc(interpreter *perl, cv *function);
void xs_db_close(interpreter *perl, cv *function);
void xs_db_collections(interpreter *perl, cv *function);
void xs_db_collection_files(interpreter *perl, cv *function);
void xs_db_collection_metric(interpreter *perl, cv *function);
void xs_db_collection_metrics(interpreter *perl, cv *function);
void xs_db_ents(interpreter *perl, cv *function);
void xs_db_language(interpreter *perl, cv *function);
void xs_db_lastid(interpreter *perl, cv *function);
void xs_db_lookup_uniquename(interpreter *perl, cv *function);
void xs_db_metric(interpreter *perl, cv *function);
void xs_db_metrics(interpreter *perl, cv *function);
void xs_db_name(interpreter *perl, cv *function);
void xs_db_open(interpreter *perl, cv *function);
void xs_project_lookup(interpreter *perl, cv *function);

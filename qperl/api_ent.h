// The entity functions of Qorvex::Api (ent_*): one entity of the open
// database, named by its id, with its names, kind, comments, metrics,
// references and the entities it refers to.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

void xs_ent_comments(interpreter *perl, cv *function);
void xs_ent_ents(interpreter *perl, cv *function);
void xs_ent_extname(interpreter *perl, cv *function);
void xs_ent_filerefs(interpreter *perl, cv *function);
void xs_ent_freetext(interpreter *perl, cv *function);
void xs_ent_hasref(interpreter *perl, cv *function);
void xs_ent_ib(interpreter *perl, cv *function);
void xs_ent_kind(interpreter *perl, cv *function);
void xs_ent_language(interpreter *perl, cv *function);
void xs_ent_library(interpreter *perl, cv *function);
void xs_ent_longname(interpreter *perl, cv *function);
void xs_ent_metric(interpreter *perl, cv *function);
void xs_ent_metrics(interpreter *perl, cv *function);
void xs_ent_name(interpreter *perl, cv *function);
void xs_ent_overloads(interpreter *perl, cv *function);
void xs_ent_parameters(interpreter *perl, cv *function);
void xs_ent_parent(interpreter *perl, cv *function);
void xs_ent_ref(interpreter *perl, cv *function);
void xs_ent_refs(interpreter *perl, cv *function);
void xs_ent_relname(interpreter *perl, cv *function);
void xs_ent_simplename(interpreter *perl, cv *function);
void xs_ent_type(interpreter *perl, cv *function);
void xs_ent_uniquename(interpreter *perl, cv *function);

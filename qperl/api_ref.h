// The reference, kind and metric functions of Qorvex::Api (ref_*, kind_*,
// metric_*): reference handles that scripts own, kind ids and kind filters,
// metrics by name.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

void xs_kind_check(interpreter *perl, cv *function);
void xs_kind_inv(interpreter *perl, cv *function);
void xs_kind_list_entity(interpreter *perl, cv *function);
void xs_kind_list_reference(interpreter *perl, cv *function);
void xs_kind_longname(interpreter *perl, cv *function);
void xs_kind_name(interpreter *perl, cv *function);
void xs_metric_description(interpreter *perl, cv *function);
void xs_metric_list(interpreter *perl, cv *function);
void xs_ref_column(interpreter *perl, cv *function);
void xs_ref_destroy(interpreter *perl, cv *function);
void xs_ref_ent(interpreter *perl, cv *function);
void xs_ref_file(interpreter *perl, cv *function);
void xs_ref_kind(interpreter *perl, cv *function);
void xs_ref_line(interpreter *perl, cv *function);
void xs_ref_scope(interpreter *perl, cv *function);

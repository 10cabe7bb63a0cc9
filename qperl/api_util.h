// The documentation, utility, version and Visio functions of Qorvex::Api: the
// three lists the API documentation scripts share, printing through the
// running script's host, a text checksum, the build number and Visio's quit.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

int apiVisioUsed();             // the Visio-used flag
void apiVisioUsedSet(int used);  // set by the drawing functions when they draw into Visio

void xs_doc_header(interpreter *perl, cv *function);
void xs_doc_tags(interpreter *perl, cv *function);
void xs_doc_footer(interpreter *perl, cv *function);
void xs_print(interpreter *perl, cv *function);
void xs_util_checksum(interpreter *perl, cv *function);
void xs_version(interpreter *perl, cv *function);
void xs_visio_quit(interpreter *perl, cv *function);

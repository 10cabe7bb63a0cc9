// The host functions of Qorvex::Api (gui_*): the GUI host's questions and
// commands, and the running script's own host services (progress bar,
// flush, cancel, yield, its path).
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

void xs_gui_active(interpreter *perl, cv *function);
void xs_gui_column(interpreter *perl, cv *function);
void xs_gui_db(interpreter *perl, cv *function);
void xs_gui_disable_cancel(interpreter *perl, cv *function);
void xs_gui_do_command(interpreter *perl, cv *function);
void xs_gui_entity(interpreter *perl, cv *function);
void xs_gui_file(interpreter *perl, cv *function);
void xs_gui_filename(interpreter *perl, cv *function);
void xs_gui_flush(interpreter *perl, cv *function);
void xs_gui_line(interpreter *perl, cv *function);
void xs_gui_open_files(interpreter *perl, cv *function);
void xs_gui_progress_bar(interpreter *perl, cv *function);
void xs_gui_script(interpreter *perl, cv *function);
void xs_gui_selection(interpreter *perl, cv *function);
void xs_gui_word(interpreter *perl, cv *function);
void xs_gui_yield(interpreter *perl, cv *function);

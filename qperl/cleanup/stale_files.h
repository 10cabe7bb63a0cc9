// The stale-file cleanup of the Perl folder: files that an older installation
// layout put where Perl now looks for modules below the install home
// (<home>/bin/linux-x86_64/Perl/) are deleted once per process, before the
// first interpreter is made. Nothing of this system is installed at those
// places; the cleanup deletes exactly its list and follows no symbolic link.
#pragma once

void qdbperl_init_delete();  // the whole cleanup, once per process (later calls do nothing)
int qdbperl_init_delete_runs();  // how often the cleanup ran in this process (0 or 1)

// One file or one empty folder, named relative to the Perl folder; what cannot be deleted stays.
void qdbperl_init_delete_file(const char *name);
void qdbperl_init_delete_dir(const char *name);

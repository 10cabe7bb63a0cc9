// Install home: finds, once per process, the folder the programs are installed
// in (<home>/bin/linux-x86_64/<program>, data below <home>/conf) and builds
// paths below it. The search order: zothomeSet, $ZOTHOME, a symbolic link given
// as the program path, the program path itself, the program on PATH, a PATH
// entry naming the architecture folder, and last the default "/opt/zot".
// Trace lines ("ZOTHOME: ...") go to standard output under zothome:trace or
// DEBUG_ZOTHOME_TRACE.
#pragma once

void zothomeInit(const char *argv0);      // searches; a program path first discards the home
void zothomeInitArgv(const char *argv0);  // zothomeInit unless null or a path was given before
void zothomeSet(const char *path);        // fixes the home now and for every later search; null: no effect
const char *zothomeGet(const char **out);  // the home (module-owned), searching first if nobody did; out may be null

// Builders: a new text (memFree) in *out and as result; the home is searched
// first if nobody did. Directory forms end in '/'.
char *zothomeBuildBin(const char *program, char **out);           // <home>/bin/<arch>/<program>
char *zothomeBuildArchDir(const char *name, char **out);          // <home>/bin/<arch>/<name>/
char *zothomeBuildDir(const char *name, char **out);              // <home>/<name>/
char *zothomeBuildFile(const char *name, char **out);             // <home>/<name>
char *zothomeBuildName(const char *dir, const char *name, char **out);  // <home>/<dir>/<name>

// Unique names of Fortran, Jovial and Pascal entities: marked-up texts built
// from the names ("@L" long name, "@P" parent, "@X" external name; "@" inside
// names doubled) that find the entity again, and the lookup of a unique name
// in the open database for every language. Builders give a reused buffer.
#pragma once

struct QdbEntity;
struct QdbFEntity;

const char *ftnEntityNameUnique(QdbFEntity *fentity);
const char *jovEntityNameUnique(QdbFEntity *fentity);
const char *pasEntityNameUnique(QdbFEntity *fentity);

QdbEntity *ftnEntityLookupByUnique(const char *text);
QdbEntity *jovEntityLookupByUnique(const char *text);
QdbEntity *pasEntityLookupByUnique(const char *text);

// By the open database's language; null with none open or with several languages.
QdbEntity *qdbLookupUniquename(const char *text);

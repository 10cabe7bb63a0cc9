// The one start of the layers: every program and every test fixture that opens
// a database calls it first, so that the database asks the real project
// settings and drawing instead of answering as an empty project.
#pragma once

// Hands the database the project settings and the graph drawing, then
// initialises it with the program's path (null: the install home is looked up without it).
void qorvexStart(const char *programPath);

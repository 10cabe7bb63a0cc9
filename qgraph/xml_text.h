// XML text escaping for the files the drawing devices write (SVG, the Visio
// drawing format). Names from a database or a script reach these files as
// text: valid UTF-8 is written as it is, bytes that are not UTF-8 and control
// characters that XML forbids become '?', and the characters XML reserves
// become entity references, so every file stays well-formed.
#pragma once

#include <string>

// Appends text (null: nothing), escaped for element content and quoted attribute values.
void xmlAppendEscaped(std::string &out, const char *text);

// Font files for graphviz's "fontname" attributes: a name becomes the path of
// a TrueType (or Type 1) file, tried as given, then below $windir/fonts, then
// in the install home's conf/qorvex/fonts; unknown names fall back to the
// default, Times and Cetus faces. Found paths are cached for the process.
#pragma once

// The path for a font name (null: none found). The first answer for a name is this module's
// buffer, later ones the cached copy; both stay valid while the process runs or the next lookup.
const char *font_locate(const char *name);
// The name with its extension replaced or added (null keeps it), where it exists as given, below
// $windir/fonts or among the install home's fonts (retried without case); null otherwise.
const char *font_locate_ext(const char *name, const char *extension);
// directory/name when that file exists, in a buffer the next call reuses; else null.
const char *font_locate_dir(const char *name, const char *directory);

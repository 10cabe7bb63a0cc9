// The source pages of the navigational site: each file of the site entity
// set as nav/html<N>/s<id>.html, syntax-coloured through the style sheet
// nav/srcStyles.css, every line in its own block with an anchor the site's
// scripts jump to, and every identifier whose entity has a page linked to
// that page. Pages go into the nav folder of the run (dirsGetNav).
#pragma once

struct QdbEntity;

// The style class of a token class name ("keyword" gives "kw"); "de" for any other name.
const char *sourceClassName(const char *name);
// The token class name of a lexeme's token kind ("default" for the kinds without colour).
const char *sourceTokenClassName(int token);

int putSourceStyles();  // nav/srcStyles.css; 0, or 1 when it cannot be created
// 0 with nothing written for anything but a readable project file; else "Processing <name>", whose
// stop answer it returns, then putSourceFile, whose nonzero result also sets the site status to 1.
int putSourcePage(QdbEntity *entity);
// 0 when written (a placeholder page when the file has no lexer), 1 when the page cannot be
// created, or the stop answer of a progress message (the page is closed first).
int putSourceFile(QdbEntity *file);

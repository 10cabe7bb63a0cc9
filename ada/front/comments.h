// Comment hooks: where the scanner hands over every comment and the parser,
// the file module and the driver mark declaration, file and run boundaries.
// They have no effect here: the database writer finds the comments it
// associates with entities itself, from the lexemes of each written file.
#pragma once

void cmmtInit();
// text: the comment as matched (blanks, "--", the comment, maybe its line feed), allocated with
// base/mem.h; the hook takes and frees it.
void cmmtParse(char *text, unsigned line, unsigned column);
void cmmtDeclStart();
void cmmtDeclNew();
void cmmtDeclContext();
void cmmtDeclClear();
void cmmtDeclClearAll();
void cmmtReinit();
void cmmtFinish();

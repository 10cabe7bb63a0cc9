// The comment hooks keep nothing: a comment's text is freed as it arrives.
#include "ada/front/comments.h"

#include "base/mem.h"

void cmmtInit() {}
void cmmtParse(char *text, unsigned, unsigned) { memFree(text, "cmmtParse"); }
void cmmtDeclStart() {}
void cmmtDeclNew() {}
void cmmtDeclContext() {}
void cmmtDeclClear() {}
void cmmtDeclClearAll() { cmmtDeclClear(); }
void cmmtReinit() {}
void cmmtFinish() {}

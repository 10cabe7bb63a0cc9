// Where the manuals and help pages are: files below the install home (built,
// not tested for existence; the Help menu tests and opens them) and the
// addresses of the maker's web pages. Every result is a new text (memFree).
#pragma once

// kind 0 "doc/manuals/help/<name>.chm", 1 ".../html/<name>/index.html", 2 ".../pdf/<name>.pdf",
// any other "doc/manuals/" itself.
char *guiManualPath(const char *manual, int kind);
char *guiPerlApiDocPath();               // <home>/bin/<arch>/Perl/ZOT/Qorvex.html
char *guiWebManualBase(int kind);        // 0 help files, 1 HTML, 2 PDF; null for other kinds
char *guiKeyMappingsPath();              // <home>/doc/manuals/help/keymappings.txt
char *guiReportOptionsHelpPath();        // <home>/conf/fv/fvReportOptionsHelp.html
char *guiCodeReviewOptionsHelpPath();    // <home>/conf/fv/fvCodereviewOptionsHelp.html
char *guiRegexFaqAddress();
char *guiHomePageAddress();  // the maker's home page, given without a scheme

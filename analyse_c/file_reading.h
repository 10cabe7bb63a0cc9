// The analysis run's reading of its files: the queue's work list taken in
// turn, each main file read through the preprocessor and the parser into the
// recorder, each assembler file through the run's assembler.
#pragma once

class Assembler;
struct PpAnalyzeFile;

int pp_analyzeFiles();  // 0, the failing file's status, or 32 when stopped
void pp_analyzeSetAssembler(Assembler *assembler);  // the run's assembler object, or null
int pp_analyzeOpen(PpAnalyzeFile *file);            // analyses a main file; its recorder status
int pp_analyzeAsm(const char *fileName);
void pp_analyzeAsmAddPath(const char *directory);  // a folder the host added reaches the assembler too

void qorcIncludeAddDir(const char *directory);  // the host adds a directory during a run: stored too

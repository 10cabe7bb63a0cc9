/*
 * Holds the one stage mark that StageScope objects set and restore.
 */
#include "analyse_c/analysis_stage.h"

volatile int analysisStage = STAGE_OTHER;

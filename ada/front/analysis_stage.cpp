/*
 * Defines the stage variable, which starts as the driver's own stage.
 */
#include "ada/front/analysis_stage.h"

volatile int adaStage = ADA_STAGE_OTHER;

// The analyser's one channel to its host: the message callback registered for
// a run together with the run's mode, one sender per message code
// (host_messages.h), and the host's cancel.
#pragma once

#include "analyse_c/host_messages.h"

void qorcSetMsgFunc(QorcMsgFunc callback, int mode);  // the first call of a process runs qorcDebugInit
void qorcDebugInit();       // once per process: the modules' trace switches
int qorcCancel();           // stops what the mode names; returns the mode

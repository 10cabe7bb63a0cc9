// Ada analysis reports: the publisher's report step for an Ada database.
#pragma once

#include "ada/front/host_messages.h"

// Runs the reports selected in the project into the HtmlDir and text outputs; 0, or 32 when cancelled.
int qoradaReport(QoradaMsgFunc callback);

// Report scripts and HTML Help: the publishing steps of the rows "Code Review
// (PDF)", "ApiDoc", "Globals Used" and "Globals Report".
#pragma once

// Each does nothing when the run is stopped or its row is off (ApiDoc also without ZOT_APIDOC).
void GenerateCr();
void GenerateApidoc();
void GenerateGlobalsUsed();
void GenerateGlobalsReport();

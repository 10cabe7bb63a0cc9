// The site step: the publishing step of the row "Navigational/Maintenance
// view of Project (HTML)".
#pragma once

void GenerateSite();  // nothing when the run is stopped or the row is off

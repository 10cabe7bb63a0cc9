// Hands the view registry to the project settings, whose publisher keys list
// the views a site draws. Programs with graphs call it at start.
#pragma once

void qgrProjectViewsSupply();

// The GUI host's base: installed while it lives.
#include "qperl/script_gui.h"

#include "qperl/api_frame.h"

ScriptGui::ScriptGui() : previous_(SetScriptGui(this)) {}

ScriptGui::~ScriptGui() { SetScriptGui(previous_); }

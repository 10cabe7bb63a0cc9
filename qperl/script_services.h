// The Perl layer's supply: what it hands to the layers below it and to the
// interpreter once Perl's process set-up has run (the Perl start of the
// programs that embed Perl, programs/start.h).
#pragma once

// The packages to register into the interpreter, and ScriptRunFile as the publisher's script runner,
// so that ZOTFile runs scripts in the real interpreter.
void qperl_ServicesSupply();

// The program's one one-shot timer that raises a caller's flag: at expiry, or
// at guiFlagTimerStop, 1 is stored through the flag given at the start, so a
// waiting caller sees its flag raised in both cases.
#pragma once

void guiFlagTimerStart(int *flag, int milliseconds);
void guiFlagTimerStop();  // without a running timer and a flag it does nothing

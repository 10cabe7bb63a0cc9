// Diagram colour registry: layouts carry colours as small numbers into one
// process-wide table of (red, green, blue) values. Numbers count from 1 in
// the order colours were first registered; 0 is no colour. The table only
// grows, so a number stays valid for the life of the process.
#pragma once

int drawColorRegister(int red, int green, int blue);  // the number of an equal colour, else a new one
int drawColorFind(int red, int green, int blue);      // 0 when none is registered
int drawColorCount();
void drawColorGet(int number, int *red, int *green, int *blue);  // 0, 0, 0 outside 1..count
// Registers the colour a text names: one of the sixteen names (any case) or six hex digits
// "RRGGBB" (more characters are ignored); 0, registering nothing, for anything else.
int drawColorParse(const char *text);
int drawColorHexByte(const char *digits);  // two hex digits, high first; -1 when not hex

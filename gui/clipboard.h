// Text and HTML fragments put on the clipboard through the toolkit.
#pragma once

void guiClipboardSetText(const char *text);  // plain text, line ends kept; null or empty does nothing
void guiClipboardSetHtml(const char *fragment);  // as HTML and as plain text

// Writing a drawing of the drawing-file layer as the drawing program's XML
// drawing format (its 2003 schema, usually named ".vdx"): one page whose
// shapes carry their cells (value, and formula where it refers to something),
// groups holding their shapes, geometry and connection-point rows, texts,
// the document's face names and one glue record per glued end. LibreOffice
// Draw opens it, and libvisio's tools (vsd2text, vsd2xhtml) read it.
#pragma once

#include <string>

class VsdDrawing;

// The whole document as text.
std::string vsdDrawingXml(const VsdDrawing &drawing);
// Writes it under exactly path, through a temporary file in the same folder that
// replaces the file whole: 0, or VSD_ERR_FILE with the system's message and a description.
int vsdDrawingSave(const VsdDrawing &drawing, const char *path, std::string *message, std::string *description);

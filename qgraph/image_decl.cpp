// Stand-in until the declaration diagram engine: no Decl diagram has a layout to paint.
#include "qgraph/image_paint.h"

gdImageStruct *qgr_FileDrawDecl(Diagram *) { return nullptr; }

// Stand-in until the tree layout and the declaration diagram engine: no diagram has a layout to paint.
#include "qgraph/image_paint.h"

gdImageStruct *qgr_FileDrawDecl(Diagram *) { return nullptr; }
gdImageStruct *qgr_FileDrawTree(Diagram *) { return nullptr; }

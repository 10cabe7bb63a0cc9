// The start of the layers the project's tests link (base, the database, the project settings): the
// project hands the database its operations, and the database starts. The graph layer's view catalogue
// and the analysers' and publisher's operations stay unsupplied, as in a program without them.
#pragma once

void projectTestStart();

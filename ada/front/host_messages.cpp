// Stand-in until the Ada host messages: nothing runs, so there is nothing to stop.
#include "ada/front/host_messages.h"

void qorada_Abort() {}

// Declaration recorder: what the driver calls to start and end a run and to
// end each translation unit (which writes its files to the database).
#pragma once

void declInit();
void declReset();
int declCodeFileEnd();  // 0, or the first failing status of the database writer
void declSetCacheInclude(int on);
void declSetCreateSpecialMembers(int on);
void declSetStoreLocalObjectRefs(int on);
void declSetStoreParameterRefs(int on);
void declSetSaveDuplRefs(int on);

// One copy of the program per player, so the record and the options have
// one writer: a second start brings the running window forward and ends.
#pragma once

#include <windows.h>

/* True for the first copy of this logon session (the claim lasts until the
   process ends). False for a later one, after bringing forward the running
   copy's window of `windowClass` (or the box it has open). */
bool TakeTheOnlyCopy(const wchar_t* windowClass);

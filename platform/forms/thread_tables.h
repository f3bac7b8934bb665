#pragma once
// The order of per-thread data at the end of a thread. Data of a layer above
// that may still hold windows, controls or drawing objects when its thread
// ends calls EnsureThreadTables while it is being made: the tables of this
// layer and of those below are then made first, and so destroyed after it.

namespace forms {

void EnsureThreadTables();

}  // namespace forms

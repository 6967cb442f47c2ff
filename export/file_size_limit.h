// A file-size limit (ulimit -f) met by a write: without this the kernel
// ends the program with SIGXFSZ, mid-save, with no message and its
// temporary left behind.
#pragma once

// From now on a write past the limit fails with EFBIG, as a full disk
// does, and the save says so.
void failWritesPastFileSizeLimit();

// The program's answer to a closed standard output or error.
#pragma once

// The pose line goes to standard output, which may be a pipe whose reader
// has gone (a "| head" that has read enough). Writing there must cost that
// line, not end the program: broken-pipe signals are ignored, so the write
// fails with EPIPE instead.
void ignoreBrokenPipes();

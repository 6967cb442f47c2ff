// What a program ended from a signal handler must not leave: the
// temporaries its saves are writing, and a file it is writing in place.
// Kept for the handler alone, whose calls are all async-signal-safe.
#pragma once

#include <string>

// The save's temporary `path` exists from now on, until forgotten.
void noteLiveTemporary(const std::string& path);
void forgetLiveTemporary(const std::string& path);

// Around the writing of a file in place, which an ending must wait for.
void beginWritingInPlace();
void endWritingInPlace();

// For the signal handler: whether a file is being written in place, and
// the removal of every temporary noted.
bool writingInPlace();
void removeLiveTemporaries();

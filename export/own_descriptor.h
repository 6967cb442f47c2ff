// The descriptors this process already holds, found from a name: a save
// to one of them writes through it, as a shell redirection would, rather
// than replacing what it leads to.
#pragma once

// The descriptor that `path` names or leads to: /dev/stdout, /dev/stderr,
// /dev/fd/N or /proc/self/fd/N (this process's own number too) name one
// by number; any other path that resolves to a file this process holds
// open for writing names the lowest such descriptor. -1 for none, and
// DESCRIPTOR_NOT_OPEN for a number this process holds no descriptor under.
int ownDescriptorNamedBy(const char* path);

const int DESCRIPTOR_NOT_OPEN = -2;

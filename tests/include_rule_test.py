#!/usr/bin/env python3
"""The include rule of docs/ARCHITECTURE.md, checked against the tree.

Reads the rooms table from the document itself (so the check follows the
document when the rooms change) and fails on every #include between two
rooms that the table does not allow, naming the file, the line and the
header. Usage: include_rule_test.py SOURCE_DIR
"""

import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".c", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def fail(message):
    print("include rule: " + message, file=sys.stderr)
    sys.exit(1)


def rooms_table(document):
    """The table's rows in order, bottom room first: (rooms, cell)."""
    rows = []
    inside = False
    for line in document.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if line.startswith("| room |"):
            inside = True
            continue
        if not inside:
            continue
        if not line.startswith("|"):
            break
        if set(cells[0]) <= set("-: "):
            continue
        if len(cells) < 2:
            fail("a row of the rooms table without a 'may include' cell: " + line)
        rooms = re.findall(r"`([a-z_]+)/`", cells[0])
        if not rooms:
            fail("a row of the rooms table that names no room: " + line)
        rows.append((rooms, cells[1]))
    if not rows:
        fail("docs/ARCHITECTURE.md has no table headed '| room | may include |'")
    return rows


class Permission:
    """One clause of a 'may include' cell: what, and from which files."""

    def __init__(self, targets, includers):
        self.targets = targets  # room names or "room/header" paths
        self.includers = includers  # globs of the files it holds for; [] = all

    def allows(self, includer, header):
        if self.includers and not any(fnmatch.fnmatch(includer, g) for g in self.includers):
            return False
        room = header.split("/", 1)[0]
        return room in self.targets or header in self.targets


def permissions(rows):
    """Each room's clauses. Clauses are split by ';'. In a clause, `room/`
    is the room, `room/file.h` one header of it, 'and below' after a room
    adds every room of the rows before its own, 'from' then names the
    includers the clause is limited to (globs), 'anything' is every room
    and 'nothing of the project' none."""
    order = [room for rooms, _ in rows for room in rooms]
    below = {}
    for index, (rooms, _) in enumerate(rows):
        for room in rooms:
            below[room] = [r for earlier, _ in rows[:index] for r in earlier]
    allowed = {}
    for rooms, cell in rows:
        clauses = []
        for clause in cell.split(";"):
            clause = clause.strip()
            if not clause or clause == "nothing of the project":
                continue
            if clause == "anything":
                clauses.append(Permission(set(order), []))
                continue
            what, _, whence = clause.partition(" from ")
            targets = set()
            for match in re.finditer(r"`([^`]+)`( and below)?", what):
                name = match.group(1)
                if name.endswith("/"):
                    targets.add(name[:-1])
                    if match.group(2):
                        if name[:-1] not in below:
                            fail("'and below' after a room the table lacks: " + name)
                        targets.update(below[name[:-1]])
                else:
                    targets.add(name)
            if not targets:
                fail("a clause that names nothing: '%s' in the row of %s" % (clause, ", ".join(rooms)))
            includers = re.findall(r"`([^`]+)`", whence)
            if whence and not includers:
                fail("'from' names no files: '%s'" % clause)
            clauses.append(Permission(targets, includers))
        for room in rooms:
            allowed[room] = clauses
    return allowed


def sources(root):
    """The tree's C and C++ files, relative to root; build trees and hidden
    folders left out."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [
            s for s in subfolders
            if not s.startswith(".") and not os.path.exists(os.path.join(folder, s, "CMakeCache.txt"))
        ]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def main():
    if len(sys.argv) != 2:
        fail("usage: include_rule_test.py SOURCE_DIR")
    root = sys.argv[1]
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8") as document:
        allowed = permissions(rooms_table(document.read()))
    broken = []
    checked = 0
    for path in sorted(sources(root)):
        room = path.split(os.sep, 1)[0] if os.sep in path else ""
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                target = header.split("/", 1)[0]
                if "/" not in header or target not in allowed or target == room:
                    continue
                checked += 1
                if room not in allowed:
                    broken.append("%s:%d: includes %s from %s, a folder the rooms table lacks"
                                  % (path, number, header, room or "the top"))
                elif not any(p.allows(path, header) for p in allowed[room]):
                    broken.append("%s:%d: %s/ -> %s, which the rooms table does not allow"
                                  % (path, number, room, header))
    if broken:
        print("\n".join(broken), file=sys.stderr)
        fail("%d include(s) of %d between rooms break docs/ARCHITECTURE.md" % (len(broken), checked))
    if checked == 0:
        fail("no include between rooms was found: is %s the source tree?" % root)
    print("include rule: %d includes between rooms, all allowed by docs/ARCHITECTURE.md" % checked)


main()

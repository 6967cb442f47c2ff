"""Drops files on a window the way a file manager does, through the X
drag-and-drop protocol (XDND) as its source: owns the XdndSelection, sends
XdndEnter and XdndPosition over the given point, waits for the target's
XdndStatus, sends XdndDrop, hands over the URI list when the target asks
for the selection, and waits for XdndFinished. Every wait has a deadline.

    xdnd_drop.py [--raw] [--timeout S] WINDOW X Y ENTRY...

WINDOW is the id of the top-level window, (X, Y) a point in it. Each
ENTRY is a path, sent as a percent-encoded file: URI; with --raw the
entries go into the list as they are. Exit status: 0 once the target
finished the drop, 3 when it refused it, 1 on a timeout or an X error;
what happened goes to standard error, step by step.
"""
import argparse
import os
import select
import sys
import time
import urllib.parse

from Xlib import X, display
from Xlib.protocol import event

# The newest protocol version this source speaks.
XDND_VERSION = 5
URI_LIST = "text/uri-list"
# Text targets that a target may ask the list for instead of URI_LIST.
TEXT_TARGETS = ("text/uri-list", "UTF8_STRING", "STRING", "TEXT", "text/plain",
                "text/plain;charset=utf-8")


class Failure(Exception):
    pass


def say(text):
    print("xdnd_drop: " + text, file=sys.stderr, flush=True)


def uri_list(entries, raw):
    if raw:
        lines = [os.fsencode(entry) for entry in entries]
    else:
        lines = [b"file://" + urllib.parse.quote(os.fsencode(os.path.abspath(entry)),
                                                 safe="/").encode("ascii")
                 for entry in entries]
    return b"".join(line + b"\r\n" for line in lines)


class Source:
    def __init__(self, target_id, timeout):
        self.display = display.Display()
        self.timeout = timeout
        self.root = self.display.screen().root
        self.target = self.display.create_resource_object("window", target_id)
        # The source window: it owns the selection and receives the replies.
        self.window = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                              event_mask=X.PropertyChangeMask)
        self.atom = self.display.intern_atom
        self.time = X.CurrentTime

    def wait_for(self, what, accept):
        """Handles events until accept(event) returns a result, answering
        selection requests meanwhile; fails after the deadline."""
        deadline = time.monotonic() + self.timeout
        while True:
            while self.display.pending_events():
                ev = self.display.next_event()
                if ev.type == X.SelectionRequest:
                    self.answer(ev)
                result = accept(ev)
                if result is not None:
                    return result
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("no %s within %gs" % (what, self.timeout))
            select.select([self.display], [], [], left)

    def server_time(self):
        # The selection is owned from a real server time, which a property
        # change on the source window reports.
        self.window.change_property(self.atom("XDND_DROP_TIME"), self.atom("STRING"), 8, b"")
        self.display.flush()
        return self.wait_for("PropertyNotify",
                             lambda ev: ev.time if ev.type == X.PropertyNotify else None)

    def send(self, name, data):
        message = event.ClientMessage(window=self.target, client_type=self.atom(name),
                                      data=(32, data))
        self.target.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def client_message(self, name):
        wanted = self.atom(name)
        return lambda ev: (ev if ev.type == X.ClientMessage and ev.client_type == wanted
                           else None)

    def answer(self, request):
        target = self.display.get_atom_name(request.target)
        prop = request.property if request.property != X.NONE else request.target
        if request.selection != self.atom("XdndSelection"):
            prop = X.NONE
        elif target == "TARGETS":
            request.requestor.change_property(prop, self.atom("ATOM"), 32,
                                              [self.atom(URI_LIST)])
        elif target in TEXT_TARGETS:
            request.requestor.change_property(prop, request.target, 8, self.data)
            self.handed_over = target
        else:
            prop = X.NONE
        say("selection asked as %s, %s" % (target, "answered" if prop != X.NONE else "refused"))
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=prop)
        request.requestor.send_event(notify, event_mask=X.NoEventMask)
        self.display.flush()

    def drop(self, x, y, data):
        self.data = data
        self.handed_over = None
        aware = self.target.get_full_property(self.atom("XdndAware"), X.AnyPropertyType)
        if aware is None or not aware.value:
            raise Failure("window 0x%x takes no drops (no XdndAware)" % self.target.id)
        version = min(XDND_VERSION, aware.value[0])
        point = self.root.translate_coords(self.target, x, y)
        root_x, root_y = point.x, point.y

        self.time = self.server_time()
        self.window.set_selection_owner(self.atom("XdndSelection"), self.time)
        source = self.window.id
        self.send("XdndEnter", [source, version << 24, self.atom(URI_LIST), 0, 0])
        self.send("XdndPosition", [source, 0, (root_x << 16) | root_y, self.time,
                                   self.atom("XdndActionCopy")])
        status = self.wait_for("XdndStatus", self.client_message("XdndStatus"))
        if not status.data[1][1] & 1:
            self.send("XdndLeave", [source, 0, 0, 0, 0])
            say("the target refused the drop at (%d, %d)" % (x, y))
            return 3
        say("the target accepts the drop at (%d, %d)" % (x, y))
        self.send("XdndDrop", [source, 0, self.time, 0, 0])
        self.wait_for("XdndFinished", self.client_message("XdndFinished"))
        if self.handed_over is None:
            raise Failure("the target finished without taking the URI list")
        say("the target finished the drop")
        return 0


def main():
    parser = argparse.ArgumentParser(description="Drops files on a window through XDND.")
    parser.add_argument("--raw", action="store_true", help="send the entries as they are")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds for each wait")
    parser.add_argument("window", type=lambda text: int(text, 0))
    parser.add_argument("x", type=int)
    parser.add_argument("y", type=int)
    parser.add_argument("entries", nargs="+")
    args = parser.parse_args()
    try:
        return Source(args.window, args.timeout).drop(args.x, args.y,
                                                       uri_list(args.entries, args.raw))
    except Failure as failure:
        say(str(failure))
        return 1


if __name__ == "__main__":
    sys.exit(main())

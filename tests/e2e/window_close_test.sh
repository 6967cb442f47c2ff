#!/usr/bin/env bash
# The window manager's close message to the "Model" window ends the
# modeler with code 0, and both windows go.
source "$(dirname "$0")/lib.sh"

# Sends WM_DELETE_WINDOW the way a window manager does, after checking that
# the window asks for it.
send_wm_delete() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import sys
from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
wm_protocols = d.intern_atom("WM_PROTOCOLS")
wm_delete = d.intern_atom("WM_DELETE_WINDOW")
protocols = window.get_full_property(wm_protocols, X.AnyPropertyType)
if protocols is None or wm_delete not in protocols.value:
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = event.ClientMessage(window=window, client_type=wm_protocols,
                              data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
d.sync()
PYTHON
}

window_present() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

start_x_server
start_modeler
send_wm_delete "$MODEL_WIN" || fail "could not send the close message"
expect_exit_within 10
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "closing the Model window ended the modeler with code $code, not 0"
window_present '^Model$' && fail "the Model window is still there"
window_present '^TORVEL Modeler \(KB09\)$' && fail "the controls window is still there"
echo "PASS: closing the Model window ends the modeler with code 0"

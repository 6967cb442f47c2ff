#!/usr/bin/env bash
# File/Exit through the real menu bar ends the modeler with exit code 0.
source "$(dirname "$0")/lib.sh"

start_x_server
start_modeler
exit_through_menu
echo "PASS: File/Exit ends the modeler with code 0"

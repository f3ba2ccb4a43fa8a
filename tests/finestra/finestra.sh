#!/usr/bin/env bash
# The E.444R of the default scenario in a real X window, driven away from Prato Centrale by the
# keys of its installed key file (see finestra_mezzo.sh for what is checked).
# Usage: finestra.sh <vardomix executable> <program folder>; exit 77 (skipped) without Xvfb.
exec bash "$(dirname "$0")/finestra_mezzo.sh" "$1" "$2" Prato_Vaiano_544 sequenza_partenza.sh

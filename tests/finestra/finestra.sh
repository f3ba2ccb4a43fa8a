#!/usr/bin/env bash
# The program in a real X window: started under Xvfb on a copy of the program folder, driven
# by synthetic key presses, photographed twice while the train runs. Checks the window size,
# that the cab desk is drawn, and that the scene ahead changed between the two pictures.
# Usage: finestra.sh <vardomix executable> <program folder>; exit 77 (skipped) without Xvfb.
set -uo pipefail
programma=$1
cartella=$2
for comando in Xvfb xdotool import convert compare; do
  if ! command -v "$comando" >/dev/null; then
    echo "skipped: '$comando' is not installed (scripts/prepara installs it as root)"
    exit 77
  fi
done

lavoro=$(mktemp -d)
trap 'kill "$pid_programma" "$pid_x" 2>/dev/null; sleep 0.5; kill -9 "$pid_programma" 2>/dev/null; rm -rf "$lavoro"' EXIT
cp -a "$cartella" "$lavoro/vardomix"
cp "$programma" "$lavoro/vardomix/vardomix"

# A free display number.
numero=90
while [ -e "/tmp/.X11-unix/X$numero" ] || [ -e "/tmp/.X$numero-lock" ]; do numero=$((numero + 1)); done
Xvfb ":$numero" -screen 0 1024x768x24 -nolisten tcp >"$lavoro/xvfb.log" 2>&1 &
pid_x=$!
export DISPLAY=":$numero"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done

unset QT_QPA_PLATFORM
export ASAN_OPTIONS=detect_leaks=0
"$lavoro/vardomix/vardomix" >"$lavoro/programma.log" 2>&1 &
pid_programma=$!

fallito() {
  echo "FAILED: $*"
  echo "--- program output:"; tail -n 20 "$lavoro/programma.log"
  exit 1
}

finestra=""
for _ in $(seq 150); do
  finestra=$(xdotool search --onlyvisible --name "Prato_Vaiano" 2>/dev/null | head -n 1)
  [ -n "$finestra" ] && break
  kill -0 "$pid_programma" 2>/dev/null || fallito "the program ended before its window opened"
  sleep 0.2
done
[ -n "$finestra" ] || fallito "no window showing the default scenario within 30 s"
sleep 3  # the first full drawing of the desk

# 803 x 602 outside is 797 x 576 inside the borders (no window manager here draws them).
read -r larghezza altezza < <(xdotool getwindowgeometry --shell "$finestra" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}END{print w, h}')
[ "$larghezza" = 797 ] && [ "$altezza" = 576 ] || fallito "window is ${larghezza}x${altezza}, not 797x576 inside"

tasto() { xdotool key "$@"; sleep 0.3; [ -n "${VARDOMIX_PASSI:-}" ] && import -window "$finestra" "$VARDOMIX_PASSI/$SECONDS-$1.png"; }
tieni() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
xdotool windowfocus --sync "$finestra" 2>/dev/null || true

# Away from Prato Centrale as the README says (the check that the train moves is there):
# reverser forward, series, starting current up.
source "$(dirname "$0")/sequenza_partenza.sh"

import -window "$finestra" "$lavoro/prima.png" || fallito "no screenshot"
sleep 4
import -window "$finestra" "$lavoro/dopo.png" || fallito "no screenshot"
kill -0 "$pid_programma" 2>/dev/null || fallito "the program ended while driving"

read -r w h < <(identify -format "%w %h" "$lavoro/prima.png")
[ "$w" = 797 ] && [ "$h" = 576 ] || fallito "screenshot is ${w}x${h}"

# The desk: the lower part of the window is drawn in its many colours, not a flat fill.
colori_banco=$(convert "$lavoro/dopo.png" -crop 797x300+0+270 +repage -format "%k" info:)
[ "$colori_banco" -gt 200 ] || fallito "the desk shows only $colori_banco colours"

# The scene through the windscreen moved between the two pictures.
convert "$lavoro/prima.png" -crop 580x220+108+30 +repage "$lavoro/scena_prima.png"
convert "$lavoro/dopo.png" -crop 580x220+108+30 +repage "$lavoro/scena_dopo.png"
cambiati=$(compare -metric AE -fuzz 2% "$lavoro/scena_prima.png" "$lavoro/scena_dopo.png" null: 2>&1 | cut -d' ' -f1)
[ -n "${VARDOMIX_SCHERMATA:-}" ] && cp "$lavoro/dopo.png" "$VARDOMIX_SCHERMATA"
[ "${cambiati%.*}" -gt 500 ] || fallito "the scene changed in only $cambiati pixels between the two pictures"

[ -n "${VARDOMIX_SCHERMATA:-}" ] && cp "$lavoro/dopo.png" "$VARDOMIX_SCHERMATA"
echo "window ${larghezza}x${altezza}, desk colours $colori_banco, scene pixels changed $cambiati"

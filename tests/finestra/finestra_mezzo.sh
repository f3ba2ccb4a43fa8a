#!/usr/bin/env bash
# A vehicle in a real X window: the program started under its own Xvfb on a copy of the program
# folder, its scenario chosen as the first scenario (scenari/percorso_iniziale.inf, as File ›
# Marca come iniziale writes it), driven by synthetic presses of the keys of its installed key
# file, photographed. Checks the window size, that the vehicle's desk is drawn, that the scene
# at the start shows the station, a signal and the overhead line, and that the train moves
# (the speedometer needle leaves its rest and the scene ahead changes); for a unit that starts
# stabled, also that its desk comes alive under the driver's start-up keys.
#
# Usage: finestra_mezzo.sh <vardomix executable> <program folder> <line>_<train> <key sequence>
#        [<vehicle folder>]
# The key sequence file (beside this script) is sourced once the window is up. It presses the
# vehicle's keys with `tasto`, `tieni` and `clic`, takes the standing picture with
# `foto fermo` before the train moves (`cartella_mezzo` names the vehicle folder, for a sequence
# that serves two vehicles), sets `tachimetro` to the speedometer's needle area (WxH+X+Y in
# the window) and names the vehicle's desk clock with `orologio_mezzo`; it waits for what the
# screen shows with `attendi`, and for the program's own time by that clock. A stabled unit's
# sequence also takes `foto spento` before its first key and sets `accensione` to the desk area
# its start-up lights. Exit 77 (skipped) without Xvfb, xdotool or ImageMagick, except for the
# test of the sound (VARDOMIX_SERVER_SUONO), which fails then.
set -uo pipefail
programma=$1
cartella=$2
scenario=$3
sequenza=$4
cartella_mezzo=${5:-}
for comando in Xvfb xdotool import convert compare; do
  if ! command -v "$comando" >/dev/null; then
    # The sound test is never skipped: a machine that cannot run it cannot say a driver hears.
    if [ -n "${VARDOMIX_SERVER_SUONO:-}" ]; then
      echo "FAILED: '$comando' is not installed (scripts/prepara installs it as root)"
      exit 1
    fi
    echo "skipped: '$comando' is not installed (scripts/prepara installs it as root)"
    exit 77
  fi
done

pid_programma=""
pid_x=""
pid_mano=""
pid_registrazione=""
pid_suono=""
lavoro=$(mktemp -d)
trap 'kill $pid_mano $pid_registrazione $pid_programma $pid_x 2>/dev/null; sleep 0.5; [ -n "$pid_programma" ] && kill -9 $pid_programma 2>/dev/null; [ -n "$pid_suono" ] && kill $pid_suono 2>/dev/null && wait $pid_suono 2>/dev/null; rm -rf "$lavoro"' EXIT
cp -a "$cartella" "$lavoro/vardomix"
cp "$programma" "$lavoro/vardomix/vardomix"
linea=${scenario%_*}
treno=${scenario##*_}
printf '"%s","%s"\r\n' "$linea" "$treno" >"$lavoro/vardomix/scenari/percorso_iniziale.inf"
# A test may start its copy of the scenario at another time of day (VARDOMIX_ORA_INIZIO).
if [ -n "${VARDOMIX_ORA_INIZIO:-}" ]; then
  "$VARDOMIX_ORA_INIZIO_STRUMENTO" "$lavoro/vardomix/scenari/$scenario.si3" "$VARDOMIX_ORA_INIZIO" ||
    { echo "FAILED: cannot set the start time of $scenario"; exit 1; }
fi

# Xvfb takes a display number nobody holds and tells it: window tests run side by side. The
# display counts as up once a client has connected to it; on a loaded machine a server that
# does not get there is stopped and another one started, and the test fails only after three.
# The server is told not to reset when its last client leaves: the check's own client leaving
# just before the program connects would otherwise meet a server in the middle of its reset.
avvia_x() {
  local _
  : >"$lavoro/display"
  exec 5>"$lavoro/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset >"$lavoro/xvfb.log" 2>&1 &
  pid_x=$!
  exec 5>&-
  for _ in $(seq 300); do
    [ -s "$lavoro/display" ] && break
    kill -0 "$pid_x" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$lavoro/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$lavoro/display")"
  for _ in $(seq 150); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    kill -0 "$pid_x" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
x_pronto=""
for tentativo in 1 2 3; do
  avvia_x && { x_pronto=1; break; }
  echo "  Xvfb not ready (attempt $tentativo):"; tail -n 5 "$lavoro/xvfb.log"
  kill "$pid_x" 2>/dev/null; wait "$pid_x" 2>/dev/null
done
[ -n "$x_pronto" ] || { echo "FAILED: Xvfb did not start"; exit 1; }

unset QT_QPA_PLATFORM
export ASAN_OPTIONS=detect_leaks=0
# A test of the sound (VARDOMIX_SERVER_SUONO) gives the program a sound server of its own, up
# before the program opens its output (and, there, may give it an environment of its own).
ambiente_programma=()
if [ -n "${VARDOMIX_SERVER_SUONO:-}" ]; then
  source "$(dirname "$0")/server_suono.sh"
  avvia_server_suono
fi
avvia_programma() {
  env "${ambiente_programma[@]}" "$lavoro/vardomix/vardomix" >"$lavoro/programma.log" 2>&1 &
  pid_programma=$!
}
avvia_programma

fallito() {
  echo "FAILED ($scenario): $*"
  echo "--- program output:"; tail -n 20 "$lavoro/programma.log"
  echo "--- X server output:"; tail -n 10 "$lavoro/xvfb.log"
  # The pictures the keys took are kept for a look at what the window showed (and the sound
  # server's whole log, for a test of the sound).
  local tenute="$PWD/finestra_falliti/$scenario"
  rm -rf "$tenute" && mkdir -p "$tenute" && cp "$lavoro"/*.png "$tenute"/ 2>/dev/null &&
    echo "--- pictures kept in $tenute"
  [ -s "$lavoro/suono/server.log" ] && cp "$lavoro/suono/server.log" "$tenute"/ &&
    echo "--- the sound server's log kept in $tenute/server.log"
  exit 1
}

# The window's title names the scenario once it is loaded.
# A program the X server turned away at its connection (seen once on a loaded machine, with a
# server that had just answered) is started again, twice at most; any other early end fails.
finestra=""
ripartenze=0
fine_attesa_finestra=$((SECONDS + 180))
while [ $SECONDS -lt $fine_attesa_finestra ]; do
  finestra=$(xdotool search --onlyvisible --name "$scenario" 2>/dev/null | head -n 1)
  [ -n "$finestra" ] && break
  if ! kill -0 "$pid_programma" 2>/dev/null; then
    if [ "$ripartenze" -lt 2 ] && grep -q "could not connect to display" "$lavoro/programma.log"; then
      ripartenze=$((ripartenze + 1))
      echo "  the program could not connect to $DISPLAY; started again"
      xdotool getmouselocation >/dev/null 2>&1 || fallito "the X server on $DISPLAY stopped answering"
      avvia_programma
    else
      fallito "the program ended before its window opened"
    fi
  fi
  sleep 0.2
done
[ -n "$finestra" ] || fallito "no window showing scenario $scenario within 180 s"
# On a busy machine the loading alone takes a minute or more.
echo "  the window up: at $SECONDS s"
# The program runs at the normal priority a driver's machine gives it, never a raised one. (At
# nice 10, beside two busy processes per core, it got about three frames a second: a
# fifth-of-a-second press of a held control fell between two frames, and the ALe 642, whose
# air models step once a frame, took twice as long to release its brakes and stood with its
# reservoirs at 2 bar, under the 6 bar traction needs.) It holds its frame rate by spinning
# between frames, so each window test keeps its share of a processor busy while it runs.
sleep 3  # the first full drawing of the desk

# 803 x 602 outside is 797 x 576 inside the borders (no window manager here draws them).
read -r larghezza altezza < <(xdotool getwindowgeometry --shell "$finestra" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}END{print w, h}')
[ "$larghezza" = 797 ] && [ "$altezza" = 576 ] || fallito "window is ${larghezza}x${altezza}, not 797x576 inside"

# A key is pressed as a hand presses it, held for a fifth of a second. Press and release go from
# one xdotool, which sleeps between them: two processes, each slow to start on a busy machine,
# once held a key past the X server's auto-repeat delay (660 ms), and a repeated press flips a
# switch back. A control that acts while its key is down (a handle, a push-button) is held with
# `tieni`, or until the desk shows it with `tieni_finche`.
tasto() {
  xdotool keydown "$1" sleep 0.2 keyup "$1"; sleep 0.3
  [ -n "${VARDOMIX_PASSI:-}" ] && import -window "$finestra" "$VARDOMIX_PASSI/$SECONDS-$1.png"
  return 0
}
tieni() { xdotool keydown "$1" sleep "$2" keyup "$1"; sleep 0.3; }
# A click on the desk at (x, y) of the form, which starts under the menu bar.
barra_menu=18
clic() { xdotool mousemove --window "$finestra" "$1" $(($2 + barra_menu)) click 1; sleep 0.3; }
foto() { import -window "$finestra" "$lavoro/$1.png" || fallito "no screenshot"; ultima_foto=$1; }
ultima_foto=""

# The program's own clock, read off the desk clock as a driver reads it (ora_banco): the time
# of day its signals, notices and machines keep. It runs with the real one once the run has
# started, which on a busy machine may be long after the window showed the loaded scenario.
# A wait for what the program does in its own time waits for that clock, never for the
# test's seconds; a driver's hand (a tap, a hold, the pause between two keys) and the bound
# on a control's answer stay in real time. The key sequence names its vehicle's clock with
# `orologio_mezzo <vehicle folder>` (its place in the installed cab layout, whose desk starts
# under the menu bar).
orologio=""
orologio_mezzo() {  # orologio_mezzo <vehicle folder>
  read -r orologio < <(awk -F', *' -v barra="$barra_menu" '$1 ~ /^"?orologio( digitale)?"?$/ { print $2 + 0, $3 + barra; exit }' \
    "$lavoro/vardomix/$1"/cabina_*.txt)
  [ -n "$orologio" ] || fallito "no desk clock in the cab layout of $1"
}
secondi_del_giorno() {  # secondi_del_giorno <hh:mm:ss>
  local h m s
  IFS=: read -r h m s <<<"$1"
  echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}
ora_del_giorno() { printf '%02d:%02d:%02d' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60)); }
# Reads the desk clock into `ora_letta` (hh:mm:ss) and `ora_programma` (seconds since
# midnight), off the last picture taken or, failing that (or with `nuova`), off a new one (up
# to three, should one catch the clock while it is drawn again); false when no clock can be
# read.
leggi_orologio() {  # leggi_orologio [nuova]
  [ -n "$orologio" ] || return 1
  local t="" _
  if [ "${1:-}" != nuova ] && [ -n "$ultima_foto" ]; then
    t=$("$VARDOMIX_ORA_BANCO_STRUMENTO" "$lavoro/$ultima_foto.png" $orologio 2>/dev/null) || t=""
  fi
  for _ in 1 2 3; do
    [ -n "$t" ] && break
    foto orologio
    t=$("$VARDOMIX_ORA_BANCO_STRUMENTO" "$lavoro/orologio.png" $orologio 2>/dev/null) || t=""
  done
  [ -n "$t" ] || return 1
  ora_letta=$t
  ora_programma=$(secondi_del_giorno "$t")
}
# Lets <s> seconds of the program's clock go by, looking at the desk clock every second.
# Fails if the clock cannot be read or stands still for a minute.
lascia_passare() {  # lascia_passare <s>
  local fino prima ultima=$SECONDS
  leggi_orologio nuova || fallito "the desk clock cannot be read"
  fino=$((ora_programma + $1))
  while [ "$ora_programma" -lt "$fino" ]; do
    sleep 1
    prima=$ora_programma
    leggi_orologio nuova || fallito "the desk clock cannot be read"
    [ "$ora_programma" != "$prima" ] && ultima=$SECONDS
    [ $((SECONDS - ultima)) -lt 60 ] || fallito "the desk clock stood at $ora_letta for a minute"
  done
}
xdotool windowfocus --sync "$finestra" 2>/dev/null || true

# Counts the pixels of an area (WxH+X+Y) of a picture whose colour r, g, b meets a condition.
# (The pixels go out as raw bytes, three to a line through od: ImageMagick's text listing names
# every pixel's colour and would cost a second of processor for the scene's area.)
conta() {
  convert "$1" -crop "$2" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk '{ r = $1; g = $2; b = $3; if ('"$3"') n++ } END { print n + 0 }'
}

# What the driver looks for on the screen, each a check that looks at the window once and keeps
# what it saw in `visto` for a failure's message:
# the pixels of an area (WxH+X+Y) whose colour meets a condition (as in conta) pass a count
# test ("-gt 20", "-lt 3");
vede() {  # vede <area> <colour condition> <count test>
  foto attesa
  local n
  n=$(conta "$lavoro/attesa.png" "$1" "$2")
  visto="$n pixels"
  [ "$n" $3 ]
}
# a handle of the desk has moved (its area changed from the standing picture);
cambiato() {  # cambiato <area>
  foto attesa
  local n
  n=$(cambio fermo attesa "$1" 10%)
  visto="$n pixels changed"
  [ "${n%.*}" -gt 40 ]
}
# the speedometer needle has left its rest (its area changed from the standing picture).
ago_lasciato() {
  foto dopo
  local n
  n=$(cambio fermo dopo "$tachimetro" 10%)
  visto="the speedometer needle: $n pixels changed"
  [ "${n%.*}" -gt 30 ]
}
cambio() {  # cambio <before> <after> <area> <fuzz>: the pixels of the area that changed
  convert "$lavoro/$1.png" -crop "$3" +repage "$lavoro/area_$1.png"
  convert "$lavoro/$2.png" -crop "$3" +repage "$lavoro/area_$2.png"
  compare -metric AE -fuzz "$4" "$lavoro/area_$1.png" "$lavoro/area_$2.png" null: 2>&1 | cut -d' ' -f1
}

# Looks every <pause> s until a check sees what is awaited; a driver's command given before
# every look (the cab signal's acknowledgement, a key pressed again) is the fourth argument, or
# "". Fails with what the last look saw after <bound>: <s> seconds; or, for what the program
# does in its own time, @<hh:mm:ss> on the desk clock or +<s> of it from now (the clock read off
# the check's own picture at every look).
guarda() {  # guarda <bound> <pause> <what is awaited> <command> <check> [<check's arguments>]
  local limite=$1 fine=0 pausa=$2 cosa=$3 comando=$4
  shift 4
  case $limite in
    @*) fine=$(secondi_del_giorno "${limite#@}") ;;
    +*) leggi_orologio nuova || fallito "$cosa: the desk clock cannot be read"
        fine=$((ora_programma + ${limite#+})) limite=@$(ora_del_giorno "$fine") ;;
    *) fine=$((SECONDS + limite)) ;;
  esac
  while :; do
    [ -n "$comando" ] && $comando
    if "$@"; then
      local sul_banco=""
      leggi_orologio && sul_banco=", $ora_letta on the desk clock"
      echo "  $cosa: at $SECONDS s$sul_banco"
      return 0
    fi
    kill -0 "$pid_programma" 2>/dev/null || fallito "the program ended while waiting for $cosa"
    case $limite in
      @*) leggi_orologio || fallito "$cosa: the desk clock cannot be read ($visto)"
          [ "$ora_programma" -lt "$fine" ] || return 1 ;;
      *) [ $SECONDS -lt $fine ] || return 1 ;;
    esac
    sleep "$pausa"
  done
}
# How a bound reads in a failure's message.
entro() {
  case $1 in
    @*) echo "by ${1#@} on the desk clock" ;;
    +*) echo "within ${1#+} s of the desk clock" ;;
    *) echo "within $1 s" ;;
  esac
}

# Waits, looking every 2 s, until the pixels of an area pass a count test (as vede); fails after
# <bound> (as guarda's).
attendi() {  # attendi <bound> <what is awaited> <area> <colour condition> <count test> [<command>]
  guarda "$1" 2 "$2" "${6:-}" vede "$3" "$4" "$5" || fallito "$2: not $(entro "$1") ($visto)"
}

# The cab signal allows three seconds to acknowledge each of its new codes, and on a busy
# machine one look at the screen alone can take longer: once the sequence has switched the cab
# signal on, the driver's hand stays on its acknowledgement key and presses it every second
# (a press with nothing to acknowledge does nothing), for the rest of the test.
mano_sul_riconoscimento() {  # mano_sul_riconoscimento <key>
  ( while :; do xdotool key "$1"; sleep 1; done ) &
  pid_mano=$!
}

# Holds a key down, as a driver holds a handle or a push-button, until the desk shows what it
# does (a check, as in guarda, looked at about every second); fails after <s> seconds. The key
# comes up before the test goes on or fails.
tieni_finche() {  # tieni_finche <key> <s> <what is awaited> <check> [<check's arguments>]
  local tasto_tenuto=$1 limite=$2 cosa=$3 esito=0
  shift 3
  xdotool keydown "$tasto_tenuto"
  guarda "$limite" 1 "$cosa" "" "$@" || esito=1
  xdotool keyup "$tasto_tenuto"
  sleep 0.3
  [ "$esito" = 0 ] || fallito "$cosa: not within $limite s with $tasto_tenuto held ($visto)"
}

# Gives a command (a key pressed, or held for a while) and gives it again every 2 s, as a driver
# does with a control the desk does not yet show, until the desk shows it; fails after <s>
# seconds. Only for a command whose second giving does what the first one did.
ripeti_finche() {  # ripeti_finche <s> <what is awaited> <command> <check> [<check's arguments>]
  local limite=$1 cosa=$2 comando=$3
  shift 3
  guarda "$limite" 2 "$cosa" "$comando" "$@" ||
    fallito "$cosa: not within $limite s of giving it again every 2 s ($comando; the last look: $visto)"
}

# The departure signal of the train's track clear (its green lamp in the scene) by <hh:mm:ss>
# on the desk clock, then the departure allowed (the notice "Attendere la partenza" gone from
# the top of the scene) within two minutes of the program's clock.
attendi_partenza() {  # attendi_partenza <hh:mm:ss> [<command>]
  attendi "@$1" "the departure signal clear" 580x70+108+130 'g > 150 && g > r + 80 && g > b + 50' '-gt 5' "${2:-}"
  attendi +120 "the departure allowed (notice gone)" 170x24+525+18 'r > 200 && g > 180 && b < 120' '-lt 5' "${2:-}"
}

tachimetro=""
accensione=""
source "$(dirname "$0")/$sequenza"
[ -s "$lavoro/fermo.png" ] || fallito "the key sequence took no standing picture"
[ -n "$tachimetro" ] || fallito "the key sequence names no speedometer"

foto prima
lascia_passare 4
# On a busy machine the train may take longer to get going: as a driver watches the
# speedometer, look again every 2 s, for up to half a minute of the program's clock, until its
# needle has left its rest (the checks below say what was seen).
guarda +30 2 "the speedometer needle off its rest" "" ago_lasciato || true
kill -0 "$pid_programma" 2>/dev/null || fallito "the program ended while driving"
read -r w h < <(identify -format "%w %h" "$lavoro/dopo.png")
[ "$w" = 797 ] && [ "$h" = 576 ] || fallito "screenshot is ${w}x${h}"

# The desk: the lower part of the window is drawn in its many colours, not a flat fill.
colori_banco=$(convert "$lavoro/dopo.png" -crop 797x300+0+270 +repage -format "%k" info:)
[ "$colori_banco" -gt 200 ] || fallito "the desk shows only $colori_banco colours"

# The scene standing at the start, in the station. The overhead line: dark, not bluish wires,
# poles and portals against the sky. A signal: lit red lamps (the other tracks' departure
# signals, and the train's own before its departure). The station: its dark blue name board.
scena=580x220+108+30
fili=$(conta "$lavoro/fermo.png" 580x60+110+22 'r < 100 && g < 100 && b < r + 40')
rossi=$(conta "$lavoro/fermo.png" "$scena" 'r > 150 && g < 70 && b < 70')
cartello=$(conta "$lavoro/fermo.png" "$scena" 'r < 50 && b > 70 && b > 1.8 * g')
[ "$fili" -gt 300 ] || fallito "no overhead line above the track ($fili pixels)"
[ "$rossi" -gt 10 ] || fallito "no signal lamp lit ($rossi red pixels)"
[ "$cartello" -gt 300 ] || fallito "no station name board ($cartello pixels)"

esito=""
if [ -n "$accensione" ]; then
  # A stabled unit: its desk, dark before the first key, came alive under the start-up keys.
  [ -s "$lavoro/spento.png" ] || fallito "the key sequence took no picture before its start-up"
  acceso=$(cambio spento fermo "$accensione" 10%)
  [ "${acceso%.*}" -gt 200 ] || fallito "the desk did not come alive under the start-up keys ($acceso pixels changed)"
  esito="desk start-up $acceso, "
fi
# The train moves: the speedometer needle has left its rest, the scene ahead changed.
ago=$(cambio fermo dopo "$tachimetro" 10%)
[ "${ago%.*}" -gt 30 ] || fallito "the speedometer needle did not move ($ago pixels changed): the train stands"
cambiati=$(cambio prima dopo "$scena" 2%)
[ "${cambiati%.*}" -gt 500 ] || fallito "the scene changed in only $cambiati pixels between the two pictures"
esito="${esito}speedometer $ago, scene $cambiati pixels changed"

# The manual's picture of the vehicle: the running train, made smaller.
[ -n "${VARDOMIX_SCHERMATA:-}" ] && convert "$lavoro/dopo.png" +dither -colors 128 "PNG8:$VARDOMIX_SCHERMATA"
echo "$scenario: window ${larghezza}x${altezza}, desk colours $colori_banco, wires $fili, red lamps $rossi," \
  "name board $cartello, $esito, $SECONDS s"
exit 0

# A sound server of the test's own for the program's real sound output (sourced by
# finestra_mezzo.sh, before it starts the program, when the test's line asks for it): Debian's
# PulseAudio with one null sink, its runtime folder, home and socket inside the test's work
# folder, its log at debug level. The program and parec reach it through PULSE_SERVER alone,
# so nothing of the user's own sound setup is used or touched. Every function fails the test
# (fallito) with the reason; there is no skip: a machine that cannot start the server cannot
# check what a driver hears.
#
# After avvia_server_suono: registra_monitor starts recording the sink's monitor (raw s16le,
# 44,100 Hz, stereo) into $lavoro/monitor.raw; byte_registrati tells how far it has got;
# flusso_programma checks the program's one stream on the sink (open, uncorked) and sets
# flusso_nome to its media name; righe_log counts the server log's lines.
#
# VARDOMIX_SUONO_AFFAMATO=<ms> starves the program's stream on purpose, to show that the test
# fails when the sound runs dry: the server then keeps only <ms> of the program's sound in
# hand (PulseAudio's own client library asks for that in place of the program's 250 ms,
# through its PULSE_LATENCY_MSEC; the program knows nothing of it). At 30 ms the stream runs
# dry thousands of times a minute; under about 25 ms Qt's sink, which hands its sound over
# 20 ms at a time, hands over nothing at all and the test fails on the silence instead.

pid_suono=""
pid_registrazione=""
suono_dir="$lavoro/suono"
suono_log="$suono_dir/server.log"
pozzo=vardomix_prova
flusso_nome=""
ambiente_programma=()

avvia_server_suono() {
  local comando _
  for comando in pulseaudio pactl parec; do
    command -v "$comando" >/dev/null ||
      { echo "FAILED: '$comando' is not installed (scripts/prepara installs pulseaudio and pulseaudio-utils as root)"; exit 1; }
  done
  mkdir -p "$suono_dir/run" "$suono_dir/casa" && chmod 700 "$suono_dir/run"
  export PULSE_SERVER="unix:$suono_dir/run/pulse/native"
  # No cookie to share: the socket lives in the test's own folder, open to anonymous clients.
  # The server never exits on its own (no idle exit, no exit on request); the test stops it.
  XDG_RUNTIME_DIR="$suono_dir/run" HOME="$suono_dir/casa" PULSE_RUNTIME_PATH="$suono_dir/run/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
      --log-level=debug --log-time=1 --log-target="file:$suono_log" \
      -L "module-native-protocol-unix auth-anonymous=1 socket=$suono_dir/run/pulse/native" \
      -L "module-null-sink sink_name=$pozzo rate=44100 channels=2" >"$suono_dir/avvio.log" 2>&1 &
  pid_suono=$!
  for _ in $(seq 150); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$pid_suono" 2>/dev/null || break
    sleep 0.2
  done
  if ! pactl info >/dev/null 2>&1; then
    echo "FAILED: the sound server did not start (pulseaudio with a null sink):"
    tail -n 15 "$suono_dir/avvio.log" "$suono_log" 2>/dev/null
    exit 1
  fi
  pactl set-default-sink "$pozzo" >/dev/null 2>&1 ||
    { echo "FAILED: the sound server has no sink $pozzo"; tail -n 15 "$suono_log"; exit 1; }
  echo "  the sound server up (null sink $pozzo): at $SECONDS s"
  if [ -n "${VARDOMIX_SUONO_AFFAMATO:-}" ]; then
    ambiente_programma=("PULSE_LATENCY_MSEC=$VARDOMIX_SUONO_AFFAMATO")
    echo "  the program's stream starved on purpose: $VARDOMIX_SUONO_AFFAMATO ms of it queued on the sink"
  fi
}

fallito_suono() {
  echo "--- sound server log:"
  grep -v "D: \[null-sink\] \(sink\|source\|module-null-sink\|sink-input\)\.c" "$suono_log" | tail -n 25
  fallito "$@"
}

# The monitor is read in 10 ms pieces, so that the file grows nearly as the sound is played.
registra_monitor() {
  parec --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 -d "$pozzo.monitor" \
    >"$lavoro/monitor.raw" 2>"$suono_dir/parec.log" &
  pid_registrazione=$!
  sleep 1
  kill -0 "$pid_registrazione" 2>/dev/null || fallito_suono "parec could not record the monitor: $(cat "$suono_dir/parec.log")"
}
byte_registrati() { stat -c %s "$lavoro/monitor.raw"; }
righe_log() { wc -l <"$suono_log"; }

# The sink's inputs as "<corked> <pid> <media name>" lines, one per input.
ingressi_pozzo() {
  pactl list sink-inputs 2>/dev/null | awk '
    /^Sink Input #/ { if (n++) print c, p, m; c = "?"; p = "?"; m = "?" }
    /^[ \t]*Corked:/ { c = $2 }
    /^[ \t]*application\.process\.id = / { p = $3; gsub(/"/, "", p) }
    /^[ \t]*media\.name = / { sub(/^[^"]*"/, ""); sub(/"$/, ""); m = $0 }
    END { if (n) print c, p, m }'
}

# The program's stream: exactly one input on the sink, the program's, playing (not corked).
flusso_programma() {
  local ingressi corked pid nome
  ingressi=$(ingressi_pozzo)
  [ -n "$ingressi" ] || fallito_suono "the program has no stream on the sound server"
  [ "$(printf '%s\n' "$ingressi" | wc -l)" = 1 ] || fallito_suono "more than one stream on the sink: $ingressi"
  read -r corked pid nome <<<"$ingressi"
  [ "$pid" = "$pid_programma" ] || fallito_suono "the stream on the sink is not the program's ($ingressi; program $pid_programma)"
  [ "$corked" = no ] || fallito_suono "the program's stream '$nome' is corked"
  flusso_nome=$nome
}

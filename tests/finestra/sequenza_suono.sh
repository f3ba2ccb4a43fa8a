# The E.444R of the default scenario standing ready at Prato Centrale, heard through the test's
# own sound server (server_suono.sh, started before the program): the program's one stream on
# the server's null sink stays open and playing for a minute of running at the program's own
# frame rate (70 a second unless the machine is too busy to give it), the server's debug log
# shows no underrun of it, and the recording of the sink's monitor over that minute never falls
# to digital silence for more than 20 ms; then the horn, H held for two seconds, is at least
# 10 dB louder than the second before it. Then the train leaves as the manual's first drive says
# (sequenza_partenza.sh), so that the window test's own checks apply.
registra_monitor
sleep 2  # the recording under way, the stream long settled since the window opened
flusso_programma
echo "  the program's stream '$flusso_nome' playing: at $SECONDS s"
da_byte=$(byte_registrati)
da_riga=$(righe_log)
fine_minuto=$((SECONDS + 60))
while [ $SECONDS -lt $fine_minuto ]; do
  sleep 5
  kill -0 "$pid_programma" 2>/dev/null || fallito_suono "the program ended while it played"
  flusso_programma
done
a_byte=$(byte_registrati)
echo "  a minute of sound recorded ($((a_byte / 176400)) s of the monitor): at $SECONDS s"

# The horn, held as a driver holds it (one xdotool presses and releases, sleeping between).
premuto=$(byte_registrati)
xdotool keydown h sleep 2 keyup h
sleep 1.5
a_riga=$(righe_log)
kill "$pid_registrazione" 2>/dev/null

svuotamenti=$(sed -n "${da_riga},${a_riga}p" "$suono_log" | grep -cF "underrun of '$flusso_nome'")
[ "$svuotamenti" = 0 ] ||
  fallito_suono "the server's log shows $svuotamenti underruns of the program's stream '$flusso_nome' in the minute"
read -r livello_minuto silenzio < <("$VARDOMIX_ANALISI_SUONO" silenzio "$lavoro/monitor.raw" "$da_byte" "$a_byte") ||
  fallito_suono "the minute's recording could not be measured"
awk -v s="$silenzio" 'BEGIN { exit !(s <= 20) }' ||
  fallito_suono "the minute's recording ($livello_minuto dBFS) falls silent for $silenzio ms"
read -r prima tromba < <("$VARDOMIX_ANALISI_SUONO" tromba "$lavoro/monitor.raw" "$premuto") ||
  fallito_suono "the horn's recording could not be measured"
awk -v p="$prima" -v t="$tromba" 'BEGIN { exit !(t >= p + 10) }' ||
  fallito_suono "the horn held: $tromba dBFS against $prima dBFS the second before, not 10 dB louder"
echo "  sound: the minute at $livello_minuto dBFS, longest silence $silenzio ms, no underrun;" \
  "the horn $tromba dBFS against $prima dBFS before"

source "$(dirname "$0")/sequenza_partenza.sh"

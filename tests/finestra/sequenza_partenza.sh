# The cold start and departure of the default scenario in the keys of the installed key file,
# as the window test presses them (sourced by finestra.sh after the window has opened).
# The waits follow the E.444R in real time: the first-raising compressor, the pantograph,
# the desk start-up, the main reservoirs and the departure signal clearing at 7:42:55, about two minutes after the start.
inizio=$SECONDS
# The locomotive stands with the battery and the control circuits switched on.
tasto m                   # further-controls panel
sleep 1; tasto 7          # first-raising compressor
sleep 7; tasto 1          # pantograph T1
sleep 7; tasto 3          # GS
sleep 1; tieni i 2        # main breaker closed
tasto 6; tasto g          # REC, headlights
sleep 20                  # the desk comes up
tasto l; tasto m          # hand brake off, panel closed
tieni w 3                 # straight air brake released
# Main reservoirs charged and the departure signal clear.
while [ $((SECONDS - inizio)) -lt ${VARDOMIX_ATTESA_PARTENZA:-130} ]; do sleep 5; done
tieni d 2                 # automatic brake valve to running position
tasto ctrl+Up             # reverser forward
tasto F3                  # series-parallel combination
tieni Up 4                # regulator up: traction current
sleep 10

# The departure of the default scenario as the README tells it, in the keys of the installed
# key file (sourced by finestra_mezzo.sh after the window has opened). The train stands ready:
# pantograph up, GS, REC and the breaker on, brakes released, reverser in neutral. The
# departure signal clears at 7:42:55, about two minutes after the start.
inizio=$SECONDS
while [ $((SECONDS - inizio)) -lt ${VARDOMIX_ATTESA_PARTENZA:-125} ]; do sleep 5; done

# The speedometer's dial around its pivot (382, 314 on the desk), inside the cab-signal
# limit marker's ring: only the needle changes there.
tachimetro=60x60+352+284
foto fermo

tasto ctrl+Up             # reverser forward
tasto F3                  # combination S (series)
tieni Up 1.5              # starting current up: the notches climb
sleep 10

# The departure of the default scenario as the README tells it, in the keys of the installed
# key file (sourced by finestra.sh after the window has opened). The train stands ready:
# pantograph up, GS, REC and the breaker on, brakes released, reverser in neutral. The
# departure signal clears at 7:42:55, about two minutes after the start.
inizio=$SECONDS
while [ $((SECONDS - inizio)) -lt ${VARDOMIX_ATTESA_PARTENZA:-125} ]; do sleep 5; done

# The speedometer's dial around its pivot (382, 314 on the desk), inside the cab-signal
# limit marker's ring: only the needle changes there.
tachimetro() { import -window "$finestra" -crop 60x60+352+284 +repage "$1"; }
tachimetro "$lavoro/tachimetro_fermo.png" || fallito "no screenshot"

tasto ctrl+Up             # reverser forward
tasto F3                  # combination S (series)
tieni Up 1.5              # starting current up: the notches climb
sleep 10

# The train moves: the speedometer needle has left its rest.
tachimetro "$lavoro/tachimetro_marcia.png" || fallito "no screenshot"
ago=$(compare -metric AE -fuzz 10% "$lavoro/tachimetro_fermo.png" "$lavoro/tachimetro_marcia.png" null: 2>&1 | cut -d' ' -f1)
[ "${ago%.*}" -gt 30 ] || fallito "the speedometer needle did not move ($ago pixels changed): the train stands"
echo "speedometer: $ago pixels changed"

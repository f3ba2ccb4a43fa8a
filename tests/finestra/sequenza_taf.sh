# The TAF of regional 4212, stabled at Prato Centrale with its batteries off, the desk key out
# and the spring brake on, in the keys of Taf/tasti_TAF.txt: powered on (panel M, battery
# switch B, power-on button held F11, panel closed, the desk key turned with the mouse where
# the installed cab layout puts it), then pantograph T1 (1), the breaker closed (I held), GS
# (3), headlights (F), the spring brake released (L). Once the air has released the brakes
# and the departure signal has cleared (at 7:12), it leaves:
# reverser forward (Ctrl+Up), manual torque lever up (Ctrl+Right held).
accensione=140x80+115+325
foto spento
foto fermo

tasto m
tasto b
# The power-on button must be seen held for about a second; on a busy machine one hold can
# fall between frames, so it is held again until the waiting lamp (yellow, lit 2 s after the
# power-up while the start-up sequence runs) shows the batteries in. The door lamp next to it
# stays dark until the desk key has been in for 20 s.
batterie=20x16+181+429
for _ in $(seq 4); do
  tieni F11 2
  sleep 1.5
  foto batterie
  [ "$(conta "$lavoro/batterie.png" "$batterie" 'r > 200 && g > 150 && b < 100')" -gt 5 ] && break
done
attendi 5 "the batteries in (waiting lamp yellow)" "$batterie" 'r > 200 && g > 150 && b < 100' '-gt 5'
tasto m
sleep 1
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
clic "$x" "$y"
# The start-up sequence of about a minute (with the key in): the left screen, black while the
# unit sleeps, lights up at its end.
attendi 240 "the left screen lit" "$accensione" 'r + g + b > 120' '-gt 500'

# The cab signal, on from the start, brakes until it is re-armed (Ctrl+R, once its re-arm lamp
# stays lit) and asks for the acknowledgement (Space) of each new code: both are given at every
# look while the train waits.
sorveglia() { tasto ctrl+r; tasto space; }
# Lamps of the desk's row (WxH+X+Y in the window): the breaker open, the spring brake and the
# bogie braked (red).
ir_aperto=20x16+108+429
freno_a_molla=20x16+158+429
carrello_frenato=20x16+254+429
tasto 1
for _ in $(seq 15); do
  tieni i 2
  foto attesa
  [ "$(conta "$lavoro/attesa.png" "$ir_aperto" 'r > 150 && g < 90')" -lt 5 ] && break
  sleep 1
done
attendi 5 "the breaker closed" "$ir_aperto" 'r > 150 && g < 90' '-lt 5'
tasto 3
tasto f
sleep 2
tasto l
# With the cab signal re-armed the air lets the spring brake, then the brakes go (about three
# minutes).
attendi 600 "the spring brake released (its lamp out)" "$freno_a_molla" 'r > 150 && g < 90' '-lt 5' sorveglia
attendi 120 "the brakes released (bogie-braked lamp out)" "$carrello_frenato" 'r > 150 && g < 90' '-lt 5' sorveglia
# The departure signal clears at the scheduled time; the scenario's clock runs with the real
# one, so five minutes past the departure it is long overdue.
attendi_partenza $(($(secondi_scenario 07:17:00) - SECONDS)) sorveglia

# The speedometer from the installed cab layout, around its pivot; the needle at rest points
# at 0, down to the left of it.
read -r cx cy < <(awk -F', *' '$1 ~ /^"tachimetro"$/ { print $2 + 0, $3 + 0; exit }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
[ -n "$cy" ] || fallito "no speedometer in the cab layout of Taf"
tachimetro=60x45+$((cx - 55))+$((cy + 20))
foto fermo

tasto ctrl+Up             # reverser forward
tieni ctrl+Right 3        # manual torque lever up
sleep 6

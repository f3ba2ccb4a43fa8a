# The ALe 642 of regional 18560, stabled at Prato Centrale with its batteries off, the desk key
# out, the hand brake on and the brake pipe low, in the keys of 642/tasti_ale642.txt: powered
# on (panel M, battery switch B, panel closed, control circuits 9, the desk key turned with the
# mouse where the installed cab layout puts it, pantograph T1 1, GS 3, compressors 4,
# headlights F, cab signalling Ctrl+1), the breaker closed (I), the hand brake released from
# the panel (M, L, M), the brake valve to running (D held). Once the air has released the
# brakes and the departure signal has cleared (at 7:02), it
# leaves: reverser forward (Ctrl+Up), torque lever up (Up held).
accensione=540x70+95+425
foto spento
foto fermo

tasto m
tasto b
sleep 1
tasto m
sleep 1
tasto 9
sleep 2
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/642/cabina_ale642.txt")
clic "$x" "$y"
sleep 3
tasto 1
tasto 3
tasto 4
tasto f
tasto ctrl+1
sleep 5

# The cab signal, just switched on, brakes until it is re-armed (Ctrl+R, once its re-arm lamp
# stays lit) and asks for the acknowledgement (Space) of each new code: both are given at every
# look while the train waits.
sorveglia() { tasto ctrl+r; tasto space; }
# Lamps of the desk's top row (WxH+X+Y in the window): the breaker closed (red), the bogie
# braked (yellow).
ir_chiuso=20x16+125+434
carrello_frenato=20x16+368+434
# The breaker closes once the pantograph is up and the protection lamps' test is over.
for _ in $(seq 15); do
  tasto i
  sleep 1
  foto attesa
  [ "$(conta "$lavoro/attesa.png" "$ir_chiuso" 'r > 150 && g < 90')" -gt 40 ] && break
done
attendi 5 "the breaker closed" "$ir_chiuso" 'r > 150 && g < 90' '-gt 40'
tasto m
tasto l
sleep 6
tasto m
tieni d 2.2
# With the cab signal re-armed the compressors fill the reservoirs and the pipe until the
# brakes let go (about three minutes).
attendi 600 "the brakes released (bogie-braked lamp out)" "$carrello_frenato" 'r > 180 && g > 150 && b < 100' \
  '-lt 5' sorveglia
# The departure signal clears at the scheduled time; the scenario's clock runs with the real
# one, so five minutes past the departure it is long overdue.
attendi_partenza $(($(secondi_scenario 07:07:00) - SECONDS)) sorveglia

# The speedometer from the installed cab layout; the needle at rest points at 0, down to the
# left of the dial's middle.
read -r cx cy < <(awk -F', *' '$1 ~ /^"tachimetro"$/ { print $2 + 0, $3 + 0; exit }' "$lavoro/vardomix/642/cabina_ale642.txt")
[ -n "$cy" ] || fallito "no speedometer in the cab layout of 642"
tachimetro=60x50+$((cx - 45))+$((cy + 25))
foto fermo

tasto ctrl+Up             # reverser forward
tieni Up 3                # torque lever up
sleep 6

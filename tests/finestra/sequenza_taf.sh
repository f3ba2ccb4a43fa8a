# The TAF of regional 4212, stabled at Prato Centrale with its batteries off, the desk key out
# and the spring brake on, driven by the manual's steps ("Driving the TAF") in the keys of
# Taf/tasti_TAF.txt, each step waiting for what the manual says the driver sees: the rows
# (Ctrl+F8, Ctrl+F10); panel M, battery switch B, the power-on button F11 held until the
# waiting lamp lights, panel closed, the desk key turned with the mouse; at the end of the
# start-up sequence (waiting lamp out, left screen lit) pantograph T1 (1), the breaker closed
# (I held until the breaker-open lamp goes out), GS (3), headlights (F), the spring brake
# released (L); the cab signal re-armed (Ctrl+R) once its re-arm lamp stays lit and every
# acknowledgement (Space) given; once the air has released the brakes, the doors opened on the
# platform side (right) and closed again with the desk's door buttons; on "Partenza consentita"
# reverser forward (Ctrl+Up) and the manual torque lever up (Ctrl+Right held).
accensione=140x80+115+325
orologio_mezzo Taf
foto spento
foto fermo

tasto ctrl+F8
tasto ctrl+F10
tasto m
tasto b
# Lamps of the desk's row (WxH+X+Y in the window): the breaker open, the spring brake, the
# waiting lamp (yellow) and the bogie braked (red); the cab signal's re-arm lamp (blue).
ir_aperto=20x16+108+429
freno_a_molla=20x16+158+429
attesa=20x16+181+429
carrello_frenato=20x16+254+429
riarmo=18x18+528+425
# The power-on button held until the waiting lamp lights (the batteries in, the start-up
# sequence running).
tieni_finche F11 20 "the batteries in (waiting lamp yellow)" vede "$attesa" 'r > 200 && g > 150 && b < 100' '-gt 5'
tasto m
sleep 1
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
clic "$x" "$y"
# The start-up sequence of about 45 s with the key in: the left screen, black while the unit
# sleeps, lights up at its end, and the waiting lamp goes out.
attendi +240 "the left screen lit" "$accensione" 'r + g + b > 120' '-gt 500'
attendi +60 "the waiting lamp out" "$attesa" 'r > 200 && g > 150 && b < 100' '-lt 5'

# The cab signal brakes from the power-on: Ctrl+R once its re-arm lamp is seen lit twice in a
# row (it blinks before it stays lit), Space whenever asked (a Space with nothing to
# acknowledge does nothing).
riarmo_visto=0
sorveglia() {
  tasto space
  foto rs
  if [ "$(conta "$lavoro/rs.png" "$riarmo" 'b > 180 && r < 110')" -gt 10 ]; then
    riarmo_visto=$((riarmo_visto + 1))
    [ "$riarmo_visto" -ge 2 ] && { tasto ctrl+r; riarmo_visto=0; }
  else
    riarmo_visto=0
  fi
}
mano_sul_riconoscimento space
tasto 1
# The line voltmeter's needle rises within about 5 s.
lascia_passare 6
# The breaker's button held until the breaker-open lamp goes out.
tieni_finche i 40 "the breaker closed (breaker-open lamp out)" vede "$ir_aperto" 'r > 150 && g < 90' '-lt 5'
tasto 3
tasto f
sleep 2
tasto l
# With the cab signal re-armed the air lets the spring brake, then the brakes go (about a
# minute and a half).
attendi +600 "the spring brake released (its lamp out)" "$freno_a_molla" 'r > 150 && g < 90' '-lt 5' sorveglia
attendi +120 "the brakes released (bogie-braked lamp out)" "$carrello_frenato" 'r > 150 && g < 90' '-lt 5' sorveglia
# The doors, opened on the platform side for the passengers and closed before the departure,
# with the desk's right-hand door buttons (the keypad keys' twins: synthetic keypad presses
# come with a shift state that depends on the X server's Num Lock).
read -r x y < <(awk -F, '/^"pulsante apertura porte dx"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
clic "$x" "$y"
lascia_passare 15
read -r x y < <(awk -F, '/^"pulsante chiusura porte dx"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
clic "$x" "$y"
lascia_passare 6
# The departure signal clears at the scheduled time: five minutes past the departure on the
# desk clock it is long overdue.
attendi_partenza 07:17:00 sorveglia

# The speedometer from the installed cab layout, around its pivot; the needle at rest points
# at 0, down to the left of it.
read -r cx cy < <(awk -F', *' '$1 ~ /^"tachimetro"$/ { print $2 + 0, $3 + 0; exit }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
[ -n "$cy" ] || fallito "no speedometer in the cab layout of Taf"
tachimetro=60x45+$((cx - 55))+$((cy + 20))
foto fermo

# The reverser forward, until its handle stands at the top of its slot (the torque lever does
# not move while it stands in neutral).
read -r lx ly < <(awk -F, '/^"leva invertitore"/ { print $2 + 0, $3 + 0 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
[ -n "$ly" ] || fallito "no reverser in the cab layout of Taf"
ripeti_finche 20 "the reverser forward (its handle up)" "tasto ctrl+Up" cambiato 22x12+$((lx + 3))+$((ly + 20))
tieni ctrl+Right 2        # manual torque lever to about half
lascia_passare 6

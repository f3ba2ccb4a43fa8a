# The ALe 642 of regional 18560, stabled at Prato Centrale with its batteries off, the desk key
# out, the hand brake on and the brake pipe low, driven by the steps of the manual's section
# "Driving the ALe 642" in the keys of 642/tasti_ale642.txt: panel M, battery switch B, panel
# closed; control circuits 9; the desk key turned with the mouse where the installed cab layout
# puts it (the protection lamps' test); pantograph T1 1, GS 3, compressors 4, headlights F, cab
# signalling Ctrl+1 and its acknowledgement (Space); once the protection lamps are dark, the
# breaker I; the hand brake from the panel (M, L, M); the doors released (keypad 5) and opened
# on the platform side (keypad 6), the door lamps going dark; the brake valve to running (D
# held). Once the air has released the brakes, the departure signal has cleared (at 7:02), the
# notice "Attendere la partenza" has gone and the door lamps are lit again (the doors close by
# themselves after the boarding), it leaves: reverser forward (Ctrl+Up), torque lever up (Up
# held).
accensione=540x70+95+425
orologio_mezzo 642
foto spento
foto fermo

tasto m
tasto b
sleep 1
tasto m
sleep 1
tasto 9
lascia_passare 2
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/642/cabina_ale642.txt")
clic "$x" "$y"
lascia_passare 3
tasto 1
tasto 3
tasto 4
tasto f
tasto ctrl+1
tasto space               # the RIC lamp lit by the cab signal's start
mano_sul_riconoscimento space
lascia_passare 5

# Lamps of the desk (WxH+X+Y in the window): the breaker closed (red), the bogie braked
# (yellow), the door lamp "PORTE" (green while the doors are closed and locked), the cab
# signal's RIARMO lamp (red).
ir_chiuso=20x16+125+434
carrello_frenato=20x16+368+434
porte_chiuse=20x16+368+468
riarmo=14x14+548+466
# The cab signal asks for the acknowledgement (Space) of each new code; after a brake
# intervention its RIARMO lamp stays lit, and Ctrl+R re-arms it. Both are looked after at
# every look while the train waits.
sorveglia() {
  tasto space
  foto rs
  [ "$(conta "$lavoro/rs.png" "$riarmo" 'r > 150 && g < 110')" -gt 25 ] && tasto ctrl+r
  return 0
}
# The breaker closes, when its button comes up, once the pantograph is up and the protection
# lamps' test is over: pressed again until its lamp shows it closed.
ripeti_finche 40 "the breaker closed" "tasto i" vede "$ir_chiuso" 'r > 150 && g < 90' '-gt 40'
tasto m
tasto l
lascia_passare 6
tasto m
# The doors: the release switch, then the right-hand doors (Prato Centrale's platform is on the
# right); with NumLock on, the keypad gives its digits. The door lamps go dark.
xdotool key Num_Lock
tasto KP_5
tasto KP_6
attendi +10 "the doors open (door lamp dark)" "$porte_chiuse" 'g > 150 && r < 120' '-lt 5'
tieni d 2.2
# The compressors fill the reservoirs and the pipe until the brakes let go (about two
# minutes; the reservoirs pass the 6 bar that traction needs a little later, before the notice goes).
attendi +600 "the brakes released (bogie-braked lamp out)" "$carrello_frenato" 'r > 180 && g > 150 && b < 100' \
  '-lt 5' sorveglia
# The departure signal clears at the scheduled time: five minutes past the departure on the
# desk clock it is long overdue.
attendi_partenza 07:07:00 sorveglia
attendi +60 "the doors closed after the boarding (door lamp lit)" "$porte_chiuse" 'g > 150 && r < 120' '-gt 40' sorveglia

# The speedometer from the installed cab layout; the needle at rest points at 0, down to the
# left of the dial's middle.
read -r cx cy < <(awk -F', *' '$1 ~ /^"tachimetro"$/ { print $2 + 0, $3 + 0; exit }' "$lavoro/vardomix/642/cabina_ale642.txt")
[ -n "$cy" ] || fallito "no speedometer in the cab layout of 642"
tachimetro=60x50+$((cx - 45))+$((cy + 25))
foto fermo

# The reverser forward, until the INVERT. handle stands at A (the torque lever does not move
# while it stands at 0); then the torque lever up until the desk's traction lamp (TRAZ, green)
# is lit. Traction cut while the lever is up (the main reservoirs under the 6 bar it needs, as
# after a brake intervention of the cab signal has emptied the pipe) comes back only with the
# lever at rest: as a driver does, the lever goes back to rest and up again while the lamp
# stays dark.
read -r lx ly < <(awk -F, '/^"leva invertitore"/ { print $2 + 0, $3 + 0 }' "$lavoro/vardomix/642/cabina_ale642.txt")
[ -n "$ly" ] || fallito "no reverser in the cab layout of 642"
ripeti_finche 20 "the reverser forward (INVERT. handle at A)" "tasto ctrl+Up" cambiato 24x12+$((lx + 4))+$((ly + 20))
trazione=20x16+287+468
leva_a_riposo_e_su() {
  sorveglia
  tieni Down 4            # to rest (nothing at the first try, the lever is there)
  tieni Up 3
}
ripeti_finche 180 "traction on (TRAZ lamp lit)" leva_a_riposo_e_su vede "$trazione" 'g > 150 && r < 120' '-gt 40'
lascia_passare 6

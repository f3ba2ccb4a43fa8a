# The departure of the default scenario as the manual's first drive tells it ("Driving the
# E.444R", steps 1 to 5), in the keys of the installed key file (sourced by finestra_mezzo.sh
# after the window has opened). The train stands ready: pantograph up, GS, REC and the breaker
# on, brakes released, reverser in neutral, "Attendere la partenza" on the view.

# The speedometer's dial around its pivot (382, 314 on the desk), inside the cab-signal
# limit marker's ring: only the needle changes there.
tachimetro=60x60+352+284
orologio_mezzo 444r

# Step 1: the penalty, permitted-speed and chainage rows.
tasto ctrl+F6
tasto ctrl+F8
tasto ctrl+F10
foto fermo
# Step 2: the departure signal clears about 7:42:10, "Partenza consentita" follows about
# 7:42:50; the manual's driver waits for the notice.
attendi_partenza 07:45:00

# Step 3: reverser forward, until the INV. handle stands at AV (a combination asked for before
# the reverser has come round is refused). Step 4: combination S, notch 1, until the COMB.
# handle stands at S; the train creeps.
ripeti_finche 20 "the reverser forward (INV. handle at AV)" "tasto ctrl+Up" cambiato 20x12+588+449
ripeti_finche 20 "combination S (COMB. handle at S)" "tasto F3" cambiato 20x10+637+487
# The speedometer reaches 10 km/h about 15 s after F3 on notch 1.
lascia_passare 15
tieni Up 1                # step 5: one second of starting current, the notches climb
lascia_passare 10

#pragma once
// The scenario events that change the conditions of the run: fog (object 80), rain or snow
// (81), an obstacle on the track (64), the sudden closing of a signal ahead (40), a consent to
// pass a closed signal (42) and the protection signal of a level crossing without barriers
// (55). The weather handler only moves the shared values toward their targets; the view draws
// fog and precipitation from them.
namespace vardomix {

// Every frame: the weather objects of the section set the targets; fog, precipitation and the
// weather light factor move toward them.
void ogg_nebbia_neve_pioggia();
// Every frame: a consent object in the section allows passing the next closed signal, at once
// or from the next stop.
void ogg_consenso_supero_segnale_chiuso();
// Every frame: the protection signal of an unguarded level crossing (stato_pl_senza_barriere).
void ogg_segnale_pl_senza_barriere();
// After the motion step: a train that has reached an obstacle is set back onto it, stopped,
// and the run ends.
void ogg_ostacolo();
// Every frame: arms the sudden closing of the next signal once per run, counts down to it,
// watches the train at the closed signal and after passing it, and closes the episode.
void ogg_chiusura_improvvisa_segnale();

}  // namespace vardomix

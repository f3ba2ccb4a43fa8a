#pragma once
// Bounds on the air flows of the vehicles' models. Each flow closes a pressure difference at a
// rate, stepped once a frame; a frame long enough (a stall of the machine) would carry the
// pressure past the point where the difference closes, into a vacuum or above its source. At
// ordinary frame times the bounds never act.

namespace vardomix {

// A flow of air into (q > 0) or out of a volume, cut to what carries its pressure to `verso`
// and no further.
double fino_a(double q, double pressione, double verso, double volume);

// A flow from one volume into another (q > 0 from `da` into `a`), cut to what evens their
// pressures out, the one after `scarto` bar below the other, and no further.
double fino_alla_pari(double q, double pressione_da, double volume_da, double pressione_a, double volume_a,
                      double scarto = 0);

// A volume's air after a leak of `perdita`: it empties down to the open air, not below it.
double perdita_fino_all_aperto(double aria, double perdita, double volume);

// The share of a gap an approach at `rapidita` per second closes in this frame: never more than
// the whole gap.
double quota_del_passo(double rapidita);

// Under the cab signal's venting a volume is vented at 65 × its pressure (up to 4 bar) and fed
// by the valve at 15 × `fattore` × the main reservoirs' lead over it (up to 4 bar), both per
// second: the pressure where the two balance, which short frames settle at.
double bilancio_scarica_rs(double serbatoi, double fattore);

}  // namespace vardomix

/*
 * Turns key presses, key releases and panel clicks into shared control states. A press sets a
 * switch, a request or a lever speed; the matching release returns the held ones, such as horn,
 * sanding and lever movement, to 0, while switches and requests stay as set. Panel clicks change
 * some of the same states through hit areas around each element's position, and the key for the
 * speed selector goes through the click handler too. Interlocks on the desk key, the reverser, the
 * notch and the panel's visibility are tested here, before a state changes.
 */
#include "vehicles/e444r/tastiera_e444r.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "scenario/stato_scenario.h"
#include "supervision/controllo_velocita.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

constexpr double presa_tasti = 1000000;  // grab value of a key: only the ends stop the lever

void commuta(int32_t& interruttore) {
  interruttore = interruttore == 0 ? 1 : 0;
}

// T1, T2, GS, CD and VR switch off freely but on only with the desk key in.
void commuta_con_chiave(int32_t& interruttore) {
  // Only switching on asks for the key, so a switch left on can still be turned off after the key
  // is out.
  if (interruttore == 1) interruttore = 0;
  else if (chiave_banco == 1) interruttore = 1;
}

// Steps the train's maximum speed up and down its four values, with pmf_crescente remembering the
// direction. From 105 repeated steps give 125, 130, 135, 130, 125, 105. Any value outside the
// first three, 135 included, goes to 130 and turns the direction downwards.
void passo_selettore_pmf() {
  int32_t& v = velocita_massima_treno;
  int32_t& crescente = e444r.pmf_crescente;
  if (v == 105) {
    v = 125;
    crescente = 1;
  } else if (v == 125) {
    v = crescente == 1 ? 130 : 105;
  } else if (v == 130) {
    v = crescente == 1 ? 135 : 125;
  } else {
    v = 130;
    crescente = 0;
  }
}

}  // namespace

void e444r_tasto_premuto(int16_t& KeyCode, int16_t& Shift) {
  auto tasto = [&](const tipo_tasto& t) { return verifica_tasto(t, KeyCode, Shift); };
  // Read once, before the panel key is tested: a press that shows or hides the panel does not
  // change what the later tests in this call see.
  const bool pannello = e444r_pannello_visibile();

  if (tasto(tasto_altri_comandi)) e444r_mostra_altri_comandi();
  // Acts as a click on the selector's own position, so the speed ceilings are set up again just as
  // with the mouse. With the selector at (0, 0) nothing happens.
  if (tasto(tasto_selettore_pmf)) e444r_clic_altri_comandi(posizione_selettore_pmf.x, posizione_selettore_pmf.y);
  // The test for 0 keeps a key press from overwriting a mouse hold (2) with 1, which the key
  // release would then end.
  if (tasto(tasto_sabbiere) && sabbiere == 0) sabbiere = 1;
  if (tasto(tasto_tromba) && pulsante_tromba == 0) pulsante_tromba = 1;
  if (tasto(tasto_fischio) && pulsante_fischio == 0) pulsante_fischio = 1;
  // From combination 4 the key asks for 3 and not 0; from any other combination it asks for 0
  // directly. Unlike the other combination keys it works with the reverser at 0.
  if (tasto(tasto_combinazione_zero)) combinazione_richiesta = combinazione == 4 ? 3 : 0;
  if (tasto(tasto_combinazione_1) && senso_marcia != 0) combinazione_richiesta = 1;
  if (tasto(tasto_combinazione_2) && senso_marcia != 0) combinazione_richiesta = 2;
  if (tasto(tasto_combinazione_4) && senso_marcia != 0) combinazione_richiesta = 4;
  // Worked out after the combination keys, so it uses the request as this press leaves it. The
  // reverser moves only with combination 0 requested and the notch at 0.
  const bool invertitore_libero = combinazione_richiesta == 0 && tacca == 0;
  if (tasto(tasto_invertitore_zero) && invertitore_libero) comando_invertitore = 0;
  if (tasto(tasto_invertitore_avanti) && invertitore_libero) comando_invertitore = 1;
  if (tasto(tasto_invertitore_indietro) && invertitore_libero) comando_invertitore = -1;
  if (tasto(tasto_regolazione_su)) {
    // The sign of the speed gives the direction and the grab value takes the same sign; the
    // release sets only the speed back to 0.
    velocita_leva_regolazione = 0.64;
    leva_regolazione_presa = presa_tasti;
  }
  if (tasto(tasto_regolazione_giu)) {
    velocita_leva_regolazione = -0.64;
    leva_regolazione_presa = -presa_tasti;
  }
  if (tasto(tasto_indebolimento_campi_piu)) leva_indebolimento_campi_comando = 1;
  if (tasto(tasto_indebolimento_campi_meno)) leva_indebolimento_campi_comando = -1;
  if (tasto(tasto_comando_manuale_piu)) leva_comando_manuale_comando = 1;
  if (tasto(tasto_comando_manuale_meno)) leva_comando_manuale_comando = -1;
  if (tasto(tasto_freno_continuo_meno)) {
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -presa_tasti;
  }
  if (tasto(tasto_freno_continuo_piu)) {
    velocita_leva_freno_continuo = 80;
    pressione_rubinetto_freno_presa = presa_tasti;
  }
  if (tasto(tasto_freno_moderabile_meno)) velocita_leva_freno_moderabile = -80;
  if (tasto(tasto_freno_moderabile_piu)) velocita_leva_freno_moderabile = 80;
  if (tasto(tasto_rs_riarmo_freno)) p_riarmo_freno();
  if (tasto(tasto_rs_riconoscimento)) p_riconoscimento();
  if (tasto(tasto_rs_prericonoscimento)) p_prericonoscimento();
  // A reference into the scenario's initial conditions, so the keys change that stored state
  // itself. Mode 2 is reached only from mode 1, never straight from 0.
  int32_t& modo_rs = scenario.condizioni_iniziali.stato_rs;
  if (tasto(tasto_rs_modo_0)) modo_rs = 0;
  if (tasto(tasto_rs_modo_1)) modo_rs = 1;
  if (tasto(tasto_rs_modo_2) && modo_rs == 1) modo_rs = 2;
  if (tasto(tasto_bipolare) && pannello) commuta(batterie_inserite);
  if (tasto(tasto_interruttore_primo_alzamento) && pannello) commuta(interruttore_primo_alzamento);
  if (tasto(tasto_freno_a_mano) && pannello) {
    // A press during a movement reverses it; otherwise a brake at 0 starts applying (1) and one at
    // any other value starts releasing (-1).
    if (verso_freno_a_mano != 0) verso_freno_a_mano = -verso_freno_a_mano;
    else verso_freno_a_mano = freno_a_mano != 0 ? -1 : 1;
  }
  // The motors can be cut out or in only when the scenario has not fixed them and combination,
  // notch and traction are all 0.
  if (tasto(tasto_esclusione_motori) && pannello && motori_esclusi_scenario == 0 && combinazione == 0 && tacca == 0 &&
      trazione_inserita == 0)
    commuta(motori_esclusi);
  if (tasto(tasto_ir_comando_apertura)) ir_comando_apertura = 1;
  if (tasto(tasto_ir_comando_chiusura)) ir_comando_chiusura = 1;
  if (tasto(tasto_rec_comando)) commuta(rec_comando);
  if (tasto(tasto_interruttore_t1)) commuta_con_chiave(interruttore_t1);
  if (tasto(tasto_interruttore_t2)) commuta_con_chiave(interruttore_t2);
  if (tasto(tasto_interruttore_gs)) commuta_con_chiave(interruttore_gs);
  if (tasto(tasto_interruttore_cd)) commuta_con_chiave(interruttore_cd);
  if (tasto(tasto_interruttore_vr)) commuta_con_chiave(interruttore_vr);
  if (tasto(tasto_interruttore_cc)) commuta(interruttore_cc);
  if (tasto(tasto_fari_bassi)) commuta(interruttore_fari_bassi);
  if (tasto(tasto_fari_alti)) commuta(interruttore_fari_alti);
  if (tasto(tasto_prova)) pulsante_s = 1;
}

void e444r_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) {
  (void)Shift;
  // Matching any modifier matters when Shift is let go before the key: the held command must still
  // end.
  auto tasto = [&](const tipo_tasto& t) { return verifica_tasto(t, KeyCode, shift_qualsiasi); };
  if (tasto(tasto_prova)) pulsante_s = 0;
  if (tasto(tasto_sabbiere) && sabbiere == 1) sabbiere = 0;  // a mouse hold (2) stays
  // Clears only the 1 that a key press sets; any other value is left alone.
  if (tasto(tasto_tromba) && pulsante_tromba == 1) pulsante_tromba = 0;
  if (tasto(tasto_fischio) && pulsante_fischio == 1) pulsante_fischio = 0;
  if (tasto(tasto_regolazione_su) || tasto(tasto_regolazione_giu)) velocita_leva_regolazione = 0;
  if (tasto(tasto_indebolimento_campi_piu) || tasto(tasto_indebolimento_campi_meno)) leva_indebolimento_campi_comando = 0;
  if (tasto(tasto_comando_manuale_piu) || tasto(tasto_comando_manuale_meno)) leva_comando_manuale_comando = 0;
  if (tasto(tasto_freno_continuo_meno) || tasto(tasto_freno_continuo_piu)) velocita_leva_freno_continuo = 0;
  if (tasto(tasto_freno_moderabile_meno) || tasto(tasto_freno_moderabile_piu)) velocita_leva_freno_moderabile = 0;
  if (tasto(tasto_ir_comando_apertura)) ir_comando_apertura = 0;
  if (tasto(tasto_ir_comando_chiusura)) ir_comando_chiusura = 0;
}

void e444r_mostra_altri_comandi() {
  if (layout_banco_completo == 0) return;  // the physical desk's layout has no panel
  if (e444r_pannello_visibile()) {
    e444r_pannello_visibile(false);
  } else {
    // The panel is loaded again at each showing, before it becomes visible.
    e444r_carica_pannello_altri_comandi();
    e444r_pannello_visibile(true);
  }
  e444r_disegna_altri_comandi();
}

// An element at (0, 0) is not on this desk and cannot be hit.
static bool presente(const POINTAPI& p) {
  return p.x != 0 || p.y != 0;
}

void e444r_clic_altri_comandi(double x, double y) {
  const POINTAPI& pmf = posizione_selettore_pmf;
  // The hit area is uneven around the position: for a selector at (100, 100), x must lie between
  // 76 and 160 and y between 76 and 140, borders excluded.
  if (presente(pmf) && pmf.x - 24 < x && x < pmf.x + 60 && pmf.y - 24 < y && y < pmf.y + 40) {
    passo_selettore_pmf();
    inizializza_tetti_velocita();
    codice_rs_limite = -1;
  }
  const POINTAPI& b = posizione_bipolare;
  if (presente(b) && b.x - 4 < x && x < b.x + 60 && b.y - 4 < y && y < b.y + 60) commuta(batterie_inserite);
  const POINTAPI& pa = posizione_interruttore_primo_alzamento;
  if (presente(pa) && pa.x - 4 < x && x < pa.x + 25 && pa.y - 4 < y && y < pa.y + 30) commuta(interruttore_primo_alzamento);
  const POINTAPI& fm = posizione_freno_a_mano;
  // The hand brake has two hit areas, one each side of its centre. With the centre at x = 200, a
  // click at 250 gives 1, one at 150 gives -1, and one at 210 or 300 does nothing. Unlike the key,
  // a click sets the direction outright.
  const double dx = std::abs(x - fm.x);
  if (presente(fm) && 40 < dx && dx < 90 && std::abs(y - fm.y) < 50) verso_freno_a_mano = x > fm.x ? 1 : -1;
  const POINTAPI& em = posizione_esclusione_motori;
  // Same interlock as the key, so the mouse cannot cut motors out under traction either.
  if (presente(em) && em.x < x && x < em.x + 170 && em.y < y && y < em.y + 80 && motori_esclusi_scenario == 0 && combinazione == 0 &&
      tacca == 0 && trazione_inserita == 0)
    commuta(motori_esclusi);
}

}  // namespace vardomix

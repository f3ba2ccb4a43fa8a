// The E.444R desk worked with the mouse: a press inside the box of a desk element changes that
// element's state (a push button held, a switch toggled, a lever or brake handle grabbed for
// dragging or set moving toward the click, a cab-signal procedure called); the release ends
// every mouse-held action. The handle model moves the handles in the following frames.
#include <cmath>
#include <utility>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix {

namespace {

// Strict box around a layout position: p + da < X < p + a (likewise in y). An element at
// (0, 0) is not on this desk and is never hit.
bool nel_riquadro(const POINTAPI& p, double da_x, double a_x, double da_y, double a_y, double X, double Y) {
  return e444r_sul_banco(p) && p.x + da_x < X && X < p.x + a_x && p.y + da_y < Y && Y < p.y + a_y;
}

bool sui_tasti(const POINTAPI& p, double da, double a, double X, double Y) { return nel_riquadro(p, da, a, da, a, X, Y); }

// A lever track: 3 px beside it and 8 px above and below the track sprite.
bool sul_binario(const POINTAPI& p, int slot_binario, double X, double Y) {
  return nel_riquadro(p, -3, e444r_larghezza_sprite(slot_binario) + 3, -8, e444r_altezza_sprite(slot_binario) + 8, X, Y);
}

bool sulla_manopola(int32_t y_min, int32_t y_max, double Y) { return y_min <= Y && Y <= y_max; }

void commuta(int32_t& valore) { valore = valore == 0 ? 1 : 0; }

double corsa_utile(double corsa) { return corsa > 0 ? corsa : 1; }

// The middle of a track, for the reverser and the manual-control lever.
int32_t mezzo_binario(const POINTAPI& p, int slot_binario) { return CLng(e444r_altezza_sprite(slot_binario) / 2.0 + p.y - 2); }

void leva_regolazione(double Y) {
  if (sulla_manopola(leva_regolazione_avviamento_y_min, leva_regolazione_avviamento_y_max, Y)) {
    leva_regolazione_presa = leva_regolazione_avviamento;
    velocita_leva_regolazione = 1;
    return;
  }
  const int32_t m = CLng((leva_regolazione_avviamento_y_min + leva_regolazione_avviamento_y_max) / 2.0);
  leva_regolazione_presa = leva_regolazione_avviamento + (m - Y) / corsa_utile(corsa_leva_regolazione);
  if (m > Y) velocita_leva_regolazione = 0.64;  // click above the knob
  else if (m < Y) velocita_leva_regolazione = -0.64;
}

void leva_combinazione_mouse(double Y) {
  if (sulla_manopola(leva_combinazione_y_min, leva_combinazione_y_max, Y)) {
    leva_combinazione_presa = leva_combinazione;
    leva_combinazione_trascinata = 1;
    return;
  }
  const double passo = 4 - (Y - posizione_leva_combinazione.y) * 4.05 / corsa_utile(corsa_leva_combinazione);
  combinazione_richiesta = int32_t(limita(CLng(passo), 0, 4));
}

void leva_invertitore_mouse(double Y) {
  if (sulla_manopola(leva_invertitore_y_min, leva_invertitore_y_max, Y)) {
    leva_invertitore_presa = leva_invertitore;
    leva_invertitore_trascinata = 1;
    return;
  }
  const int32_t m = mezzo_binario(POINTAPI{leva_invertitore_x, leva_invertitore_y}, 133);
  if (std::abs(Y - m) < corsa_leva_invertitore / 3) comando_invertitore = 0;
  else comando_invertitore = Y <= m ? 1 : -1;
}

void leva_indebolimento_mouse(double Y) {
  if (sulla_manopola(leva_indebolimento_campi_y_min, leva_indebolimento_campi_y_max, Y)) {
    leva_indebolimento_campi_presa = leva_indebolimento_campi;
    leva_indebolimento_campi_trascinata = 1;
    return;
  }
  const int32_t m = CLng((leva_indebolimento_campi_y_min + leva_indebolimento_campi_y_max) / 2.0);
  leva_indebolimento_campi_comando = m >= Y ? 1 : -1;
}

void leva_comando_manuale_mouse(double Y) {
  if (sulla_manopola(leva_comando_manuale_y_min, leva_comando_manuale_y_max, Y)) {
    leva_comando_manuale_presa = leva_comando_manuale;
    leva_comando_manuale_trascinata = 1;
    return;
  }
  const int32_t m = mezzo_binario(posizione_leva_comando_manuale, 23);
  leva_comando_manuale_comando = m >= Y ? 1 : -1;
}

// A brake handle: a press near the drawn knob grabs it, any other press in its box sets it
// turning at `velocita_sotto` (click below the pivot) or at its opposite.
void maniglia_freno(const POINTAPI& perno, int32_t manopola_x, int32_t manopola_y, double valore, double& presa,
                    double& velocita, double velocita_sotto, double X, double Y) {
  if (std::abs(X - manopola_x) < 10 && std::abs(Y - manopola_y) < 15) {
    presa = valore;
    velocita = 1;
  } else {
    velocita = Y > perno.y ? velocita_sotto : -velocita_sotto;
  }
}

}  // namespace

void e444r_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button;
  (void)Shift;
  const double x = X, y = Y;
  // A press on the open panel belongs to the panel alone, even where the panel covers the
  // desk's panel button.
  if (pressione_su_pannello == -1) {
    e444r_clic_altri_comandi(x, y);
    return;
  }
  const POINTAPI& ac = posizione_altri_comandi;
  if (e444r_sul_banco(ac) && ac.x < x && x < ac.x + 110 && ac.y < y && y < ac.y + 30) e444r_mostra_altri_comandi();

  if (sui_tasti(posizione_rs_riconoscimento, -3, 15, x, y)) p_riconoscimento();
  if (sui_tasti(posizione_rs_prericonoscimento, -3, 15, x, y)) p_prericonoscimento();
  if (sui_tasti(posizione_rs_riarmo_freno, -3, 15, x, y)) p_riarmo_freno();
  int32_t& modo_rs = scenario.condizioni_iniziali.stato_rs;
  // The pass-at-danger lamp lies inside the key's box: turning the key to pass at danger
  // there must not also switch the cab signalling off.
  bool chiave_girata = false;
  if (sui_tasti(posizione_rs_spia_supero_rosso, -5, 9, x, y) && modo_rs == 1) {
    modo_rs = 2;
    chiave_girata = true;
  }
  if (!chiave_girata && nel_riquadro(posizione_rs_chiave, -5, 25, -5, 27, x, y)) {
    if (modo_rs == 1) {
      modo_rs = 0;
      allarme_rs = 0;
    } else {
      modo_rs = 1;
    }
  }
  if (sui_tasti(posizione_sabbiere, -4, 18, x, y)) sabbiere = 2;
  if (sui_tasti(posizione_tromba, -4, 18, x, y)) pulsante_tromba = 2;
  if (sui_tasti(posizione_fischio, -3, 18, x, y)) pulsante_fischio = 2;

  if (sul_binario(posizione_leva_regolazione_avviamento, 29, x, y)) leva_regolazione(y);
  if (sul_binario(posizione_leva_combinazione, 26, x, y) && senso_marcia != 0) leva_combinazione_mouse(y);
  if (sul_binario(POINTAPI{leva_invertitore_x, leva_invertitore_y}, 133, x, y) && combinazione_richiesta == 0 && tacca == 0)
    leva_invertitore_mouse(y);
  if (sul_binario(posizione_leva_indebolimento_campi, 79, x, y)) leva_indebolimento_mouse(y);
  if (sul_binario(posizione_leva_comando_manuale, 23, x, y)) leva_comando_manuale_mouse(y);

  if (nel_riquadro(posizione_freno_continuo, -25, 67, -87, 87, x, y))
    maniglia_freno(posizione_freno_continuo, leva_freno_continuo_x, leva_freno_continuo_y, pressione_rubinetto_freno,
                   pressione_rubinetto_freno_presa, velocita_leva_freno_continuo, 80, x, y);
  if (nel_riquadro(posizione_freno_moderabile, -41, 80, -87, 87, x, y))
    maniglia_freno(posizione_freno_moderabile, leva_freno_moderabile_x, leva_freno_moderabile_y, leva_freno_moderabile,
                   leva_freno_moderabile_presa, velocita_leva_freno_moderabile, -80, x, y);

  if (sui_tasti(posizione_chiave_banco, -4, 22, x, y)) {
    // The key comes out only with every key-locked switch off.
    if (chiave_banco == 0) chiave_banco = 1;
    else if (interruttore_t1 + interruttore_t2 + interruttore_gs + interruttore_cd + interruttore_vr == 0) chiave_banco = 0;
  }
  if (sui_tasti(posizione_ir_comando_apertura, -4, 22, x, y)) ir_comando_apertura = 1;
  if (sui_tasti(posizione_ir_comando_chiusura, -4, 22, x, y)) ir_comando_chiusura = 1;
  if (sui_tasti(posizione_interruttore_fari_alti, -4, 22, x, y)) commuta(interruttore_fari_alti);
  if (sui_tasti(posizione_rec_comando, -4, 22, x, y)) commuta(rec_comando);
  // T1, T2, GS, CD and VR switch off freely but on only with the desk key in.
  const std::pair<const POINTAPI*, int32_t*> con_chiave[] = {{&posizione_interruttore_t1, &interruttore_t1},
                                                             {&posizione_interruttore_t2, &interruttore_t2},
                                                             {&posizione_interruttore_gs, &interruttore_gs},
                                                             {&posizione_interruttore_cd, &interruttore_cd},
                                                             {&posizione_interruttore_vr, &interruttore_vr}};
  for (const auto& [p, interruttore] : con_chiave) {
    if (!nel_riquadro(*p, -4, 15, -4, 25, x, y)) continue;
    if (*interruttore != 0) *interruttore = 0;
    else *interruttore = chiave_banco == 1 ? 1 : 0;
  }
  if (nel_riquadro(posizione_interruttore_cc, -4, 15, -4, 25, x, y)) commuta(interruttore_cc);
  if (nel_riquadro(posizione_interruttore_fari_bassi, -2, 16, -2, 21, x, y)) commuta(interruttore_fari_bassi);
  if (nel_riquadro(POINTAPI{posizioni_x_antislittante[0], posizioni_y_antislittante[0]}, -2, 16, -2, 21, x, y)) pulsante_s = 1;
}

void e444r_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button;
  (void)Shift;
  (void)X;
  (void)Y;
  // Only what the mouse holds (2) is released; a hold by key (1) stays.
  if (sabbiere == 2) sabbiere = 0;
  if (pulsante_tromba == 2) pulsante_tromba = 0;
  if (pulsante_fischio == 2) pulsante_fischio = 0;
  velocita_leva_regolazione = 0;
  velocita_leva_freno_continuo = 0;
  velocita_leva_freno_moderabile = 0;
  if (leva_combinazione_trascinata == 1) combinazione_richiesta = CLng(4 * leva_combinazione);
  pulsante_s = 0;
  leva_indebolimento_campi_trascinata = 0;
  leva_indebolimento_campi_comando = 0;
  leva_comando_manuale_trascinata = 0;
  leva_comando_manuale_comando = 0;
  ir_comando_apertura = 0;
  ir_comando_chiusura = 0;
  leva_combinazione_trascinata = 0;
  leva_invertitore_trascinata = 0;
}

}  // namespace vardomix

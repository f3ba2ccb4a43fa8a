// The ALe 642's further-controls panel: opened and closed with its pictures, presses on it,
// and its drawing.
#include <cmath>
#include <string>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

std::string percorso_bitmap(const std::string& nome) { return percorso_programma + "\\642\\bmp\\" + nome; }

// One picture into a picture box that takes its size; false after the fatal message.
bool carica(PictureBox& p, const std::string& nome) {
  const std::string percorso = percorso_bitmap(nome);
  // Must be set before the picture is loaded, since the panel is later placed by the width it
  // takes from it.
  p.AutoSize = true;
  if (esiste_file(percorso_nativo(percorso)) && p.LoadPicture(percorso_nativo(percorso))) return true;
  segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
  return false;
}

// Creates the slot on first use, so opening the panel again reuses the same slots and only reloads
// their pictures.
PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

void commuta(int32_t& c) { c = c == 0 ? 1 : 0; }

// Strictly inside x + da < X < x + a, y + su < Y < y + giu.
bool dentro(const POINTAPI& p, double da, double a, double su, double giu, double x, double y) {
  return x > p.x + da && x < p.x + a && y > p.y + su && y < p.y + giu;
}

// An element whose position e444r_sul_banco() rejects is skipped without a message.
void sul_pannello(int s, const POINTAPI& p) {
  if (e444r_sul_banco(p)) e444r_copia_sprite(Form1.Picture_comandi, s, p.x, p.y);
}

}  // namespace

void ale642_mostra_altri_comandi() {
  PictureBox& pannello = Form1.Picture_comandi;
  if (pannello.Visible()) {
    pannello.Visible(false);
    // With the panel already hidden this call draws nothing; it can only refresh the compressor
    // direction before it returns.
    ale642_disegna_altri_comandi();
    return;
  }
  const bool pilota = variante_682 != 0;
  const std::string immagine = pilota ? "682_altri_comandi.bmp" : "642_altri_comandi.bmp";
  // A missing background ends here with the panel still hidden, as does a missing hand-brake lamp
  // below.
  if (!carica(pannello, immagine)) return;
  if (!carica(slot(80), pilota ? "682_altri_comandi_spia_freno_a_mano_on.bmp"
                               : "642_altri_comandi_spia_freno_a_mano_on.bmp"))
    return;
  pannello.Top(0);
  // Lines the right edge up with pixel 797: a panel 300 wide starts at 497. The width is known
  // only after the background has been loaded.
  pannello.Left(797 - pannello.Width());
  pannello.Visible(true);
  // The null name stands for the panel's own background, which differs between the two variants.
  // Slot 46 keeps a clean copy of it, from which each redraw starts.
  const std::pair<int, const char*> sprite[] = {
      {46, nullptr},
      {47, "642_altri_comandi_bipolare_on.bmp"},
      {81, "642_altri_comandi_spia_compressore_on.bmp"},
      {82, "642_altri_comandi_spia_esclusi_motori12_on.bmp"},
      {56, "642_altri_comandi_spia_esclusi_motori34_on.bmp"},
      {57, "642_altri_comandi_esclusione_frenatura_elettrica_on.bmp"},
      {58, "642_altri_comandi_compressore_primo_alzamento_on.bmp"},
      {59, "642_altri_comandi_kc_in.bmp"},
      {77, "642_altri_comandi_schl_schm_ea.bmp"},
      {83, "642_altri_comandi_spia_compressore_pa_on.bmp"},
      {84, "642_altri_comandi_ce_es.bmp"},
  };
  for (const auto& [n, nome] : sprite)
    if (!carica(slot(n), nome != nullptr ? nome : immagine)) return;
  ale642_disegna_altri_comandi();
}

// x and y are in the panel's own pixels. The pilot variant has its own layout, so each area is
// chosen by variant first, and the click must use the same positions as the drawing. Only states
// change here; the panel is not redrawn by this method.
void ale642_clic_altri_comandi(float x, float y) {
  const bool pilota = variante_682 != 0;
  const POINTAPI& bipolare = pilota ? posizione_pilota_bipolare : posizione_bipolare;
  const POINTAPI& primo = pilota ? posizione_pilota_interruttore_primo_alzamento : posizione_interruttore_primo_alzamento;
  const POINTAPI& elettrica =
      pilota ? posizione_pilota_interruttore_frenatura_elettrica : posizione_interruttore_frenatura_elettrica;
  const POINTAPI& kc = pilota ? posizione_pilota_commutatore_kc : posizione_commutatore_kc;
  const POINTAPI& schl = pilota ? posizione_pilota_commutatore_schl : posizione_commutatore_schl;
  const POINTAPI& schm = pilota ? posizione_pilota_commutatore_schm : posizione_commutatore_schm;
  const POINTAPI& mano = pilota ? posizione_pilota_freno_a_mano : posizione_freno_a_mano;
  if (dentro(bipolare, -4, 60, -4, 60, x, y)) commuta(batterie_inserite);
  if (dentro(primo, -4, 25, -4, 30, x, y)) commuta(interruttore_primo_alzamento);
  // When the scenario excludes the electric brake, the switch ignores the click and keeps its
  // state.
  if (dentro(elettrica, -4, 25, -4, 30, x, y) && freno_elettrico_escluso_scenario == 0)
    commuta(interruttore_frenatura_elettrica);
  if (dentro(kc, -2, 35, -4, 30, x, y)) commuta(commutatore_kc);
  if (!pilota && dentro(posizione_commutatore_ce, -2, 35, -4, 30, x, y)) commuta(commutatore_ce);
  // Both knobs step one shared selector, so a click on either has the same effect.
  if (dentro(schl, -2, 35, -4, 35, x, y) || dentro(schm, -2, 35, -4, 35, x, y)) {
    int32_t& s = selettore_esclusione_motori;
    // Without a scenario exclusion the selector runs 0, 1, 2, 0. With exclusion 1 it runs 1, 2, 1,
    // so the click can never bring the excluded motors back; with any other value it stays fixed.
    if (motori_esclusi_scenario == 0) s = s + 1 >= 3 ? 0 : s + 1;
    else if (motori_esclusi_scenario == 1) s = s + 1 >= 3 ? 1 : s + 1;
  }
  // The wheel is turned by pressing beside it, in a band 40 to 90 pixels from the hub's centre:
  // right gives 1, left gives -1. A press nearer the centre does nothing.
  const double dx = std::fabs(x - mano.x);
  if (dx > 40 && dx < 90 && std::fabs(y - mano.y) < 50) verso_freno_a_mano = x > mano.x ? 1 : -1;
}

// The panel as its controls stand: the clean picture, then the sprite of every element that is
// switched on, the lamps only with the battery up, and the hand-brake wheel last.
void ale642_disegna_altri_comandi() {
  // Where a single compressor lamp shows follows the direction of travel when both stood still.
  if (compressore_in_moto == 0 && compressore_2_in_moto == 0) stato_ale642.senso_compressori = senso_marcia;
  PictureBox& pannello = Form1.Picture_comandi;
  if (!pannello.Visible()) return;
  const bool pilota = variante_682 != 0;
  // Copying the clean background first wipes the earlier sprites, which is why controls that are
  // off need no drawing of their own.
  e444r_copia_sprite(pannello, 46, 0, 0);
  if (batterie_inserite == 1) sul_pannello(47, pilota ? posizione_pilota_bipolare : posizione_bipolare);
  if (tensione_batterie > soglia_tensione_batterie) {
    if (freno_a_mano_inserito == 1)
      sul_pannello(80, pilota ? posizione_pilota_spia_freno_a_mano : posizione_spia_freno_a_mano);
    const POINTAPI& lampada_1 = pilota ? posizione_pilota_spia_compressore_1 : posizione_spia_compressore_1;
    const POINTAPI& lampada_2 = pilota ? posizione_pilota_spia_compressore_2 : posizione_spia_compressore_2;
    if (spia_compressore_1 == 1) {
      // With lamp 1 alone, the direction decides the place: -1 shows it at position 1, any other
      // value at position 2. The direction is frozen while a compressor runs, so the lit lamp does
      // not jump when the reverser moves. With both lamps on, each takes its own place.
      if (spia_compressore_2 == 0)
        sul_pannello(81, stato_ale642.senso_compressori == -1 ? lampada_1 : lampada_2);
      else
        sul_pannello(81, lampada_1);
    }
    if (spia_compressore_2 == 1) sul_pannello(81, lampada_2);
    if (stato_compressore_primo_alzamento > 0)
      sul_pannello(83, pilota ? posizione_pilota_spia_compressore_primo_alzamento
                              : posizione_spia_compressore_primo_alzamento);
    const auto& xs = pilota ? posizioni_x_pilota_spie_motori_esclusi : posizioni_x_spie_motori_esclusi;
    const auto& ys = pilota ? posizioni_y_pilota_spie_motori_esclusi : posizioni_y_spie_motori_esclusi;
    // The lamp states and both coordinate tables are read from index 1 to 4, so element 0 must
    // exist but is not used here.
    for (size_t i = 1; i <= 4; ++i)
      if (spie_esclusione_motori[i] == 1) sul_pannello(82, POINTAPI{xs[i], ys[i]});
  }
  if (interruttore_frenatura_elettrica == 1)
    sul_pannello(57, pilota ? posizione_pilota_interruttore_frenatura_elettrica
                            : posizione_interruttore_frenatura_elettrica);
  if (interruttore_primo_alzamento == 1)
    sul_pannello(58, pilota ? posizione_pilota_interruttore_primo_alzamento : posizione_interruttore_primo_alzamento);
  if (commutatore_kc == 1) sul_pannello(59, pilota ? posizione_pilota_commutatore_kc : posizione_commutatore_kc);
  if (!pilota && commutatore_ce == 1) sul_pannello(84, posizione_commutatore_ce);
  // The selector is shown cumulatively: 1 turns the first knob, 2 turns both, and 0 leaves both as
  // in the background.
  if (selettore_esclusione_motori == 1 || selettore_esclusione_motori == 2)
    sul_pannello(77, pilota ? posizione_pilota_commutatore_schl : posizione_commutatore_schl);
  if (selettore_esclusione_motori == 2)
    sul_pannello(77, pilota ? posizione_pilota_commutatore_schm : posizione_commutatore_schm);
  ale642_disegna_manopola();
  // These copies record what the panel now shows. The early return for a hidden panel leaves them
  // untouched, so they describe the last real drawing.
  batterie_inserite_disegnate = batterie_inserite;
  interruttore_frenatura_elettrica_disegnato = interruttore_frenatura_elettrica;
  interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
  commutatore_kc_disegnato = commutatore_kc;
  commutatore_ce_disegnato = commutatore_ce;
  selettore_esclusione_motori_disegnato = selettore_esclusione_motori;
}

// The hand-brake wheel: a black rim, four spokes turned six full turns over the whole travel,
// the crank knob on the rim (straight above the hub when released) and the hub.
void ale642_disegna_manopola() {
  const double f = freno_a_mano;
  // Recorded before the position check, so the value counts as drawn even where the layout has no
  // wheel.
  freno_a_mano_disegnato = f;
  const POINTAPI& c = variante_682 != 0 ? posizione_pilota_freno_a_mano : posizione_freno_a_mano;
  if (!e444r_sul_banco(c)) return;
  Superficie& pannello = Form1.Picture_comandi;
  ale642_disegna_settore(pannello, c.x, c.y, 40, 46, 0, 0, 10);
  constexpr double pi = 3.1415;
  // 37.698 is twelve times the 3.1415 used here, or six turns in radians; at f = 0.25 the wheel
  // stands one and a half turns from its released position.
  const double giro = f * 37.698;
  for (int k = 0; k < 4; ++k) {
    const double a = k * pi * 2 / 4 + giro;
    // Each spoke is a thin four-sided shape: two points on the rim 0.08 radians apart, about 3
    // pixels, and two beside the hub's centre. The points go round the outline in order, since
    // swapping a pair would make its sides cross. The shared point buffer is refilled for each
    // spoke, so it must be drawn before the next one.
    punti_poligono[0] = e444r_punto_polare(c.x, c.y, 40, a - 0.04);
    punti_poligono[1] = e444r_punto_polare(c.x, c.y, 40, a + 0.04);
    punti_poligono[2] = e444r_punto_polare(c.x, c.y, 2, a + pi / 2);
    punti_poligono[3] = e444r_punto_polare(c.x, c.y, 2, a - pi / 2);
    e444r_poligono(pannello, 4, 0, 0);
  }
  // The quarter turn back puts the knob at the top when the brake is released, and the same giro
  // keeps it in step with the spokes.
  const POINTAPI m = e444r_punto_polare(c.x, c.y, 41, giro - pi / 2);
  // Ellipse takes a bounding box, so 9 pixels each way make a circle about 18 across. Knob and hub
  // come last to cover the ends of the spokes.
  risultato_api = Ellipse(&pannello, m.x - 9, m.y - 9, m.x + 9, m.y + 9);
  risultato_api = Ellipse(&pannello, c.x - 9, c.y - 9, c.x + 9, c.y + 9);
}

}  // namespace vardomix

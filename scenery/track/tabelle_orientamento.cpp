/*
 * Draws the orientation boards of the current station while the scenery walk passes them. The
 * station routine matches the walk position against a table of offsets from centro and hands at
 * most one board per call to the drawer. The drawer projects the board's place, gives up if the
 * projection is unusable, then paints the post and the four panels over it, all tinted for the
 * distance from the train. It leaves proiezione_x at the board's own x and rettangolo_cartello_b
 * at the last panel.
 */
#include "scenery/track/tabelle_orientamento.h"

#include <algorithm>
#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/proiezione_sicura.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

struct tabella {
  int32_t scostamento;  // m beyond centro
  int32_t distanza;     // drawn while distanza_disegno is above this
};
constexpr tabella tabelle[5] = {{30, 24}, {120, 34}, {157, 47}, {195, 9}, {232, 22}};

}  // namespace

void disegna_tabella_orientamento(int32_t& tipo, int32_t& metro) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario || tela_scena == nullptr) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const double D = scostamento_binario_treno, S = scostamento_binario_stazione_1;
  // variante_binari 3 and 4 stand the boards by the train's track, on a shorter post.
  const bool variante = st.codice_scambi == 3 || st.codice_scambi == 4;
  double x = 0;
  if (variante) {
    proietta_punto(metro, D / 800 + 1.5, 8, -1);
    x = proiezione_x - 6 * proiezione_larghezza - (D / 800) * proiezione_larghezza + 3.1 * proiezione_larghezza;
  } else {
    proietta_punto(metro, D / 1000 + 1.5, 8, -1);
    x = proiezione_x - 6 * proiezione_larghezza - (D / 1000) * proiezione_larghezza + (S / 1000) * proiezione_larghezza;
  }
  if (!proiezione_utilizzabile()) return;
  proiezione_x = x;
  const double w = proiezione_larghezza, h = proiezione_altezza, y = proiezione_y;
  const double d = metro - posizione_treno;
  auto colore = [d](int32_t c) { return calcola_colore_distanza(c, d, 0, 1.0); };

  const int32_t T = CLng(y + (variante ? 5 : 4.5) * h);
  // Both posts end 8 h below the projected y, whichever top they have: with y = 100 and h = 10 the
  // top is 145, or 150 for the variant, and the foot 180.
  const int32_t sotto = CLng(T + (variante ? 3 : 3.5) * h);
  const int32_t g = CLng(x - 3.2 * w);
  const int32_t destra = CLng(CLng(g + 0.06 * w) + std::max(1.0, 0.15 * w));
  const int32_t palo = colore(colore_stazione_tabella_orientamento_palo);
  penna_scena(palo);
  riempimento_scena(palo);
  risultato_api = Rectangle(tela_scena, std::max(0, g), std::max(0, T), destra, sotto);

  const int32_t bianco = colore(colore_stazione_tabella_orientamento_bianco);
  const int32_t giallo = colore(colore_stazione_tabella_orientamento_giallo);
  const int32_t rosso = colore(colore_stazione_tabella_orientamento_rosso);
  const int32_t nero = colore(colore_stazione_tabella_orientamento_nero);
  const int32_t F = std::max<int32_t>(1, CLng(h / 4.5));
  tela_scena->FontName = "arial";
  tela_scena->FontBold = false;
  tela_scena->FontSize = F;

  const int32_t c = CLng(g + 0.075 * w);
  const int32_t U = CLng(T - 0.42 * h);
  const int32_t sx = CLng(c - 0.57 * w), dx = CLng(c + 0.57 * w);
  const int32_t alto = CLng(U - 0.42 * h), basso = CLng(U + 0.42 * h);
  // The order is lower left, upper left, upper right, lower right, matching numeri. Neighbours
  // overlap by one pixel because Rectangle leaves out its right and bottom edges; the overlap
  // makes them share one border line.
  const RECT pannelli[4] = {{sx, U, c, basso}, {sx, alto, c, U + 1}, {c - 1, alto, dx, U + 1}, {c - 1, U, dx, basso}};
  static const char* const numeri[4] = {"9", "12", "15", "18"};
  for (int32_t j = 1; j <= 4; ++j) {
    // Board 3 has panel 3 yellow, panel 2 red and the others white; board 5 has panel 4 red and no
    // yellow one.
    const int32_t fondo = tipo == j ? giallo : tipo == j + 1 ? rosso : bianco;
    riempimento_scena(fondo);
    penna_scena(F >= 6 ? nero : fondo);
    rettangolo_cartello_b = pannelli[j - 1];
    risultato_api = Rectangle(tela_scena, std::max(0, rettangolo_cartello_b.Left), std::max(0, rettangolo_cartello_b.Top),
                              rettangolo_cartello_b.Right, rettangolo_cartello_b.Bottom);
    // Panels before the red one stay blank: board 3 shows 12, 15 and 18, board 5 just 18. The
    // digits are white on red and black elsewhere.
    if (tipo <= j + 1) {
      penna_scena(tipo == j + 1 ? bianco : nero);
      const std::string numero = numeri[j - 1];
      risultato_api = DrawTextA(tela_scena, numero, static_cast<int>(numero.size()), &rettangolo_cartello_b, 293);
    }
  }
}

void disegna_tabelle_orientamento_stazione() {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario) return;
  const int32_t A = scenario.stazioni[static_cast<size_t>(stazione_corrente)].centro;
  for (int32_t k = 1; k <= 5; ++k) {
    int32_t metro = A + tabelle[k - 1].scostamento;
    // Both bounds are strict, and the 50 m windows of neighbouring boards can overlap. At centro +
    // 200 boards 3 and 4 both match: above 47 m board 3 wins by table order, while at 20 m it
    // fails its distance test and board 4 is drawn.
    if (metro < metro_disegno && metro_disegno < metro + 50 && distanza_disegno > tabelle[k - 1].distanza) {
      disegna_tabella_orientamento(k, metro);
      return;
    }
  }
}

}  // namespace vardomix

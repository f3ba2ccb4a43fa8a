/*
 * Draws the station name as a framed board on two posts, in three placements: left of the track,
 * right of it and in a tunnel. Each drawer checks the current station and the distance, projects
 * one point, moves proiezione_x to where the text begins and hands over to a shared painter. The
 * painter reads its position and scale from the proiezione_* globals, so no other point may be
 * projected in between. Those globals and the shared rectangles stay changed afterwards.
 */
#include "scenery/track/cartelli_stazione.h"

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

// Index 0 and indexes from numero_stazioni_scenario upwards give null, on which the drawers return
// before touching a record.
const tipo_stazione* stazione_attuale() {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(stazione_corrente)];
}

struct forma_cartello {
  double margine;        // m of board left and right of the text
  double altezza;        // board height, metres of projected height
  // In all three calls altezza + palo is 4.5 (1.5 + 3 or 1 + 3.5), the height at which the board's
  // top is projected, so the posts end at height 0.
  double palo;           // post length below the board
  double carattere;      // font size: projected metre height divided by this
  int32_t galleria;      // nonzero: the tunnel colours, fading to black
  double distanza;       // m: distance of the colours
};

// The board whose text starts at proiezione_x (already placed) and whose top is proiezione_y.
void cartello(const std::string& nome, const forma_cartello& f) {
  const double w = proiezione_larghezza, h = proiezione_altezza;
  const double x0 = proiezione_x, y = proiezione_y;
  const double n = static_cast<double>(nome.size());
  // One character takes one projected metre w: six letters with a margin of 0.3 give a board 6.6 w
  // wide.
  const int32_t sinistra = CLng(x0 - f.margine * w), sopra = CLng(y);
  const int32_t destra = CLng(x0 + n * w + f.margine * w), sotto = CLng(y + f.altezza * h);
  rettangolo_testo = {sinistra, sopra, destra, sotto};
  const int32_t g = f.galleria;
  auto colore = [&](int32_t fuori, int32_t dentro) {
    return calcola_colore_distanza(g != 0 ? dentro : fuori, f.distanza, g != 0 ? 1 : 0, 2.0);
  };
  riempimento_scena(colore(colore_stazione_cartello_fondo, colore_stazione_cartello_fondo_galleria));
  penna_scena(colore(colore_stazione_cartello_cornice, colore_stazione_cartello_cornice_galleria));
  // Only the frame is cut at the canvas's left and top edges; sinistra and sopra keep their values
  // because the posts and letters are placed from them.
  risultato_api = Rectangle(tela_scena, std::max(0, sinistra), std::max(0, sopra), destra, sotto);

  const int32_t palo = colore(colore_stazione_cartello_palo, colore_stazione_cartello_palo_galleria);
  penna_scena(palo);
  riempimento_scena(palo);
  for (double q : {0.2, 0.8}) {
    rettangolo_cartello_b.Left = CLng((destra - sinistra) * q + sinistra);
    rettangolo_cartello_b.Top = sotto;
    rettangolo_cartello_b.Right = CLng(rettangolo_cartello_b.Left + 0.25 * w);
    rettangolo_cartello_b.Bottom = CLng(rettangolo_cartello_b.Top + f.palo * h);
    risultato_api = Rectangle(tela_scena, rettangolo_cartello_b.Left, rettangolo_cartello_b.Top,
                              rettangolo_cartello_b.Right, rettangolo_cartello_b.Bottom);
  }

  penna_scena(colore(colore_stazione_cartello_scritta, colore_stazione_cartello_scritta_galleria));
  tela_scena->FontName = "arial";
  tela_scena->FontBold = false;
  tela_scena->FontSize = std::max<int32_t>(1, CLng(h / f.carattere));
  // Each letter gets its own cell of width w, so the name fills the board whatever the font's
  // letter widths are.
  for (size_t c = 1; c <= nome.size(); ++c) {
    rettangolo_cartello_b.Left = CLng((c - 1.0) * w + x0);
    rettangolo_cartello_b.Right = CLng(c * w + x0);
    rettangolo_cartello_b.Top = sopra;
    rettangolo_cartello_b.Bottom = sotto;
    risultato_api = DrawTextA(tela_scena, nome.substr(c - 1, 1), 1, &rettangolo_cartello_b, 293);
  }
}

}  // namespace

void disegna_cartello_nome_stazione() {
  const tipo_stazione* st = stazione_attuale();
  if (st == nullptr || tela_scena == nullptr || distanza_disegno < 31 || st->nome.empty()) return;
  proietta_punto(metro_disegno - 20, -13, 4.5, 1);
  if (!proiezione_utilizzabile()) return;
  // The projected point is where the text must end, so its start moves back by one w per letter.
  proiezione_x -= static_cast<double>(st->nome.size()) * proiezione_larghezza;
  cartello(st->nome, {0.3, 1.5, 3, 1.5, 0, distanza_oggetto - 20});
}

void disegna_cartello_nome_stazione_dx() {
  const tipo_stazione* st = stazione_attuale();
  if (st == nullptr || tela_scena == nullptr || distanza_disegno < 39 || st->nome.empty()) return;
  proietta_punto(metro_disegno - 20, 0, 4.5, 1);
  if (!proiezione_utilizzabile()) return;
  // The shift is made on the canvas from the projected track centre; the text grows to the right,
  // so its length does not matter here.
  proiezione_x += 13 * proiezione_larghezza;
  cartello(st->nome, {0.3, 1.5, 3, 1.5, 0, distanza_oggetto - 20});
}

void disegna_cartello_nome_stazione_galleria(int32_t& metro) {
  const tipo_stazione* st = stazione_attuale();
  if (st == nullptr || tela_scena == nullptr) return;
  if (st->binari[5][1] == 0 || metro - posizione_treno < 9.4) return;
  proietta_punto(metro, -5.5, 4.5, 1);
  if (!proiezione_utilizzabile()) return;
  proiezione_x -= static_cast<double>(st->nome.size()) * proiezione_larghezza;
  cartello(st->nome, {0.25, 1, 3.5, 2, 1, metro - posizione_treno});
}

}  // namespace vardomix

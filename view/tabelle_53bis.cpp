/*
 * Draws the board in layers, later ones covering earlier ones: the post if there is one, the
 * plate, then the four chequer blocks. The blocks are measured from the plate's rectangle, so
 * whatever moves the plate moves them too. It leaves its values in the shared rettangolo_testo and
 * in the first 16 points of punti_poligono.
 */
#include "view/tabelle_53bis.h"

#include <algorithm>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

void disegna_tavole_art_53bis(double s) {
  const int32_t coperta = tratto_linea(s).galleria != 0 ? 1 : 0;
  const double W = tavola_larghezza, H = tavola_altezza;

  if (coperta == 0 && tipo_paloni_corrente == 0) {
    riempimento_scena(calcola_colore_distanza(colore_segnale_palo_bordo, distanza_oggetto, 0, 1.0));
    penna_scena(calcola_colore_distanza(colore_segnale_palo, distanza_segnale, 0, 1.0));
    if (palo_tavola > 0) {
      // The post takes the middle third of the width and starts 2 px above the board's lower edge,
      // so that the plate drawn later hides the joint. With tavola_y = 100 and H = 20 it runs from
      // 118 to 136.
      const int32_t sinistra = CLng(tavola_x + W / 3), alto = CLng(tavola_y + H - 2);
      const int32_t destra = CLng(sinistra + W / 3), basso = CLng(alto + 0.89 * H);
      risultato_api = Rectangle(tela_scena, std::max(0, sinistra), std::max(0, alto), destra, basso);
    }
  }

  const int32_t fondo = coperta != 0 ? colore_segnale_attenzione_pl_senza_barriere_tavole_giallo_galleria
                                     : colore_segnale_attenzione_pl_senza_barriere_tavole_giallo;
  const int32_t scacchi = coperta != 0 ? colore_segnale_attenzione_pl_senza_barriere_tavole_nero_galleria
                                       : colore_segnale_attenzione_pl_senza_barriere_tavole_nero;
  const int32_t colore_fondo = calcola_colore_distanza(fondo, distanza_oggetto, coperta, 1.0);
  const int32_t colore_scacchi = calcola_colore_distanza(scacchi, distanza_oggetto, coperta, 0.5);

  RECT& r = rettangolo_testo;
  r.Left = tavola_x + (coperta != 0 ? 2 : 0);
  r.Top = tavola_y;
  // r.Right is the last column drawn, whereas r.Bottom lies one row past the plate: GDI's
  // Rectangle excludes its right and bottom edges, hence the + 1 in the call and the r.Bottom - 1
  // in the blocks.
  r.Right = CLng(r.Left + W - 1);
  r.Bottom = CLng(tavola_y + H);
  riempimento_scena(colore_fondo);
  penna_scena(colore_scacchi);
  risultato_api = Rectangle(tela_scena, std::max(0, r.Left), std::max(0, r.Top), r.Right + 1, r.Bottom);

  // For W = 20 the left column ends at 9 and the right one starts at 11. The blocks fill quarters
  // 1 and 3 on the right, 2 and 4 on the left.
  const int32_t xr = CLng(r.Left + W / 1.9), xl = CLng(r.Left + (W - 1) / 2.1);
  const int32_t y1 = CLng(r.Top + H / 4), y2 = CLng(r.Top + 2 * H / 4), y3 = CLng(r.Top + 3 * H / 4);
  const POINTAPI blocchi[16] = {{xr, r.Top},  {r.Right, r.Top}, {r.Right, y1},      {xr, y1},
                                {r.Left, y1}, {xl, y1},         {xl, y2},           {r.Left, y2},
                                {xr, y2},     {r.Right, y2},    {r.Right, y3},      {xr, y3},
                                {r.Left, y3}, {xl, y3},         {xl, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
  std::copy(std::begin(blocchi), std::end(blocchi), punti_poligono.begin());
  riempimento_scena(colore_scacchi);
  // The first four entries of vertici_poligoni must be 4 for the 16 points to split into four
  // blocks.
  risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(punti_poligono),
                              std::span<const int32_t>(vertici_poligoni), 4);
}

}  // namespace vardomix

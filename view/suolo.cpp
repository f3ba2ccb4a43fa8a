/*
 * Paints the ground as horizontal scan lines, zone by zone. The line ends of a zone go into the
 * shared buffer, then its colour table is walked from the farthest change in reach back towards
 * the train, with a run of lines drawn for each stretch of colour. The four zones reuse one
 * buffer, so a zone must be drawn before the next is built, and bordi_campi and punti_massicciata
 * must already hold this frame's edges.
 */
#include "view/suolo.h"

#include <algorithm>
#include <array>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "view/colori_distanza.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

int32_t costruisci_linee_orizzontali(const std::function<int32_t(int32_t)>& sinistra,
                                     const std::function<int32_t(int32_t)>& destra) {
  auto& linee = punti_linee_orizzontali;
  size_t n = 0;
  // Writes x alone: the y values stay as set at start-up, so a line's index fixes its screen row.
  // Lines past the end of the buffer are dropped.
  auto aggiungi = [&](int32_t l, int32_t r) {
    if (n + 1 >= linee.size()) return;
    linee[n].x = l;
    linee[n + 1].x = r;
    n += 2;
  };
  int32_t sp = 0, dp = 0;
  for (int32_t r = 0; r <= 84; ++r) {
    const int32_t s = sinistra(r), d = destra(r);
    const int32_t salto =
        r >= 1 ? distanze_righe[static_cast<size_t>(85 + r)] - distanze_righe[static_cast<size_t>(84 + r)] : 0;
    if (salto == 2) {
      aggiungi(s - (s - sp) / 2, d - (d - dp) / 2);
    } else if (salto == 3) {
      // The lines between go in from the far row to the near one, keeping buffer order equal to
      // screen order: sp = 120 and s = 90 give 110, 100, then 90 itself.
      aggiungi(CLng(s - 2.0 * (s - sp) / 3), CLng(d - 2.0 * (d - dp) / 3));
      aggiungi(CLng(s - (s - sp) / 3.0), CLng(d - (d - dp) / 3.0));
    } else if (salto == 4) {
      aggiungi(CLng(s - 3.0 * (s - sp) / 4), CLng(d - 3.0 * (d - dp) / 4));
      aggiungi(CLng(s - (s - sp) / 2.0), CLng(d - (d - dp) / 2.0));
      aggiungi(CLng(s - (s - sp) / 4.0), CLng(d - (d - dp) / 4.0));
    }
    aggiungi(s, d);
    sp = s;
    dp = d;
  }
  return static_cast<int32_t>(n);
}

namespace {

// Draws `linee` lines of the scan-line buffer from point `primo`.
void disegna_linee(int32_t primo, int32_t linee) {
  if (linee <= 0 || primo < 0) return;
  const std::span<const POINTAPI> tutte(punti_linee_orizzontali);
  if (static_cast<size_t>(primo) >= tutte.size()) return;
  risultato_api = PolyPolyline(tela_scena, tutte.subspan(static_cast<size_t>(primo)),
                               std::span<const int32_t>(vertici_polilinee), linee);
}

int32_t colore_suolo(const tipo_colore_suolo& t) { return calcola_colore_luminosita(t.rosso, t.verde, t.blu); }

void zona(std::array<tipo_colore_suolo, 301>& tabella, int32_t& contatore,
          const std::function<int32_t(int32_t)>& sinistra, const std::function<int32_t(int32_t)>& destra) {
  const double avanti = posizione_treno + 900;
  const int32_t ultimo = static_cast<int32_t>(tabella.size()) - 1;
  // Resumes from the entry kept by the last call and moves either way to the last one less than
  // 900 m ahead. This needs positions in ascending order; position 0 marks an unused entry, except
  // at index 0.
  int32_t i = std::clamp(contatore, 0, ultimo);
  while (i < ultimo && tabella[static_cast<size_t>(i + 1)].posizione > 0 &&
         tabella[static_cast<size_t>(i + 1)].posizione < avanti)
    ++i;
  while (i > 0 && (tabella[static_cast<size_t>(i)].posizione > avanti || tabella[static_cast<size_t>(i)].posizione == 0))
    --i;
  contatore = i;

  const int32_t n = costruisci_linee_orizzontali(sinistra, destra);
  int32_t gia = 0;
  while (tabella[static_cast<size_t>(i)].posizione >= posizione_treno + 10) {
    proietta_punto_rapido(tabella[static_cast<size_t>(i)].posizione, 2.0, 4.2, -1);
    int32_t k = 2 * CLng(5.75 * proiezione_altezza_ridotta + proiezione_y - 191);
    if (k != gia) {
      k = std::clamp(k, 0, n);
      penna_scena(colore_suolo(tabella[static_cast<size_t>(i)]));
      disegna_linee(gia, (k - gia) / 2);
      gia = k;
    }
    if (i == 0) break;
    --i;
  }
  // The entry reached last colours the remaining lines down to the bottom; a change less than 10 m
  // ahead is not projected.
  penna_scena(colore_suolo(tabella[static_cast<size_t>(i)]));
  if (n - gia > 0) disegna_linee(gia, (n - gia) / 2);
}

}  // namespace

void disegna_suolo() {
  auto campo = [](int32_t k) { return bordi_campi[static_cast<size_t>(k)]; };
  auto massicciata = [](int32_t k) { return punti_massicciata[static_cast<size_t>(k)].x; };
  zona(colori_suolo_1, contatore_colori_suolo_1, [](int32_t) { return 0; }, campo);
  // The extra pixel carries the line onto the ballast edge, since GDI leaves out the end point of
  // a line.
  zona(colori_suolo_2, contatore_colori_suolo_2, campo, [&](int32_t r) { return massicciata(r) + 1; });
  zona(colori_suolo_3, contatore_colori_suolo_3, [&](int32_t r) { return massicciata(169 - r); },
       [&](int32_t r) { return campo(169 - r); });
  zona(colori_suolo_4, contatore_colori_suolo_4, [&](int32_t r) { return campo(169 - r); }, [](int32_t) { return 600; });
}

}  // namespace vardomix

/*
 * Unpacks a signal's extra features from four 16-bit words and paints them as a column of boards
 * and lamps. The two public painters look up the object on the track section, decode its
 * parameters into the shared caratteristiche_segnale and choose a drawing mode. The element
 * painters then run in a fixed order, each starting at the height y where the previous one
 * stopped, and the final height goes back to proiezione_y. The projection globals and the canvas
 * must therefore be set before a painter is called. The encoder is the counterpart of the decoder
 * and refuses out-of-range fields.
 */
#include "scenery/signals/caratteristiche_segnale.h"

#include <cstdlib>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::dimensione_carattere;
using segnali::R;
using segnali::scrivi;

// Each word is a mixed-radix number: a field is read by dividing by the product of the radices
// below it and taking the remainder by its own radix. For example p2 = 1265 gives itinerario 5,
// tabella_triangolare 0 (63 % 3), avanzamento 1 (21 % 4), avvio 1 (5 % 4) and
// cartello_interno_esterno 1.
tipo_caratteristiche_segnale decodifica_caratteristiche(int16_t p1, int16_t p2, int16_t p3, int16_t p4,
                                                        bool con_prefisso_km) {
  // The magnitudes are taken in 32 bits because 16 bits cannot hold 32768, the magnitude of
  // -32768. Dividing them keeps the upper fields non-negative even when the word is negative.
  const int32_t a1 = std::abs(int32_t(p1)), a2 = std::abs(int32_t(p2)), a3 = std::abs(int32_t(p3)),
                a4 = std::abs(int32_t(p4));
  tipo_caratteristiche_segnale c;
  // The remainder is taken from the signed word, so the sign of the word becomes the sign of this
  // field: -5012 gives numero -12, suffisso_d 1 and indicatore_permissivo 2. The two progressiva
  // fields work the same way.
  c.numero = p1 % 1000;
  c.suffisso_d = (a1 / 1000) % 2;
  c.indicatore_permissivo = (a1 / 2000) % 14;
  c.itinerario = a2 % 20;
  c.tabella_triangolare = (a2 / 20) % 3;
  c.avanzamento = (a2 / 60) % 4;
  c.avvio = (a2 / 240) % 4;
  c.cartello_interno_esterno = (a2 / 960) % 3;
  c.testo_interno_esterno = (a2 / 2880) % 6;
  c.progressiva_km = p3 % 1000;
  c.passaggi_livello = (a3 / 1000) % 5;
  // Without the prefix the 5000 digit is dropped, so encoding such a record again does not restore
  // it.
  c.prefisso_km = con_prefisso_km ? (a3 / 5000) % 2 : 0;
  c.progressiva_rossa = (a3 / 10000) % 2;
  c.progressiva_m = p4 % 1000;
  c.bis_ter = (a4 / 1000) % 3;
  return c;
}

// Checks every field before writing, so on false parole is left untouched. The limits are the
// radices of the decoder and also keep each word within 16 bits; the largest possible value is
// 27999, in the first word.
bool codifica_caratteristiche(const tipo_caratteristiche_segnale& c, std::array<int16_t, 4>& parole) {
  auto in = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
  if (!in(c.numero, -999, 999) || !in(c.suffisso_d, 0, 1) || !in(c.indicatore_permissivo, 0, 13) ||
      !in(c.itinerario, 0, 19) || !in(c.tabella_triangolare, 0, 2) || !in(c.avanzamento, 0, 3) ||
      !in(c.avvio, 0, 3) || !in(c.cartello_interno_esterno, 0, 2) || !in(c.testo_interno_esterno, 0, 5) ||
      !in(c.progressiva_km, -999, 999) || !in(c.passaggi_livello, 0, 4) || !in(c.prefisso_km, 0, 1) ||
      !in(c.progressiva_rossa, 0, 1) || !in(c.progressiva_m, -999, 999) || !in(c.bis_ter, 0, 2))
    return false;
  // The sign of the low field is carried by the whole word, so the upper part must be added on the
  // same side of zero: numero -12 with 5000 above it gives -(5000 + 12) = -5012. A field of 0
  // gives a positive word.
  auto con_segno = [](int32_t campo, int32_t resto) {
    return int16_t(campo < 0 ? -(resto - campo) : resto + campo);
  };
  parole[0] = con_segno(c.numero, 2000 * c.indicatore_permissivo + 1000 * c.suffisso_d);
  parole[1] = int16_t(2880 * c.testo_interno_esterno + 960 * c.cartello_interno_esterno + 240 * c.avvio +
                      60 * c.avanzamento + 20 * c.tabella_triangolare + c.itinerario);
  parole[2] = con_segno(c.progressiva_km,
                        10000 * c.progressiva_rossa + 5000 * c.prefisso_km + 1000 * c.passaggi_livello);
  parole[3] = con_segno(c.progressiva_m, 1000 * c.bis_ter);
  return true;
}

std::string testo_progressiva(int32_t km, int32_t metri, bool prefisso_km) {
  // The metres are padded as a magnitude and the minus is added afterwards, so that no zero lands
  // before it: km 12 and 45 m give "Km 12+045", and -5 m would read "-005" after the plus.
  std::string m = std::to_string(std::abs(metri));
  while (m.size() < 3) m.insert(m.begin(), '0');
  if (metri < 0) m.insert(m.begin(), '-');
  return std::string(prefisso_km ? "Km " : " ") + std::to_string(km) + "+" + m;
}

namespace {

// How one call draws: the main signal's head (tunnel colours, aspect of the head) or a
// station's departure signal (open-air colours, lamp codes of the signal).
struct modo_disegno {
  // When true, the state of the lamps comes from l1, l2 and segnale_partenza_assegnato; otherwise
  // it comes from lato and aspetto_segnale[3].
  bool partenza = false;
  int32_t galleria = 0;  // self-lit flag and tunnel colours (always 0 for departure signals)
  int32_t lato = 0;
  int32_t l1 = 0, l2 = 0;
};

// For surfaces that are seen by reflected light: the colour depends on the signal's distance and
// on the tunnel flag.
int32_t distanza_colore(int32_t colore, const modo_disegno& m) {
  return calcola_colore_distanza(colore, distanza_segnale, m.galleria, 1);
}
// For lit letters and lamps: only fog is applied, at the rounded distance, so they skip the
// distance shading of the boards around them.
int32_t colore_acceso(int32_t colore) {
  return applica_nebbia(colore, CLng(distanza_segnale));
}
// The open or the tunnel key of an element.
int32_t chiave(const modo_disegno& m, int32_t aperto, int32_t galleria) {
  return m.galleria != 0 ? galleria : aperto;
}

// Narrowing of a board's sides by its height in pixels.
double restringimento(double altezza, double L) {
  // The result is the inset of each side in pixels: L = 40 gives (21 - 12) / 7, about 1.3. Below L
  // of about 22.9 it turns negative, and a board taller than 11 pixels becomes slightly wider
  // instead.
  return altezza > 11 ? (0.525 * L - 12) / 7 : 0;
}

// One PolyPolyline of two-point segments.
void segmenti(const std::vector<POINTAPI>& punti) {
  // Points are taken in consecutive pairs, so callers must push both ends of a row together. An
  // empty list returns early because there would be no segment to count.
  if (punti.empty() || tela_scena == nullptr) return;
  std::vector<int32_t> numeri(punti.size() / 2, 2);
  PolyPolyline(tela_scena, punti.data(), numeri.data(), int(numeri.size()));
}

// Paints a triangle standing on its point, one horizontal line per pixel row: first the whole
// shape in the frame colour, then a smaller one in the background colour. When the board is absent
// or L is at most 2.4, y stays where it was and the next element takes its place.
void tabella_triangolare(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x, double& y,
                         double L) {
  if (c.tabella_triangolare < 1 || L <= 2.4) return;
  struct spessore {
    double oltre;
    int32_t lato, alto;
  };
  // Frame thickness in pixels by size. The rows must stay in descending order, since the first
  // threshold below L wins: L = 30 is not over 30, so it matches 22 and gets 2 at the sides and 1
  // at the top. At 22 or less both stay 1.
  static constexpr spessore tabella[] = {{78, 7, 7}, {71, 6, 6}, {68, 5, 6}, {61, 5, 5},
                                         {56, 5, 4}, {50, 4, 4}, {47, 4, 3}, {41, 3, 3},
                                         {37, 3, 2}, {30, 2, 2}, {22, 2, 1}};
  int32_t ts = 1, tt = 1;
  for (const auto& s : tabella)
    if (L > s.oltre) {
      ts = s.lato;
      tt = s.alto;
      break;
    }
  const double h = 0.67 * L;
  const int32_t ultima = R(h - 1);
  std::vector<POINTAPI> righe;
  // Half the width of row r shrinks linearly from 0.42 L at the top to nothing at height h. With L
  // = 30 and x = 100, row 0 runs from 87 to 113.
  auto sinistra = [&](int32_t r) { return R(x - (h - r) * 0.42 * L / h); };
  auto destra = [&](int32_t r) { return R(x + (h - r) * 0.42 * L / h); };
  for (int32_t r = 0; r <= ultima; ++r) {
    righe.push_back({sinistra(r), R(y + r)});
    righe.push_back({destra(r), R(y + r)});
  }
  const int32_t cornice = distanza_colore(chiave(m, colore_segnale_tabella_triangolare_cornice,
                                                 colore_segnale_tabella_triangolare_cornice_galleria),
                                          m);
  penna_scena(cornice);
  segmenti(righe);
  righe.clear();
  // The inner rows begin below the top frame and are inset by ts at both ends. The loop stops once
  // a row is at most one pixel wide, because further down the inset ends would cross and paint
  // over the frame.
  for (int32_t r = tt; r <= ultima; ++r) {
    const int32_t a = sinistra(r) + ts, b = destra(r) - ts;
    righe.push_back({a, R(y + r)});
    righe.push_back({b, R(y + r)});
    if (b - a <= 1) break;
  }
  penna_scena(distanza_colore(
      chiave(m, colore_segnale_tabella_triangolare_fondo, colore_segnale_tabella_triangolare_fondo_galleria),
      m));
  segmenti(righe);
  if (c.tabella_triangolare == 2 && L > 8) {
    const int32_t chiave_scritta = chiave(m, colore_segnale_tabella_triangolare_scritta,
                                          colore_segnale_tabella_triangolare_scritta_galleria);
    // On departure signals the figure is treated as lit and takes only fog; elsewhere it is shaded
    // with the board.
    const int32_t colore = m.partenza ? colore_acceso(chiave_scritta) : distanza_colore(chiave_scritta, m);
    const double yb = y + tt;
    scrivi("60", R(x - L), R(yb), R(x + L), R(yb + 0.28 * L), dimensione_carattere(L / 4), false, colore,
           segnali::formato_centrato);
  }
  // The advance is slightly less than the triangle's height of 0.67 L, so the next element starts
  // just above the tip.
  y += 0.65 * L;
}

// Codes 2 to 13 are four letters with three states each; code 1 is left to tabella_informazioni,
// which writes it as a row of its board. The board is painted and y advances even when the letter
// is dark.
void tabella_permissivi(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x, double& y,
                        double L) {
  int32_t h = c.indicatore_permissivo;
  if (h < 2) return;
  const double altezza = 0.73 * L;
  const double e = restringimento(altezza, L);
  const int32_t sx = R(x - 0.35 * L + e), dx = R(x + 0.35 * L - e), alto = R(y), basso = R(y + altezza);
  segnali::rettangolo_tavola(sx, alto, dx, basso,
                             distanza_colore(chiave(m, colore_segnale_tabella_permissivi_bordo,
                                                    colore_segnale_tabella_permissivi_fondo_galleria),
                                             m),
                             distanza_colore(chiave(m, colore_segnale_tabella_permissivi_fondo,
                                                    colore_segnale_tabella_permissivi_fondo_galleria),
                                             m));
  // Switching these indicators off maps the steady and flashing codes of the second and third
  // letters to their dark code, so the empty board remains. The other two letters are unaffected.
  if (indicatori_ad_spenti == -1) {
    if (h == 6 || h == 7) h = 5;
    if (h == 9 || h == 10) h = 8;
  }
  static const char* const lettere[] = {"P", "A", "D", "/\\"};
  // State 0 is dark, 1 steady and 2 flashing. Code 7 gives group 5 / 3 = 1 and state 5 % 3 = 2, a
  // flashing "A". The decoder's limit of 13 keeps the group within the four letters.
  const int32_t gruppo = (h - 2) / 3, posto = (h - 2) % 3;
  const bool accesa = posto == 1 || (posto == 2 && segnali::fase_lampeggio_accesa());
  if (accesa)
    scrivi(lettere[gruppo], sx, alto, dx, basso, dimensione_carattere(L / 1.65), false,
           colore_acceso(colore_segnale_tabella_permissivi_scritta), segnali::formato_centrato);
  y += altezza;
}

// Besides painting the board, this may clear aspetto_segnale[3] at the end, even with no
// itinerary. It must therefore run before indicatore_avvio, which reads that value for its lamps,
// and the clearing must come after the number's own test.
void tabella_itinerario(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x, double& y,
                        double L) {
  const int32_t a = c.itinerario;
  if (a >= 1) {
    const double altezza = 0.73 * L;
    const double e = restringimento(altezza, L);
    // Two-digit itineraries need the wider board.
    const double mezza = a >= 10 ? 0.49 * L : 0.35 * L;
    const int32_t sx = R(x - mezza + e), dx = R(x + mezza - e), alto = R(y), basso = R(y + altezza);
    segnali::rettangolo_tavola(
        sx, alto, dx, basso,
        distanza_colore(
            chiave(m, colore_segnale_tabella_itinerario_bordo, colore_segnale_tabella_itinerario_fondo), m),
        distanza_colore(colore_segnale_tabella_itinerario_fondo, m));
    // The number shows when the signal's state allows it; otherwise the board stays blank. Value
    // 19 passes the a >= 1 test but exceeds 18, so it gives a blank board in every state.
    const bool numero = m.partenza ? (m.l1 != 2 || m.l2 > 2) : (m.lato == 1 || aspetto_segnale[3] != 0);
    if (a <= 18 && numero)
      scrivi(std::to_string(a), sx, alto, dx, basso, dimensione_carattere(L / 1.65), false,
             colore_acceso(colore_segnale_tabella_itinerario_scritta), segnali::formato_centrato);
    y += altezza;
  }
  // Without a start/advance indication the programmed aspect of the left-hand head lapses.
  if (!m.partenza && m.lato == 0 && c.avanzamento + c.avvio <= 1) aspetto_segnale[3] = 0;
}

// Paints a horizontal bar with a round lamp at each end. With L = 40, H is 14 and W is 18: the bar
// covers rows 3 to 9 and y advances by 14.7.
void indicatore_avvio(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x, double& y,
                      double L) {
  if (c.avanzamento + c.avvio < 1 || tela_scena == nullptr) return;
  const double H = 0.35 * L, W = 0.45 * L;
  std::vector<POINTAPI> righe;
  for (int32_t r = R(0.2 * H); r <= R(0.666 * H); ++r) {
    righe.push_back({R(x - 0.8 * W), R(y + r)});
    righe.push_back({R(x + 0.8 * W), R(y + r)});
  }
  const int32_t struttura = distanza_colore(chiave(m, colore_segnale_avvio_avanzamento_struttura,
                                                   colore_segnale_avvio_avanzamento_struttura_galleria),
                                            m);
  penna_scena(struttura);
  segmenti(righe);
  bool accese = m.partenza ? segnale_partenza_assegnato == 1 : (m.lato == 1 || aspetto_segnale[3] > 0);
  // Value 3 in either field means flashing. The lamps go dark while the phase is on, so they
  // alternate with the flashing letters of tabella_permissivi.
  if ((c.avanzamento == 3 || c.avvio == 3) && segnali::fase_lampeggio_accesa()) accese = false;
  // Unlit lamps keep the colour of the structure and remain visible as discs. Value 1 in a field
  // gives this look even when accese is true, and avvio takes precedence when both fields are 2 or
  // more.
  int32_t colore = struttura;
  if (accese) {
    if (c.avvio >= 2)
      colore = colore_acceso(colore_segnale_avvio_luci);
    else if (c.avanzamento >= 2)
      colore = colore_acceso(colore_segnale_avanzamento_luci);
  }
  penna_scena(colore);
  riempimento_scena(colore);
  // At small sizes the discs are enlarged by a little over a pixel so that they do not vanish.
  const double q = L > 16 ? 0 : 1.25;
  const int32_t alto = R(y - q), basso = R(alto + H + q);
  const int32_t s1 = R(x - W - q), d1 = R(s1 + H + q);
  // The right lamp is measured inwards from its outer edge, mirroring the left one.
  const int32_t s2 = R(x + W + q), d2 = R(s2 - H - q);
  Ellipse(tela_scena, s1, alto, d1, basso);
  Ellipse(tela_scena, s2, alto, d2, basso);
  y += 1.05 * H;
}

// Adds up the height of all rows first, because the board has to be painted before the text on it.
// Each term of Hi must match a row written below, under the same condition and with the same
// height, or the text and the following elements no longer fit the board.
void tabella_informazioni(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x, double& y,
                          double L) {
  const int32_t v = c.numero, h = c.indicatore_permissivo, z = c.progressiva_m, w = c.progressiva_km;
  const int32_t i = c.passaggi_livello, n = c.bis_ter, k = c.progressiva_rossa, j = c.prefisso_km;
  // The sum is tested, so 0 km with 250 m still counts as a position.
  const bool con_progressiva = z + w > 0;
  double Hi = 0, Wi = 0;
  if (m.partenza) {
    Wi = 0.65 * L;
    // Departure signals give Bis/Ter a row of its own, while main signals append it to the number.
    // With number 12, Bis and a position, and neither "P" nor level crossings, the height is 1.19
    // L here and 0.72 L in the other branch.
    Hi = (h == 1 ? 0.47 * L : 0) + (con_progressiva ? 0.25 * L : 0) + (v > 0 ? 0.47 * L : 0) +
         (n > 0 ? 0.47 * L : 0) + (i > 0 ? 0.47 * L : 0);
  } else {
    // The board widens for the Bis/Ter suffix, or for the position written beside "P".
    Wi = n > 0 ? 1.05 * L : (h == 1 && j + z + w >= 0 ? 0.85 * L : 0.73 * L);
    Hi = (h == 1 ? 0.47 * L : 0) + (h != 1 && con_progressiva ? 0.25 * L : 0) + (v > 0 ? 0.47 * L : 0) +
         (i > 0 ? 0.47 * L : 0);
  }
  const double e = restringimento(Hi, L);
  segnali::rettangolo_tavola(R(x - 0.95 * Wi + e), R(y), R(x + Wi - e), R(y + Hi),
                             distanza_colore(chiave(m, colore_segnale_tabella_informazioni_bordo,
                                                    colore_segnale_tabella_informazioni_fondo_galleria),
                                             m),
                             distanza_colore(chiave(m, colore_segnale_tabella_informazioni_fondo,
                                                    colore_segnale_tabella_informazioni_fondo_galleria),
                                             m));
  const int32_t lettere = distanza_colore(chiave(m, colore_segnale_tabella_informazioni_scritta,
                                                 colore_segnale_tabella_informazioni_scritta_galleria),
                                          m);
  const int32_t rosse = distanza_colore(chiave(m, colore_segnale_tabella_informazioni_scritta_rossa,
                                               colore_segnale_tabella_informazioni_scritta_rossa_galleria),
                                        m);
  const int32_t colore_progressiva = k == 1 ? rosse : lettere;
  const std::string progressiva = testo_progressiva(w, z, j == 1);
  const double xl = x - 0.9 * Wi + e;
  const int32_t grande = dimensione_carattere(L / 2.8);
  // Writes one row at y and then moves y down by the same height, so the order of the calls is the
  // order on the board.
  auto riga = [&](const std::string& testo, double altezza, int32_t dimensione, bool grassetto,
                  int32_t colore) {
    scrivi(testo, R(xl), R(y), R(x + Wi), R(y + altezza), dimensione, grassetto, colore,
           segnali::formato_sinistra);
    y += altezza;
  };
  if (h == 1) {
    if (m.partenza || z + w < 1) {
      riga("P", 0.47 * L, grande, true, lettere);
    } else {
      // On main signals the position shares the row of "P": it starts further right, is aligned to
      // the bottom and has its font capped at 13. This is why Hi adds no separate position row
      // when h is 1.
      scrivi("P", R(xl), R(y), R(xl + Wi), R(y + 0.47 * L), grande, true, lettere, segnali::formato_sinistra);
      int32_t d = dimensione_carattere(L / 6.55);
      if (d > 13) d = 13;
      scrivi(progressiva, R(x - 0.55 * Wi + e), R(y), R(x + Wi), R(y + 0.47 * L), d, false,
             colore_progressiva, segnali::formato_basso_sinistra);
      y += 0.47 * L;
    }
  }
  if (v > 0) {
    std::string testo = std::to_string(v);
    // The suffixes follow the number in this order, so 12 with Bis and suffisso_d reads "12Bisd".
    // A number of 0 or less skips the row, and on main signals the Bis/Ter goes with it.
    if (!m.partenza) testo += n == 1 ? "Bis" : (n == 2 ? "Ter" : "");
    if (c.suffisso_d == 1) testo += "d";
    riga(testo, 0.47 * L, grande, true, lettere);
  }
  if (m.partenza && n > 0) riga(n == 1 ? "Bis" : "Ter", 0.47 * L, grande, true, lettere);
  if (con_progressiva && (m.partenza || h != 1)) {
    int32_t d = dimensione_carattere(L / (m.partenza ? 6.1 : 6.4));
    if (d > 13) d = 13;
    // Below these sizes the position is left out, but y still advances because Hi has already
    // reserved the row.
    if (L > (m.partenza ? 11 : 14.6))
      scrivi(progressiva, R(xl), R(y), R(x + Wi), R(y + 0.25 * L), d, false, colore_progressiva,
             segnali::formato_sinistra);
    y += 0.25 * L;
  }
  // A single crossing is written without its count: 1 gives "PL", 3 gives "3PL".
  if (i > 0) riga(i == 1 ? "PL" : std::to_string(i) + "PL", 0.47 * L, grande, true, lettere);
}

// Type 1 uses the protection colours and type 2 the departure colours; type 0 paints nothing and
// leaves y alone.
void cartello_interno_esterno(const tipo_caratteristiche_segnale& c, const modo_disegno& m, double x,
                              double& y, double L) {
  const int32_t tipo = c.cartello_interno_esterno;
  if (tipo < 1) return;
  const double altezza = 0.65 * L;
  const double e = restringimento(altezza, L);
  const bool protezione = tipo == 1;
  const int32_t bordo = protezione ? chiave(m, colore_segnale_cartello_interno_esterno_protezione_bordo,
                                            colore_segnale_cartello_interno_esterno_protezione_fondo_galleria)
                                   : chiave(m, colore_segnale_cartello_interno_esterno_partenza_bordo,
                                            colore_segnale_cartello_interno_esterno_partenza_fondo_galleria);
  const int32_t fondo = protezione ? chiave(m, colore_segnale_cartello_interno_esterno_protezione_fondo,
                                            colore_segnale_cartello_interno_esterno_protezione_fondo_galleria)
                                   : chiave(m, colore_segnale_cartello_interno_esterno_partenza_fondo,
                                            colore_segnale_cartello_interno_esterno_partenza_fondo_galleria);
  const int32_t sx = R(x - 0.5 * L + e), dx = R(x + 0.5 * L - e), alto = R(y), basso = R(y + altezza);
  segnali::rettangolo_tavola(sx, alto, dx, basso, distanza_colore(bordo, m), distanza_colore(fondo, m));
  const int32_t lettere =
      distanza_colore(chiave(m, colore_segnale_cartello_interno_esterno_protezione_partenza_scritte,
                             colore_segnale_cartello_interno_esterno_protezione_partenza_scritte_galleria),
                      m);
  const int32_t d = dimensione_carattere(L / 4.9);
  // Values 0 and 1 are one centred word; 2 to 5 split the board into "INT." above and "N.1" to
  // "N.4" below. The lower box starts at 0.2925 L, a little above the end of the upper one at
  // 0.325 L, which brings the two lines closer together.
  const int32_t f = c.testo_interno_esterno;
  if (f <= 1) {
    scrivi(f == 0 ? "EST." : "INT.", sx, alto, dx, basso, d, true, lettere, segnali::formato_centrato);
  } else {
    scrivi("INT.", sx, alto, dx, R(y + 0.325 * L), d, true, lettere, segnali::formato_centrato);
    scrivi("N." + std::to_string(f - 1), sx, R(y + 0.45 * 0.65 * L), dx, basso, d, true, lettere,
           segnali::formato_centrato);
  }
  y += altezza;
}

// The elements of one features record from the cursor down.
void disegna_caratteristiche(const tipo_caratteristiche_segnale& c, const modo_disegno& m) {
  // The projection is read once and the cursor is written back after the last element, so whatever
  // is drawn next at proiezione_y continues below the column.
  const double x = proiezione_x, L = proiezione_larghezza;
  double y = proiezione_y;
  tabella_triangolare(c, m, x, y, L);
  tabella_permissivi(c, m, x, y, L);
  tabella_itinerario(c, m, x, y, L);
  indicatore_avvio(c, m, x, y, L);
  tabella_informazioni(c, m, x, y, L);
  cartello_interno_esterno(c, m, x, y, L);
  proiezione_y = y;
}

}  // namespace

// Side 0 looks for object kind 101 and any other side for 102. If the section has no such object,
// the function returns with the cursor and the previously decoded record unchanged.
void disegna_segnale_altre_caratteristiche(int32_t s, int32_t galleria, int32_t lato) {
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(s, lato == 0 ? 101 : 102, slot)) return;
  const auto& p = oggetto_tratto(s, slot).parametri;
  caratteristiche_segnale = decodifica_caratteristiche(p[1], p[2], p[3], p[4]);
  modo_disegno m;
  m.galleria = galleria;
  m.lato = lato;
  disegna_caratteristiche(caratteristiche_segnale, m);
}

// Paints the features of object kind 110, then the brake-test board under them. Without that
// object neither is drawn. The Km prefix is switched off for these signals.
void disegna_segnale_partenza_altre_caratteristiche(int32_t s, int32_t l1, int32_t l2) {
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(s, 110, slot)) return;
  const auto& p = oggetto_tratto(s, slot).parametri;
  caratteristiche_segnale = decodifica_caratteristiche(p[1], p[2], p[3], p[4], false);
  modo_disegno m;
  m.partenza = true;
  m.l1 = l1;
  m.l2 = l2;
  disegna_caratteristiche(caratteristiche_segnale, m);

  // Brake-test lamp board of the current station's departure signal.
  if (stazione_corrente < 1 || stazione_corrente >= numero_stazioni_scenario || tela_scena == nullptr) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  // Position of the section relative to the station centre: a centro of 10020 rounds to section
  // 200, so s = 203 gives 3. Only 1 to 5 are accepted, and the entry at that index must be 1.
  const int32_t jp = s - CLng(st.centro / 50.0);
  if (jp < 1 || jp > 5 || st.informazioni_fermata[static_cast<size_t>(jp)] != 1) return;
  // The position is read again here because disegna_caratteristiche has moved proiezione_y. The
  // board's own height is not added to the cursor.
  const double x = proiezione_x, y = proiezione_y, L = proiezione_larghezza;
  const double H = 0.75 * L, W = 0.35 * L;
  double q = 0.25 * L;
  // Keeps the lamps visible on small boards: at L = 5 the diameter would be 1.25 and becomes 1.7.
  if (L > 4 && q < 1.7) q = 1.7;
  const int32_t sx = R(x - W);
  segnali::rettangolo_tavola(
      sx, R(y), R(x + W), R(y + H),
      calcola_colore_distanza(colore_segnale_luci_prova_freno_bordo, distanza_segnale, 0, 1),
      calcola_colore_distanza(colore_segnale_luci_prova_freno_fondo, distanza_segnale, 0, 1));
  const int32_t luce = colore_acceso(colore_segnale_luci_prova_freno_luci);
  penna_scena(luce);
  riempimento_scena(luce);
  auto lampada = [&](double sinistra, double alto) {
    const int32_t l = R(sinistra), t = R(alto);
    Ellipse(tela_scena, l, t, R(l + q), R(t + q));
  };
  // The lamps add up with the test: state 3 lights the upper left one, state 4 also the lower
  // middle one, and a completed test lights all three whatever the state.
  if (stato_prova_freno >= 3 || prova_freno_eseguita == 1) lampada(sx + 0.1 * W, y + 0.1 * H);
  if (stato_prova_freno == 4 || prova_freno_eseguita == 1) lampada(x - q / 2, y + 0.5 * H);
  if (prova_freno_eseguita == 1) lampada(x + 0.1 * W, y + 0.1 * H);
}

}  // namespace vardomix

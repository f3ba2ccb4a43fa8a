/*
 * Builds and paints the track bed seen from the train for four station layouts. A single routine
 * walks 85 rows, projects each one and stores the x coordinates of bed, sleepers and rails in
 * shared point arrays, using the layout's own row builder inside the station and a common one
 * outside it. Once the rows are complete, the arrays are painted from the ground up to the rails
 * and platforms, so later layers cover earlier ones. The row counters and the crossover shifts are
 * shared between the row builders, which is why they are reset before use.
 */
#include "view/letti_stazione.h"

#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/fiume_strada_ferrovia.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/stations/teste_stazione.h"
#include "scenery/track/bivi_m_t_r.h"
#include "scenery/track/pl_m_t_r.h"
#include "scenery/track/riempimenti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/ponte_m_t_r.h"
#include "view/proiezione.h"
#include "view/righe_stazione.h"
#include "view/stato_view.h"
#include "view/suolo.h"
#include "view/traversine_vicine.h"
#include "view/traversine_vicine23.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// s24 and s23 get the throat transition and both crossovers of the current station; bu2 and bu1
// draw their near sleepers as single track.
enum class famiglia { s24, s23, bu2, bu1 };

double e(double x) { return rampa_transizione(x); }

// An index out of range falls back to station 0, so the list must hold at least one entry. Callers
// have to check for themselves that the station they asked for exists.
tipo_stazione& stazione_indice(int32_t i) {
  return scenario.stazioni[static_cast<size_t>(i >= 0 && i < numero_stazioni_scenario ? i : 0)];
}

// Runs before the rows of each draw. Without it the two rail point counters would go on from the
// previous draw, pass their limits and store no new points.
void azzera_stato_stazione() {
  curva_stazione_calcolata = 0;
  prima_riga_stazione_fatta = 0;
  curva_stazione = 0;
  stato_testate_marciapiedi.fill(0);
  righe_marciapiedi.fill(0);
  indice_superficie_rotaie = 0;
  indice_riflessi_rotaie = 0;
}

// Platform back edges of a single-track station by its layout code. Codes outside the
// table (119 and 120 among them) have no platforms, rather than the last station's.
void estensioni_bu1(uint8_t tipo) {
  // Code 113 gives g = 2 and so does 123; 119 and 120 give 8 and 9 and fail the test below. An
  // edge left at 0 means no platform on that side, which the painting code checks.
  const int g = (tipo - 111) % 10;  // 111…118 and 121…128 share the pattern
  double a = 0, b = 0;
  if (tipo >= 111 && tipo <= 128 && g <= 7) {
    if (g <= 1) a = 8000, b = 21000;
    else if (g <= 3) a = 21000, b = 8000;
    else if (g <= 5) a = 0, b = 21000;
    else a = 21000, b = 0;
  }
  estensione_marciapiede_a = a;
  estensione_marciapiede_b = b;
}

void letto(famiglia k) {
  const tipo_stazione& S = stazione_indice(stazione_corrente);
  const bool precedente = stazione_corrente > 1;
  // Without a previous station Sp refers to entry 0, so each use of it is guarded by precedente.
  const tipo_stazione& Sp = stazione_indice(precedente ? stazione_corrente - 1 : 0);
  azzera_stato_stazione();
  if (k == famiglia::bu1) estensioni_bu1(S.tipo);
  const bool gola = k == famiglia::s24 || k == famiglia::s23;
  // Switch code 4 widens the stretch handled by the station builders by 50 m at both ends: a
  // station from 1000 to 1400 then takes rows from 951 to 1449.
  const double E = (k == famiglia::s23 || k == famiglia::bu2) && S.codice_scambi == 4 ? 50 : 0;
  const bool lungo = E > 0;
  auto& c = scostamenti_comunicazioni;

  for (riga_corrente = 0; riga_corrente <= 84; ++riga_corrente) {
    // The projection sets metro_disegno and frazione_metro, so it has to run before they are read.
    double F = proietta_riga_stazione();
    const int32_t t = metro_disegno;
    const double q = frazione_metro;
    if (gola) F = fattore_gola_stazione(S, F);
    fattore_transizione_binari = F;
    if (S.inizio - E < t && t < S.fine + E) {
      // The curve is tested once per draw, at the first row that falls inside the station.
      if (curva_stazione_calcolata == 0) {
        test_curva(curva_stazione, t);
        curva_stazione_calcolata = 1;
      }
      switch (k) {
        case famiglia::s24: stazione24(indice_riflessi_rotaie, indice_superficie_rotaie); break;
        case famiglia::s23:
          if (lungo) stazione2360(indice_riflessi_rotaie, indice_superficie_rotaie);
          else stazione23(indice_riflessi_rotaie, indice_superficie_rotaie);
          break;
        case famiglia::bu2:
          if (lungo) stazionebu260(indice_riflessi_rotaie, indice_superficie_rotaie);
          else stazionebu2(indice_riflessi_rotaie, indice_superficie_rotaie);
          break;
        case famiglia::bu1: stazionebu1(indice_riflessi_rotaie, indice_superficie_rotaie); break;
      }
      continue;
    }
    // The crossover routines write nothing outside their 150 m, so shifts of the row before would
    // remain if they were not cleared here.
    for (int n = 0; n < 8; ++n) c[n] = 0;
    if (gola) {
      if (S.scambi_esterni == 1) {
        // v runs from 0 to 150 between 200 m and 50 m before the start: for a start at 1000, metre
        // 850 gives v = 50.
        const double v = t - S.inizio + q + 200;
        distanza_inizio_stazione = v;
        comunicazione_ingresso(v);
        const double u = t - S.fine + q - 50;
        distanza_fine_stazione = u;
        comunicazione_uscita(u);
      }
      // The previous station's exit crossover can still lie in the rows ahead, so it is applied as
      // well.
      if (precedente && Sp.scambi_esterni == 1) comunicazione_uscita(t - Sp.fine + q - 50);
      if (numero_binari == 1)
        for (int n = 0; n < 8; ++n) c[n] = 0;
    } else if (k == famiglia::bu1) {
      if (precedente && Sp.scambi_esterni == 1) comunicazione_uscita(t - Sp.fine + q - 50);
      // Only the entry shifts are cleared; the exit shifts set by the previous station remain.
      for (int n = 0; n < 4; ++n) c[n] = 0;
    }
    riga_fuori_stazione(F, indice_riflessi_rotaie, indice_superficie_rotaie, false);
  }

  disegna_suolo();
  disegna_fiume_strada_ferrovia_mtr();
  penna_scena(colore_massicciata);
  proc_traversine_polilinee(170, punti_massicciata, 1, 0);
  disegna_bivio_m_t_r_massicciata();
  disegna_ponte_m_t_r();
  // For a slow train the near sleepers are drawn by their own routines; otherwise four blurred
  // bands of 170 points stand in for them.
  if (treno_lento != 0) {
    const bool unico = k == famiglia::bu2 || k == famiglia::bu1;
    auto vicine = [&](bool binario_unico) {
      if (k == famiglia::s24) {
        traversine_vicine();
      } else {
        traversine_binario_unico = binario_unico ? 1 : 0;
        traversine_vicine23();
        traversine_binario_unico = 0;
      }
    };
    vicine(unico);
    if (precedente) {
      // The sleeper routines work on stazione_corrente, so it is stepped back for this call and
      // must be restored afterwards. With the previous station ending at 1400, a train at metre
      // 1460 is 60 m past it and qualifies.
      --stazione_corrente;
      const int32_t dc = posizione_treno_intera - Sp.fine;
      if ((dc > 32 && dc < 90) || (dc > 129 && dc < 185)) vicine(false);
      ++stazione_corrente;
    }
  } else {
    penna_scena(colore_traversine_sfumate);
    proc_traversine_polilinee(170, punti_traversine_sfumate, 4, 0);
  }
  disegna_bivio_m_t_r_traversine();
  disegna_pl_mtr();
  penna_scena(colore_rotaie);
  proc_rotaie_polilinee(8);
  penna_scena(colore_rotaie_parte_superiore_giorno);
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_superficie_rotaie),
                               std::span<const int32_t>(vertici_superficie_rotaie), 8);
  const bool tutti_riflessi = k == famiglia::s24 || k == famiglia::s23;
  for (int32_t i = 0; i <= 143; ++i) {
    // Each rail has 18 glint points, so this skips rails 2, 3, 6 and 7: the second track and its
    // crossover copy.
    if (!tutti_riflessi && ((i >= 36 && i < 72) || i >= 108)) continue;
    const POINTAPI& p = punti_riflessi_rotaie[static_cast<size_t>(i)];
    risultato_api = SetPixel(tela_scena, p.x, p.y, colore_rotaie_parte_superiore);
  }
  if (distanza_inizio_stazione > -130 && !sezione_coperta(S.centro)) {
    const bool a = k != famiglia::bu1 || estensione_marciapiede_a > 0;
    const bool b = k != famiglia::bu1 || estensione_marciapiede_b > 0;
    // The border is painted first, so the platform surface covers it where they overlap.
    if (a) {
      disegna_marciapiede(punti_bordo_marciapiede_a.data(), righe_marciapiedi[1], colore_stazione_marciapiede_bordo);
      disegna_marciapiede(punti_marciapiede_a.data(), righe_marciapiedi[0], colore_stazione_marciapiede);
    }
    if (b) {
      disegna_marciapiede(punti_bordo_marciapiede_b.data(), righe_marciapiedi[3], colore_stazione_marciapiede_bordo);
      disegna_marciapiede(punti_marciapiede_b.data(), righe_marciapiedi[2], colore_stazione_marciapiede);
    }
  }
  // The terminus head appears once the train is less than 700 m from the station's end or past it.
  if (k == famiglia::s24 && S.caratteristica_2 == 1 && S.fine - 700 < posizione_treno_intera) {
    testa_stazione_fine_marciapiede_2binari();
    testa_stazione_disegnata = -1;
  }
  disegna_bivio_m_t_r_rotaie();
}

}  // namespace

double proietta_riga_stazione() {
  const int32_t r = riga_corrente;
  const double d = distanze_righe[static_cast<size_t>(r)];
  const double p = d / 10 + posizione_treno;
  // Distances are in tenths of a metre. CLng rounds to the nearest metre, so the fraction can be
  // negative: a train at 1200 and d = 127 give 1212.7, metre 1213 and fraction -0.3. Metre plus
  // fraction is the exact position.
  metro_disegno = CLng(p);
  frazione_metro = p - metro_disegno;
  const double F = binari12_calcola(p);
  const tipo_punto& p0 = punto_linea_vista(metro_disegno);
  const tipo_punto& p1 = punto_linea_vista(int64_t(metro_disegno) + 1);
  delta_x_punto = p0.x + frazione_metro * (p1.x - p0.x);
  delta_y_punto = p0.y + frazione_metro * (p1.y - p0.y);
  const double X = delta_x_punto - vista_x, Y = delta_y_punto - vista_y;
  // u is the sideways part and v the forward part of the offset from the viewpoint. Only their
  // ratio is used, so the length of the direction vector cancels out.
  const double u = X * direzione_vista_dy - Y * direzione_vista_dx;
  const double v = X * direzione_vista_dx + Y * direzione_vista_dy;
  proiezione_x = (centro_orizzontale + 1.2 * std::tan(u / v)) * scala_orizzontale;
  // This is pixels per width unit: an edge at 670 units lies about 30 pixels from the centre at 10
  // m and 3 at 100 m.
  proiezione_larghezza = 4.45 / d;
  if (r < 10) {
    double tangente = 0.6;
    test_visibile(metro_disegno, tangente);
    if (fuori_vista == 1) proiezione_x = -100;
    else if (fuori_vista == -1) proiezione_x = 1000;
  }
  return F;
}

double fattore_gola_stazione(const tipo_stazione& S, double F) {
  const int32_t t = metro_disegno;
  const double q = frazione_metro;
  // F = 0 keeps the second track at its full distance, and F = 1 closes it onto the first.
  if (S.inizio - 150 <= t && t <= S.fine + 50) return 0;
  if (numero_binari == 1) {
    // On single track the second track opens just before that stretch: for a start at 1000, metre
    // 825 gives v = 25 and the ramp at 0.5. Outside both ramps F is returned as it came in.
    double v = S.inizio - t - 150 - q;
    if (v > 0 && v < 49) F = e(v / 50);
    v = t - S.fine - 50 + q;
    if (v > 0 && v < 49) F = e(v / 50);
  }
  return F;
}

void comunicazione_ingresso(double v) {
  auto& c = scostamenti_comunicazioni;
  // Outside the open range 0 to 150 the shifts keep their values, so the caller clears them first.
  if (!(v > 0 && v < 150)) return;
  c[0] = 4440, c[1] = 4460, c[2] = 4360, c[3] = 4360;
  if (v < 48) {
    const double A = 4450 * e(v / 50);
    c[0] = c[1] = c[3] = A, c[2] = 0.99 * A;
  }
  // The shift is ramped in over the first 48 m, holds, and is ramped out over the last 48 m with
  // the distance measured from the far end: v = 125 reads the ramp at 0.5.
  if (v > 102) {
    const double A = 4450 * e((150 - v) / 50);
    c[0] = c[1] = c[3] = A, c[2] = 0.98 * A;
  }
}

// Works like the entry side, but these shifts are subtracted from the second track, so its copy
// swings towards the first.
void comunicazione_uscita(double u) {
  auto& c = scostamenti_comunicazioni;
  if (!(u > 0 && u < 150)) return;
  c[4] = 4460, c[5] = 4440, c[6] = 4360, c[7] = 4410;
  if (u < 49) {
    const double A = 4460 * e(u / 50);
    c[4] = c[5] = c[7] = A, c[6] = 0.985 * A;
  }
  if (u > 101) {
    const double B = 4460 * e((150 - u) / 50);
    c[4] = c[5] = B, c[6] = 0.98 * B - 30, c[7] = 0.98 * B + 20;
  }
}

void riga_fuori_stazione(double F, int32_t& ir, int32_t& is, bool piu) {
  const int32_t r = riga_corrente;
  // Each outline runs along the left edge in row order and back along the right: row 0 fills
  // points 0 and 169, row 84 fills 84 and 85.
  const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
  const double x0 = proiezione_x, w = proiezione_larghezza;
  auto& c = scostamenti_comunicazioni;
  const double s1 = c[0], s2 = c[1], s3 = c[2], s4 = c[3], s5 = c[4], s6 = c[5], s7 = c[6], s8 = c[7];
  // An edge k width units from the centre; edges of the second track close onto track 1 as F goes to 1.
  auto x = [&](double k, double k2 = 0) { return CLng(x0 + k * w - k2 * w * F); };
  const bool lento = treno_lento != 0;

  punti_massicciata[ru].x = x(-1930);
  // With F = 1 the right edge moves from 6580 to 1980 units, which narrows the bed to a single
  // track.
  punti_massicciata[rs].x = x(6580, 4600);
  if (!lento) {
    punti_traversine_sfumate[ru].x = x(-1290);
    punti_traversine_sfumate[rs].x = x(1290);
    punti_traversine_sfumate[170 + ru].x = x(2980, 4270);
    punti_traversine_sfumate[339 - ru].x = x(5700, 4410);
    // With no shift this copy lies exactly on track 1; with s1 = 4440 its right edge reaches 5730,
    // close to track 2's 5700.
    punti_traversine_sfumate[340 + ru].x = x(-(1290 - s1));
    punti_traversine_sfumate[509 - ru].x = x(1290 + s1);
    punti_traversine_sfumate[510 + ru].x = x(3170 - s5, 1880 - s5);
    punti_traversine_sfumate[679 - ru].x = x(5700 - s5, 4410 - s5);
  } else if (r <= 43) {
    auto& l = punti_traversine_lontane;
    l[ru].x = x(-1290);
    l[87 - ru].x = x(1290);
    l[88 + ru].x = x(2980, 4270);
    l[175 - ru].x = x(5700, 4410);
    l[176 + ru].x = x(-(1290 - s1));
    l[263 - ru].x = x(1290 + s1);
    l[264 + ru].x = x(3170 - s5, 4460 - s5);
    l[351 - ru].x = x(5700 - s5, 6990 - s5);
  }
  if (piu) {
    // The station tracks lie on the second track outside the station.
    for (size_t k = 4; k <= 6; ++k) {
      punti_traversine_sfumate[170 * k + ru].x = x(2980, 4270);
      punti_traversine_sfumate[170 * k + rs].x = x(5700, 4410);
      if (lento && r <= 43) {
        punti_traversine_lontane[88 * k + ru].x = x(2980, 4270);
        punti_traversine_lontane[88 * k + 87 - ru].x = x(5700, 4410);
      }
    }
  }
  auto rotaia = [&](size_t j, int32_t a, int32_t b) {
    punti_rotaie[170 * j + ru].x = a;
    punti_rotaie[170 * j + rs].x = b;
  };
  rotaia(0, x(-860), x(-670));
  rotaia(1, x(670), x(860));
  rotaia(2, x(3500, 4360), x(3740, 4410));
  rotaia(3, x(5030, 4360), x(5320, 4460));
  rotaia(4, x(-(860 - s3)), x(-(670 - s4)));
  rotaia(5, x(670 + s3), x(860 + s2));
  rotaia(6, x(3500 - s7, 4360 - s7), x(3740 - s8, 4410 - s8));
  rotaia(7, x(5030 - s7, 4360 - s7), x(5320 - s5, 4460 - s5));
  const size_t binari = piu ? 14 : 8;
  if (piu)
    for (size_t j = 8; j < 14; j += 2) {
      rotaia(j, x(3500, 4360), x(3740, 4410));
      rotaia(j + 1, x(5030, 4360), x(5320, 4460));
    }
  std::array<int32_t, 14> sup{};
  // Rail 0 is the right-hand rail here, whereas in punti_rotaie it is the left-hand one.
  sup[0] = x(780), sup[1] = x(-780), sup[2] = x(3660, 4440), sup[3] = x(5240, 4460);
  sup[4] = x(780 + s2), sup[5] = x(-(780 - s1));
  sup[6] = x(3660 - s6, 4440 - s6), sup[7] = x(5240 - s5, 4460 - s5);
  for (size_t j = 8; j < 14; j += 2) sup[j] = x(3660, 4440), sup[j + 1] = x(5240, 4460);
  // Rows 20 to 84 give the 65 rail top points and rows 2 to 19 the 18 glints. The station builders
  // advance the same counters, and the range checks keep a point out of the next rail's block.
  if (r >= 20) {
    if (is >= 0 && is < 65)
      for (size_t j = 0; j < binari; ++j) punti_superficie_rotaie[65 * j + static_cast<size_t>(is)].x = sup[j];
    ++is;
  } else if (r >= 2) {
    if (ir >= 0 && ir < 18)
      for (size_t j = 0; j < binari; ++j) punti_riflessi_rotaie[18 * j + static_cast<size_t>(ir)].x = sup[j];
    ++ir;
  }
  bordi_campi[ru] = x(-12930);
  bordi_campi[rs] = x(17580);
  bordi_ponte[ru] = x(-5530);
  bordi_ponte[rs] = x(numero_binari == 1 ? 6580 : 10180);
}

void disegna_marciapiede(const POINTAPI* punti, int32_t righe, int32_t colore) {
  if (righe < 1) return;
  if (righe > 100) righe = 100;
  penna_scena(colore);
  riempimento_scena(colore);
  // Points are packed around the middle of a 200-point array, so 30 pairs occupy 70 to 129. The
  // cap of 100 pairs keeps the start from going negative.
  risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(punti, 200).subspan(static_cast<size_t>(100 - righe)),
                          2 * righe);
}

bool sezione_coperta(int32_t m) {
  // The section number is rounded, not cut off: metre 120 gives 2 and metre 130 gives 3. A section
  // outside the line counts as uncovered.
  const int64_t i = CLng(m / 50.0);
  if (i < 0 || i >= static_cast<int64_t>(segmenti_linea.size())) return false;
  return segmenti_linea[static_cast<size_t>(i)].galleria != 0;
}

// The four entry points differ only in the family they pass; stazione_corrente must already be set
// to the station being drawn.
void disegna_stazione24_m_t_r() { letto(famiglia::s24); }
void disegna_stazione23_m_t_r() { letto(famiglia::s23); }
void disegna_stazionebu2_m_t_r() { letto(famiglia::bu2); }
void disegna_stazionebu1_m_t_r() { letto(famiglia::bu1); }

}  // namespace vardomix

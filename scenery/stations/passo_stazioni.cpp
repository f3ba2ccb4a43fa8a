/*
 * Draws the line ahead of the train at a station as a walk from the farthest 50 m position to the
 * nearest, so that nearer things are painted over farther ones. At each position passo_stazione
 * fills shared globals (distances, stagger, track offsets, pole type) and then calls the layout's
 * own steps from strati, which rely on those values being current. The pole and wire functions at
 * the end read the same globals. They pass the wire ends from one pole to the next through
 * punti_polilinea, and a closing step after the walk brings the wires up to the train.
 */
#include "scenery/stations/passo_stazioni.h"

#include <algorithm>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/bivi.h"
#include "scenery/track/cippi.h"
#include "scenery/track/fabbricati.h"
#include "scenery/track/gallerie.h"
#include "scenery/track/linea_aerea.h"
#include "scenery/track/montagne.h"
#include "scenery/track/palone1.h"
#include "scenery/track/palone2.h"
#include "scenery/track/paloni.h"
#include "scenery/track/paloni_oggetti.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "scenery/track/tabelle_orientamento.h"
#include "scenery/track/teste_segnali.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/letto_binario.h"
#include "view/oggetti_linea.h"
#include "view/pioggia.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// Curve classes of the last stagger computed; the closing step keeps them when it may not
// look at metres before the start of the line.
int32_t curva_0 = 0;
int32_t curva_1 = 0;

bool coperta(double metro) { return tratto_linea(CLng(metro / 50)).galleria != 0; }

// The curve at the pole decides first, then the curve 20 m nearer the train. On straight track the
// sign alternates from pole to pole: 0.2 at m = 1200, −0.2 at m = 1250. With a guard false, the
// class from the previous call is used again.
double stagger(int32_t m, bool guarda_m, bool guarda_m20) {
  if (guarda_m) test_curva(curva_0, m);
  if (curva_0 >= 1) return 0.2;
  if (curva_0 < 0) return -0.2;
  if (guarda_m20) test_curva(curva_1, m - 20);
  if (curva_1 >= 1) return 0.2;
  if (curva_1 < 0) return -0.2;
  return Mod(m, 100) == 0 ? 0.2 : -0.2;
}

// Head arrangement of a pair of departure signals from the first one's byte 5.
void teste_coppia(const tipo_stazione& st, int32_t primo, double e_primo, double e_secondo, int32_t& vela,
                  int32_t& freccia, double& altezza) {
  // The levels of byte 5 add up: 1 shifts both heads and raises them, 2 also sets the vela, 3 also
  // the arrow. The height comes from the larger of the two distances, negated because screen y
  // grows downwards: 4.3 and 3.1 give −4.3. Zero or less leaves everything at 0, which clears the
  // previous station's values.
  const auto& s = termini_segnali_partenza;
  correzioni_teste_partenza[static_cast<size_t>(primo)] = 0;
  correzioni_teste_partenza[static_cast<size_t>(primo + 1)] = 0;
  vela = freccia = 0;
  altezza = 0;
  const int32_t h = st.binari[static_cast<size_t>(primo)][5];
  if (h > 0) {
    correzioni_teste_partenza[static_cast<size_t>(primo)] = e_primo;
    correzioni_teste_partenza[static_cast<size_t>(primo + 1)] = e_secondo;
    altezza = -std::max(s[static_cast<size_t>(primo)], s[static_cast<size_t>(primo + 1)]);
  }
  if (h > 1) vela = 1;
  if (h > 2) freccia = 1;
}

// Needs distanza_disegno already set for this position. Lateral offsets apply only strictly inside
// the station (di and df both at least 1); elsewhere they return to 0, so nothing carries over
// from the position before.
void valori_stazione(const tipo_stazione& st, int32_t di, int32_t df) {
  auto& K = valori_k_stazione;
  scostamento_binario_treno = 0;
  K = {0, 0, 0, 0, -0.5, 0};
  // Grows with distance and is capped: 2.0 at 140 m, 3.5 from 185 m on.
  if (di == 100 && distanza_disegno > 80) K[5] = std::min(3.5, (distanza_disegno - 80) / 30.0);
  if (di >= 1 && df >= 1) {
    K[1] = 4.3;
    K[2] = 4.1;
    K[4] = 2.4;
    scostamento_intervia_stazione = -5800;
    scostamento_binario_stazione_2 = -7800;
    scostamento_binario_stazione_1 = -2500;
    scostamento_binario_treno = st.binario_laterale != 0 ? -7800 : -2500;
    if (st.binario_laterale != 0 && di == 50) K[3] = 0.1;
  } else {
    scostamento_intervia_stazione = 0;
    scostamento_binario_stazione_1 = scostamento_binario_stazione_2 = 0;
  }
}

// passo_stazione leaves distanza_stazione nonzero when it has already drawn rain at the far mouth
// of a tunnel. Rain is then repeated only if the train is in the open with a tunnel 45 m ahead;
// otherwise being in the open is enough.
void piova_sopra_treno() {
  const double P = posizione_treno;
  if (distanza_stazione != 0) {
    if (coperta(P + 45) && !coperta(P - 5)) disegna_pioggia();
  } else if (!coperta(P - 5)) {
    disegna_pioggia();
  }
}

}  // namespace

void passo_stazione(const strati_stazione& strati) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario) {
    disegna_paloni_oggetti();
    return;
  }
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;

  // A. Set-up.
  punti_polilinea[0].x = 10000;
  punti_polilinea[8].x = 10000;
  // A layout's own preparation replaces the whole default set-up, so the walk's start offset, the
  // terminus flag and the signal head values stay as they were unless that step sets them.
  if (strati.preparazione != nullptr) {
    strati.preparazione();
  } else {
    if (st.caratteristica_2 == 1) {  // di_testa: the walk starts 100 m before the end of the line
      // Visibility and train section cancel out in the walk's start below, so the first position
      // is fixed: with fine = 12000 it is 11900 wherever the train is.
      scostamento_inizio_disegno = CLng(st.fine - 100 - Int(p / 50.0) * 50 - distanza_visibilita);
      stazione_di_testa = 1;
    } else {
      scostamento_inizio_disegno = 0;
      stazione_di_testa = 0;
    }
    for (int32_t k = 1; k <= 5; ++k)
      termini_segnali_partenza[static_cast<size_t>(k)] = calcola_distanza_laterale_stazione(k);
    teste_coppia(st, 1, -4.37, 0.42, vela_segnale_partenza_1, freccia_segnale_partenza_1,
                 altezza_testa_segnale_partenza_1);
    teste_coppia(st, 3, -4.26, -0.4, vela_segnale_partenza_3, freccia_segnale_partenza_3,
                 altezza_testa_segnale_partenza_3);
  }

  // B. The walk, far to near.
  distanza_stazione = 0;
  // With p = 1230, no offset and 500 m of visibility, the walk runs from 1700 down to 1250 and
  // leaves m at 1200 for the closing steps.
  int32_t m = p - Mod(p, 50) + scostamento_inizio_disegno + distanza_visibilita;
  while (m >= p + 6) {
    metro_disegno = m;
    int32_t sezione = CLng(m / 50.0);
    fattore_transizione_binari = binari12_calcola(m);
    tipo_palone = tipo_paloni(m);
    if (bivio_no_paloneb(m) && tipo_palone == 2) tipo_palone = 1;
    disegna_bivio_paloni();
    distanza_disegno = m - p;
    distanza_oggetto = m - P;
    distanza_segnale = m - P;
    distanza_marmotta = m - P - 40;
    const bool coperta_qui = coperta(m), coperta_prima = coperta(m - 50.0);
    if (!coperta_qui && coperta_prima) stato_prospettiva_galleria = 0;  // the far end of a tunnel

    fuori_vista = 0;
    if (strati.conserva_fuori_vista_molto == 0) fuori_vista_margine_largo = 0;
    // Positions within 200 m are not tested and so count as in view.
    if (distanza_disegno > 200) {
      double tangente = 0.6;
      test_visibile(m, tangente);
    }
    galleria_in_vista = fuori_vista_margine_stretto == 0 ? 1 : 0;
    fabbricato_in_vista = fuori_vista_margine_largo == 0 && st.caratteristica_5 != 0 ? 1 : 0;
    sezione_in_vista = fuori_vista == 0 ? 1 : 0;

    if (sezione_in_vista == 1) {
      distanza_disegno_inizio_stazione = m - st.inizio;
      distanza_disegno_fine_stazione = st.fine - m;
      binari_paloni_in_stazione_calcola();
      // Must follow the two station distances above, and comes before the layout's step, which may
      // read the offsets.
      valori_stazione(st, distanza_disegno_inizio_stazione, distanza_disegno_fine_stazione);
      scostamento_curva_paloni = stagger(m, true, true);
      // The full stagger is kept before the next line can zero the working one. At a terminus that
      // happens at the second position of the walk, 150 m before the end.
      scostamento_curva_paloni_pieno = scostamento_curva_paloni;
      if (stazione_di_testa == 1 && distanza_disegno_fine_stazione == 150) scostamento_curva_paloni = 0;
      if (strati.sezione != nullptr) strati.sezione();
      // Set back in case the layout's step moved metro_disegno.
      metro_disegno = m;
    }

    const bool tavole = sezione_in_vista == 1 && distanza_disegno < 171;
    if (coperta_prima) {
      if (tavole) disegna_tavola(sezione);
      // Open here but covered on the train's side means the far mouth of a tunnel. The distance
      // stored is never 0, since m is at least p + 6, so piova_sopra_treno can use it as a flag.
      if (!coperta_qui && m - 70 < P) {
        distanza_stazione = CLng(m - P);
        disegna_pioggia();
      }
      if (galleria_in_vista == 1) galleria_prospettiva();
    } else {
      if (tavole) disegna_tavola(sezione);
      // The near mouth: covered from here on, open on the train's side.
      if (coperta_qui) disegna_montagna(m);
    }
    disegna_oggetto(sezione);
    metro_disegno = m;

    const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
    if (m - P < 200) {
      calcola_progressiva();
      const int32_t resto = Mod(progressiva_corrente, 1000);
      // The marker falls 50 m past the full kilometre in the direction of travel: 12050 when the
      // chainage rises, 11950 when it falls.
      const bool cippo = (progressiva_decrescente == 0 && resto == 50) || (progressiva_decrescente == 1 && resto == 950);
      const bool nel_nucleo = di > 99 && df >= 0;
      const bool cippi_nucleo = strati.cippi_nel_nucleo == 1 && !coperta(p) && st.scambi_centrali == 1;
      // Inside the station core markers appear only if the layout allows them, the train is not in
      // a tunnel and the station has scambi_centrali equal to 1.
      if (cippo && (!nel_nucleo || cippi_nucleo)) {
        int32_t sinistra = 0, destra = 1;
        if (m - P > 52) disegna_cippo(m, sinistra);
        if (m - P > 58) disegna_cippo(m, destra);
      }
    }
    if (df > 0 && fuori_vista == 0 && st.opzione_2 != 0) disegna_tabelle_orientamento_stazione();
    // A negative side means that this walk does not draw the building.
    int32_t lato = strati.lato_fabbricato;
    if (lato >= 0) disegna_fabbricato_viaggiatori(m, fabbricato_in_vista, lato);
    m -= 50;
  }

  // C. After the walk: m is the section start just behind the train's front.
  metro_disegno = m;
  tipo_palone = tipo_paloni(m + 50);
  // Ends above 0 only if both ends of the closing span, m + 50 and m, have poles.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m);
  cavalcavia_ridisegna_rotaie_sopra();
  piova_sopra_treno();
  ripeti_segnale_stazione();
  distanza_disegno_inizio_stazione = m - st.inizio;
  distanza_disegno_fine_stazione = st.fine - m;
  // The fraction in punto_filo_vicino wraps to 0 at 44.5 m into a section, while m moves on only
  // when p reaches 45. Drawing the span during this metre could throw the wire ends back by a
  // whole section.
  if (Mod(p, 50) != 44) {
    fattore_transizione_binari = binari12_calcola(m);
    binari_paloni_in_stazione_calcola();
    scostamento_curva_paloni_vicini = stagger(m, p > 45, m > 20);
    if (strati.fili_vicini != nullptr) strati.fili_vicini();
  }
  metro_disegno = m;
  if (strati.dopo != nullptr) strati.dopo();
}

// Stacks the head downwards from y in units of W. Each aspect above 0 takes 1.02 W and an aspect
// of 0 takes no room, so a single lamp with zero head height and no rappel ends at y + 0.97 W. The
// final position goes to the last drawer through the proiezione globals.
void testa_segnale_partenza(int32_t k, double x, double y, double W) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario || k < 1 || k > 5) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const double t = k <= 2 ? altezza_testa_segnale_partenza_1 : k <= 4 ? altezza_testa_segnale_partenza_3 : 0;
  y += (t + 0.4) * W;
  int16_t a1 = luce_partenza(k, 1), a2 = luce_partenza(k, 2);
  const int16_t a3 = luce_partenza(k, 3), r = luce_partenza(k, 4);
  // False only when the first aspect is 2 and the second at most 2: 2 with 0 keeps arrow and
  // rappel dark, 2 with 3 lights them.
  const bool via_libera = a1 != 2 || a2 > 2;
  if (k == 1 || k == 3) {
    const int32_t freccia = k == 1 ? freccia_segnale_partenza_1 : freccia_segnale_partenza_3;
    if (freccia > 0) disegna_freccia(x, y - 1.1 * W, W, via_libera ? 1 : 0);
  }
  const int32_t vela = k == 1 ? vela_segnale_partenza_1 : k == 3 ? vela_segnale_partenza_3 : 0;
  for (int16_t a : {a1, a2, a3}) {
    if (a > 0) {
      disegna_disco(x, y, W, a, 0, vela);
      y += 1.02 * W;
    }
  }
  if (st.binari[static_cast<size_t>(k)][4] != 0) {
    y -= 0.1 * W;
    disegna_rappel(x, y, W, via_libera ? r : 0, 0);
    y += 0.89 * W;
  }
  y -= 0.45 * W;
  proiezione_x = x;
  proiezione_y = y;
  proiezione_larghezza = W;
  // Not the section being drawn: the station centre's section number plus k, so a centre at 12000
  // gives 243 for signal 3.
  int32_t sezione = CLng(st.centro / 50.0) + k;
  disegna_segnale_partenza_altre_caratteristiche(sezione, a1, a2);
}

// Holds the class of the last stagger computed, so during a layout's section step it belongs to
// the pole at that position.
int32_t curva_palo_stazione() { return curva_0; }

// Interpolates between offset b at m and offset a at m + 50. The offset is laid along the
// perpendicular of the step to the next line point without normalising, so it is in metres where
// points lie one metre apart.
POINTAPI punto_filo_vicino(int32_t m, double a, double b, double h, double q) {
  auto laterale = [](int32_t n, double o) {
    const tipo_punto& p0 = punto_linea_vista(n);
    const tipo_punto& p1 = punto_linea_vista(int64_t(n) + 1);
    return tipo_punto{p0.x + o * (p1.y - p0.y), p0.y + o * (p0.x - p1.x)};
  };
  const tipo_punto A = laterale(m + 50, a), B = laterale(m, b);
  // At 1230 m with q = 0 this gives 3550 / 5000 = 0.71, the point at 1235.5 m, 5.5 m ahead of the
  // train. q shifts it in centimetres.
  const double f = Mod(CLng(posizione_treno * 100 + 550 + q), 5000) / 5000.0;
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, B.x + (A.x - B.x) * f, B.y + (A.y - B.y) * f, h);
  return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
}

// The open line's poles of the section: two type-1 masts with their cantilevers (a two-line
// sketch beyond 170 m), or a type-2 portal; then the wire span to the farther pole.
void paloni_linea_sezione() {
  const int32_t m = metro_disegno;
  const double S = scostamento_curva_paloni;
  const bool coperta_qui = coperta(m);
  auto& pl = punti_polilinea;
  proietta_punto(m, 2.35, 8, 1);
  // Copied because projecting the left mast overwrites the globals.
  double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
  palo_x = X;
  palo_y = Y;
  palo_larghezza = W;
  pl[3] = {CLng(X + (S + 1.58) * W), CLng(Y + 2.2 * A)};
  // Switches X, Y, W and A to the left mast, so everything for the right mast must be drawn before
  // it is called. It also runs in tunnels, where no mast is drawn, because the span still needs
  // pl[1].
  auto sinistra = [&] {
    proietta_punto(m, 1.5, 8, -1);
    X = proiezione_x - 6 * proiezione_larghezza;
    proiezione_x = X;
    Y = proiezione_y;
    W = proiezione_larghezza;
    A = proiezione_altezza;
    pl[1] = {CLng(X + (S + 4.52) * W), CLng(Y + 2.17 * A)};
  };
  auto fusto = [&](int32_t x) {
    palo_base_x = x;
    palo_base_larghezza = CLng(0.5 * W);
    tre_sezioni_palo(palo_base_x, palo_mezzo_x, palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza,
                     palo_cima_larghezza);
  };
  // The pieces overlap by 0.1 A (the top ends at 1.1 A, the middle starts at A), so rounding
  // leaves no gap in the mast.
  auto sezioni_fusto = [&] {
    palone1_barra_verticale(palo_cima_x, Y, palo_cima_larghezza, 1.1 * A);
    palone1_barra_verticale(palo_mezzo_x, Y + A, palo_mezzo_larghezza, 2.1 * A);
    palone1_barra_verticale(palo_base_x, Y + 3 * A, palo_base_larghezza, 5 * A);
  };
  auto tavola_destra = [&] {
    palo_tavola_x = palo_base_x;
    palo_tavola_y = CLng(Y + 3 * A);
    palo_tavola_larghezza = palo_base_larghezza;
    palo_tavola_altezza = 2.7 * A;
  };
  int32_t metro = m;
  if (distanza_disegno > 170) {
    if (!coperta_qui) palone1_palone_lontanoa(X, Y + 1.4 * A, 5.5 * W, 1, X + 5.5 * W, Y, 1, 8 * A);
    sinistra();
    if (!coperta_qui) {
      palone1_palone_lontanob(X, Y + 1.4 * A, 5.5 * W, 1, X, Y, 1, 8 * A);
      if (tipo_palone == 2) palone2();
    }
    binari_paloni(metro);
  } else {
    if (coperta_qui || fase_transizione_binari != 2) {
      fusto(CLng(X + 5.5 * W));
      tavola_destra();
      binari_paloni(metro);
    } else {
      // Parts close to the train are dropped one by one as the pole comes near: the shaft below 13
      // m, the arms below 9 m, the stagger arm below 8 m.
      if (distanza_disegno >= 9) {
        palone1_isolatore_alto(CLng(X + (S + 1.45) * W), CLng(Y + 1.4 * A), W);
        palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
      }
      if (distanza_disegno >= 8) {
        if (S < 0)
          palone1_poligolazione(X + (S + 1.71) * W, Y + 1.5 * A, W, 1);
        else
          palone1_poligolazione(X + (S + 1.32) * W, Y + 1.5 * A, W, -1);
      }
      if (distanza_disegno >= 9) palone1_barra_orizzontale(X, Y + 1.4 * A, 5.7 * W, 0.17 * A);
      fusto(CLng(X + 5.5 * W));
      if (distanza_disegno >= 13) sezioni_fusto();
      tavola_destra();
    }
    sinistra();
    if (coperta_qui) {
      fusto(CLng(X));
    } else {
      if (distanza_disegno >= 9) {
        palone1_isolatore_alto(CLng(X + (S + 4.4) * W), CLng(Y + 1.4 * A), W);
        palone1_linea_inclinata(X + 0.27 * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
      }
      if (distanza_disegno >= 8) {
        // The sign of the stagger picks the arm's side. At S = 0, as at a terminus, this mast
        // takes the opposite side to the right one.
        if (S > 0)
          palone1_poligolazione(X + (S + 4.35) * W, Y + 1.5 * A, W, -1);
        else
          palone1_poligolazione(X + (S + 4.7) * W, Y + 1.5 * A, W, 1);
      }
      if (distanza_disegno >= 9) palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * A, 5.7 * W, 0.17 * A);
      fusto(CLng(X));
      sezioni_fusto();
    }
    tavola_x = palo_base_x;
    tavola_y = CLng(Y + 3 * A);
    tavola_larghezza = palo_base_larghezza;
    tavola_altezza = 2.7 * A;
    if (!coperta_qui && tipo_palone == 2) palone2();
  }

  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  if (distanza_disegno < 500) {
    // 10000 is the mark set at the start of the walk: no farther pole is stored yet, so the first
    // one only records its wire ends.
    if (pl[0].x != 10000) {
      int32_t fili = 2;
      disegna_linea_aerea_tratto_neutro(metro, fili);
    }
    pl[0] = pl[1];
    pl[2] = pl[3];
  }
}

// The open line's closing span: both contact wires from the last poles drawn to the points
// 5.5 m ahead of the train.
void fili_linea_vicini() {
  int32_t m = metro_disegno;
  const double S = scostamento_curva_paloni, S2 = scostamento_curva_paloni_vicini;
  punti_polilinea[3] = punto_filo_vicino(m, S + 3.57, 0.89 * S2 + 3.5 + 0.0017 * curva_0, 5.625, 0);
  punti_polilinea[1] = punto_filo_vicino(m, S, S2, 5.7, 0);
  int32_t fili = 2;
  disegna_linea_aerea_tratto_neutro(m, fili);
}

}  // namespace vardomix

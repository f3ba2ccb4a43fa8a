#include "scenery/stations/teste_stazione.h"

#include <algorithm>
#include <array>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

const tipo_stazione& stazione_disegnata() {
  const int32_t i = stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  return scenario.stazioni[static_cast<size_t>(i)];
}

struct riferimento_testa {
  double x = 0, y = 0, L = 0, A = 0;
};

// The point 7 m above the rail at metre m, moved across to 4.5 m left of the first station track.
riferimento_testa riferimento(int32_t m, double t, double a) {
  proietta_punto(m, t / 1000 + 1.5, 7, -1);
  const double L = proiezione_larghezza;
  return {proiezione_x - 6 * L - (t / 1000) * L + (a / 1000) * L, proiezione_y, L, proiezione_altezza};
}

void colore_pieno(int32_t c) {
  penna_scena(c);
  riempimento_scena(c);
}

void rettangolo(const std::array<int32_t, 4>& r) {
  risultato_api = Rectangle(tela_scena, std::max(0, r[0]), std::max(0, r[1]), r[2], r[3]);
}

// Shared by the two heads: the platform-end references and the two drawings over the track bed.
template <typename Blocco, typename Striscia>
void fine_marciapiede(Blocco blocco, Striscia striscia) {
  const tipo_stazione& st = stazione_disegnata();
  const double a = scostamento_binario_stazione_1, b = scostamento_binario_stazione_2;
  const double t = st.binario_laterale != 0 ? b : a;
  scostamento_binario_treno = t;
  const riferimento_testa v = riferimento(st.fine - 157, t, a);
  testa_vicina_x = v.x, testa_vicina_y = v.y, testa_vicina_larghezza = v.L, testa_vicina_altezza = v.A;
  blocco(v);
  const riferimento_testa s = riferimento(st.fine - 150, t, a);
  striscia(s);
  const riferimento_testa l = riferimento(st.fine - 159, t, a);
  testa_lontana_x = l.x, testa_lontana_y = l.y, testa_lontana_larghezza = l.L, testa_lontana_altezza = l.A;
}

// --- The head ------------------------------------------------------------------------------

constexpr std::array<double, 7> posizioni_binari_testa{46.2, 33.8, 29.1, 17, 12.8, 4.52, 0.23};
constexpr std::array<std::array<double, 2>, 7> tronchini_7{
    {{-0.38, 1.07}, {3.65, 5.1}, {12.26, 13.66}, {16.26, 17.56}, {27.3, 28.4}, {30.4, 31.5}, {43.2, 44.2}}};
constexpr std::array<std::array<double, 2>, 2> tronchini_2{{{7.85, 9.3}, {3.65, 5.1}}};
constexpr std::array<int32_t, 21> vertici_tronchini{8, 4, 4, 8, 4, 4, 8, 4, 4, 8, 4, 4, 8, 4, 4, 8, 4, 4, 8, 4, 4};

int32_t ombra(int32_t colore, double fattore) { return calcola_colore_distanza(colore, distanza_oggetto, 0, fattore); }

void testa(bool due_binari) {
  const tipo_stazione& st = stazione_disegnata();
  const double x = proiezione_x, y = proiezione_y, L = proiezione_larghezza, A = proiezione_altezza;
  auto punto = [&](double u, double v) { return POINTAPI{CLng(x + u * L), CLng(y + v * A)}; };
  const auto& R = rettangolo_testa;
  const int32_t sinistra = R[0], alto = R[1], destra = R[2], basso = R[3];
  const double pilastro = due_binari ? 20 : 50;  // inner edge of the right-hand pillar

  // 1. Back wall.
  colore_pieno(ombra(colore_stazione_di_testa_parete_fondo, 2));
  rettangolo(R);

  // 2. Front frame: a beam 1.8 m deep on two pillars, a tab under it for each track's insulator.
  std::array<POINTAPI, 36> telaio{};
  telaio[0] = punto(-15.8, 7.7);
  telaio[1] = punto(-15.8, 0);
  telaio[2] = punto(pilastro + 1.5, 0);
  telaio[3] = punto(pilastro + 1.5, 7.7);
  telaio[4] = punto(pilastro, 7.7);
  telaio[5] = punto(pilastro, 1.8);
  const double t = tipo_palone != 0 ? 2.6 : 1.8;
  for (size_t j = 0; j < 7; ++j) {
    bool linguetta = !due_binari;
    double p = posizioni_binari_testa[j];
    if (due_binari) {
      if (j == 1) p = 4.54, linguetta = true;
      else if (j == 2) p = 8.5, linguetta = true;
    }
    const double u1 = linguetta ? p - 0.11 : 20, u2 = linguetta ? p + 0.11 : 20;
    telaio[6 + 4 * j] = punto(u1, 1.8);
    telaio[7 + 4 * j] = punto(u1, t);
    telaio[8 + 4 * j] = punto(u2, t);
    telaio[9 + 4 * j] = punto(u2, 1.8);
  }
  telaio[34] = punto(-14.3, 1.8);
  telaio[35] = punto(-14.3, 7.7);

  // 3. Floor of the shed; in fog, the colour the fog already left beside the entrance.
  int32_t pavimento = colore_stazione_marciapiede;
  if (distanza_nebbia > 0) {
    const COLORREF c = GetPixel(tela_scena, CLng(x + (due_binari ? 12 : 10) * L), telaio[35].y);
    if (c != CLR_INVALID) pavimento = static_cast<int32_t>(c);
  }
  colore_pieno(pavimento);
  std::array<POINTAPI, 8> q{};
  q[0] = punto(-14.3, 7.7), q[1] = {sinistra, basso}, q[2] = {destra, basso}, q[3] = punto(pilastro, 7.7);
  risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(q), 4);

  // 4. Ceiling.
  colore_pieno(ombra(colore_stazione_di_testa_soffitto, 2));
  q[0] = punto(pilastro, 1.8), q[1] = {destra, alto}, q[2] = {sinistra, alto}, q[3] = punto(-14.3, 1.8);
  risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(q), 4);

  // 5. Side walls.
  penna_scena(ombra(colore_stazione_di_testa_parete_laterale_bordo, 2));
  riempimento_scena(ombra(colore_stazione_di_testa_parete_laterale_fondo, 2));
  q[0] = punto(-14.3, 1.8), q[1] = punto(-14.3, 7.7), q[2] = {sinistra, basso}, q[3] = {sinistra, alto};
  q[4] = {destra, basso}, q[5] = punto(pilastro, 7.7), q[6] = punto(pilastro, 1.8), q[7] = {destra, alto};
  constexpr std::array<int32_t, 2> quattro{4, 4};
  risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(q), std::span<const int32_t>(quattro), 2);

  // 6. Front frame; its tabs fold back over the beam, so it is filled by winding.
  penna_scena(ombra(colore_stazione_di_testa_ingresso_bordo, 2));
  riempimento_scena(ombra(colore_stazione_di_testa_ingresso_fondo, 2));
  const int modo = SetPolyFillMode(tela_scena, WINDING);
  risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(telaio), 36);
  if (modo != 0 && modo != WINDING) SetPolyFillMode(tela_scena, modo);

  // 7. High insulators.
  if (tipo_palone > 0) {
    penna_scena(ombra(colore_stazione_di_testa_isolatore_alto_bordo, 1));
    riempimento_scena(ombra(colore_stazione_di_testa_isolatore_alto_fondo, 1));
    const double r = 0.35 * L;
    auto isolatore = [&](double p) {
      const double cx = x + p * L, cy = y + 2.19 * A;
      risultato_api = Ellipse(tela_scena, CLng(cx - r), CLng(cy - r), CLng(cx + r), CLng(cy + r));
    };
    if (due_binari) isolatore(4.54), isolatore(8.5);
    else
      for (double p : posizioni_binari_testa) isolatore(p);
  }

  // 8. Doors.
  penna_scena(ombra(colore_stazione_di_testa_porte, 1));
  {
    const POINTAPI Fs = punto(-14.3, 7.7), Fd = punto(pilastro, 7.7);
    const double Hf = Fs.y - punto(-14.3, 1.8).y;
    const double Hb = basso - alto;
    std::array<POINTAPI, 28> porte{};
    size_t n = 0;
    auto porta_laterale = [&](POINTAPI F, POINTAPI B, double f1, double f2) {
      auto piede = [&](double f) { return std::array<double, 2>{F.x + f * (B.x - F.x), F.y + f * (B.y - F.y)}; };
      auto alto_muro = [&](double f) { return 0.6 * (Hf + f * (Hb - Hf)); };
      const auto p1 = piede(f1), p2 = piede(f2);
      porte[n++] = {CLng(p1[0]), CLng(p1[1])};
      porte[n++] = {CLng(p1[0]), CLng(p1[1] - alto_muro(f1))};
      porte[n++] = {CLng(p2[0]), CLng(p2[1] - alto_muro(f2))};
      porte[n++] = {CLng(p2[0]), CLng(p2[1])};
    };
    const double Wp = destra - sinistra;
    auto porta_fondo = [&](double s, double w, double h) {
      const int32_t x1 = CLng(sinistra + s * Wp);
      const int32_t x2 = CLng(x1 + w * Wp);
      const int32_t yh = CLng(basso - h * Hb);
      porte[n++] = {x1, basso};
      porte[n++] = {x1, yh};
      porte[n++] = {x2, yh};
      porte[n++] = {x2, basso};
    };
    porta_laterale(Fs, {sinistra, basso}, 0.8, 0.95);
    porte[n++] = {sinistra, alto}, porte[n++] = {destra, alto}, porte[n++] = {destra, basso}, porte[n++] = {sinistra, basso};
    porta_fondo(0.1, 0.1, 0.8);
    if (!due_binari) porta_fondo(0.8, 0.13, 0.6), porta_fondo(0.7, 0.13, 0.6);
    const size_t prima = n;
    porta_fondo(0.4, 0.2, 0.7);
    porta_laterale(Fd, {destra, basso}, 0.55, 0.65);
    constexpr std::array<int32_t, 7> quattro_punti{4, 4, 4, 4, 4, 4, 4};
    if (due_binari) {
      risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(porte), std::span<const int32_t>(quattro_punti), 3);
      risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(porte).subspan(prima),
                                   std::span<const int32_t>(quattro_punti), 2);
    } else {
      risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(porte), std::span<const int32_t>(quattro_punti), 7);
    }
  }

  // 9. Buffer stops and stub tracks, from the references the track bed left in this frame.
  if (distanza_disegno > 14 && distanza_disegno < 525 && testa_stazione_disegnata == -1) {
    const bool deviato = st.binario_laterale != 0;
    const size_t quanti = due_binari ? 2 : 7;
    std::array<POINTAPI, 112> punti{};
    auto lontano = [&](double u, double v) {
      return POINTAPI{CLng(testa_lontana_x + u * testa_lontana_larghezza), CLng(testa_lontana_y + v * testa_lontana_altezza)};
    };
    auto vicino = [&](double u, double v) {
      return POINTAPI{CLng(testa_vicina_x + u * testa_vicina_larghezza), CLng(testa_vicina_y + v * testa_vicina_altezza)};
    };
    // The island platform's edge, for the stop that stands beside it.
    const bool bordo_isola = !due_binari && righe_marciapiedi[0] >= 45;
    const POINTAPI i1 = punti_marciapiede_a[55], i2 = punti_marciapiede_a[98];
    for (size_t k = 0; k < quanti; ++k) {
      const auto bordi = due_binari ? tronchini_2[k] : tronchini_7[k];
      double h = 5.6, a1 = bordi[0], a2 = bordi[1];
      if (due_binari || k < 2) {
        if (deviato) a1 -= 0.28, a2 -= 0.23;
      } else {
        h = 5.6 + 0.005 * bordi[0];
        const double c = deviato ? 0.01 * (distanza_disegno - 10) : 0.008 * distanza_disegno;
        a1 += c, a2 += c;
      }
      POINTAPI* p = &punti[16 * k];
      p[0] = lontano(a1 + 0.04, 7.05), p[1] = lontano(a1 + 0.04, h), p[2] = lontano(a2 + 0.21, h);
      p[3] = lontano(a2 + 0.21, 7.05), p[4] = lontano(a2, 7.05), p[5] = lontano(a2, h + 0.21);
      p[6] = lontano(a1 + 0.25, h + 0.21), p[7] = lontano(a1 + 0.25, 7.05);
      p[8] = p[2], p[9] = vicino(a2 + 0.21, 7.05), p[10] = vicino(a2, 7.05), p[11] = {p[5].x, p[2].y};
      p[12] = {p[6].x, p[2].y}, p[13] = vicino(a1 + 0.21, 7.05), p[14] = vicino(a1, 7.05), p[15] = p[1];
      if (k == 2 && bordo_isola) {
        auto dietro = [&](POINTAPI& a, const POINTAPI& b) {
          double ix = 0, iy = 0;
          intersezione_rette(i1.x, i1.y, i2.x, i2.y, a.x, a.y, b.x, b.y, ix, iy);
          if (a.x <= ix && a.y >= iy) a = {CLng(ix + 0.2), CLng(iy - 0.5)};
        };
        dietro(p[14], p[15]);
        dietro(p[13], p[12]);
        dietro(p[0], p[1]);
        dietro(p[7], p[6]);
      }
    }
    colore_pieno(ombra(colore_stazione_di_testa_tronchino, 1));
    risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(punti), std::span<const int32_t>(vertici_tronchini),
                                static_cast<int>(3 * quanti));
    penna_scena(ombra(colore_stazione_di_testa_respingenti_bordo, 1));
    riempimento_scena(ombra(colore_stazione_di_testa_respingenti_fondo, 1));
    const double r = 0.27 * testa_lontana_larghezza;
    for (size_t k = 0; k < quanti; ++k) {
      const POINTAPI* p = &punti[16 * k];
      const double dx = 0.05 * testa_lontana_larghezza, dy = 0.25 * testa_lontana_altezza;
      const std::array<std::array<double, 2>, 2> centri{{{p[1].x + dx, p[1].y + dy}, {p[2].x - dx, p[2].y + dy}}};
      for (const auto& c : centri)
        risultato_api = Ellipse(tela_scena, CLng(c[0] - r - 1), CLng(c[1] - r - 1), CLng(c[0] + r + 1), CLng(c[1] + r + 1));
    }
  }

  // 10. Fog: the shed is seen clearly only once the train is close.
  if (distanza_nebbia > 0) {
    const double D = distanza_oggetto;
    if (D > 200) {
      const double lo = std::min(240.0, 490 - D), hi = std::max(240.0, D - 10);
      if (intensita_nebbia_obiettivo < lo) intensita_nebbia_obiettivo = lo;
      if (intensita_nebbia_obiettivo > hi) intensita_nebbia_obiettivo = hi;
      intensita_nebbia = intensita_nebbia_obiettivo;
    } else {
      intensita_nebbia_obiettivo = 0;
      nebbia_residua = 0.17 * D + 237;
    }
  }
}

}  // namespace

void testa_stazione_fine_marciapiede() {
  fine_marciapiede(
      [](const riferimento_testa& r) {
        rettangolo_testa = {CLng(r.x - 1.7 * r.L), CLng(r.y + 4.4 * r.A), CLng(r.x + 33 * r.L), CLng(r.y + 7 * r.A)};
        colore_pieno(colore_massicciata);
        rettangolo(rettangolo_testa);
      },
      [](const riferimento_testa& r) {
        rettangolo_testa = {CLng(r.x - 1.7 * r.L), CLng(r.y + 6.7 * r.A), CLng(r.x + 51.7 * r.L), CLng(r.y + 7.1 * r.A)};
        colore_pieno(colore_stazione_marciapiede_bordo);
        rettangolo(rettangolo_testa);
      });
}

void testa_stazione_fine_marciapiede_2binari() {
  fine_marciapiede(
      [](const riferimento_testa& r) {
        std::array<POINTAPI, 4> q{};
        q[0] = {CLng(r.x + 3.16 * r.L), CLng(r.y + 7 * r.A)};
        q[1] = {CLng(r.x + 3.92 * r.L), CLng(r.y + 4.4 * r.A)};
        q[2] = {CLng(r.x + 5.77 * r.L), q[1].y};
        q[3] = {CLng(r.x + 9.9 * r.L), q[0].y};
        colore_pieno(colore_massicciata);
        risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(q), 4);
      },
      [](const riferimento_testa& r) {
        rettangolo_testa = {CLng(r.x + 2.8 * r.L), CLng(r.y + 6.7 * r.A), CLng(r.x + 10.6 * r.L), CLng(r.y + 7.1 * r.A)};
        colore_pieno(colore_stazione_marciapiede_bordo);
        rettangolo(rettangolo_testa);
      });
}

void testa_stazione() { testa(false); }
void testa_stazione_2binari() { testa(true); }

}  // namespace vardomix

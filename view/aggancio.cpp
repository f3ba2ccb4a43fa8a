/*
 * Draws the standing vehicles ahead of the train and runs the coupling to them. Each frame the
 * sequence comes first, because it may push posizione_treno back to the contact point, and the
 * walls and end face are drawn after it. stato_aggancio carries the progress: contact raises it,
 * and from 4 on the train length and the brake pipe air move toward the targets that
 * aggancio_aggiungi_rotabili sets. The wall heights and the loaded picture number also live in
 * shared state between calls.
 */
#include "view/aggancio.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenery/track/aggancio_immagini.h"
#include "sound/suoni_vari.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_distanza.h"
#include "view/maschere.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

struct proiezione_estremo {
  double x, y, L, A;
};

// The projection leaves its result in globals that the next one overwrites, so each end is copied
// out before the other is projected.
proiezione_estremo proietta_estremo(int32_t metro) {
  disegna_aggancio_calcola_posizione(metro);
  return {proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza_ridotta};
}

int32_t canale(double v) {
  return std::clamp(CLng(v), 0, 255);
}

// Fill and outline of the walls whose near end is at metre e0: p2, p3, p4 hold red, green and
// blue, p mod 200 half the fill channel and Int(p / 200) half the outline channel.
void colori_pareti(const tipo_oggetto& o, int32_t e0) {
  // In a tunnel the headlights alone give the light, elsewhere the stronger of daylight and
  // headlights, with 0.2 as the floor. A red p2 of 10060 at k = 0.5 gives a fill of 60 and an
  // outline of 50.
  double k = tratto_linea(CLng(e0 / 50.0)).galleria != 0 ? 0.3 * intensita_fari
                                                         : std::max(luminosita, 0.3 * intensita_fari);
  k = std::max(0.2, k);
  const int32_t r = o.parametri[2], g = o.parametri[3], b = o.parametri[4];
  const int32_t riempimento =
      RGB(canale(2 * k * Mod(r, 200)), canale(2 * k * Mod(g, 200)), canale(2 * k * Mod(b, 200)));
  const int32_t contorno =
      RGB(canale(2 * k * Int(r / 200.0)), canale(2 * k * Int(g / 200.0)), canale(2 * k * Int(b / 200.0)));
  const double distanza = e0 - posizione_treno;
  riempimento_scena(calcola_colore_distanza(riempimento, distanza, 0, 1.0));
  penna_scena(calcola_colore_distanza(contorno, distanza, 0, 1.0));
}

// The two walls of one vehicle between a (near end, e0) and b (far end, e0 + 25); with
// `smussa` the near top corners move 0.4 m inwards (the end face stands there).
void pareti(const proiezione_estremo& a, const proiezione_estremo& b, bool smussa) {
  const double alto = aggancio_coefficiente_alto, basso = aggancio_coefficiente_basso;
  const double d0 = CLng(3.2 * a.L) - 1, d1 = CLng(3.2 * b.L) - 1;
  const double rientro = smussa ? 0.4 * a.L : 0;
  const POINTAPI sinistra[4] = {{CLng(a.x + rientro), CLng(a.y + alto * a.L)},
                                {CLng(b.x), CLng(b.y + alto * b.L)},
                                {CLng(b.x), CLng(b.y + basso * b.A)},
                                {CLng(a.x), CLng(a.y + basso * a.A)}};
  const POINTAPI destra[4] = {{CLng(b.x + d1), CLng(b.y + alto * b.L)},
                              {CLng(a.x + d0 - rientro), CLng(a.y + alto * a.L)},
                              {CLng(a.x + d0), CLng(a.y + basso * a.A)},
                              {CLng(b.x + d1), CLng(b.y + basso * b.A)}};
  // The wall facing away from the middle of the view goes first.
  if (a.x + 1.6 * a.L >= 300) {
    risultato_api = Polygon(tela_scena, sinistra, 4);
    risultato_api = Polygon(tela_scena, destra, 4);
  } else {
    risultato_api = Polygon(tela_scena, destra, 4);
    risultato_api = Polygon(tela_scena, sinistra, 4);
  }
}

void coefficienti(int32_t p1) {
  // p1 packs three numbers: the picture number modulo 40, then two steps of 0 to 6 for the lower
  // and upper wall edges. 605 gives picture 5, c = 1 and a = 2, so the coefficients are 6.7 and
  // 3.29.
  const double a = Int(Mod(p1, 1960) / 280.0), c = Int(Mod(p1, 280) / 40.0);
  aggancio_coefficiente_alto = 3.99 - 0.35 * a;
  aggancio_coefficiente_basso = 6.8 - 0.1 * c;
}

// Hard contact: above 5 km/h the error timer ends the run; above 2 km/h passengers complain.
void urto(double v) {
  // With passengers aboard, 4 km/h costs 100 + 100 * 2 = 300 and 6 km/h costs 500; without them
  // only the timer above 5 km/h remains.
  if (v > 5) {
    if (aggancio_con_viaggiatori == 1) penalita_servizio += 100 + 100 * (v - 2);
    Form2.Timer_aggancio_errore.Enabled(true);
  } else if (v > 2 && aggancio_con_viaggiatori == 1) {
    penalita_servizio += 100 + 100 * (v - 2);
  }
}

// The picture of number N into `aggancio` with its mask; an unreadable picture leaves the
// vehicle without its end face.
void carica_immagine_aggancio(int32_t N) {
  PictureBox& immagine = Form2.aggancio;
  immagine.AutoSize = true;
  const std::string percorso = percorso_programma + "\\bmp\\aggancio" + std::to_string(N) + ".bmp";
  if (N < 0 || !immagine.LoadPicture(percorso_nativo(percorso))) {
    immagine.Width(0);
    immagine.Height(0);
  }
  crea_maschera(immagine, Form2.agganciom);
  larghezza_immagine_aggancio = CLng(immagine.ScaleWidth());
  altezza_immagine_aggancio = CLng(immagine.ScaleHeight());
  disegna_aggancio_memorizza_immagine();
}

}  // namespace

void disegna_aggancio_pareti(int32_t s, int32_t slot) {
  const tipo_oggetto o = oggetto_tratto(s, slot);
  aggancio_con_viaggiatori = 0;
  for (int32_t a = o.parametri[1]; a >= 1; --a) {
    // The rows join without a gap: object 75 of section s covers 50 * s + 3 to 50 * s + 28, and a
    // = 1 in section s + 1 starts at that same 50 * s + 28. The wall heights are those last stored
    // by coefficienti.
    const int32_t e0 = 25 * a + 50 * s - 47;
    const proiezione_estremo lontano = proietta_estremo(e0 + 25);
    const proiezione_estremo vicino = proietta_estremo(e0);
    if (std::abs(vicino.x) > 2000) break;
    colori_pareti(o, e0);
    pareti(vicino, lontano, false);
    if (o.valore == 1) aggancio_con_viaggiatori = 1;
  }
}

void disegna_aggancio(int32_t s, int32_t slot) {
  const int32_t x = 50 * s + 3;
  if (x - 600 < posizione_treno) aggancio_previsto = 1;
  disegna_aggancio_sequenza(s, slot);
  const tipo_oggetto o = oggetto_tratto(s, slot);
  coefficienti(o.parametri[1]);

  const proiezione_estremo lontano = proietta_estremo(x + 25);
  const proiezione_estremo vicino = proietta_estremo(x);
  colori_pareti(o, x);
  pareti(vicino, lontano, true);

  const int32_t N = Mod(o.parametri[1], 40);
  // The number is stored even when loading fails, so a bad picture is not tried again in every
  // frame.
  if (N != immagine_aggancio_caricata) {
    carica_immagine_aggancio(N);
    immagine_aggancio_caricata = N;
  }
  disegna_aggancio_aggiorna_immagine(x);
  risultato_api = SetStretchBltMode(tela_scena, Mod(o.valore, 10));
  const int32_t w = CLng(3.2 * vicino.L), h = CLng(7.64 * vicino.A);
  const int32_t sw = Form2.aggancio.larghezza(), sh = Form2.aggancio.altezza();
  // MERGEPAINT ORs the inverted mask into the scene, turning it white where the mask is black;
  // SRCAND then lays the picture into that white shape, so the order matters.
  risultato_api = StretchBlt(tela_scena, CLng(vicino.x), CLng(vicino.y), w, h, &Form2.agganciom, 0, 0, sw, sh,
                             MERGEPAINT);
  risultato_api =
      StretchBlt(tela_scena, CLng(vicino.x), CLng(vicino.y), w, h, &Form2.aggancio, 0, 0, sw, sh, SRCAND);
}

void disegna_aggancio_sequenza(int32_t s, int32_t slot) {
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const double c = 50.0 * s;
  const double v = std::abs(velocita_treno) * 3.6;
  aggancio_contatto = 0;
  forza_aggancio = 0;

  if (Int(o.valore / 10.0) != 0) {
    // Automatic coupler: the train stops at the coupling point.
    if (posizione_treno > c) {
      posizione_treno = c;
      posizione_treno_intera = static_cast<int32_t>(c);
      aggancio_contatto = 1;
      aggiorna_riferimenti_posizione();
      // Once held at c the position equals the previous one, so a train at rest there does not
      // repeat the sound and the penalty. Above 5 km/h state 2 bars another attempt; otherwise the
      // state goes straight to 4.
      if (posizione_treno > posizione_aggancio_precedente && stato_aggancio <= 1) {
        stato_aggancio = 1;
        suono_aggancio_automatico();
        urto(v);
        if (v > 5) {
          stato_aggancio = 2;
        } else {
          stato_aggancio = 4;
          aggancio_aggiungi_rotabili();
          Form2.timer_aggancio_fine.Enabled(true);
        }
      }
    }
    posizione_aggancio_precedente = posizione_treno;
  } else {
    // Screw coupling: the buffers are pressed, the shunter couples after 15 s of pressure.
    if (posizione_treno > c + 0.35) {
      posizione_treno = c + 0.35;
      posizione_treno_intera = CLng(c + 0.35);
      aggancio_contatto = 1;
      aggiorna_riferimenti_posizione();
    }
    compressione_respingenti_precedente = compressione_respingenti;
    // Positive means a gap, negative means pressed buffers, from 0.1 m before c. At the stop at c
    // + 0.35 it is -0.45 m, a force of -337500 N. The sound and the impact belong to the frame
    // where the sign changes.
    compressione_respingenti = c - posizione_treno - 0.1;
    if (compressione_respingenti < 0 && compressione_respingenti_precedente >= 0) {
      suono_aggancio_respingenti();
      urto(v);
      stato_aggancio = std::max(stato_aggancio, 1);
    }
    if (compressione_respingenti < 0) forza_aggancio = 750000 * compressione_respingenti;
    if (stato_aggancio < 3) {
      // -130000 N needs about 0.173 m of compression. If the force eases, the timer is switched
      // off, so the wait begins anew with the next press.
      if (forza_aggancio < -130000) {
        if (!Form2.timer_aggancio_meccanico.Enabled()) Form2.timer_aggancio_meccanico.Enabled(true);
      } else if (Form2.timer_aggancio_meccanico.Enabled()) {
        Form2.timer_aggancio_meccanico.Enabled(false);
      }
    }
    if (stato_aggancio == 4 && rec_comando != 0) {
      Form2.timer_aggancio_fine.Enabled(false);
      Form2.timer_aggancio_fine.Enabled(true);
    }
  }

  // Once coupled the train cannot draw back: a position short of c + 0.13 is put at c + 0.12 and
  // the buffer force is dropped.
  if (stato_aggancio >= 3 && c + 0.13 > posizione_treno) {
    aggancio_contatto = 1;
    forza_aggancio = 0;
    posizione_treno = c + 0.12;
  }
  if (stato_aggancio >= 4) {
    if (lunghezza_treno < lunghezza_rotabili_aggancio) {
      lunghezza_treno += 5 * passo_tempo;
      volume_condotta_principale = 4 * lunghezza_treno + 30;
      aria_condotta_principale += 16 * passo_tempo * (pressione_condotta_principale + 1);
    }
    if (lunghezza_composizione < lunghezza_rotabili_aggancio) {
      lunghezza_composizione += 20 * passo_tempo;
      // Filling the added pipe draws air, at most 200 per second: with 40 m still to go, 80 per
      // second. Below a pressure of 3.5 the draw is scaled by the pressure less 2.5, so it is
      // halved at 3.0.
      double q = std::min(200.0, 2 * (lunghezza_rotabili_aggancio - lunghezza_composizione)) * passo_tempo;
      if (pressione_condotta < 3.5) q = (pressione_condotta - 2.5) * q;
      aria_condotta -= q;
      aria_volume_b = aria_condotta;
    }
  }
}

void aggancio_aggiungi_rotabili() {
  // The 1 is the object 75 itself. The walk stops at the first section without an object 76, so a
  // row must be continuous: objects of 3 and 4 vehicles make 8, or 200 m.
  int32_t n = 1;
  int32_t k = CLng(posizione_treno / 50);
  for (;;) {
    ++k;
    int32_t slot = 0;
    if (!cerca_oggetto_tratto(k, 76, slot)) break;
    n += oggetto_tratto(k, slot).parametri[1];
  }
  stato_aggancio = 4;
  lunghezza_rotabili_aggancio = 25.0 * n;
  const double V = 0.8 * lunghezza_rotabili_aggancio + 60;
  volume_condotta = V;
  // Volume and air change together so the pressure does not jump: 200 m give V = 220, and at a
  // pressure of 5 the air is 220 * 6 = 1320.
  aria_condotta = V * (pressione_condotta + 1);
  aria_volume_b = V * (pressione_condotta + 1 - pressione_moderabile);
  capacita_volume_b = V;
  pressione_volume_b = pressione_condotta - pressione_moderabile;
}

}  // namespace vardomix

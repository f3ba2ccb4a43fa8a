#include "supervision/ripetizione_segnali.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

constexpr double nessuna_ora = 1000000;
constexpr double nessuna_richiesta = 1111111;

// Look-ahead of the code computation, in 50 m sections.
constexpr int32_t sezioni_zona_completa = 148;
constexpr int32_t sezioni_zona_quattro_codici = 84;

// A stamp plus a delay lies strictly before the clock.
bool trascorso(double stamp, double ritardo) { return stamp + ritardo < ora_simulata; }

bool segnale_governante(double sezione) {
  int32_t slot = 0;
  return cerca_oggetto_tratto(sezione, oggetto_segnale_linea, slot) && tipo_segnale_governante(oggetto_tratto(sezione, slot)) > 0;
}

bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }
const tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

// The code list holds 20 points, the nearest first; a look-ahead that meets more keeps the
// nearest 20, which are the ones that decide the code at the train.
void aggiungi_punto(int32_t posizione, int32_t codice, int32_t senza_segnale) {
  if (numero_punti_rs >= massimo_punti_rs) return;
  ++numero_punti_rs;
  const auto i = static_cast<size_t>(numero_punti_rs);
  posizioni_punti_rs[i] = posizione;
  codici_punti_rs[i] = codice;
  punti_rs_senza_segnale[i] = senza_segnale;
}

// Code of a line signal from the tens digits of its first two lamps.
int32_t codice_segnale_linea(int32_t luce1, int32_t luce2) {
  const int32_t a = cifra_decine(luce1);
  if (a == 2) return cifra_decine(luce2) > 2 ? 120 : 75;
  if (a == 4) return 290;
  return 180;
}

// Code of a departure signal from its (single-digit) first two lamps.
int32_t codice_segnale_partenza(int32_t l1, int32_t l2) {
  if (l1 == 2) return l2 < 3 ? 75 : 120;
  if (l1 == 4) return 290;
  return 180;
}

// The code points of the sections ahead, nearest first.
void raccogli_punti(int32_t zona) {
  numero_punti_rs = 0;
  posizioni_punti_rs.fill(0);
  codici_punti_rs.fill(0);
  punti_rs_senza_segnale.fill(0);

  const double P = posizione_treno;
  const int32_t sezione_treno = CLng(P / 50);
  int32_t n = zona == 4 ? sezioni_zona_quattro_codici : sezioni_zona_completa;
  if (sezione_treno + n > numero_tratti_linea) n = numero_tratti_linea - sezione_treno - 1;
  const int32_t da = CLng(P / 50 - 1);
  const int32_t a = CLng(n + P / 50);

  for (int32_t k = da; k <= a; ++k) {
    const int32_t x = 50 * k;
    int32_t slot = 0;

    // A governing line signal more than 30 m ahead.
    if (cerca_oggetto_tratto(k, oggetto_segnale_linea, slot) && tipo_segnale_governante(oggetto_tratto(k, slot)) > 0 && x - P > 30) {
      const tipo_oggetto& o = oggetto_tratto(k, slot);
      int32_t luce1 = o.parametri[1], luce2 = o.parametri[2];
      if (o.valore != 0 || tempo_alla_chiusura_segnale > 0) {
        if (x - 750 > P) {
          luce1 = 20;
          luce2 = 10;
        } else {
          mt_aspetto_segnale_linea(k, slot);
          luce1 = aspetto_segnale[0];
          luce2 = aspetto_segnale[1];
        }
      }
      aggiungi_punto(x, codice_segnale_linea(luce1, luce2), 0);
    }

    // A departure signal not yet passed by 10 m.
    if (cerca_oggetto_tratto(k, oggetto_segnale_partenza, slot) && P - x < 10) {
      const int32_t j = oggetto_tratto(k, slot).parametri[1];
      if (stazione_valida(j)) {
        const tipo_stazione& st = stazione(j);
        int32_t l1 = 0, l2 = 0;
        if ((st.tempo_partenza != 0 && st.chiusura_esclusa == 0) || tempo_alla_chiusura_segnale > 0) {
          if (st.inizio + 10 > P) {
            l1 = 2;
            l2 = 1;
          } else {
            l1 = luce_partenza(2, 1);
            l2 = luce_partenza(2, 2);
          }
        } else {
          l1 = st.binari[2][1];
          l2 = st.binari[2][2];
        }
        aggiungi_punto(x, st.binario_laterale != 0 ? 0 : codice_segnale_partenza(l1, l2), 0);
      }
    }

    // A boundary between zones, or the end of one.
    const int32_t fine = fine_tratta_rs(x);
    if (fine > 0) aggiungi_punto(x, fine == 2 ? 270 : 180, 1);

    if (tratto_contiene(k, oggetto_inizio_rallentamento) || tratto_contiene(k, oggetto_avviso_rallentamento)) aggiungi_punto(x, 180, 1);

    if (cerca_oggetto_tratto(k, oggetto_fine_rallentamento, slot) && oggetto_tratto(k, slot).parametri[1] < 110) aggiungi_punto(x, 180, 1);

    if (cerca_oggetto_tratto(k, oggetto_codice_rs_imposto, slot)) aggiungi_punto(x, oggetto_tratto(k, slot).parametri[1], 1);

    // The point occupied by the train ahead.
    if (treno_avanti_segnale >= 1 && static_cast<int32_t>(Int(treno_avanti_segnale / 50.0)) == k && numero_punti_rs > 0 &&
        codici_punti_rs[static_cast<size_t>(numero_punti_rs - 1)] != 120)
      aggiungi_punto(x, 75, 1);
  }
}

// No governing line signal, departure signal, restriction start or warning, or imposed code
// in the sections from..to.
bool tratti_senza_punti(int32_t da, int32_t a) {
  for (int32_t k = da; k <= a; ++k) {
    if (segnale_governante(k) || tratto_contiene(k, oggetto_segnale_partenza) || tratto_contiene(k, oggetto_inizio_rallentamento) ||
        tratto_contiene(k, oggetto_avviso_rallentamento) || tratto_contiene(k, oggetto_codice_rs_imposto))
      return false;
  }
  return true;
}

// Carries the farthest point's code back to the train over the block sections.
int32_t codice_riportato(int32_t zona) {
  int32_t codice = zona == 4 ? 270 : 290;
  const int32_t c = numero_punti_rs;
  if (c > 0) {
    const double P = posizione_treno;
    const double blocco = scenario.condizioni_iniziali.parametro_rs;
    int32_t i = c;
    codice = codici_punti_rs[static_cast<size_t>(i)];
    double D = posizioni_punti_rs[static_cast<size_t>(i)];
    // Every pass moves to a nearer point or takes 1,350 m off D; the bound only guards
    // against a block length that the data make meaningless.
    for (int guardia = 0; guardia < 100000; ++guardia) {
      if (i > 1 && D - posizioni_punti_rs[static_cast<size_t>(i - 1)] < blocco) {
        const auto lasciato = static_cast<size_t>(i);
        --i;
        const auto ora = static_cast<size_t>(i);
        const double distanza = D - posizioni_punti_rs[ora];
        D = posizioni_punti_rs[ora];
        const int32_t qui = codici_punti_rs[ora];
        if (qui > codice) {
          const bool lontano = distanza > 500 && punti_rs_senza_segnale[ora] == 0;
          const bool vicino = distanza <= 500 && punti_rs_senza_segnale[lasciato] == 1 && codici_punti_rs[lasciato] > codice &&
                              punti_rs_senza_segnale[ora] == 0;
          if (lontano || vicino) avanza_codice_rs(codice);
          if (qui == 75) codice = 75;
        } else {
          codice = qui;
        }
        continue;
      }
      if (D - P > blocco) {
        avanza_codice_rs(codice);
        D -= 1350;
        continue;
      }
      if (D - P > 1380 && tratti_senza_punti(std::max<int32_t>(1, CLng((D - blocco) / 50)), CLng(P / 50 + 1))) {
        avanza_codice_rs(codice);
        D -= 1350;
        continue;
      }
      break;
    }
  }
  if (zona == 4) codice = std::min<int32_t>(codice, 270);
  return codice;
}

// The rules that take the code away whatever the line ahead transmits.
void soppressioni_codice() {
  const double P = posizione_treno;

  if (tratto_contiene(CLng(posizione_treno_intera / 50.0), oggetto_soppressione_rs)) fine_soppressione_rs = ora_simulata + 15;
  if (fine_soppressione_rs != 0) {
    if (ora_simulata < fine_soppressione_rs)
      codice_rs_linea = 0;
    else
      fine_soppressione_rs = 0;
  }

  if (segnale_superato_chiuso == 1 || tolleranza_partenza > 0) codice_rs_linea = 0;

  // On a station's side track, and on the approach to it once its protection signal is behind.
  const int32_t s = stazione_corrente;
  if (s >= 2 && stazione_valida(s) && stazione(s).binario_laterale != 0) {
    const tipo_stazione& st = stazione(s);
    if (st.inizio < P && P < st.fine) codice_rs_linea = 0;
    if (st.inizio - 600 < P && P < st.fine) {
      const int32_t alto = CLng(st.inizio / 50.0);
      int32_t k = alto - 13;  // none found: the section just below the range
      for (int32_t j = alto; j >= alto - 12; --j) {
        if (tratto_contiene(j, oggetto_segnale_linea)) {
          k = j;
          break;
        }
      }
      if (50.0 * k < P) codice_rs_linea = 0;
    }
  }

  // A junction that suppresses the code, unless a signal still lies ahead of it.
  if (P > 150) {
    bool bivio = false, segnale = false;
    double p = 0;
    for (int32_t k = CLng((P + 350) / 50); k >= CLng((P - 100) / 50); --k) {
      if (tratto_contiene(k, oggetto_segnale_linea)) {
        segnale = true;
        p = 50.0 * k;
      }
      if (tratto_contiene(k, oggetto_segnale_partenza)) {
        segnale = true;
        p = 50.0 * k + 31;
      }
      int32_t slot = 0;
      if (cerca_oggetto_tratto(k, oggetto_bivio, slot)) {
        const tipo_oggetto& o = oggetto_tratto(k, slot);
        if (o.parametri[3] == 0 && o.parametri[4] == 0) bivio = true;
      }
    }
    if (bivio && !(segnale && p - 31 >= P)) codice_rs_linea = 0;
  }
}

}  // namespace

int32_t codice_tratta_rs() {
  const double P = posizione_treno;
  bool con_margine = false;
  double margine = 0;
  if (tratto_contiene(CLng((posizione_treno_intera + 20) / 50.0), oggetto_segnale_linea)) {
    con_margine = true;
    margine = -30;
  } else if (tratto_contiene(CLng(posizione_treno_intera / 50.0), oggetto_segnale_partenza)) {
    con_margine = true;
    margine = 10;
  }
  for (const tipo_tratta_rs& t : scenario.tratte_rs) {
    const bool dentro = con_margine ? (t.inizio + margine < P && P < t.fine + margine) : (t.inizio <= P && P < t.fine);
    if (dentro) return t.codice;
  }
  return 0;
}

int32_t fine_tratta_rs(int32_t posizione) {
  const auto& t = scenario.tratte_rs;
  for (size_t i = 0; i < t.size(); ++i) {
    // A record that ends at 0 is an unused one, not a zone.
    if (t[i].fine == 0 || t[i].fine != posizione) continue;
    if (i + 1 < t.size() && t[i + 1].inizio == posizione) return 2;
    return 1;
  }
  return 0;
}

void avanza_codice_rs(int32_t& codice) {
  switch (codice) {
    case 0: codice = 120; break;
    case 75: codice = 180; break;
    case 120: codice = 180; break;
    case 180: codice = 270; break;
    case 270: codice = 280; break;
    case 280: codice = 290; break;
    case 290: codice = 290; break;
    default: break;
  }
}

void aggiorna_ripetizione_segnali() {
  const double t = ora_simulata;

  if (rs_attiva == 1) {
    // The code transmitted by the line at the train.
    int32_t zona = codice_tratta_rs();
    if (codici_rs_mezzo == 0) zona = std::min<int32_t>(4, zona);
    if (zona < 1) {
      codice_rs_linea = 0;
    } else {
      raccogli_punti(zona);
      codice_rs_linea = codice_riportato(zona);
    }
    soppressioni_codice();

    // The code in force follows the line 2 s later; a change back within them is no change.
    if (codice_rs_linea != codice_rs) {
      if (ora_cambio_codice_rs == 0) ora_cambio_codice_rs = t;
      if (ora_cambio_codice_rs + 2 < t) {
        codice_rs = codice_rs_linea;
        ora_cambio_codice_rs = 0;
      }
    } else if (ora_cambio_codice_rs > 0) {
      ora_cambio_codice_rs = 0;
    }

    // A new code on the desk asks for the driver's acknowledgement.
    if (codice_rs != codice_rs_visualizzato && rs_frenatura == 0 && rs_sovravelocita == 0) {
      const int32_t nuovo = codice_rs, vecchio = codice_rs_visualizzato;
      if (nuovo < vecchio) {
        allarme_rs = 2;
        ora_richiesta_riconoscimento = t;
        rs_spia_riconoscimento = 1;
        ControlloTimer& ritardo = Form2.Timer_ritardo_ac_frenatura;
        if (nuovo == 0) {
          ritardo.Enabled(true);
          ora_richiesta_prericonoscimento = nessuna_ora;
          rs_spia_riconoscimento = 0;
          rs_spia_prericonoscimento = 0;
          // A pre-acknowledged drop to no code is accepted with the short tone.
          if (t > ora_prericonoscimento || std::fabs(ora_prericonoscimento_codice_180 - t) < 12) {
            ritardo.Enabled(false);
            ora_prericonoscimento = nessuna_ora;
            rs_frenatura = 0;
            rs_spia_riarmo_freno = 0;
            ora_richiesta_riconoscimento = 0;
            rs_spia_riconoscimento = 0;
            allarme_rs = 1;
            ora_riconoscimento = t;
          }
        } else if ((nuovo == 75 && (vecchio == 120 || vecchio > 180)) || (nuovo == 180 && vecchio > 270)) {
          // A drop that skips steps brakes the train whatever the driver does.
          ritardo.Enabled(true);
          rs_spia_riconoscimento = 0;
          rs_spia_prericonoscimento = 0;
          ora_richiesta_prericonoscimento = nessuna_ora;
        }
      } else {
        ora_riconoscimento = t;
        allarme_rs = 1;
        if (scenario.condizioni_iniziali.stato_rs == 2) {
          allarme_rs = 2;
          ora_richiesta_riconoscimento = t;
        } else if (nuovo == 75 && rs_reimposta == 0) {
          allarme_rs = 2;
          ora_richiesta_riconoscimento = t;
          rs_spia_riconoscimento = 1;
        }
      }
    }

    if (codice_rs == 120 && ora_richiesta_prericonoscimento == nessuna_ora) ora_richiesta_prericonoscimento = t;
  }

  // Power of the equipment from the battery.
  if (rs_attiva == 1 && tensione_batterie < 14) {
    rs_frenatura = 1;
    rs_attiva = 0;
    allarme_rs = 0;
  }
  if (rs_attiva == 0 && scenario.condizioni_iniziali.stato_rs > 0 && tensione_batterie > 16) {
    rs_attiva = 1;
    rs_frenatura = 1;
    allarme_rs = 2;
    ora_richiesta_riconoscimento = t;
  }

  // After the train was placed the line code is taken at once.
  if (rs_reimposta == -1) {
    codice_rs = codice_rs_linea;
    ora_cambio_codice_rs = 0;
    ora_richiesta_prericonoscimento = nessuna_ora;
    ora_prericonoscimento = nessuna_ora;
    if (codice_rs == 120) ora_richiesta_prericonoscimento = t - 4;
    rs_reimposta = 0;
  }
}

void temporizzazioni_ripetizione_segnali() {
  if (rs_attiva != 1) return;
  const double t = ora_simulata;
  // The re-arm lamp flashes while a brake intervention is in course.
  const bool lampeggio_acceso = Mod(Int(Timer() * 10), 12) > 6;

  if (allarme_rs == 1 && trascorso(ora_riconoscimento, 0.6)) allarme_rs = 0;

  if (allarme_rs == 2 && trascorso(ora_richiesta_riconoscimento, 3)) {
    rs_frenatura = 1;
    rs_spia_riconoscimento = 0;
    rs_spia_prericonoscimento = 0;
    ora_richiesta_prericonoscimento = nessuna_richiesta;
  }

  if (rs_frenatura == 1) {
    rs_spia_riarmo_freno = lampeggio_acceso ? 1 : 0;
    if (trascorso(ora_richiesta_riconoscimento, 60)) {
      rs_frenatura = 2;
      rs_spia_riarmo_freno = 1;
      allarme_rs = 0;
    }
  }

  if (rs_sovravelocita == 1) rs_spia_riarmo_freno = lampeggio_acceso ? 1 : 0;

  if (trascorso(ora_richiesta_prericonoscimento, 4)) {
    rs_spia_prericonoscimento = 1;
    ora_richiesta_prericonoscimento = nessuna_richiesta;
  }

  if (trascorso(ora_prericonoscimento, 12)) {
    rs_frenatura = 1;
    rs_spia_riconoscimento = 0;
    rs_spia_prericonoscimento = 0;
    ora_prericonoscimento = nessuna_ora;
    ora_richiesta_prericonoscimento = nessuna_ora;
    ora_richiesta_riconoscimento = t;
  }
}

void p_riconoscimento() {
  if (allarme_rs == 2 && rs_frenatura == 0) {
    allarme_rs = 0;
    rs_spia_riconoscimento = 0;
  }
}

void p_prericonoscimento() {
  if (rs_spia_prericonoscimento == 1 || ora_simulata > ora_prericonoscimento) {
    ora_prericonoscimento = ora_simulata;
    rs_spia_prericonoscimento = 0;
  }
  if (codice_rs_linea == 180) ora_prericonoscimento_codice_180 = ora_simulata;
}

void p_riarmo_freno() {
  if (rs_frenatura == 2) {
    rs_frenatura = 0;
    rs_spia_riarmo_freno = 0;
    if (codice_rs == 120) {
      ora_richiesta_prericonoscimento = ora_simulata;
    } else {
      rs_spia_prericonoscimento = 0;
      ora_richiesta_prericonoscimento = nessuna_ora;
    }
  }
  if (rs_sovravelocita == 2) {
    rs_sovravelocita = 0;
    rs_spia_riarmo_freno = 0;
    Form2.Timer_ritardo_ac_frenatura.Enabled(false);
    ora_prericonoscimento = nessuna_ora;
  }
}

namespace {

// Speed ceiling of a code; codes between the standard ones take the ceiling of the next lower.
double tetto_codice(int32_t codice) {
  if (codice >= 290) return tetto_velocita_290;
  if (codice >= 280) return tetto_velocita_280;
  if (codice >= 270) return tetto_velocita_270;
  return tetto_velocita_180;
}

}  // namespace

void aggiorna_velocita_consentita_rs() {
  const int32_t a = codice_rs;
  const double dt = passo_tempo;
  bool sopra = false;  // the speed is above the new ceiling while the limit rises

  if (!(tetto_velocita_290 > 0)) {
    velocita_limite_rs = 0;
  } else if (a < 180) {
    velocita_limite_rs -= 5 * dt;
    if (velocita_limite_rs < 0) {
      velocita_limite_rs = 0;
      codice_rs_limite = a;
      if (rs_sovravelocita == 1 && rs_attiva == 1) {
        rs_sovravelocita = 2;
        rs_spia_riarmo_freno = 1;
      }
    }
  } else if (codice_rs_limite < a) {
    const double obiettivo = tetto_codice(a);
    velocita_limite_rs += 5 * dt;
    if (velocita_limite_rs > obiettivo) {
      velocita_limite_rs = obiettivo;
      codice_rs_limite = a;
    }
    if (velocita_treno > obiettivo) sopra = true;
  } else if (a < codice_rs_limite) {
    const int32_t l = codice_rs_limite;
    const double vecchio = (l == 290 || l == 280 || l == 270) ? tetto_codice(l) : 0;
    const double nuovo = (a == 280 || a == 270 || a == 180) ? tetto_codice(a) : 0;
    velocita_limite_rs = std::min(vecchio, (1200 - (posizione_treno - posizione_cambio_codice_rs)) * 0.05 + nuovo);
    if (velocita_limite_rs < nuovo) {
      velocita_limite_rs = nuovo;
      codice_rs_limite = a;
    }
  }
  // The code rose and the limit has yet to reach the new ceiling.
  const bool in_salita = codice_rs_limite < a && !sopra;

  if (rs_attiva != 1) return;
  const double v = velocita_treno;
  if (a >= 180 || sopra) {
    if ((velocita_limite_rs >= tetto_velocita_180 || sopra) && (v > velocita_limite_rs || sopra)) {
      if (!in_salita) rs_sovravelocita = 1;
    } else if (rs_sovravelocita == 1) {
      rs_sovravelocita = 2;
      rs_spia_riarmo_freno = 1;
    }
  }
  if (a <= 180 && a != -2 && v > std::max(tetto_velocita_180, velocita_limite_rs)) rs_sovravelocita = 1;
}

}  // namespace vardomix

#pragma once
// Regional 2398, the evening's last E.646, driven by its card in the manual "The last E.646 of the
// evening: regional 2398, Prato Centrale to Vaiano" (doc/e646.md) and nothing else (see
// leggimi_e646_famiglia.h): the locomotive woken from cold, the block signal after Prato held at
// stop by the freight ahead, the loss of line voltage on the climb, the night stop at Vaiano, the
// locomotive cut off its coaches and stabled, and the chained load of the E.645's freight 56212.
// The drive's test checks what it saw (leggimi_prato_vaiano_2398_test.cpp); the cards' sequences
// take the desk over from it where theirs begin.
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "tests/integrazione/leggimi_sera.h"
#include "tests/integrazione/vista_segnali.h"

namespace vardomix::leggimi_2398 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_sera;
namespace {

// The card's table of stops (chainage of the stopping point, m). The first is the block signal
// after Prato, where the train waits while the signal shows red.
struct fermata_leggimi {
  const char* nome;
  double punto;
};
constexpr fermata_leggimi fermate[] = {{"blocco", 79460}, {"Prato Santa Lucia", 78739}, {"Vaiano", 73239}};
constexpr int numero_fermate = 3;
// The metres the card adds to the final board at each stop, and the card's own final boards on
// the steep climb to the block signal, where the climb does much of the braking: the walk there
// is at 30 km/h and the stop on the touch alone.
constexpr double tocco_in_piu[] = {0, 3, 8};
constexpr double tocco_salita[][2] = {{15, 50}, {20, 80}, {25, 115}, {30, 150}, {35, 190}};
double tocco_al_blocco(double kmh) { return tra_colonne(tocco_salita, kmh); }
double (*const tocchi[])(double) = {tocco_al_blocco, tocco_al_passo, tocco_al_passo};
constexpr andatura andature[] = {passo_salita, passo_normale, passo_normale};
// The red needle at the running 5 bar; the stabling's 3 bar tick, under the 3.5 the stabling asks.
bool rosso_a_5() { return lettore_banco::al_segno(banco_e646::ago_rosso(), 5, lettore_banco::divisioni_e646.doppio_manometro); }
bool bianco_a_0() { return lettore_banco::al_segno(ago_bianco(), 0, lettore_banco::divisioni_e646.doppio_manometro); }
bool rosso_a_3() { return banco_e646::ago_rosso() <= 3 + 0.25 * lettore_banco::divisioni_e646.doppio_manometro; }

// The top lamp of the block signal after Prato as the view draws it (0 while not in view).
int lampada_blocco() { return vista_segnali::lampada_segnale(46); }

// What the drive saw, where the card says.
struct esito_2398 {
  int fatte = 0;
  std::vector<double> arresti;
  bool pioggia_alla_partenza = false, fari_accesi = false;
  int rosso_al_blocco = 0, via_libera_al_blocco = 0;
  double ora_rosso = 0, ora_via_libera = 0;
  double minimo_voltmetro_salita = 1e9;
  bool tensione_tornata = false;
  double luce_a_vaiano = -1;
  bool stelle_viste = false;
  bool scarica_sentita = false, maglia_sentita = false;
  std::string treno_caricato;
  size_t finestre_prima_del_seguito = 0;
  double errori_visti = 0, penalita_viste = 0;  // the regional's, before the freight loads
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
};

// The drive, from the load to the chained load of the freight (or until `presa` takes the desk).
esito_2398 guida_2398(presa_guida& presa) {
  esito_2398 e;
  macchinista_banco m;
  enum class fase { preparazione, attesa, sfrena, marcia, frenata, fermo, al_segnale, taglio, fine } stato = fase::preparazione;
  int prossima = 0;
  int& fatte = e.fatte;
  std::vector<double>& arresti = e.arresti;
  occhio vede_partenza, vede_verde, vede_fermo;
  frenata_passo frenata;
  bool frena_ora = false, spegni = false, fermo_tenuto = false;
  passo_quadri passo_q;
  double ora_mossa = -1e9, prossima_nota = 0;
  lettore_banco::tasto_mano& chiudi_ir = m.mano.tasto(TASTO_I);
  lettore_banco::tasto_mano& tieni_d = m.mano.tasto(TASTO_D);
  lettore_banco::tasto_mano& tieni_e = m.mano.tasto(TASTO_E);
  lettore_banco::tasto_mano& tieni_f4 = m.mano.tasto(TASTO_F4);

  // What the drive saw, where the card says.
  bool& pioggia_alla_partenza = e.pioggia_alla_partenza;
  bool& fari_accesi = e.fari_accesi;
  int& rosso_al_blocco = e.rosso_al_blocco;
  int& via_libera_al_blocco = e.via_libera_al_blocco;
  double& ora_rosso = e.ora_rosso;
  double& ora_via_libera = e.ora_via_libera;
  double& minimo_voltmetro_salita = e.minimo_voltmetro_salita;
  bool& tensione_tornata = e.tensione_tornata;
  double& luce_a_vaiano = e.luce_a_vaiano;
  bool& stelle_viste = e.stelle_viste;
  bool foto_rosso = false, foto_partenza = false;
  bool& scarica_sentita = e.scarica_sentita;
  bool& maglia_sentita = e.maglia_sentita;
  std::string& treno_caricato = e.treno_caricato;
  size_t& finestre_prima_del_seguito = e.finestre_prima_del_seguito;
  double ora_caricamento = 0;
  double& errori_visti = e.errori_visti;
  double& penalita_viste = e.penalita_viste;
  bool primo_quadro = true;

  // The card's start, from cold ("Starting them", steps 1 to 7): the locomotive woken.
  passi_banco preparazione{m.mano};
  preparazione.aggiungi({
      // The brake valve to its emergency stop first: while the cab signal brakes on waking, the
      // valve then feeds no air from the reservoirs into the pipe it vents.
      {"E held", [] { return true; }, [&] { tieni_e.premi(); }},
      {"white needle at 0: E let go", [] { return bianco_a_0(); }, [&] { tieni_e.lascia_alla_lettura(); }, true},
      {"M, B, L: further controls, battery, hand brake off", [] { return true; },
       [&] { preparazione.batti({TASTO_M, TASTO_B, TASTO_L}); }},
      {"hand brake off: M", [] { return lettore_banco::e646_banco::freno_a_mano_tolto(); },
       [&] { preparazione.batti({TASTO_M}); }},
      {"9, F, 2", [] { return true; }, [&] { preparazione.batti({TASTO_9, TASTO_FARI, TASTO_2}); }},
      {"kV LINEA up: I held", [] { return voltmetro() > 3000; }, [&] { chiudi_ir.premi(); }},
      {"breaker lamp: I let go", [] { return lampada_interruttore(); }, [&] { chiudi_ir.lascia_alla_lettura(); }, true},
      {"3, Z, X, 6", [] { return true; }, [&] { preparazione.batti({TASTO_3, TASTO_Z, TASTO_X, TASTO_6}); }},
      // Re-armed (RIARMO dark after Ctrl+R) and the lamp beside REC lit: the valve back to running.
      // D held for a count of three: the handle goes from its stop to running, well before the
      // red needle follows; held on to the red needle it would stay in the filling position.
      {"re-armed, REC lamp: D held for three seconds", [&] { return m.riarmi > 0 && rs_spia_riarmo_freno == 0 && spia_rec == 1; },
       [&] {
         tieni_d.premi();
         tieni_d.lascia_dopo(3);
         m.colpi = 0;
       }},
  });
  // The loss of line voltage: the card's step 3 on the way. With no voltage the grouping lamps and the
  // ammeter are dark at any notch: F4 is held until the handle stands at 0 on its dial.
  passi_banco interruzione{m.mano};
  interruzione.aggiungi({
      {"kV LINEA at 0: F4 held", [] { return voltmetro() < 500; }, [&] { tieni_f4.premi(); }},
      {"handle at 0: F4 let go", [] { return lettore_banco::al_segno(lettore_banco::e646_banco::combinatore(), 0, 1); },
       [&] {
         tieni_f4.lascia_alla_lettura();
         m.tacca_contata = 0;
         m.in_transizione = false;
       }, true},
      {"3, Z, X, O", [] { return true; }, [&] { interruzione.batti({TASTO_3, TASTO_Z, TASTO_X, TASTO_O}); }},
      {"kV LINEA back: I held", [] { return voltmetro() > 3000; }, [&] {
         tensione_tornata = true;
         chiudi_ir.premi();
       }},
      {"breaker lamp: I let go", [] { return lampada_interruttore(); }, [&] { chiudi_ir.lascia_alla_lettura(); }, true},
      {"REC lamp: 3, Z, X", [] { return spia_rec == 1; }, [&] { interruzione.batti({TASTO_3, TASTO_Z, TASTO_X}); }},
  });
  // Steps 5 and 6 on the way: the locomotive cut off its coaches and stabled.
  passi_banco taglio{m.mano};
  taglio.aggiungi({
      {"standing: 6 (REC off)", [&] { return m.valvola_ferma(); }, [&] { taglio.batti({TASTO_6}); }},
      {"the air let out: D held", [&] { return scarica_sentita; }, [&] { tieni_d.premi(); }},
      {"red needle at 5: D let go", [] { return rosso_a_5(); }, [&] {
         tieni_d.lascia_alla_lettura();
         m.colpi = 0;
       }, true},
      {"5 bar: Ctrl+Down, F1", [&] { return !tieni_d.giu; }, [&] {
         taglio.batti({CTRL_GIU, TASTO_F1});
         m.tacca_contata = 1;
       }},
      {"F1", [] { return true; }, [&] { taglio.batti({TASTO_F1}); ++m.tacca_contata; }},
      {"F1", [] { return true; }, [&] { taglio.batti({TASTO_F1}); ++m.tacca_contata; }},
      {"F1", [] { return true; }, [&] { taglio.batti({TASTO_F1}); ++m.tacca_contata; }},
      {"the link lifted: F4 held", [&] { return maglia_sentita; }, [&] { tieni_f4.premi(); }},
      {"notch 0: N, 3, Z, X, 2", [&] { return m.a_zero(); }, [&] { taglio.batti({TASTO_N, TASTO_3, TASTO_Z, TASTO_X, TASTO_2}); }},
      {"E held", [] { return true; }, [&] { tieni_e.premi(); }},
      {"red needle at 3: E let go", [] { return rosso_a_3(); }, [&] { tieni_e.lascia_alla_lettura(); }, true},
      {"white needle under 3.5: M, L", [] { return ago_bianco() < 3.5 - 0.25 * lettore_banco::divisioni_e646.doppio_manometro; },
       [&] { taglio.batti({TASTO_M, TASTO_L}); }},
      {"hand brake on: B", [] { return lettore_banco::e646_banco::freno_a_mano_dato(); },
       [&] { taglio.batti({TASTO_B}); }},
  });

  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      if (tipo_mezzo != "646") {
        // The chained load: the E.645 of freight 56212, on the same clock.
        treno_caricato = nome_treno;
        finestre_prima_del_seguito = finestre_richieste().size();
        ora_caricamento = ora_simulata;
        esci_scenario = 1;
        tipo_mezzo = "";
        return;
      }
      preparazione.batti({CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10});
      pioggia_alla_partenza = intensita_precipitazione > 50;
      return;
    }
    if (p != passo_corsa::attesa) return;
    {
      momento_guida q;
      q.km = banco_e646::progressiva_m();
      q.al_carico = primo_quadro;
      q.mani_libere = !m.mani_occupate() && preparazione.mano.vuota() && interruzione.mano.vuota() &&
                      taglio.mano.vuota() && stato != fase::sfrena && stato != fase::preparazione &&
                      (interruzione.prossimo == 0 || interruzione.finiti());
      const bool tenuto = fermo_tenuto && q.mani_libere && m.colpi == 2;
      if (stato == fase::al_segnale && tenuto && vede_verde.r.visto_alle < 0 && lampada_blocco() == 2)
        q.fermo_a = "block signal";
      if (stato == fase::fermo && tenuto && vede_partenza.r.visto_alle < 0) q.fermo_a = fermate[prossima - 1].nome;
      if (stato == fase::taglio && tenuto && taglio.prossimo == 0) q.fermo_a = fermate[prossima - 1].nome;
      primo_quadro = false;
      if (presa.guarda(m, q)) return;
    }
    errori_visti = errori_conduzione;
    penalita_viste = penalita_servizio;
    m.inizio_quadro();
    const double v = banco_e646::tachimetro(), km = banco_e646::progressiva_m();
    m.ripetizione_segnali();
    if (ora_simulata > prossima_nota && stato != fase::preparazione && stato != fase::attesa) {
      prossima_nota = ora_simulata + (stato == fase::frenata ? 5 : 10);
      m.annota("km " + std::to_string(km) + ", " + std::to_string(v) + " km/h, notch " + std::to_string(tacca_roncola) +
               ", strokes " + std::to_string(m.colpi) + ", block " + std::to_string(lampada_blocco()) + ", phase " +
               std::to_string(static_cast<int>(stato)) + ", errors " + std::to_string(errori_conduzione));
    }
    if (lampada_blocco() == 2 && rosso_al_blocco++ == 0) {
      ora_rosso = ora_simulata;
      m.annota("block signal red");
    }
    if (lampada_blocco() >= 3 && rosso_al_blocco > 0 && via_libera_al_blocco++ == 0) {
      m.annota("block signal clear");
      fotografa("2398_blocco_via_libera");
    }
    if (stato == fase::al_segnale && !foto_rosso) {
      foto_rosso = true;
      fotografa("2398_blocco_rosso");
    }
    if (stato == fase::attesa && !foto_partenza) {
      foto_partenza = true;
      fotografa("2398_partenza");
    }
    if (scarica_sentita == false && suona(buffer_taglio_scarica)) scarica_sentita = true;
    if (maglia_sentita == false && suona(buffer_taglio_maglia)) maglia_sentita = true;
    switch (stato) {
      case fase::preparazione:
        preparazione.quadro(m);
        if (preparazione.finiti() && preparazione.mano.vuota() && !tieni_d.giu) stato = fase::attesa;
        break;
      case fase::attesa:
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.annota("Partenza consentita: Ctrl+Up");
          fari_accesi = intensita_fari > 0;
          m.mano.batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
          vede_partenza.azzera();
        }
        break;
      case fase::fermo:
        // Stopped: the speedometer at 0, the touch to hold the train; "Partenza consentita",
        // then the valve back to running.
        if (!fermo_tenuto && vede_fermo.pronto(banco_e646::tachimetro_a_zero())) {
          fermo_tenuto = true;
          m.verso(2);
        }
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.a_marcia();
          stato = fase::sfrena;
          vede_partenza.azzera();
        }
        break;
      case fase::al_segnale:
        // Standing at the red block signal, the touch in: away once it shows a proceed aspect.
        if (!fermo_tenuto && vede_fermo.pronto(banco_e646::tachimetro_a_zero())) {
          fermo_tenuto = true;
          m.verso(2);
        }
        if (vede_verde.pronto(lampada_blocco() >= 3)) {
          ora_via_libera = ora_simulata;
          m.annota("block signal clear: D");
          m.a_marcia();
          stato = fase::sfrena;
        }
        break;
      case fase::sfrena:
        if (m.valvola.vuota()) {
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia: {
        const double ammessa = banco_e646::velocita_ammessa(), avanti = banco_e646::velocita_linea();
        double obiettivo = ammessa - 5;
        if (avanti >= 0 && avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        // Up to the block signal: 50 km/h at most.
        if (prossima == 0) obiettivo = std::min(obiettivo, 50.0);
        // The loss of voltage on the climb after Santa Lucia: the hands on its steps, not on
        // the notching, from the needle's drop until the loads are on again.
        bool senza_tensione = false;
        if (prossima == 2) {
          interruzione.quadro(m);
          senza_tensione = !interruzione.finiti() && (interruzione.prossimo > 0 || voltmetro() < 500);
          if (km < 78200 && km > 77000) minimo_voltmetro_salita = std::min(minimo_voltmetro_salita, voltmetro());
        }
        const double dist = km - fermate[prossima].punto;
        const double inizio = inizio_avvicinamento(v, tocco_in_piu[prossima], tocchi[prossima], andature[prossima]);
        // The block signal seen clear before the braking point: no stop there.
        if (prossima == 0 && lampada_blocco() >= 3 && dist > inizio) {
          ++prossima;
          break;
        }
        if (dist < 1200 + andature[prossima].scarto && dist <= inizio + 200) spegni = true;
        if (spegni) obiettivo = 0;
        if (spegni && m.a_zero() && dist <= inizio) frena_ora = true;
        if (frena_ora) obiettivo = 0;
        // Braked by the cab signal: power off, the train let stop.
        if (presa.frenato) obiettivo = 0;
        // No new notch from 1,200 m before a station's point (but under 30 km/h on the climb);
        // towards the block signal notching goes on up to the power-off point.
        if (!senza_tensione) m.trazione(obiettivo, prossima == 0 || dist >= 1200 || v < 30);
        if (frena_ora && m.a_zero()) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          frenata.in_piu = tocco_in_piu[prossima];
          frenata.tocco = tocchi[prossima];
          frenata.passo_a = andature[prossima];
          frenata.avvia(m, dist, v);
          // On the climb to the block signal one reading under the table is enough for D.
          frenata.colpi.sotto_in_fila = prossima == 0 ? 1 : 2;
          // At Vaiano, braking from speed, the third stroke stays in while over the table.
          frenata.colpi.terzo_fino_alla_tabella = prossima == 2;
          stato = fase::frenata;
          frena_ora = spegni = false;
        }
        break;
      }
      case fase::frenata: {
        double dist = km - fermate[prossima].punto;
        const double riga = banco_e646::punto_fermata();
        if (riga < lettore_banco::non_mostrato) dist = riga;
        frenata.passo(m, dist, v);
        if (velocita_treno == 0) {
          m.annota(std::string("stopped at ") + fermate[prossima].nome + ", " + std::to_string(dist) + " m");
          arresti.push_back(dist);
          ++fatte;
          fermo_tenuto = false;
          vede_fermo.azzera();
          vede_partenza.azzera();
          vede_verde.azzera();
          if (prossima == 0) {
            stato = fase::al_segnale;
          } else if (prossima == numero_fermate - 1) {
            stato = fase::taglio;
          } else {
            stato = fase::fermo;
          }
          ++prossima;
        }
        break;
      }
      case fase::taglio:
        // The stars, once the sky has cleared over the standing train.
        if (!stelle_viste && conteggio_stelle() > 20) {
          stelle_viste = true;
          fotografa("2398_vaiano_notte");
        }
        // The daylight while the train stands at Vaiano: none by the end of the stop.
        luce_a_vaiano = luminosita;
        if (!fermo_tenuto && vede_fermo.pronto(banco_e646::tachimetro_a_zero())) {
          fermo_tenuto = true;
          m.verso(2);
        }
        // The cutting off once the touch holds the train.
        if (fermo_tenuto) taglio.quadro(m);
        m.mano_f4();
        break;
      case fase::fine:
        break;
    }
    const bool adagio = m.mani_occupate() || !preparazione.mano.vuota() || !interruzione.mano.vuota() ||
                        !taglio.mano.vuota() || ora_simulata < ora_mossa + 8 || (stato == fase::frenata && v < 40) ||
                        stato == fase::sfrena || stato == fase::preparazione || stato == fase::taglio;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (ora_simulata > 21 * 3600 + 40 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  e.riconoscimenti = m.riconoscimenti;
  e.riarmi = m.riarmi;
  e.transizioni = m.transizioni;
  return e;
}

}  // namespace
}  // namespace vardomix::leggimi_2398

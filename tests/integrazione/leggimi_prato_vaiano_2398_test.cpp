// Regional 2398, the evening's last E.646, driven by the manual's section "The last E.646 of the
// evening: regional 2398, Prato Centrale to Vaiano" (doc/e646.md) and nothing else (see
// leggimi_e646_famiglia.h): the locomotive woken from cold, the rain on the view from the
// start, the block signal after Prato held at stop by the freight ahead and seen to clear, the
// loss of line voltage on the climb read on the line voltmeter, the night stop at Vaiano with
// the signals and the stars lit, the locomotive cut off its coaches and stabled, and the chained
// load of the E.645's freight 56212.
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "tests/integrazione/leggimi_sera.h"
#include "tests/integrazione/vista_segnali.h"

namespace vardomix::prova_leggimi_prato_vaiano_2398 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_sera;
namespace {

// The stops of the section (chainage of the stopping point, m). The first is the block signal
// after Prato, where the train waits while the signal shows red.
struct fermata_leggimi {
  const char* nome;
  double punto;
};
constexpr fermata_leggimi fermate[] = {{"blocco", 79460}, {"Prato Santa Lucia", 78739}, {"Vaiano", 73239}};
constexpr int numero_fermate = 3;
// This short train stops shorter than the 2310 on the same touch: the section has it brake
// that many metres after the first drive's braking points (m).
constexpr double dopo_le_tabelle[] = {20, 0, 15};

// The top lamp of the block signal after Prato as the view draws it (0 while not in view).
int lampada_blocco() { return vista_segnali::lampada_segnale(46); }

// The climb after Prato: the speed (km/h) from which the train, its brake let off, runs out
// that many metres (the section's table: 20 m from 10 km/h, 30 from 12, 40 from 14, 50 from 16).
double via_in_salita(double metri) {
  static constexpr double tabella_salita[][2] = {{0, 0}, {20, 10}, {30, 12}, {40, 14}, {50, 16}, {60, 17.5}};
  return tra_colonne(tabella_salita, metri);
}

class Leggimi2398 : public guida_leggimi {
 protected:
  Leggimi2398() : guida_leggimi("2398") {}
};

TEST_F(Leggimi2398, DaPratoAVaianoDiSeraComeDiceIlManuale) {
  macchinista_leggimi m;
  enum class fase { preparazione, attesa, sfrena, marcia, frenata, fermo, al_segnale, taglio, fine } stato = fase::preparazione;
  int prossima = 0, fatte = 0;
  std::vector<double> arresti;
  occhio vede_partenza, vede_verde;
  int confronto = 0;
  bool finale = false, frena_ora = false, spegni = false;
  passo_quadri passo_q;
  double ora_mossa = -1e9, prossima_nota = 0;
  tasto_tenuto chiudi_ir{TASTO_I};

  // What the drive saw, where the section says.
  bool pioggia_alla_partenza = false, fari_accesi = false;
  int rosso_al_blocco = 0, via_libera_al_blocco = 0;
  double ora_rosso = 0, ora_via_libera = 0;
  double minimo_voltmetro_salita = 1e9;
  bool tensione_tornata = false;
  double luce_a_vaiano = -1;
  bool stelle_viste = false, foto_rosso = false, foto_partenza = false;
  bool scarica_sentita = false, maglia_sentita = false;
  std::string treno_caricato;
  size_t finestre_prima_del_seguito = 0;
  double ora_caricamento = 0;

  // Steps 2 to 7 of the section: the locomotive woken.
  passi preparazione;
  preparazione.aggiungi({
      {"M: further controls", [] { return true; }, [] { batti(TASTO_M); }},
      {"B: battery", [] { return true; }, [] { batti(TASTO_B); }},
      {"L: hand brake off", [] { return true; }, [] { batti(TASTO_L); }},
      {"hand brake off: M", [] { return freno_a_mano <= 0; }, [] { batti(TASTO_M); }},
      {"9, F, 2", [] { return true; }, [&] { preparazione.mano.aggiungi({TASTO_9, TASTO_FARI, TASTO_2}); }},
      {"kV LINEA up: I held", [] { return voltmetro() > 3000; }, [&] { chiudi_ir.tieni(true); }},
      {"breaker lamp: I let go", [] { return lampada_interruttore(); }, [&] { chiudi_ir.tieni(false); }, true},
      {"3, Z, X, 6", [] { return true; }, [&] { preparazione.mano.aggiungi({TASTO_3, TASTO_Z, TASTO_X, TASTO_6}); }},
      {"REC lamp: D to 5 bar", [] { return spia_rec == 1; }, [&] { m.vuoi(macchinista_leggimi::tocco::marcia); }},
  });
  // The loss of line voltage: the section's step 12.
  passi interruzione;
  interruzione.aggiungi({
      // With no voltage the grouping lamps and the ammeter are dark at any notch: F4 is held
      // until the handle stands at 0 on its dial.
      {"kV LINEA at 0: F4 held", [] { return voltmetro() < 500; }, [&] {
         m.f4.tieni(true);
         m.ora_f4 = ora_simulata;
       }},
      {"handle at 0: 3, Z, X, O", [&] { return !m.f4.giu && tacca_disegnata() == 0; },
       [&] { interruzione.mano.aggiungi({TASTO_3, TASTO_Z, TASTO_X, TASTO_O}); }},
      {"kV LINEA back: I held", [] { return voltmetro() > 3000; }, [&] {
         tensione_tornata = true;
         chiudi_ir.tieni(true);
       }},
      {"breaker lamp: I let go", [] { return lampada_interruttore(); }, [&] { chiudi_ir.tieni(false); }, true},
      {"REC lamp: 3, Z, X", [] { return spia_rec == 1; }, [&] { interruzione.mano.aggiungi({TASTO_3, TASTO_Z, TASTO_X}); }},
  });
  // Steps 14 to 16: the locomotive cut off its coaches and stabled.
  // E held to the stabling pressure: the brake-valve hand of the drive lets go of its own E.
  tasto_tenuto tieni_e{TASTO_E};
  passi taglio;
  taglio.aggiungi({
      {"standing: 6 (REC off)", [&] { return m.valvola_ferma(); }, [] { batti(TASTO_6); }},
      {"the air let out: D to 5 bar", [&] { return scarica_sentita; }, [&] { m.vuoi(macchinista_leggimi::tocco::marcia); }},
      {"5 bar: Ctrl+Down, F1", [&] { return m.valvola_ferma() && ago_rosso() > 4.95; }, [&] { taglio.mano.aggiungi({CTRL_GIU, TASTO_F1}); }},
      {"F1", [] { return true; }, [] { batti(TASTO_F1); }},
      {"F1", [] { return true; }, [] { batti(TASTO_F1); }},
      {"F1", [] { return true; }, [] { batti(TASTO_F1); }},
      {"the link lifted: F4", [&] { return maglia_sentita; }, [&] { m.f4.tieni(true); m.ora_f4 = ora_simulata; }},
      {"notch 0: N, 3, Z, X, 2", [&] { return m.a_zero(); }, [&] { taglio.mano.aggiungi({TASTO_N, TASTO_3, TASTO_Z, TASTO_X, TASTO_2}); }},
      {"E held", [] { return true; }, [&] { tieni_e.tieni(true); }},
      {"red needle 3.4: E let go", [] { return ago_rosso() <= 3.4; }, [&] { tieni_e.tieni(false); }, true},
      {"white needle at 3.5: M, L", [] { return ago_bianco() <= 3.5; }, [&] { taglio.mano.aggiungi({TASTO_M, TASTO_L}); }},
      {"hand brake on: B, M", [] { return freno_a_mano >= 1; }, [&] { taglio.mano.aggiungi({TASTO_B, TASTO_M}); }},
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
      for (tasto_guida t : {CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10}) batti(t);
      pioggia_alla_partenza = intensita_precipitazione > 50;
      return;
    }
    if (p != passo_corsa::attesa) return;
    rilascia_battuti();
    const std::vector<std::string> vista = testi_sulla_vista();
    const double v = tachimetro(), km = progressiva_m(vista);
    m.ripetizione_segnali();
    m.mano_valvola();
    if (ora_simulata > prossima_nota && stato != fase::preparazione && stato != fase::attesa) {
      prossima_nota = ora_simulata + (stato == fase::frenata ? 5 : 10);
      m.annota("km " + std::to_string(km) + ", " + std::to_string(v) + " km/h, notch " + std::to_string(tacca_disegnata()) +
               ", ammessa " + std::to_string(valore_riga(vista, 120)) + ", red " + std::to_string(ago_rosso()) +
               ", block " + std::to_string(lampada_blocco()) + ", phase " + std::to_string(static_cast<int>(stato)));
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
        if (preparazione.finiti() && m.valvola_ferma() && ago_rosso() > 4.95) stato = fase::attesa;
        break;
      case fase::attesa:
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.annota("Partenza consentita: Ctrl+Up");
          fari_accesi = intensita_fari > 0;
          batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::fermo:
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.vuoi(macchinista_leggimi::tocco::marcia);
          stato = fase::sfrena;
          vede_partenza.azzera();
        }
        break;
      case fase::al_segnale:
        // Standing at the red block signal: away once it shows a proceed aspect.
        if (vede_verde.pronto(lampada_blocco() >= 3)) {
          ora_via_libera = ora_simulata;
          m.annota("block signal clear: D");
          m.vuoi(macchinista_leggimi::tocco::marcia);
          stato = fase::sfrena;
        }
        break;
      case fase::sfrena:
        if (m.valvola_ferma()) {
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia: {
        const double ammessa = valore_riga(vista, 120), avanti = valore_riga(vista, 122);
        double obiettivo = ammessa - 5;
        if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        // Up to the block signal: 50 km/h at most.
        if (prossima == 0) obiettivo = std::min(obiettivo, 50.0);
        // The loss of voltage on the climb after Santa Lucia.
        if (prossima == 2) {
          interruzione.quadro(m);
          if (interruzione.prossimo > 0 && !interruzione.finiti()) obiettivo = 0;
          if (km < 78200 && km > 77000) minimo_voltmetro_salita = std::min(minimo_voltmetro_salita, voltmetro());
        }
        const double dist = km - fermate[prossima].punto;
        const double inizio = inizio_frenata(v) - dopo_le_tabelle[prossima];
        // The block signal seen clear before the braking point: no stop there.
        if (prossima == 0 && lampada_blocco() >= 3 && dist > inizio) {
          ++prossima;
          break;
        }
        if (dist < 1200 && dist <= inizio + 200) spegni = true;
        if (spegni) obiettivo = 0;
        if (spegni && m.a_zero() && dist <= inizio) frena_ora = true;
        if (frena_ora) obiettivo = 0;
        // No new notch from 1,200 m before a station's point (but under 30 km/h on the climb);
        // towards the block signal notching goes on up to the power-off point.
        m.trazione(obiettivo, prossima == 0 || dist >= 1200 || v < 30);
        if (frena_ora && m.a_zero()) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          m.vuoi(macchinista_leggimi::tocco::piu);
          stato = fase::frenata;
          confronto = 0;
          finale = false;
          frena_ora = spegni = false;
          while (confronto < numero_confronti && confronti[confronto] >= dist) ++confronto;
        }
        break;
      }
      case fase::frenata: {
        double dist = km - fermate[prossima].punto;
        const double riga = valore_riga(vista, 140);
        if (!std::isnan(riga)) dist = riga;
        const bool salita_al_blocco = prossima == 0 && dist <= 60;
        if (salita_al_blocco && dist > 8) {
          // The climb's own rule below.
        } else if (!finale && dist <= 8) {
          finale = true;
          if ((v <= 10 || ago_rosso() < 4.6) && ago_rosso() < 4.95) m.vuoi(macchinista_leggimi::tocco::meno);
        } else if (ago_rosso() > 4.95 && m.valvola_ferma() && v >= tabella(dist) && v > 12) {
          m.vuoi(macchinista_leggimi::tocco::piu);
        } else if (ago_rosso() < 4.6 && m.valvola_ferma() && v <= tabella(dist) + 1) {
          m.vuoi(macchinista_leggimi::tocco::meno);
        } else if (confronto < numero_confronti && dist <= confronti[confronto]) {
          const double t = velocita_confronti[confronto];
          const double a = confronti[confronto];
          if (v > t + 2 && a <= 200 && a >= 70 && ago_rosso() > 4.6) m.vuoi(macchinista_leggimi::tocco::piu);
          if (v < t - (a <= 50 ? 2 : 3) && a <= 100 && ago_rosso() > 4.6 && ago_rosso() < 4.95)
            m.vuoi(macchinista_leggimi::tocco::meno);
          ++confronto;
        }
        // On the climb to the block signal, in the last 60 m: the brake let off (D) once the
        // speed is down to the one the climb runs out in the metres left; let off and more than
        // 2 km/h over it, a touch of E.
        if (prossima == 0 && dist <= 60 && dist > 8 && m.valvola_ferma()) {
          if (ago_rosso() < 4.95 && v <= via_in_salita(dist)) m.vuoi(macchinista_leggimi::tocco::meno);
          if (ago_rosso() > 4.95 && v > via_in_salita(dist) + 2) m.vuoi(macchinista_leggimi::tocco::piu);
        }
        if (lettore_banco::a_zero(tachimetro(), lettore_banco::divisioni_e646.tachimetro)) {
          m.annota(std::string("stopped at ") + fermate[prossima].nome + ", " + std::to_string(dist) + " m");
          arresti.push_back(dist);
          ++fatte;
          m.vuoi(macchinista_leggimi::tocco::piu);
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
        taglio.quadro(m);
        m.mano_f4();
        break;
      case fase::fine:
        break;
    }
    const bool adagio = m.mani_occupate() || chiudi_ir.giu || ora_simulata < ora_mossa + 8 ||
                        (stato == fase::frenata && v < 40) || stato == fase::sfrena || stato == fase::preparazione ||
                        stato == fase::taglio;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (ora_simulata > 21 * 3600 + 40 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  std::printf("riconoscimenti %d, riarmi %d, transizioni %d\n", m.riconoscimenti, m.riarmi, m.transizioni);
  // Step 1: rain on the view from the load, and the dipped headlights lit at the departure.
  EXPECT_TRUE(pioggia_alla_partenza);
  EXPECT_TRUE(fari_accesi);
  // Steps 9-10: the block signal held red by the freight ahead, then clear.
  EXPECT_GT(rosso_al_blocco, 0);
  EXPECT_GT(via_libera_al_blocco, 0);
  EXPECT_GT(ora_via_libera, ora_rosso);
  // Step 12: the line voltmeter at 0 on the climb, and back.
  EXPECT_LT(minimo_voltmetro_salita, 100);
  EXPECT_TRUE(tensione_tornata);
  // Step 13: night at Vaiano.
  EXPECT_EQ(luce_a_vaiano, 0);
  EXPECT_TRUE(stelle_viste);
  EXPECT_EQ(fatte, numero_fermate);
  for (const double a : arresti) EXPECT_LE(std::abs(a), 10);
  // Steps 14-16: cut off, stabled, and the chained load of the E.645.
  EXPECT_TRUE(scarica_sentita);
  EXPECT_TRUE(maglia_sentita);
  EXPECT_EQ(treno_caricato, "56212");
  // No question before the chained load (the freight's own recording is offered when it ends).
  for (size_t i = 0; i < finestre_prima_del_seguito && i < finestre_richieste().size(); ++i)
    EXPECT_NE(finestre_richieste()[i].stile & 7, vbYesNo) << finestre_richieste()[i].prompt;
  EXPECT_EQ(m.riarmi, 1);  // the one after the battery came on
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_2398

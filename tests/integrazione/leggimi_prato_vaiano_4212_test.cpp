// The TAF regional 4212 driven the way its driver's card in the manual tells a newcomer (doc/taf.md,
// "Its drive: regional 4212", with the start from cold, the brakes' method and the change of cab
// of the same chapter), from the cold unit at Prato Centrale to the change of cab at Vernio and the final
// evaluation: powered on and made ready with the section's keys in the section's order, the
// doors worked on the platform side at each stop, the automatic regulation set to the
// section's speeds, the stops at Prato Santa Lucia, Vaiano (with its brake test, the train held
// on the straight-air brake) and Carmignanello, the neutral section with the converter off, the
// works slow-down, Vernio; there the cab is left for the other end (brake pipe emptied, cab
// signal off, pantograph down, desk key out, batteries on), and the end of the run waits until
// the desk has stood so for 4 s. Each step waits for what the section says the driver sees (a
// lamp as drawn on the desk, the left screen and its set-speed read-out, the line voltage
// needle, the speedometer, the brake valve's handle, the double gauge's brake-pipe needle, a
// lever's knob on its marks, the rows and the stop panel written over the view) and comes a
// person's reaction time after it (VARDOMIX_REAZIONE_S); the driving itself is the TAF
// driver's of leggimi_taf.h.
#include "tests/integrazione/leggimi_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_4212 {
namespace {

using namespace leggimi_taf;

TEST(LeggimiTaf, Prato_Vaiano_4212_FinoAllaValutazione) {
  macchinista_taf m;
  m.verso = -1;
  m.ora_zero = hms(7, 0, 0);
  m.ora_limite = hms(7, 44, 0);

  static const fermata fermate[] = {{"Prato Santa Lucia", 79600, PORTE_APRI_SX},
                                    {"Vaiano", 74200, PORTE_APRI_DX},
                                    {"Carmignanello", 70200, PORTE_APRI_SX},
                                    {"Vernio", 63750, PORTE_APRI_DX}};
  constexpr int numero_fermate = 4;
  // The section's set speeds and places.
  constexpr double velocita_uscita = 55, velocita_linea = 85;
  constexpr double neutro_km = 70900, avviso_rallentamento_km = 67450;
  // The works slow-down: the speed row first shows 60, then more.
  bool visto_60 = false;
  double partenza_alle = -1;

  m.copione = {
      // --- powering on: rows, panel, battery switch, power-on button until the waiting lamp ---
      {"righe", m.dopo(1), [&] { m.batti(RIGA_PENALITA); }},
      {"velocita ammessa", [&] { return m.mani_libere(); }, [&] { m.batti(RIGA_VELOCITA); }},
      {"progressiva", [&] { return m.mani_libere(); }, [&] { m.batti(RIGA_PROGRESSIVA); }},
      {"pannello", [&] { return m.mani_libere(); }, [&] { m.batti(PANNELLO); }},
      {"bipolare", [&] { return m.mani_libere(); }, [&] { m.batti(BIPOLARE); }},
      {"accensione", [&] { return m.mani_libere(); }, [&] { m.tieni_fino(ACCENSIONE, spia_attesa); }},
      {"pannello chiuso", [&] { return spia_attesa() && m.mani_libere(); }, [&] { m.batti(PANNELLO); }},
      {"chiave", [&] { return m.mani_libere(); }, [&] { m.clic_chiave(); }},
      // --- the start-up sequence ends: the waiting lamp out, the left screen lit ---
      {"schermo sinistro", [&] { return schermo_sinistro_acceso() && !spia_attesa() && m.mani_libere(); },
       [&] { m.batti(PANTOGRAFO_T1); }},
      {"tensione di linea", [] { return tensione_letta() > 3000; },
       [&] { m.tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }},
      {"interruttore chiuso", [&] { return !spia_ir_aperto() && m.mani_libere(); }, [&] { m.batti(GS); }},
      {"fari", [&] { return m.mani_libere(); }, [&] { m.batti(FARI); }},
      {"freno a molla", [&] { return m.mani_libere(); }, [&] { m.batti(FRENO_A_MOLLA); }},
      // --- the air: the spring-brake lamp out, then the bogie-braked lamp ---
      {"spia freno a molla spenta", [] { return !spia_freno_a_molla_accesa(); }, [] {}},
      {"carrello frenato spento", [] { return !spia_carrello_frenato_accesa(); }, [] {}},
      // --- standing at Prato Centrale: the doors opened on the platform side (right), the set
      // speed for the way out of the station ---
      {"porte aperte", [&] { return m.mani_libere(); }, [&] { m.batti(PORTE_APRI_DX); }},
      {"V imp 55", [&] { return m.mani_libere(); }, [&] { m.imposta(velocita_uscita); }},
      {"partenza consentita", [&] { return m.partenza_consentita() && m.impostata(); }, [&] {
         partenza_alle = ora_simulata;
         m.batti(INVERTITORE_AVANTI);
       }},
      {"leva", [&] { return m.mani_libere(); }, [&] { m.leva_su(); }},
      // --- once the speed row shows more than 60 ---
      {"V imp 85", [] { return v_.velocita_ammessa() == 100; }, [&] { m.imposta(velocita_linea); }},
  };
  for (int i = 0; i < numero_fermate; ++i) {
    const fermata& f = fermate[i];
    const bool ultima = i == numero_fermate - 1;
    const std::string n = f.nome;
    m.fermata_a(f, ultima);
    if (ultima) break;
    if (n == "Vaiano") {
      // The brake test the stop panel asks for, the train held meanwhile by the straight-air
      // brake: release, apply, release.
      m.copione.push_back({"prova freno: moderabile", [] { return v_.mostra(166); },
                           [&] { m.tieni_fino(MODERABILE_FRENA, moderabile_a_fondo); }});
      m.copione.push_back({"prova freno: sfrenare", [&] { return moderabile_a_fondo() && m.mani_libere(); },
                           [&] { m.sfrena(); }});
      m.copione.push_back({"prova freno: frenare", [] { return v_.mostra(164); }, [&] { m.valvola_a(4.0); }});
      m.copione.push_back({"prova freno: sfrenare ancora", [] { return v_.mostra(166); }, [&] { m.sfrena(); }});
      m.copione.push_back({"prova freno eseguita", [] { return v_.mostra(168); }, [] {}});
      // The brake released by the test: the lever, then the straight-air brake off.
      m.copione.push_back({"partenza da " + n, [&] { return m.partenza_consentita() && m.sfrenato(); }, [&] { m.leva_su(); }});
      m.copione.push_back({"moderabile sfrenato", [&] { return leva_a_meta() && m.mani_libere(); },
                           [&] { m.tieni_fino(MODERABILE_SFRENA, moderabile_sfrenato); }});
      // The neutral section at km 70.590: passed with no current at all, the converter off;
      // the breaker opens in it and is closed again past it.
      m.copione.push_back({"tratto neutro: leva a 0", [&] { return m.passato(neutro_km); }, [&] { m.leva_giu(); }});
      m.copione.push_back({"tratto neutro: GS", [&] { return leva_a_zero() && m.mani_libere(); }, [&] { m.batti(GS); }});
      m.copione.push_back({"dopo il tratto neutro: N",
                           [] { return spia_ir_aperto() && !spia_attesa() && tensione_letta() > 3000; },
                           [&] { m.batti(INVERTITORE_ZERO); }});
      m.copione.push_back({"dopo il tratto neutro: I", [&] { return m.mani_libere(); },
                           [&] { m.tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }});
      m.copione.push_back({"dopo il tratto neutro: GS", [&] { return !spia_ir_aperto() && m.mani_libere(); },
                           [&] { m.batti(GS); }});
      m.copione.push_back({"dopo il tratto neutro: avanti", [&] { return m.mani_libere(); },
                           [&] { m.batti(INVERTITORE_AVANTI); }});
    } else {
      m.partenza_da(f.nome);
    }
    if (n == "Carmignanello") {
      // The works slow-down (60 km/h, km 66.450 to 65.950): the set speed down to 55 at its
      // warning board, back to 85 once the speed row shows more than 60 again.
      m.copione.push_back({"avviso del rallentamento: V imp 55", [&] { return m.passato(avviso_rallentamento_km); },
                           [&] { m.imposta(velocita_uscita); }});
      m.copione.push_back({"fine del rallentamento: V imp 85", [&] {
                             if (v_.velocita_ammessa() <= 60) visto_60 = true;
                             return visto_60 && v_.velocita_ammessa() == 110;
                           },
                           [&] { m.imposta(velocita_linea); }});
    }
  }
  // At Vernio the cab is changed for the way back.
  m.cambio_banco();

  // What the program asks of a change of cab, watched (not driven by): the straight-air brake
  // off, the batteries on, the cab signal off, the brake valve at 3.5 bar or below, the brake
  // pipe at 0.2 bar or below, the desk key out. From when it first holds to the evaluation.
  double lasciato_dal = -1;
  bool lasciato_rotto = false, foto = false;
  double tenuto_alla_valutazione = -1;  // the program's count of the conditions held, s
  m.ogni_quadro = [&] {
    if (tenuto_alla_valutazione < 0 && m.ora_valutazione >= 0) tenuto_alla_valutazione = stato_taf.tempo_cambio_banco;
    if (!foto && m.ora_cambio_banco >= 0) {
      foto = true;
      fotografa("taf_4212_cambio_banco");
    }
    const bool lasciato = leva_freno_moderabile <= 0.05 && batterie_inserite != 0 &&
                          scenario.condizioni_iniziali.stato_rs != 1 && pressione_rubinetto_freno <= 3.5 &&
                          pressione_condotta <= 0.2 && chiave_banco <= 0;
    if (lasciato && lasciato_dal < 0) lasciato_dal = ora_simulata;
    if (!lasciato && lasciato_dal >= 0 && m.ora_valutazione < 0) lasciato_rotto = true;
  };

  m.corri("\"Prato_Vaiano\",\"4212\"\r\n");

  EXPECT_EQ(m.prossimo, m.copione.size()) << "script stuck at: " << (m.prossimo < m.copione.size() ? m.copione[m.prossimo].nome : "");
  EXPECT_TRUE(m.finito);
  EXPECT_GE(partenza_alle, hms(7, 12, 0));
  EXPECT_EQ(m.fatte, numero_fermate);
  for (double e : m.errori_fermata) EXPECT_LE(std::fabs(e), 10);
  const auto letta = m.valutazione.leggi();
  EXPECT_EQ(letta.servizio, 0);
  EXPECT_EQ(letta.errori, 0);
  EXPECT_EQ(letta.punti, 0);
  EXPECT_FALSE(m.domanda);
  // The end of the run came through the change of cab: no evaluation while the driver left the
  // desk (the doors at Vernio were open long before), then the conditions held 4 s and the
  // end's 5 s followed (less up to two of the half-second frames the drive runs while it
  // stands).
  EXPECT_GT(m.ora_cambio_banco, m.ora_ultima_fermata);
  ASSERT_GE(lasciato_dal, 0);
  EXPECT_FALSE(lasciato_rotto);
  EXPECT_GT(lasciato_dal, m.ora_ultima_fermata + 10);
  EXPECT_GE(m.ora_valutazione, lasciato_dal + 8);
  EXPECT_LE(m.ora_valutazione, lasciato_dal + 10.5);
  EXPECT_GT(tenuto_alla_valutazione, 4);
  std::printf("cambio di banco: fermo a Vernio %.1f s, banco lasciato %.1f s, valutazione %.1f s\n",
              m.ora_ultima_fermata - m.ora_zero, lasciato_dal - m.ora_zero, m.ora_valutazione - m.ora_zero);
  leggimi_valutazione::stampa_valutazione(m.fatte, numero_fermate, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_4212

// The TAF regional 6235 stopped by the cab signal on the 15 per mille climb before Castagneto and
// started again there, on the running program: the unit driven by its driver's card (doc/taf.md)
// out of Borgonuovo and through the stop at Pieve Sant'Andrea; past km 18.000 the driver leaves
// the yellow button alone, so that the code 180 of Castagneto's warning signal (km 18.702) brakes
// the unit to a stand on the climb, the blue knob up as it was running. Then, a person's reaction
// time after each cue, ← until the knob is at the bottom and:
// - the re-arm without the straight-air brake: Ctrl+R once the blue button stays lit, the blue
//   knob raised a reaction time (1 to 2 s) later.
//   The knob comes up while the brake pipe is still refilling, below 4.5 bar: the needle of the
//   kN gauge stays at 0 while its triangle shows the knob's effort, the brakes let go and the
//   unit runs back down the climb. A minute on, as the chapter says: ← until the knob is at the
//   bottom, S until the straight-air handle is fully over, and once the unit stands the knob
//   raised again: it pulls.
// - as the chapter says ("On a climb after the brake pipe has been emptied"): S until the
//   straight-air handle is fully over, Ctrl+R once the blue button stays lit, the knob raised
//   to its first mark once the brake pipe's red needle reads 5 bar and the main reservoirs'
//   needle (SP) 6.5 bar, W, the knob to the middle mark: the unit does not roll back. (The cab
//   signal's venting draws on the main reservoirs while the brake valve stays at running: after
//   the half minute the blue button takes to stay lit they are below 6 bar, which cuts the
//   traction as well, and the compressors take a minute or so to bring them back.)
// Every key goes through the main window's handlers, every reading through the desk as drawn.
#include "tests/integrazione/leggimi_taf.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6235_salita {
namespace {

using namespace leggimi_taf;

struct esito {
  bool fermato = false, ripreso = false;
  double km_fermo = 0;
  // From the knob raised after the re-arm: m rolled back (at most, and in the first minute),
  // km/h back at most, the kN needle at most and the triangle at most, as read.
  double indietro = 0, indietro_minuto = 0, velocita_indietro = 0, ago_massimo = 0, indice_massimo = 0;
};

esito guida(bool come_la_carta) {
  macchinista_taf m;
  m.verso = 1;
  m.ora_zero = hms(9, 0, 0);
  m.ora_limite = hms(9, 30, 0);
  static const fermata pieve{"Pieve Sant'Andrea", 16600, PORTE_APRI_SX};
  esito e;
  double posizione_ferma = 0, leva_alle = -1;
  bool guarda = false;
  auto finisci = [] {
    esci_scenario = 1;
    tipo_mezzo = "";
  };

  m.copione = {
      {"righe", m.dopo(1), [&] { m.batti(RIGA_PENALITA); }},
      {"velocita ammessa", [&] { return m.mani_libere(); }, [&] { m.batti(RIGA_VELOCITA); }},
      {"progressiva", [&] { return m.mani_libere(); }, [&] { m.batti(RIGA_PROGRESSIVA); }},
      {"pronto", [&] { return m.mani_libere() && schermo_sinistro_acceso() && tensione_letta() > 3000 && !spia_ir_aperto(); },
       [&] { m.batti(PORTE_APRI_SX); }},
      {"porte aperte", [&] { return m.mani_libere() && !spia_porte_chiuse(); }, [] {}},
      {"V imp 55", [&] { return m.mani_libere(); }, [&] { m.imposta(55); }},
      {"partenza consentita", [&] { return m.partenza_consentita() && m.impostata(); }, [&] { m.batti(INVERTITORE_AVANTI); }},
      {"leva", [&] { return m.mani_libere(); }, [&] { m.leva_su(); }},
      {"V imp 75", [] { return v_.velocita_ammessa() > 60; }, [&] { m.imposta(75); }},
  };
  m.fermata_a(pieve, false);
  m.partenza_da(pieve.nome);
  m.copione.push_back({"km 18.000: il pulsante giallo lasciato stare", [&] { return m.passato(18000); }, [&] {
                         m.senza_riconoscimento = true;
                         m.senza_riarmo = true;
                       }});
  m.copione.push_back({"fermo dalla ripetizione segnali", [&] { return riarmo_acceso() && m.fermo(); }, [&] {
                         e.fermato = true;
                         e.km_fermo = m.progressiva() / 1000;
                         m.senza_riconoscimento = false;
                         m.leva_giu();
                       }});
  if (come_la_carta) {
    m.copione.push_back({"S a fondo", [&] { return m.mani_libere(); }, [&] { m.tieni_fino(MODERABILE_FRENA, moderabile_a_fondo); }});
  }
  // The blue button steady (it blinks while the unit brakes): seen lit for two seconds.
  double blu_da = -1;
  auto blu_fisso = [&] {
    if (!riarmo_acceso()) blu_da = -1;
    else if (blu_da < 0) blu_da = ora_simulata;
    return blu_da >= 0 && ora_simulata - blu_da > 2 && m.mani_libere();
  };
  m.copione.push_back({"Ctrl+R", blu_fisso, [&] { m.batti(RS_RIARMO); }});
  auto alza = [&] {
    posizione_ferma = posizione_treno;
    leva_alle = ora_simulata;
    guarda = true;
    m.leva_su();
  };
  if (come_la_carta) {
    std::vector<passo> via = m.via_dal_moderabile(
        "condotta a 5 bar, serbatoi a 6,5", [&] { return m.mani_libere() && condotta_letta() >= 5 && serbatoi_letti() >= 6.375; });
    via[0].fai = [&] {
      posizione_ferma = posizione_treno;
      leva_alle = ora_simulata;
      guarda = true;
      m.leva_al_primo();
    };
    m.copione.insert(m.copione.end(), via.begin(), via.end());
    m.copione.push_back({"via", [&] { return m.mani_libere() && kmh() > 5; }, [&] {
                           e.ripreso = true;
                           finisci();
                         }});
  } else {
    m.copione.push_back({"leva, una reazione dopo", [&] { return m.mani_libere(); }, alza});
    m.copione.push_back({"un minuto dopo: leva giu", [&] { return ora_simulata >= leva_alle + 60; }, [&] { m.leva_giu(); }});
    m.copione.push_back({"S a fondo", [&] { return m.mani_libere(); }, [&] { m.tieni_fino(MODERABILE_FRENA, moderabile_a_fondo); }});
    m.copione.push_back({"fermo sul moderabile: leva", [&] { return m.mani_libere() && m.fermo(); }, [&] {
                           guarda = false;
                           m.leva_su();
                         }});
    m.copione.push_back({"l'ago tira: W", [] { return ago_kn() >= 20; },
                         [&] { m.tieni_fino(MODERABILE_SFRENA, moderabile_sfrenato); }});
    m.copione.push_back({"via", [&] { return m.mani_libere() && kmh() > 5; }, [&] {
                           e.ripreso = true;
                           finisci();
                         }});
  }
  m.ogni_quadro = [&] {
    if (!guarda) return;
    e.indietro = std::max(e.indietro, posizione_ferma - posizione_treno);
    if (ora_simulata <= leva_alle + 60) e.indietro_minuto = e.indietro;
    e.velocita_indietro = std::max(e.velocita_indietro, -kmh());
    if (ora_simulata <= leva_alle + 60) {
      e.ago_massimo = std::max(e.ago_massimo, ago_kn());
      e.indice_massimo = std::max(e.indice_massimo, indice_kn());
    }
  };

  m.corri("\"Borgonuovo_Roccalta\",\"6235\"\r\n");
  EXPECT_EQ(m.prossimo, m.copione.size()) << "script stuck at: " << (m.prossimo < m.copione.size() ? m.copione[m.prossimo].nome : "");
  std::printf("%s: stopped at km %.3f; from the knob %.1f m back in the first minute, %.1f m at most, up to %.1f km/h; "
              "the kN needle at most %.0f kN, the triangle %.0f kN\n",
              come_la_carta ? "as the chapter says" : "knob a reaction after Ctrl+R", e.km_fermo, e.indietro_minuto, e.indietro,
              e.velocita_indietro, e.ago_massimo, e.indice_massimo);
  return e;
}

TEST(LeggimiTaf, Borgonuovo_Roccalta_6235_RipartenzaInSalitaDopoLaRipetizioneSegnali) {
  {
    SCOPED_TRACE("knob a reaction after Ctrl+R");
    const esito e = guida(false);
    EXPECT_TRUE(e.fermato);
    EXPECT_GT(e.km_fermo, 18.702);
    EXPECT_LT(e.km_fermo, 19.4);
    EXPECT_LT(e.ago_massimo, 10);
    EXPECT_GE(e.indice_massimo, 100);
    EXPECT_GT(e.indietro_minuto, 100);
    EXPECT_TRUE(e.ripreso) << "the knob at the bottom, stopped on the straight-air brake, raised again: it pulls";
  }
  {
    SCOPED_TRACE("as the chapter says");
    const esito e = guida(true);
    EXPECT_TRUE(e.fermato);
    EXPECT_LT(e.indietro, 0.5);
    EXPECT_TRUE(e.ripreso);
  }
}

}  // namespace
}  // namespace vardomix::prova_leggimi_borgonuovo_roccalta_6235_salita

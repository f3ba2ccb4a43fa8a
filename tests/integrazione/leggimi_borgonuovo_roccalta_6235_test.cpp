// The TAF regional 6235 driven by its driver's card in the manual (doc/taf.md, "The regional 6235:
// Borgonuovo Scalo to Molino del Sasso, stabled for the day", with the brakes' method and the
// stabling of the same chapter): the unit found ready at Borgonuovo Scalo, the
// doors worked on the platform side, the automatic regulation set to the section's speeds, the
// stops at Pieve Sant'Andrea and Castagneto, the last one at Molino del Sasso, where the unit is
// stabled (brake valve at emergency, spring brake, headlights off, converter and pantograph
// off, desk key out, batteries off) and the end of the run waits until all has stood so for
// 4 s. The driving is the TAF driver's of leggimi_taf.h, as in the 4212 drive.
#include "tests/integrazione/leggimi_taf.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6235 {
namespace {

using namespace leggimi_taf;

TEST(LeggimiTaf, Borgonuovo_Roccalta_6235_FinoAlRicovero) {
  macchinista_taf m;
  note_corsa n;
  n.alla_partenza = [] { fotografa("taf_6235_borgonuovo"); };
  corsa_6235(m, n);
  m.foto_arrivi = "taf_6235_arrivo_";
  constexpr int numero_fermate = 3;
  m.stazionamento();

  // What the program asks of a stabling, watched (not driven by): converter and both
  // pantographs off, the brake pipe and the brake valve at 3.5 bar or below, the spring brake
  // applied, the batteries off. From when it first holds to the evaluation.
  double ricoverato_dal = -1;
  bool ricovero_rotto = false, foto = false;
  // The unit as the evaluation came: batteries, spring brake, pantograph T1.
  int32_t batterie_alla_fine = -1, pantografo_alla_fine = -1;
  double freno_a_molla_alla_fine = -1;
  m.ogni_quadro = [&] {
    const bool ricoverato = interruttore_gs <= 0 && interruttore_t1 <= 0 && interruttore_t2 <= 0 && pressione_condotta <= 3.5 &&
                            pressione_rubinetto_freno <= 3.5 && freno_a_mano >= 0.9 && batterie_inserite != 1;
    if (ricoverato && ricoverato_dal < 0) ricoverato_dal = ora_simulata;
    if (!ricoverato && ricoverato_dal >= 0 && m.ora_valutazione < 0) ricovero_rotto = true;
    if (!foto && m.ora_stazionamento >= 0 && ora_simulata >= m.ora_stazionamento + 2) {
      foto = true;
      fotografa("taf_6235_molino");
    }
    if (batterie_alla_fine < 0 && m.ora_valutazione >= 0) {
      batterie_alla_fine = batterie_inserite;
      pantografo_alla_fine = pantografo_1_alzato;
      freno_a_molla_alla_fine = freno_a_mano;
    }
  };

  m.corri("\"Borgonuovo_Roccalta\",\"6235\"\r\n");

  EXPECT_EQ(m.prossimo, m.copione.size()) << "script stuck at: " << (m.prossimo < m.copione.size() ? m.copione[m.prossimo].nome : "");
  EXPECT_TRUE(m.finito);
  EXPECT_GE(n.partenza_alle, hms(9, 5, 0));
  EXPECT_EQ(m.fatte, numero_fermate);
  for (double e : m.errori_fermata) EXPECT_LE(std::fabs(e), 10);
  const auto letta = m.valutazione.leggi();
  EXPECT_EQ(letta.servizio, 0);
  EXPECT_EQ(letta.errori, 0);
  EXPECT_EQ(letta.punti, 0);
  EXPECT_FALSE(m.domanda);
  EXPECT_LE(m.oltre_ammessa, 0);
  // The end of the run came through the stabling: nothing while the driver secured the unit,
  // then 4 s with everything held and the end's 5 s (less up to two of the half-second frames
  // the drive runs while it stands).
  ASSERT_GE(ricoverato_dal, 0);
  EXPECT_FALSE(ricovero_rotto);
  EXPECT_GT(m.ora_stazionamento, m.ora_ultima_fermata);
  EXPECT_GT(ricoverato_dal, m.ora_ultima_fermata + 10);
  EXPECT_GE(m.ora_valutazione, ricoverato_dal + 8);
  EXPECT_LE(m.ora_valutazione, ricoverato_dal + 10.5);
  // Stabled as the evaluation came: batteries off, spring brake on, pantograph down.
  EXPECT_EQ(batterie_alla_fine, 0);
  EXPECT_GE(freno_a_molla_alla_fine, 0.9);
  EXPECT_EQ(pantografo_alla_fine, 0);
  std::printf("stazionamento: fermo a Molino del Sasso %.1f s, ricoverato %.1f s, valutazione %.1f s\n",
              m.ora_ultima_fermata - m.ora_zero, ricoverato_dal - m.ora_zero, m.ora_valutazione - m.ora_zero);
  leggimi_valutazione::stampa_valutazione(m.fatte, numero_fermate, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_borgonuovo_roccalta_6235

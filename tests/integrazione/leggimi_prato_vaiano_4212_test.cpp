// The TAF regional 4212 driven as its driver's card in the manual says (doc/taf.md, "Its drive:
// regional 4212", with the start from cold, the brakes' method and the change of cab of the same
// chapter), from the cold unit at Prato Centrale to the change of cab at Vernio and the final
// evaluation: powered on and made ready with the card's keys in the card's order, the doors
// worked on the platform side at each stop, the automatic regulation set to the card's speeds,
// the stops at Prato Santa Lucia, Vaiano (with its brake test, the train held on the
// straight-air brake) and Carmignanello, the neutral section with the converter off and the
// breaker left open until the unit stands at Carmignanello, the works slow-down, Vernio; there
// the cab is left for the other end (brake pipe emptied, cab signal off, pantograph down, desk
// key out, batteries on), and the end of the run waits until the desk has stood so for 4 s.
// Each step waits for what the card says the driver sees (a lamp as drawn on the desk, the left
// screen and its set-speed read-out, the line voltage needle, the speedometer, the brake valve's
// handle, the double gauge's brake-pipe needle, a lever's knob on its marks, the rows and the
// stop panel written over the view) and comes a person's reaction time after it
// (VARDOMIX_REAZIONE_S); the run's steps are leggimi_taf.h's corsa_4212, the driving the TAF
// driver's of the same file.
#include "tests/integrazione/leggimi_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_4212 {
namespace {

using namespace leggimi_taf;

TEST(LeggimiTaf, Prato_Vaiano_4212_FinoAllaValutazione) {
  macchinista_taf m;
  note_corsa n;
  corsa_4212(m, n);
  constexpr int numero_fermate = 4;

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
  EXPECT_GE(n.partenza_alle, hms(7, 12, 0));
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

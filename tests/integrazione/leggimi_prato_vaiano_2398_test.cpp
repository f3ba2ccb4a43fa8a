// Regional 2398, the evening's last E.646, driven by its card in the manual (the drive:
// leggimi_2398.h): the rain on the view from the start, the block signal after Prato held at stop
// by the freight ahead and seen to clear, the loss of line voltage on the climb read on the line
// voltmeter, the night stop at Vaiano with the signals and the stars lit, the locomotive cut off
// its coaches and stabled, and the chained load of the E.645's freight 56212.
#include "tests/integrazione/leggimi_2398.h"

namespace vardomix::prova_leggimi_prato_vaiano_2398 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_2398;
namespace {

class Leggimi2398 : public guida_leggimi {
 protected:
  Leggimi2398() : guida_leggimi("2398") {}
};

TEST_F(Leggimi2398, DaPratoAVaianoDiSeraComeDiceIlManuale) {
  presa_guida fino_alla_fine;
  const esito_2398 e = guida_2398(fino_alla_fine);
  std::printf("riconoscimenti %d, riarmi %d, transizioni %d, errori %.1f, penalita %.1f\n", e.riconoscimenti,
              e.riarmi, e.transizioni, e.errori_visti, e.penalita_viste);
  double peggiore = 0;
  for (double d : e.arresti) peggiore = std::max(peggiore, std::abs(d));
  std::printf("worst stop %.0f m\n", peggiore);
  // The service and the start: rain on the view from the load, the dipped headlights lit at
  // the departure.
  EXPECT_TRUE(e.pioggia_alla_partenza);
  EXPECT_TRUE(e.fari_accesi);
  // Step 2: the block signal held red by the freight ahead, then clear.
  EXPECT_GT(e.rosso_al_blocco, 0);
  EXPECT_GT(e.via_libera_al_blocco, 0);
  EXPECT_GT(e.ora_via_libera, e.ora_rosso);
  // Step 3: the line voltmeter at 0 on the climb, and back.
  EXPECT_LT(e.minimo_voltmetro_salita, 100);
  EXPECT_TRUE(e.tensione_tornata);
  // Step 4: night at Vaiano.
  EXPECT_EQ(e.luce_a_vaiano, 0);
  EXPECT_TRUE(e.stelle_viste);
  EXPECT_EQ(e.fatte, numero_fermate);
  for (const double a : e.arresti) EXPECT_LE(std::abs(a), 10);
  // Steps 5 and 6: cut off, stabled, and the chained load of the E.645.
  EXPECT_TRUE(e.scarica_sentita);
  EXPECT_TRUE(e.maglia_sentita);
  EXPECT_EQ(e.treno_caricato, "56212");
  // No question before the chained load (the freight's own recording is offered when it ends).
  for (size_t i = 0; i < e.finestre_prima_del_seguito && i < finestre_richieste().size(); ++i)
    EXPECT_NE(finestre_richieste()[i].stile & 7, vbYesNo) << finestre_richieste()[i].prompt;
  EXPECT_EQ(e.riarmi, 1);  // the one after the battery came on
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_2398

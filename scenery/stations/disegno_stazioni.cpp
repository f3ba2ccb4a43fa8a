#include "scenery/stations/disegno_stazioni.h"

#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/passo_stazioni.h"
#include "scenery/track/cartelli_stazione.h"
#include "supervision/ricerca_oggetti.h"
#include "view/stato_view.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/paloni_oggetti.h"
#include "view/letto_binario.h"

namespace vardomix {

// Until each layout's own poles, portals, signals and wires are built, its pass runs the
// station frame with the open line's poles and the layout family's name boards: buildings,
// orientation boards, kilometre posts and the signal inset are the frame's own. Layouts 7,
// 760, 460 and 24 stand their building and boards on the left, 23 on the right. Layouts
// 2360, bu2, bu260 and bu1 have their own steps (paloni_stazioni_bu.cpp).
namespace {

const tipo_stazione& stazione_disegnata() { return scenario.stazioni[static_cast<size_t>(stazione_corrente)]; }

bool sezione_coperta() { return tratto_linea(CLng(metro_disegno / 50.0)).galleria != 0; }

// Layouts 7, 760 and 460: 250, 150 and 0 m before the end when the boards are placed from the
// end; otherwise 100 m after the start and 50 m before the end (150 m at a terminus).
void sezione_sinistra() {
  paloni_linea_sezione();
  const tipo_stazione& st = stazione_disegnata();
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  const bool qui = st.caratteristica_1 == 1 ? (df == 0 || df == 150 || df == 250)
                                            : (di == 100 || df == (st.caratteristica_2 == 1 ? 150 : 50));
  if (qui) disegna_cartello_nome_stazione();
}

// Layout 24 in the open: 100 m after the start and 50 m before the end.
void sezione_24() {
  paloni_linea_sezione();
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  if ((di == 100 || df == 50) && !sezione_coperta()) disegna_cartello_nome_stazione();
}

// Layout 23 and the right-hand layouts: on the right, 100 m after the start and 50 m before
// the end (100 m with shortened platforms), in the open only.
void sezione_destra() {
  paloni_linea_sezione();
  const tipo_stazione& st = stazione_disegnata();
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  if ((di == 100 || df == (st.opzione_1 != 0 ? 100 : 50)) && !sezione_coperta()) disegna_cartello_nome_stazione_dx();
}

constexpr strati_stazione strati_sinistra{sezione_sinistra, fili_linea_vicini, 0};
constexpr strati_stazione strati_24{sezione_24, fili_linea_vicini, 0};
constexpr strati_stazione strati_destra{sezione_destra, fili_linea_vicini, 1};

}  // namespace

void disegna_stazione7_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione760_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione460_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione24_paloni_oggetti() { passo_stazione(strati_24); }
void disegna_stazione23_paloni_oggetti() { passo_stazione(strati_destra); }

}  // namespace vardomix

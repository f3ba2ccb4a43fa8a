#include "vehicles/e646/corsa_e646.h"

#include <cmath>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/form5.h"
#include "frame/frequenza_quadri.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/avvio_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/combinatore_e646.h"
#include "vehicles/e646/leve_e646.h"
#include "vehicles/e646/moto_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/pantografi_e646.h"
#include "vehicles/e646/rs_e646.h"
#include "vehicles/e646/slittamento_e646.h"
#include "vehicles/e646/stato_salvato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/trazione_e646.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr int testo_banco_rifiutato = 643;

// The E.646's own step of the pause loop: the sickle handle's last-drawn value goes to 1.
void passo_pausa_roncola() { leva_roncola_disegnata = 1.0; }

void osserva(passo_corsa p) {
  if (osservatore_corsa != nullptr) osservatore_corsa(p);
}

bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }

// The instruments whose shown value moved past its threshold since it was last drawn, worked
// out once when the patches are laid and used again for the needles.
struct strumenti_mossi {
  bool tachimetro, freno_continuo, freno_moderabile, voltmetro_linea, amperometro, ausiliari, voltmetro_batterie,
      amperometro_batterie;
};

strumenti_mossi strumenti_da_ridisegnare() {
  return {mosso(velocita_treno + velocita_slittamento, velocita_disegnata, 0.03),
          mosso(pressione_rubinetto_freno, pressione_rubinetto_freno_disegnata, 0.01),
          mosso(leva_freno_moderabile, leva_freno_moderabile_disegnata, 0.01),
          mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1),
          mosso(corrente_motori - calo_corrente_slittamento, corrente_amperometro_precedente, 0.5),
          mosso(corrente_servizi_ausiliari, corrente_servizi_ausiliari_disegnata, 0.01),
          mosso(tensione_batterie, tensione_batterie_disegnata, 0.01),
          mosso(corrente_batterie, corrente_batterie_disegnata, 0.01)};
}

// The clean background of an instrument from its slot onto the main window; a fixed size of
// 0 takes the slot's own. Nothing while the slot holds no picture.
void toppa(int slot, const POINTAPI& p, int32_t dx, int32_t dy, int32_t w = 0, int32_t h = 0) {
  PictureBox* s = e444r_sprite(slot);
  if (s == nullptr || s->vuota()) return;
  if (w == 0) w = s->larghezza(), h = s->altezza();
  risultato_api = BitBlt(&Form1, p.x + dx, p.y + dy, w, h, s, 0, 0, SRCCOPY);
}

void posa_toppe(const strumenti_mossi& m) {
  if (m.tachimetro) toppa(0, posizione_tachimetro, -63, -63, 126, 126);
  if (m.freno_continuo) toppa(2, posizione_freno_continuo, 0, -68);
  if (m.freno_moderabile) toppa(4, posizione_freno_moderabile, 0, -43);
  if (m.voltmetro_linea) toppa(7, posizione_voltmetro_linea, -35, -45);
  if (m.amperometro) toppa(3, posizione_amperometro_principale, -35, -45);
  if (m.ausiliari) toppa(1, posizione_amperometro_ausiliari, -35, -45);
  if (m.voltmetro_batterie) toppa(5, posizione_voltmetro_batterie, -35, -45);
  if (m.amperometro_batterie) toppa(6, posizione_amperometro_batterie, -35, -45);
}

void disegna_lancette(const strumenti_mossi& m) {
  if (m.tachimetro) e646_lancetta_tachimetro();
  if (m.freno_continuo) e646_disegna_freno_continuo();
  if (m.voltmetro_linea) e646_lancetta_voltmetro_linea();
  if (m.amperometro) e646_lancetta_amperometro_linea();
  if (m.ausiliari) e646_lancetta_amperometro_ausiliari();
  if (m.voltmetro_batterie) e646_lancetta_voltmetro_batterie();
  if (m.amperometro_batterie) e646_lancetta_amperometro_batterie();
  e646_disegna_freno_moderabile();
  e646_lancetta_cilindri();
  e646_lancette_doppio_manometro();
  e646_lancetta_serbatoi();
  e646_disegna_fischio();
  e646_disegna_elementi_vista();
}

// The drawing block; false when the run is left inside it.
bool blocco_disegno() {
  Form1_t& f = Form1;
  e646_lampeggi_spie();
  e646_disegna_leve();
  const strumenti_mossi m = strumenti_da_ridisegnare();
  posa_toppe(m);

  e646_disegna_spie();
  e646_disegna_altri_comandi();
  e646_passo_suoni();
  e646_disegna_antislittante();
  regola_frequenza_quadri();
  e646_passo_suoni();

  tela_scena = &f.Picture2;
  stato_prospettiva_galleria = 0;
  e444r_disegna_paesaggio(&e646_passo_suoni);

  disegna_aggancio_estensione_disegno();
  e646_disegna_roncola();
  if (esci_scenario != 0) return false;
  e646_passo_suoni();
  disegna_arco();

  disegna_seconda_finestra();
  cabina_sulla_vista(&e444r_sovrapponi_cabina);
  scrivi_informazioni_fermata_partenza();
  scrivi_informazioni();

  disegna_lancette(m);
  concludi_scenario();
  e646_disegna_orologio();
  e646_controlli_al_secondo();
  zona_memorizza();

  if (e646_altri_comandi_visibili()) f.Picture_comandi.Refresh();
  f.Refresh();
  f.Picture2.Refresh();
  return true;
}

// Cab-signal mode changed since it was last drawn: from 2 to 1 the pending signal is
// acknowledged; a reset follows unless the key leaves mode 2 for another active mode.
void cambio_modo_rs() {
  if (scenario.condizioni_iniziali.stato_rs == rs_modo_disegnato) return;
  if (rs_modo_disegnato == 2 && scenario.condizioni_iniziali.stato_rs == 1) {
    p_riconoscimento();
    ora_prericonoscimento = 1000000;
  }
  if (!(rs_modo_disegnato == 2 && scenario.condizioni_iniziali.stato_rs != 0)) e646_azzera_rs(0);
  e646_disegna_rs();
}

// Set-up; false when the run does not start (the desk mode refused, or a fatal error).
bool avvio(const variante_corsa_e646& v) {
  if (banco_presente == -1) {
    MsgBox(testi(testo_banco_rifiutato), vbOKOnly, testi(0));
    esci_scenario = 1;
    tipo_mezzo = "";
    return false;
  }
  // The saved run state's E.646 keys point at this vehicle's variables before any restore.
  e646_collega_stato_corsa();
  tela_scena = &Form1.Picture2;
  e646_inizializza();
  if (fine_programma) return false;
  carica_tasti();
  if (fine_programma) return false;
  v.carica_bitmap();
  if (fine_programma) return false;
  e444r_passo_banco();
  v.carica_suoni();
  if (fine_programma) return false;
  e646_condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  int32_t modo = 0;
  e646_pantografi_linea(modo);
  if (richiesta_scenario_salvato == -1) carica_simulazione();
  if (e646_carica_colori() != 0) segnala_errore_fatale("  1526\r\n" + testi(90));
  if (fine_programma) return false;
  disegna_sfondo();
  scenario_stabilizza();
  disegna_una_volta();
  v.flusso_motori();
  tick_precedente = GetTickCount();
  riprendi_simulazione();
  e646_ripristina_suoni();
  e646_inizio_rs();
  return true;
}

// One frame; false when the run is left in it.
bool quadro(const variante_corsa_e646& v) {
  azzera_variabili_corsa();
  osserva(passo_corsa::inizio_quadro);
  if (richiesta_pausa == -1) ferma_simulazione(1);
  if (!ciclo_pausa_corsa(passo_pausa_roncola)) return false;

  disegna_sfondo();
  aggiorna_orologio();
  e646_sfondo_orologio();
  osserva(passo_corsa::orologio);

  e646_leve();
  e646_combinatore();
  e646_compressore_primo_alzamento();
  e646_batteria_servizi();
  e646_corrente_ausiliari();
  v.trazione();
  int32_t modo = 1;
  e646_pantografi_linea(modo);
  osserva(passo_corsa::modelli);
  if (esci_scenario != 0) return false;

  verifica_tempo_preparazione_locomotiva();
  verifica_sovraccarica_condotta();
  e646_passo_suoni();
  e646_aggiorna_suoni();
  cambio_modo_rs();
  osserva(passo_corsa::suoni);

  mt_treno();
  riproduci_suoni_porte();
  oggetti_vari();
  e646_moto();
  ogg_ostacolo();
  e646_compressore();
  aggiorna_riferimenti_posizione();
  e646_temperature_reostato();
  osserva(passo_corsa::moto);
  if (esci_scenario != 0) return false;

  e646_passo_suoni();
  e646_disegna_rs();
  if (esci_scenario != 0) return false;

  if (!blocco_disegno()) return false;
  osserva(passo_corsa::disegno);
  DoEvents();
  osserva(passo_corsa::attesa);
  return esci_scenario == 0;
}

void e646_trazione_propria() { e646_trazione(); }

}  // namespace

const variante_corsa_e646& variante_e646() {
  static const variante_corsa_e646 v{&e646_carica_bitmap, &e646_carica_suoni, &e646_flusso_motori,
                                     &e646_trazione_propria, &e646.trazione};
  return v;
}

void e646_esegui_corsa(const variante_corsa_e646& v) {
  esegui_corsa([&v] { return avvio(v); }, [&v] { return quadro(v); });
}

void e646_corsa() { e646_esegui_corsa(variante_e646()); }


}  // namespace vardomix

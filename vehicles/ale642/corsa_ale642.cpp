#include "vehicles/ale642/corsa_ale642.h"

#include <cmath>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form5.h"
#include "frame/frequenza_quadri.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/eventi_meteo.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stabilizzazione.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/ale642/ausiliari_ale642.h"
#include "vehicles/ale642/avvio_ale642.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/leve_ale642.h"
#include "vehicles/ale642/moto_ale642.h"
#include "vehicles/ale642/pantografi_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_salvato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/ale642/trazione_ale642.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/banco_taf.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void osserva(passo_corsa p) {
  if (osservatore_corsa != nullptr) osservatore_corsa(p);
}

bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }

// The twelve instruments of the desk: which moved past their threshold since they were drawn.
enum strumento : int {
  tachimetro,
  freno_continuo,
  freno_moderabile,
  voltmetro_linea,
  amperometro_linea,
  amperometro_ramo,
  doppio_manometro,
  manometro_cilindri,
  manometro_serbatoi,
  voltmetro_batterie,
  leva_invertitore_banco,
  leva_coppia_banco,
  numero_strumenti
};

struct da_ridisegnare {
  bool e[numero_strumenti] = {};
  bool operator[](strumento i) const { return e[i]; }
};

da_ridisegnare strumenti_mossi() {
  da_ridisegnare d;
  d.e[tachimetro] = mosso(velocita_treno, velocita_disegnata, 0.03);
  d.e[freno_continuo] = mosso(pressione_rubinetto_freno, pressione_rubinetto_freno_disegnata, 0.01);
  d.e[freno_moderabile] = mosso(leva_freno_moderabile, leva_freno_moderabile_disegnata, 0.01);
  d.e[voltmetro_linea] = mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1);
  d.e[amperometro_linea] = mosso(corrente_amperometro, corrente_amperometro_precedente, 0.5);
  d.e[amperometro_ramo] = mosso(corrente_ramo, corrente_ramo_disegnata, 0.5);
  d.e[doppio_manometro] = mosso(pressione_barilotto, pressione_barilotto_disegnata, 0.005) ||
                          mosso(pressione_condotta, pressione_condotta_disegnata, 0.005);
  d.e[manometro_cilindri] = mosso(pressione_manometro_cilindri, pressione_manometro_cilindri_disegnata, 0.001) ||
                            mosso(pressione_manometro_cilindri_2, pressione_manometro_cilindri_2_disegnata, 0.001);
  d.e[manometro_serbatoi] = mosso(pressione_serbatoi_principali, pressione_serbatoi_principali_disegnata, 0.001);
  d.e[voltmetro_batterie] = mosso(tensione_batterie, tensione_batterie_disegnata, 0.01) ||
                            mosso(corrente_batterie, corrente_batterie_disegnata, 0.01);
  d.e[leva_invertitore_banco] = mosso(leva_invertitore, leva_invertitore_disegnata, 0.002);
  d.e[leva_coppia_banco] = mosso(leva_coppia_manuale, leva_coppia_manuale_disegnata, 0.002);
  return d;
}

// A background patch of the sprite cache pasted on the main window at (x, y), whole.
void posa(int slot, double x, double y) {
  if (!Form2.Picture13.esiste(slot)) return;
  PictureBox& s = Form2.Picture13(slot);
  risultato_api = BitBlt(&Form1, CLng(x), CLng(y), s.Width(), s.Height(), &s, 0, 0, SRCCOPY);
}
void posa_centrata(int slot, const POINTAPI& p) {
  if (!Form2.Picture13.esiste(slot)) return;
  PictureBox& s = Form2.Picture13(slot);
  posa(slot, p.x - s.Width() / 2.0, p.y - s.Height() / 2.0);
}

void posa_sfondi(const da_ridisegnare& d) {
  if (d[tachimetro]) posa_centrata(0, posizione_tachimetro);
  if (d[freno_continuo]) posa(2, posizione_freno_continuo.x, posizione_freno_continuo.y - 68);
  if (d[freno_moderabile]) posa(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y - 30);
  if (d[voltmetro_linea]) posa(7, posizione_voltmetro_linea.x, posizione_voltmetro_linea.y);
  if (d[amperometro_linea]) posa(3, posizione_amperometro_principale.x, posizione_amperometro_principale.y);
  if (d[amperometro_ramo]) posa(32, posizione_amperometro_secondario.x, posizione_amperometro_secondario.y);
  if (d[doppio_manometro]) posa_centrata(1, posizione_doppio_manometro);
  if (d[manometro_cilindri]) posa_centrata(33, posizione_manometro_cilindri);
  if (d[manometro_serbatoi]) posa_centrata(6, posizione_manometro_serbatoi);
  if (d[voltmetro_batterie]) posa(5, posizione_voltmetro_batterie.x, posizione_voltmetro_batterie.y);
  if (d[leva_invertitore_banco]) posa(133, leva_invertitore_x, leva_invertitore_y);
  if (d[leva_coppia_banco]) posa(23, leva_coppia_manuale_x, leva_coppia_manuale_y);
}

void disegna_strumenti(const da_ridisegnare& d) {
  if (d[tachimetro]) ale642_lancetta_tachimetro();
  if (d[freno_continuo]) ale642_disegna_freno_continuo();
  if (d[freno_moderabile]) ale642_disegna_freno_moderabile();
  if (d[voltmetro_linea]) ale642_lancetta_voltmetro_linea();
  if (d[amperometro_linea]) ale642_lancetta_amperometro_linea();
  if (d[amperometro_ramo]) ale642_lancetta_amperometro_ramo();
  if (d[doppio_manometro]) ale642_lancette_doppio_manometro();
  if (d[manometro_cilindri]) taf_lancetta_cilindri();
  if (d[manometro_serbatoi]) ale642_lancetta_serbatoi();
  if (d[voltmetro_batterie]) ale642_lancetta_voltmetro_batterie();
  if (d[leva_coppia_banco]) ale642_disegna_leva_coppia_manuale();
  if (d[leva_invertitore_banco]) ale642_disegna_leva_invertitore();
}

// The drawing block; false when the run is left inside it.
bool blocco_disegno() {
  Form1_t& f = Form1;
  const da_ridisegnare d = strumenti_mossi();
  posa_sfondi(d);
  ale642_disegna_spie();
  ale642_disegna_altri_comandi();
  ale642_passo_suoni();
  regola_frequenza_quadri();
  ale642_passo_suoni();

  tela_scena = &f.Picture2;
  stato_disegno_galleria = 0;
  e444r_disegna_paesaggio(&ale642_passo_suoni);

  disegna_aggancio_estensione_disegno();
  if (esci_scenario != 0) return false;
  ale642_passo_suoni();
  disegna_arco();
  disegna_seconda_finestra();
  cabina_sulla_vista(&e444r_sovrapponi_cabina);
  scrivi_informazioni_fermata_partenza();
  scrivi_informazioni();
  disegna_strumenti(d);
  return true;
}

void cambio_modo_rs() {
  int32_t& modo = scenario.condizioni_iniziali.stato_rs;
  if (modo == rs_modo_disegnato) return;
  if (rs_modo_disegnato == 2 && modo == 1) {
    p_riconoscimento();
    ora_prericonoscimento = 1000000;
  }
  if (rs_modo_disegnato == 2 && modo != 0) {
    ale642_disegna_rs();
  } else {
    ale642_azzera_rs(0);
    ale642_disegna_rs();
  }
}

bool avvio() {
  if (banco_presente == -1) {
    // The ALe 642 has no physical desk: the program ends after the box.
    MsgBox(testi(643), vbOKOnly, testi(0));
    esci_scenario = 1;
    tipo_mezzo = "";
    return false;
  }
  ale642_collega_stato_corsa();
  tela_scena = &Form1.Picture2;
  ale642_inizializza();
  if (fine_programma) return false;
  carica_tasti();
  if (fine_programma) return false;
  ale642_carica_bitmap();
  if (fine_programma) return false;
  e444r_passo_banco();
  ale642_carica_suoni();
  if (fine_programma) return false;
  ale642_condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  ale642_pantografi_linea(0);
  if (richiesta_scenario_salvato == -1) carica_simulazione();
  if (ale642_carica_colori() != 0) segnala_errore_fatale("  1526\r\n" + testi(90));
  if (fine_programma) return false;
  disegna_sfondo();
  scenario_stabilizza();
  disegna_una_volta();
  ale642_flusso_motori();
  tick_precedente = GetTickCount();
  riprendi_simulazione();
  ale642_ripristina_suoni();
  ale642_inizio_rs();
  return true;
}

bool quadro() {
  azzera_variabili_corsa();
  osserva(passo_corsa::inizio_quadro);
  if (richiesta_pausa == -1) ferma_simulazione(1);
  if (!ciclo_pausa_corsa(nullptr)) return false;

  disegna_sfondo();
  aggiorna_orologio();
  ale642_sfondo_orologio();
  osserva(passo_corsa::orologio);

  ale642_leve();
  ale642_compressore_primo_alzamento();
  ale642_batteria_servizi();
  ale642_corrente_ausiliari();
  ale642_trazione();
  ale642_pantografi_linea(1);
  osserva(passo_corsa::modelli);
  if (esci_scenario != 0) return false;

  verifica_tempo_preparazione_automotrice();
  verifica_sovraccarica_condotta();
  ale642_passo_suoni();
  ale642_aggiorna_suoni();
  cambio_modo_rs();
  osserva(passo_corsa::suoni);

  mt_treno();
  riproduci_suoni_porte();
  oggetti_vari();
  ale642_moto();
  ogg_ostacolo();
  ale642_compressore();
  aggiorna_riferimenti_posizione();
  osserva(passo_corsa::moto);
  if (esci_scenario != 0) return false;

  ale642_passo_suoni();
  ale642_disegna_rs();
  if (esci_scenario != 0) return false;

  if (!blocco_disegno()) return false;
  concludi_scenario();
  ale642_disegna_orologio();
  e444r_passo_banco();
  zona_memorizza();
  Form1_t& f = Form1;
  if (f.Picture_comandi.Visible()) f.Picture_comandi.Refresh();
  f.Refresh();
  f.Picture2.Refresh();
  osserva(passo_corsa::disegno);

  DoEvents();
  osserva(passo_corsa::attesa);
  return esci_scenario == 0;
}

}  // namespace

void ale642_corsa() {
  esegui_corsa(avvio, quadro);
}

}  // namespace vardomix

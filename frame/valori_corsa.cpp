/*
 * Puts the program back to the values it had before its first run, so that a later run does not
 * inherit what an earlier one left. The first call of riporta_valori_corsa copies the run state, a
 * long list of shared variables, the scene canvas, the timers and the vehicles' records. Each copy
 * is kept inside a closure that can write it back, and all of them sit in one static record. Later
 * calls run those closures, while riporta_valori_mezzo runs only the ones for timers, canvas and
 * vehicle records. The first call therefore has to come after start-up has set the defaults and
 * before a run changes anything. What a chain of scenarios carries on is kept out of the copies by
 * name, except the starting position, which is saved and put back by hand.
 */
#include "frame/valori_corsa.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "view/colori_scena.h"
#include "view/colori_scena_nomi.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Fields of the run state that are not the run's own.
// clang-format off
const std::set<std::string, std::less<>> valori_tenuti = {
    // The driver's settings.
    "mostra_fotogrammi", "mostra_penalita", "mostra_pendenza", "mostra_progressiva", "mostra_velocita_ammessa",
    "mostra_velocita_linea", "fotogrammi_massimi", "scostamento_vista",
    // What a chain carries on; the loader sets them for any other scenario.
    "ora_simulata", "ore", "minuti", "secondi", "riserva_sabbia", "penalita_servizio", "errori_conduzione",
    "punti_penalita", "posizione_treno", "scarto_zona", "scenario_successivo_caricato",
    // Part of the scenario record, read with it.
    "scenario.stato_rs",
};
// clang-format on

using ripristino = std::function<void()>;

// One closure type for each variable type, not for each variable: some fifteen hundred
// variables would otherwise make as many instantiations of the function wrapper.
template <class T>
ripristino copia_di(T& v) {
  // The closure holds a reference to the shared variable and its own copy of the value, taken now.
  // Since v is itself a reference, the closure stays bound to the variable after this function
  // returns, so it may only be used for variables that live as long as the program. The type must
  // be copyable and assignable. If scala_orizzontale is 400 when copied and a run changes it to
  // 420, calling the closure makes it 400 again, and calling it twice gives the same result. The
  // copy itself is never changed.
  return [&v, copia = v] { v = copia; };
}

// The shared values a run owns besides the run state's fields: every variable of the
// supervision, the view, the sounds, the scenery and the vehicles, and the few of the frame,
// the loader and the documents that a run moves. Left out: the sound device and the buffers
// (each vehicle releases them and loads its own), the scratch records of the buffer queries,
// the speed-check level of the menu and the competition's distance, which outlive a run, and
// the sand left, which a chain carries on (see valori_tenuti).
std::vector<ripristino> copia_altri_valori() {
  // Closures are run later in the order in which they are pushed here. A shared variable that a
  // run changes and that is neither in this list nor in the run state keeps its last value in the
  // next run, and nothing reports it, so a new variable has to be added under its header's name.
  // The copies are full ones: profilo_nebbia_lontana alone brings at least 3,301 entries (indices
  // 0 to 3300), held for the rest of the program.
  std::vector<ripristino> r;
  // Each call folds over its variables as one nested expression, which a compiler may refuse
  // past 256 levels (clang does): a call takes fewer variables than that, a long header's list
  // is cut in two.
  auto metti = [&r](auto&... v) { (r.push_back(copia_di(v)), ...); };
  // supervision/stato_supervision.h
  metti(tempo_fine_scenario, rs_frenatura, ritardo_marmotta_scaduto, prossimo_controllo_velocita,
        tempo_banco_spento, stato_catena_segnali, posizione_catena_segnali, appoggio_intero_6,
        appoggio_intero_7, tempo_alla_chiusura_segnale, durata_chiusura_segnale, tempo_condotta_sopra_soglia,
        tempo_da_chiusura_segnale, stato_chiusura_segnale, chiusura_segnale_attivata,
        documento_dopo_superamento, messaggio_dopo_superamento, chiusura_segnale_passato,
        chiusura_treno_fermo, chiusura_segnale_armata, controllo_velocita_sospeso, limite_30_chiusura_segnale,
        autorizzazione_ricevuta, consenso_supero_segnale_chiuso, superamento_dopo_chiusura,
        superato_prima_chiusura, tipo_superamento_segnale, fermato_prima_del_segnale, frenatura_insufficiente,
        stato_fermo_dopo_superamento, fermo_presso_inizio_stazione, segnale_superato_chiuso,
        ora_superamento_registrata, ora_superamento_segnale, tempo_messaggio_scenario,
        messaggio_attesa_arresto, messaggio_scenario, messaggio_pausa_arresto, altezza_messaggio_scenario,
        zona_messaggio_scenario, consegna_con_autorizzazione, tempi_consegna_documenti,
        documenti_da_consegnare, contatore_consegne_documenti, ora_fermata, ora_ingresso_stazione,
        ora_centro_stazione, ora_avvicinamento_segnale, ora_avvistamento_segnale, ora_avvicinamento_marmotta,
        tempo_sosta, tempo_salita, partenza_libera, tolleranza_partenza, movimento_in_stazione,
        assegnazione_partenza_eseguita, arrivo_registrato, stazionamento_richiesto, salita_completata,
        prova_freno_richiesta, stato_prova_freno, attesa_prova_freno, marmotte_attive, treno_lento,
        indice_velocita_deviate, indice_velocita_deviate_linea, indice_rallentamenti,
        indice_rallentamenti_linea, treno_avanti_disattivato, scansione_partenza_treno_avanti,
        scansione_obiettivi_treno_avanti, posizione_treno_avanti, velocita_treno_avanti,
        velocita_ammessa_treno_avanti, in_marcia_treno_avanti, in_sosta_treno_avanti, fine_treno_avanti,
        distanza_avvio_treno_avanti, ora_avvio_treno_avanti, distanza_annullamento_treno_avanti,
        classe_treno_avanti, valore_treno_avanti, inizio_treno_avanti, posizione_sosta_treno_avanti,
        durata_sosta_treno_avanti, obiettivi_treno_avanti_1, obiettivi_treno_avanti_2,
        obiettivi_treno_avanti_3, treno_avanti_segnale, lunghezza_treno_avanti, stop_treno_avanti,
        posizione_innesco_eseguibile, numero_file_eseguibile, pausa_eseguibile, fermo_eseguibile,
        zona_eseguibile, parametro_cambio_scenario, cambio_scenario_attivato, contatore_fasi, zone_scambi,
        posizione_treno_arresto, partenza_in_corso, ultima_sezione_suoni, posizione_rotabili_aggancio,
        distanza_punto_fermata, fermata_effettuata, errore_fermata, ore_arrivo, minuti_arrivo, secondi_arrivo,
        ritardo_movimento_scaduto, fermo_davanti_segnale, treno_riposizionato, mostra_informazioni_fermata,
        posizione_partenza_successiva, sosta_senza_ritardo, pulsante_chiusura_porte_sx,
        pulsante_chiusura_porte_dx, sblocco_porte, porte_aperte, porte_chiuse, porte_chiuse_disegnato,
        in_zona_porte, tempo_fermo_porte_chiuse, tempo_salita_passeggeri, tempo_chiusura_automatica,
        apertura_comandata, apertura_da_fermo, avviso_porte_dato, attesa_apertura_porte, tempo_chiusura_porte,
        aspetto_segnale, aspetti_segnali_partenza, segnale_partenza_assegnato, aspetti_marmotte_stazione,
        aspetto_marmotta_linea_1, aspetto_marmotta_linea_2, marmotta_linea_aperta, prova_freno_eseguita,
        timer_prova_freno, velocita_ammessa, fine_tolleranza_velocita, conteggio_segnali_gg, tipo_segnale_gg,
        stato_segnale_gg, posizione_segnale_gg, zona_gg30, tetto_velocita_180, rs_attiva, codice_rs_linea,
        codice_rs, codice_rs_visualizzato, codici_rs_mezzo, allarme_rs, rs_sovravelocita,
        rs_spia_riconoscimento, rs_spia_prericonoscimento, rs_spia_riarmo_freno, rs_spia_ripetizione_accesa,
        rs_spia_supero_rosso, rs_reimposta, ora_cambio_codice_rs, ora_richiesta_riconoscimento,
        ora_riconoscimento, ora_richiesta_prericonoscimento, ora_prericonoscimento,
        ora_prericonoscimento_codice_180, fine_soppressione_rs, velocita_limite_rs, codice_rs_limite,
        posizione_cambio_codice_rs, penalita_arresto_brusco, stato_taglio, stato_aggancio, aggancio_previsto,
        aggancio_contatto, forza_aggancio, compressione_respingenti, consenso_supero_tipo_1,
        ritardo_consegna_chiusura, stato_pl_senza_barriere, progressiva_corrente, progressiva_decrescente,
        velocita_linea, tensione_linea, file_messaggi_scenario, file_immagini_scenario,
        file_consegne_scenario, posizioni_punti_rs, codici_punti_rs, punti_rs_senza_segnale, numero_punti_rs,
        punto_ricerca_treno_avanti, lista_sfoltimento_treno_avanti, marche_sfoltimento_treno_avanti,
        tensione_nominale_linea, timer_fluttuazione_tensione, interruzione_linea, modello_tensione,
        tempo_sovraccarico_condotta, tempo_penalita_banco, campioni_trazione, ore_campioni_trazione,
        tempo_campione_trazione, pausa_controllo_strappi, messaggio_fine_corsa, ora_ripartenza_abusiva,
        punto_taglio, ora_taglio);
  // view/stato_view.h
  metti(centro_verticale, centro_orizzontale, scala_orizzontale, scala_verticale, scala_orizzontale_intera,
        scala_verticale_intera, distanze_righe, punti_massicciata, punti_traversine_sfumate,
        punti_traversine_sfumate_lontane, punti_rotaie, punti_riflessi_rotaie, punti_riflessi_rotaie_bivio,
        punti_superficie_rotaie, vertici_superficie_rotaie, punti_linee_orizzontali, profilo_nebbia_lontana,
        profilo_nebbia, pixel_sfondo, immagine_aggancio_1, immagine_aggancio_2, finestra_pioggia,
        pioggia_uscita_cavalcavia, oggetto_nebbia_trovato, tipo_suono_ponte_rilevato, delta_x_punto,
        delta_y_punto, coordinata_laterale, coordinata_profondita, x_proiettata, y_proiettata, distanza_punto,
        proiezione_x, proiezione_y, proiezione_x2, proiezione_y2, proiezione_larghezza, proiezione_altezza,
        proiezione_altezza_ridotta, fuori_vista, fuori_vista_largo, fuori_vista_ampio, luminosita,
        fattore_meteo, intensita_fari, luminosita_palette, intensita_fari_palette, distanza_nebbia,
        soglia_nebbia, cavalcavia_inizio, cavalcavia_fine, metro_disegno, riga_corrente, indice_comune,
        appoggio_intero_1, bordi_campi, bordi_sede, binari_prima_dopo, posizione_cambio_binari,
        lunghezza_cambio_binari, numero_binari, fase_transizione_binari, numero_binari_linea_aerea,
        fattore_transizione_binari, punti_traversine_vicine, numero_traversine_vicine, numero_fasce_lontane,
        inclinazione_traversine_1, inclinazione_traversine_2, scostamento_binario_stazione_1,
        scostamento_binario_stazione_2, scostamenti_comunicazioni, punti_marciapiede_a,
        punti_bordo_marciapiede_a, punti_marciapiede_b, punti_bordo_marciapiede_b, righe_marciapiedi,
        stato_testate_marciapiedi, punti_testate_marciapiedi, punti_bordi_testate_marciapiedi,
        appoggio_reale_13, curva_stazione, curva_stazione_calcolata, prima_riga_stazione_fatta,
        indice_superficie_rotaie, indice_riflessi_rotaie, proiezione_x_stazione, arretramento_marciapiedi,
        allargamento_marciapiede_a, allargamento_marciapiede_b, correzione_curva_marciapiede_a,
        correzione_curva_marciapiede_b, correzione_riga, estensione_marciapiede_a, estensione_marciapiede_b,
        traversine_binario_unico, punti_poligono_2, vertici_polilinee_2, luminosita_applicata,
        sfondo_corrente, tela_scena, tela_form1, tela_comandi, fattore_meteo_obiettivo, intensita_nebbia,
        intensita_nebbia_obiettivo, stelle_sfondo, numero_stelle, punti_stelle_a, punti_stelle_b,
        cursore_stelle, conteggio_punti_stelle, riempimento_stelle, finestra_stelle_sinistra,
        finestra_stelle_destra, soglia_stelle, scintillio_stelle, scostamento_sfondo,
        immagine_sfondo_caricata, cielo_sfondo_caricato, riga_sfondo, luminosita_sfondo, intestazione_bitmap,
        riga_pixel, posizione_oggetto_nebbia, lunghezza_oggetto_nebbia, nebbia_residua, soglia_nebbia_ultima,
        nebbia_minima, altezza_banda_nebbia_bassa, altezza_banda_nebbia_alta, profondita_banda_nebbia,
        intensita_precipitazione, intensita_precipitazione_obiettivo, segnale_proiezione_y,
        cavalcavia_in_disegno, fine_cavalcavia_sopra_treno, limiti_linea_aerea_cavalcavia,
        ultimo_settore_cavalcavia, ultima_riga_cavalcavia, colore_banda_cavalcavia, immagini_attive,
        pixel_immagini, buffer_immagini, spostamento_immagini_x, spostamento_immagini_y,
        compressione_respingenti_precedente, aggancio_con_viaggiatori, aggancio_coefficiente_alto,
        aggancio_coefficiente_basso, lunghezza_rotabili_aggancio, larghezza_immagine_aggancio,
        altezza_immagine_aggancio, immagine_aggancio_caricata, posizione_aggancio_precedente, punti_pioggia,
        numero_gocce, tick_pioggia, fuga_pioggia_x, fuga_pioggia_y, inizio_copertura_pioggia,
        fine_copertura_pioggia, fattore_copertura_pioggia, intensita_arco_precedente);
  // sound/stato_sound.h
  metti(campioni_tromba_inizio, campioni_tromba_centro, campioni_tromba_fine, campioni_fischio_inizio,
        campioni_fischio_centro, campioni_fischio_fine, campioni_compressore_pa_inizio,
        campioni_compressore_pa_centro, campioni_compressore_pa_fine, campioni_compressore_1_inizio,
        campioni_compressore_1_centro, campioni_compressore_2_inizio, campioni_compressore_2_centro,
        campioni_vm_inizio, campioni_vm_centro, campioni_galleria_i, campioni_galleria_iv, campioni_galleria,
        blocco_tromba, blocco_fischio, blocco_compressore_pa, durata_tromba_fine, durata_fischio_fine,
        durata_compressore_pa_fine, campioni_motori, byte_suono_motori, blocco_suono_motori, frequenza_fondo,
        frequenza_campana_pl, frequenza_ponte, frequenza_pioggia, frequenza_compressore_pa, frequenza_motori,
        frequenza_gs, tempo_tromba, tempo_fischio, attenuazione_fischio, attenuazione_fischio_bp,
        suono_tromba_preparato, suono_primo_alzamento_attivo, tempo_suono_primo_alzamento, intervallo_suoni,
        suono_slittamento_attivo, suono_sabbia_attivo, suono_rs_attivo, suono_compressore_attivo,
        suono_compressore_2_attivo, volume_suono_freno, volume_suono_freno_precedente, tipo_suono_ponte,
        suono_fondo_cella_fatta, suono_fondo_numero, livello_suono_fondo_1, livello_suono_fondo_2,
        stridio_suono, stridio_posizione, stridio_lunghezza, stridio_velocita_soglia,
        stridio_velocita_massima, volume_stridio, volume_stridio_uscita, scambio1, scambio1_posizione,
        scambio2, scambio2_posizione, giunzioni1_suono, giunzioni1_posizione, giunzioni1_velocita,
        giunzioni2_suono, giunzioni2_posizione, giunzioni2_velocita, giunzioni3_suono, giunzioni3_posizione,
        giunzioni3_velocita, passaggio_livello_attraversato, velocita_passaggio_livello, volume_galleria,
        suono_galleria_attivo, distanza_suono_ponte, eventi_suono_scenario, file_suoni_scenario,
        pulsante_apertura_porte_dx, pulsante_apertura_porte_sx, pulsante_apertura_porte_dx_disegnato,
        pulsante_apertura_porte_sx_disegnato);
  // scenery/signals/stato_signals.h
  metti(palo_tavola, tipo_lato_dx, distanza_segnale, distanza_marmotta, segnale_in_galleria, luci_segnale_sx,
        luci_segnale_dx, segnale_proiezione_x, segnale_proiezione_larghezza, indicatori_ad_spenti,
        appoggio_intero_2, poligoni_pl, colori_poligoni_pl, numero_poligoni_pl, quadrilateri_pl,
        colori_quadrilateri_pl, numero_quadrilateri_pl, caratteristiche_segnale);
  // scenery/stations/stato_stations.h
  metti(stazione_corrente, coefficienti_testa_stazione, vertici_testa_stazione, stazione_successiva,
        scostamento_inizio_disegno, stazione_di_testa, distanza_stazione, testa_stazione_disegnata,
        scostamento_pali_stazione, scostamento_pali_destri_stazione, correzione_palo_destro_stazione,
        altezza_extra_palo_stazione, distanza_disegno_inizio_stazione, distanza_disegno_fine_stazione,
        sezione_in_vista, galleria_in_vista, fabbricato_in_vista, palo_x, palo_y, palo_larghezza,
        scostamento_binario_treno, scostamento_intervia_stazione, spostamento_vicino_fine_stazione,
        valori_k_stazione, vela_segnale_partenza_1, freccia_segnale_partenza_1,
        altezza_testa_segnale_partenza_1, vela_segnale_partenza_3, freccia_segnale_partenza_3,
        altezza_testa_segnale_partenza_3, termini_segnali_partenza, correzioni_teste_partenza, testa_vicina_x,
        testa_vicina_y, testa_vicina_larghezza, testa_vicina_altezza, testa_lontana_x, testa_lontana_y,
        testa_lontana_larghezza, testa_lontana_altezza, rettangolo_testa, rialzo_palo_sinistro,
        scostamento_curva_paloni_pieno);
  // scenery/track/stato_track.h
  metti(montagna_forma_1, montagna_forma_2, montagna_forma_3, montagna_forma_4, montagne_forme_variabili,
        vertici_garitta, vertici_palone2, lato_sezione_galleria, tangente_visibilita, angolo_visibilita,
        stato_disegno_galleria, bivi, indice_montagna_vicina, indice_montagna_lontana, punti_galleria,
        pavimento_galleria_da_disegnare, vertici_montagna, distanza_montagna, colore_montagna,
        colore_montagna_bordo, colore_portale_galleria, colore_portale_galleria_bordo, curvatura_bivi,
        ponti_inizio, ponti_fine, righe_traversine_bivio, punti_rotaie_bivio, scostamento_palone_largo,
        inizi_cavalcavia, fini_cavalcavia, attraversamenti_posizione, attraversamenti_larghezza,
        attraversamenti_parametro2, attraversamenti_tipo, attraversamenti_codice,
        indice_ordinamento_attraversamenti, sezione_scansione, distanza_disegno, distanza_oggetto,
        tipo_palone, tavola_x, tavola_y, tavola_larghezza, tavola_altezza, palo_tavola_x, palo_tavola_y,
        palo_tavola_larghezza, palo_tavola_altezza, scostamento_curva_paloni, scostamento_curva_paloni_vicini,
        zona_fili_stazione, zona_fili_stazione_interna, bivio_in_disegno, palo_base_x, palo_mezzo_x,
        palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza, palo_cima_larghezza, filo5_x, filo5_y,
        filo6_x, filo6_y);
  // vehicles/stato_mezzi.h
  metti(consumo_condotta_principale, corrente_servizi_ausiliari, corsa_leva_coppia_manuale,
        leva_coppia_manuale_presa, leva_coppia_manuale_y_min, leva_coppia_manuale_y_max, linea_ricettiva,
        ora_slittamento, percorso_due_pantografi, pressione_serbatoio_comando,
        pulsante_primo_alzamento_premuto, pulsante_prova_blocco_porte, spia_carrello_frenato,
        tempo_compressore_primo_alzamento, velocita_leva_coppia_manuale, posizione_spia_porte_chiuse,
        interruttore_compressori_disegnato, interruttore_freno_a_molla_disegnato,
        posizione_spia_carrello_frenato, posizione_spia_sospensioni, pulsante_chiusura_porte_dx_disegnato,
        pulsante_chiusura_porte_sx_disegnato, pulsante_prova_blocco_porte_disegnato,
        spia_rele_max_rec_disegnata);
  // vehicles/e444r/stato_e444r.h
  metti(
      stato_banco, ir_chiuso, pantografo_1_alzato, pantografo_2_alzato, rs_scarica_iniziale,
      pressione_condotta, volume_condotta, aria_condotta, capacita_volume_b, aria_volume_b,
      pressione_volume_b, pressione_moderabile, velocita_moderabile, pressione_condotta_principale,
      volume_condotta_principale, aria_condotta_principale, pressione_serbatoi_principali,
      volume_serbatoi_principali, aria_serbatoi_principali, portata_compressore, allungamento_aggancio,
      contatore_modelli_mezzo, resistenze_reostato, fattori_indebolimento_serie,
      fattori_indebolimento_parallelo, intervallo_minimo_indebolimento, intervallo_minimo_tacche,
      soglia_corrente_rele_massima, soglie_corrente_gruppi, corrente_intervento_interruttore,
      capacita_termica_reostato, coefficiente_raffreddamento_reostato, coefficiente_termico_reostato,
      volume_cilindro_pantografo_1, aria_cilindro_pantografo_1, coefficiente_carica_pantografo_1,
      coefficiente_scarico_pantografo_1, coefficiente_perdita_pantografo_1, volume_cilindro_pantografo_2,
      aria_cilindro_pantografo_2, coefficiente_carica_pantografo_2, coefficiente_scarico_pantografo_2,
      coefficiente_perdita_pantografo_2, volume_cilindro_interruttore_rapido,
      aria_cilindro_interruttore_rapido, coefficiente_carica_interruttore_rapido,
      coefficiente_scarico_interruttore_rapido, coefficiente_perdita_interruttore_rapido,
      volume_serbatoio_primo_alzamento, scostamento_vista_massimo, interruttore_t1, interruttore_t2,
      interruttore_gs, interruttore_vr, interruttore_cc, interruttore_cd, interruttore_compressori,
      pulsante_v, pulsante_c2, rec_comando, interruttore_fari_bassi, interruttore_fari_alti,
      interruttore_primo_alzamento, batterie_inserite, chiave_banco, ir_comando_chiusura, ir_comando_apertura,
      sabbiere, pulsante_tromba, pulsante_fischio, pulsante_s, motori_esclusi, motori_esclusi_scenario,
      verso_freno_a_mano, freno_a_mano, leva_regolazione_avviamento, velocita_leva_regolazione,
      leva_regolazione_presa, corsa_leva_regolazione, leva_combinazione, leva_combinazione_trascinata,
      leva_combinazione_presa, corsa_leva_combinazione, leva_invertitore, leva_invertitore_trascinata,
      leva_invertitore_presa, corsa_leva_invertitore, leva_indebolimento_campi,
      leva_indebolimento_campi_comando, leva_indebolimento_campi_trascinata, leva_indebolimento_campi_presa,
      corsa_leva_indebolimento_campi, leva_indebolimento_campi_in_corsa, leva_comando_manuale,
      leva_comando_manuale_comando, leva_comando_manuale_trascinata, leva_comando_manuale_presa,
      corsa_leva_comando_manuale, leva_comando_manuale_in_corsa, pressione_rubinetto_freno,
      velocita_leva_freno_continuo, pressione_rubinetto_freno_presa, leva_freno_moderabile,
      velocita_leva_freno_moderabile, leva_freno_moderabile_presa, comando_invertitore, senso_marcia,
      combinazione_richiesta, combinazione, combinazione_effettiva, combinazione_effettiva_precedente,
      comando_manuale_inserito, comando_manuale_inserito_precedente, tacca_manuale_piu, tacca_manuale_meno,
      tacca, tacca_precedente, richiesta_tacca, richiesta_tacca_precedente, tempo_ultima_tacca,
      tacche_azzerate, discesa_tacche_rapida, trazione_inserita, trazione_inserita_precedente,
      trazione_esclusa, corrente_motori, corrente_amperometro, corrente_amperometro_precedente,
      corrente_regolazione, rele_tensione_linea, rele_massima_intervenuto, indebolimento_campo,
      tempo_ultimo_indebolimento, riduzione_indebolimento_richiesta, aumento_indebolimento_richiesto,
      ora_riarmo_indebolimento, blocco_trazione_rubinetto, blocco_trazione_condotta,
      blocco_trazione_antislittante, interdizione_trazione_freno, trazione_contro_moto, ora_tacca_2,
      ora_tacca_3, ora_tacca_4, ora_tacca_5, ora_tacca_6, tacca_veloce_3, tacca_veloce_4, tacca_veloce_5,
      tacca_veloce_6, tensione_voltmetro, tensione_voltmetro_disegnata, tensione_linea_precedente,
      tensione_gs_1, tensione_gs_2, spia_rec, lampeggio_spie, display_spia_vm, fischio_attivo,
      manovra_pantografo_1, manovra_pantografo_2, interruttore_t1_disegnato, interruttore_t2_disegnato,
      interruttore_vr_disegnato, intensita_arco, penalita_arco, penalita_servizio_arco,
      tempo_interruzione_linea, interruzione_linea_armata, distanza_due_pantografi,
      aria_serbatoio_primo_alzamento, pressione_primo_alzamento, pressione_primo_alzamento_disegnata,
      stato_compressore_primo_alzamento, compressore_in_moto, compressore_2_in_moto, valvola_sicurezza_aperta,
      perdita_condotta_principale, pressione_barilotto, pressione_cilindri_richiesta,
      pressione_riferimento_distributore, perdita_riferimento_distributore, comando_freno_treno,
      comando_freno_treno_precedente, forza_frenante_fissa, forza_frenante_variabile, forza_frenante);
  // Second part of the same header's list. The place of the cut has no meaning, because both calls
  // append to the same vector; a name may move from one part to the other as long as it stays in
  // one of them. The record e444r is in this part as a whole, and copia_record_mezzi takes a
  // second copy of it for the case where only the vehicle is reset.
  metti(
      pressione_cilindri_treno, fattore_alta_velocita, alta_velocita_inserita, comando_cilindri_locomotiva,
      comando_cilindri_locomotiva_filtrato, livello_freno_moderabile, livello_freno_moderabile_ritardato,
      pressione_manometro_cilindri, pressione_manometro_cilindri_disegnata, forza_frenante_locomotiva,
      lavoro_frenatura, lavoro_frenatura_controllato, tempo_slittamento_trazione, ora_penalita_slittamento,
      scivolamento_frenatura, prova_antislittante_attiva, forza_trazione, forza_pendenza,
      resistenza_avanzamento, forza_risultante, accelerazione_treno, incremento_velocita,
      variazione_allungamento_aggancio, limite_aderenza, aderenza_aggiuntiva, tempo_aderenza_aggiuntiva,
      assi_slittanti, assi_antislittante, durate_slittamento, tempi_slittamento_continuo, assi_esclusi,
      lampeggio_spie_slittamento, ciclo_estrazioni_slittamento, tempo_vicino_limite_aderenza, carica_batterie,
      capacita_batterie, batterie_in_carica, tensione_batterie, tensione_batterie_disegnata,
      tensione_batterie_servizi, corrente_batterie, corrente_batterie_disegnata, circuiti_comando_alimentati,
      circuiti_comando_alimentati_precedente, soglia_tensione_batterie, batterie_inserite_disegnate,
      temperatura_reostato_1, temperatura_reostato_2, temperatura_reostato_3, temperatura_reostato_4,
      stato_ventilatori_reostato, ora_richiesta_ventilazione, posizione_selettore_pmf, posizione_bipolare,
      posizione_interruttore_primo_alzamento, posizione_freno_a_mano, posizione_esclusione_motori,
      indebolimento_campo_disegnato, freno_a_mano_disegnato, rs_modo_disegnato, spie_slittamento_disegnate,
      suono_motoventilatori_attivo, suono_sabbiere_attivo, fischio_in_suono, tromba_in_suono,
      cella_scansione_suoni, e444r, posizione_altri_comandi, posizione_tromba, posizione_fischio,
      posizione_rs_riconoscimento, posizione_rs_prericonoscimento, posizione_rs_riarmo_freno,
      posizione_rs_spia_supero_rosso, posizione_rs_chiave, posizione_freno_continuo,
      posizione_freno_moderabile, posizione_chiave_banco, posizione_ir_comando_apertura,
      posizione_ir_comando_chiusura, posizione_interruttore_cc, posizione_interruttore_t1,
      posizione_interruttore_t2, posizione_interruttore_gs, posizione_interruttore_compressori,
      posizione_interruttore_fari_bassi, posizione_interruttore_fari_alti,
      posizione_interruttore_prova_lampade, posizione_pulsante_apertura_porte_sx,
      posizione_pulsante_chiusura_porte_sx, posizione_pulsante_apertura_porte_dx,
      posizione_pulsante_chiusura_porte_dx, leva_invertitore_x, leva_invertitore_y,
      velocita_limite_rs_disegnata, posizione_finestra_esterna, posizione_tachimetro,
      posizione_voltmetro_linea, posizione_amperometro_principale, posizione_amperometro_secondario,
      posizione_doppio_manometro, posizione_manometro_cilindri, posizione_manometro_cilindri_2,
      posizione_manometro_serbatoi, posizione_voltmetro_batterie, posizione_amperometro_batterie,
      posizione_voltmetro_gs_1, posizione_voltmetro_gs_2, posizioni_x_antislittante,
      posizioni_y_antislittante, posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento,
      posizione_leva_indebolimento_campi, posizione_leva_comando_manuale, posizione_leva_combinazione,
      posizione_leva_regolazione_avviamento, posizione_orologio, posizione_orologio_lancette,
      posizione_sabbiere, posizione_interruttore_cd, posizione_interruttore_vr, posizioni_x_spie_pmf,
      posizioni_y_spie_pmf, posizione_rs_spia_ripetizione_accesa, posizione_rs_spia_ac, posizione_rs_spia_75,
      posizione_rs_spia_120, posizione_rs_spia_180, posizione_rs_spia_270, posizione_rs_spia_vm,
      posizione_rs_spia_sv, posizione_rec_comando, posizione_rec_spia, posizione_spia_ir_aperto,
      posizione_spia_fari, posizione_ridisegna_segnale, posizione_display, velocita_disegnata,
      pressione_barilotto_disegnata, pressione_condotta_disegnata, pressione_serbatoi_principali_disegnata,
      tensione_gs_1_disegnata, tensione_gs_2_disegnata, pressione_rubinetto_freno_disegnata,
      leva_freno_moderabile_disegnata, leva_regolazione_avviamento_disegnata, leva_combinazione_disegnata,
      leva_indebolimento_campi_disegnata, leva_comando_manuale_disegnata, leva_invertitore_disegnata,
      colore_tachimetro_lancetta, colore_indicatore_tetto_velocita_rs,
      colore_doppio_manometro_lancetta_barilotto, colore_doppio_manometro_lancetta_condotta,
      colore_manometro_lancetta_cilindri_freno_1, colore_manometro_lancetta_cilindri_freno_2,
      colore_manometro_lancetta_serbatoi_principali, colore_voltmetro_linea_lancetta,
      colore_amperometro_linea_lancetta, colore_voltmetro_linea_digitale, colore_amperometro_linea_digitale,
      colore_voltmetro_batterie_lancetta, colore_amperometro_batterie_lancetta, colore_orologio_cifre,
      colore_orologio_lancetta_ore, colore_orologio_lancetta_minuti, colore_orologio_lancetta_secondi,
      colore_voltmetro_lancetta_gs1, colore_voltmetro_lancetta_gs2, colore_freno_moderabile_manopola_interno,
      colore_freno_moderabile_manopola_bordo, colore_freno_moderabile_leva_bordo,
      colore_freno_moderabile_leva_interno, colore_freno_continuo_leva_bordo,
      colore_freno_continuo_leva_interno, colore_freno_continuo_manopola_bordo,
      colore_freno_continuo_manopola_interno, interruttore_gs_disegnato, interruttore_cd_disegnato,
      interruttore_cc_disegnato, ir_comando_apertura_disegnato, ir_comando_chiusura_disegnato,
      ir_chiuso_disegnato, rec_comando_disegnato, spia_rec_disegnata, chiave_banco_disegnata,
      interruttore_fari_alti_disegnato, pulsante_tromba_disegnato, sabbiere_disegnato,
      pulsante_fischio_disegnato, interruttore_fari_bassi_disegnato, pulsante_s_disegnato, tempi_slittamento,
      rs_spia_riconoscimento_disegnata, rs_spia_prericonoscimento_disegnata, rs_spia_riarmo_freno_disegnata,
      rs_spia_ripetizione_accesa_disegnata, rs_spia_supero_rosso_disegnata, velocita_massima_treno_disegnata,
      stato_suono_freno, display_modo, display_spia_vr, display_spia_compressore,
      display_interdizione_trazione, display_modo_disegnato, display_spia_vr_disegnata,
      display_spia_vm_disegnata, leva_regolazione_avviamento_y_min, leva_regolazione_avviamento_y_max,
      leva_combinazione_y_min, leva_combinazione_y_max, leva_indebolimento_campi_y_min,
      leva_indebolimento_campi_y_max, leva_comando_manuale_y_min, leva_comando_manuale_y_max,
      leva_invertitore_y_min, leva_invertitore_y_max, leva_freno_continuo_x, leva_freno_continuo_y,
      leva_freno_moderabile_x, leva_freno_moderabile_y, interruttore_primo_alzamento_disegnato,
      motori_esclusi_disegnati);
  // vehicles/e646/stato_e646.h
  metti(leva_roncola, tacca_roncola, tacca_roncola_precedente, posizione_invertitore_646,
        posizione_invertitore_646_disegnata, aggruppamento_motori, aggruppamento_motori_richiesto,
        aggruppamento_motori_tacca, transizione_aggruppamento, comando_roncola, moto_roncola, regime_roncola,
        tempo_regime_roncola, tasto_roncola_passo_premuto, nottolino_roncola, spinta_roncola,
        leva_roncola_disegnata, velocita_salita_roncola, velocita_discesa_roncola, roncola_in_discesa,
        richiesta_suono_roncola_s, richiesta_suono_roncola_a, richiesta_suono_roncola_fcne,
        richiesta_suono_roncola_rbc, richiesta_suono_roncola_fi, richiesta_suono_roncola_fcsa,
        richiesta_suono_roncola_r2,
        tacca_suono_precedente, armamento_ir, ir_chiuso_sotto_tensione, ausiliari_alimentati, interruttore_s,
        pulsante_reset_spie_rmx, corsa_fischio, posizione_cem, posizione_cem_suono, posizione_cem_suonata,
        posizione_cem_obiettivo, cem_in_movimento, elettrovalvola_cem_sx, elettrovalvola_cem_dx, spia_serie,
        spia_serie_parallelo, spia_parallelo, spia_super_parallelo, spia_serie_disegnata, spia_rmx_generale,
        spia_rmx_123, spia_rmx_456, spia_rmx_789, spia_rmx_101112, soglia_corrente_rele_esclusione,
        caduta_corrente_slittamento_rele, trazione_opposta_segnalata, avviamento_brusco,
        durata_interruzione_tensione, interruzione_tensione_eseguita, corrente_servizi_ausiliari_disegnata,
        regolatore_compressori, coefficiente_perdite_aria, asse_slittante, velocita_slittamento,
        velocita_slittamento_obiettivo, calo_corrente_slittamento, calo_corrente_differenziale,
        calo_corrente_amperometro, pulsante_v_disegnato, accumulo_slittamento, suono_sl_nota_attivo,
        freno_alta_velocita, pattinamento_con_trazione, fattore_freno_alta_velocita,
        frazione_moderabile_cilindri, frazione_moderabile_comandata, posizione_amperometro_ausiliari,
        posizione_cem_disco, posizione_cem_eletrovalvalvola_sx, posizione_cem_eletrovalvalvola_dx,
        posizione_pulsante_c2, posizione_pulsante_s, posizione_spia_serie, posizione_spia_serie_parallelo,
        posizione_spia_parallelo, posizione_spia_super_parallelo, posizione_spia_rmx_generale,
        posizione_spia_rmx_123, posizione_spia_rmx_456, posizione_spia_rmx_789, posizione_spia_rmx_101112,
        posizione_spia_rmx_differenziale, posizione_spia_rmx_rec, posizione_pulsante_reset_spie_rmx,
        posizione_roncola_perno, posizione_roncola_semicerchio, posizione_indebolimenti_campo_pc,
        posizione_indebolimenti_campo_1, posizione_indebolimenti_campo_2, posizione_indebolimenti_campo_3,
        posizione_indebolimenti_campo_4, posizione_indebolimenti_campo_5, pulsante_c2_disegnato,
        interruttore_s_disegnato, spia_serie_parallelo_disegnata, spia_parallelo_disegnata,
        spia_super_parallelo_disegnata, spia_rmx_generale_disegnata, spia_rmx_123_disegnata,
        spia_rmx_456_disegnata, spia_rmx_789_disegnata, spia_rmx_101112_disegnata,
        pulsante_reset_spie_rmx_disegnato, spie_indebolimento_accese, spie_indebolimento_disegnate,
        ridisegna_roncola, colore_amperometro_ausiliari_lancetta, colore_roncola_barra_fondo,
        colore_roncola_barra_bordo, colore_roncola_maniglia_fondo, colore_roncola_maniglia_bordo,
        colore_roncola_maniglia_perno, colore_roncola_puntone_combinazione,
        colore_roncola_pulsante_combinazione, colore_roncola_puntone_esclusione, scatti_tacca_pendenti,
        tacca_roncola_suonata, e646);
  // vehicles/taf/stato_taf.h
  metti(forza_trazione_totale, forza_trazione_unita_1, forza_trazione_unita_2, frenatura_elettrica_attiva,
        corrente_impostata, velocita_impostata, leva_coppia_manuale, leva_coppia_manuale_disegnata,
        leva_coppia_automatica, leva_coppia_automatica_disegnata, leva_velocita, leva_velocita_disegnata,
        velocita_leva_coppia_automatica, velocita_leva_velocita, leva_coppia_automatica_presa,
        leva_velocita_presa, corsa_leva_coppia_automatica, corsa_leva_velocita, zona_leva_velocita,
        zona_leva_velocita_precedente, zona_leva_velocita_suonata, ora_cambio_zona_leva_velocita,
        ora_ripetizione_leva_velocita, blocco_zona_leva_velocita, leva_coppia_manuale_suono,
        leva_coppia_manuale_suono_precedente, leva_coppia_automatica_suono,
        leva_coppia_automatica_suono_precedente, trazione_esclusa_freno, blocco_trazione_leve,
        leva_in_comando, unita_motrice_1_attiva, unita_motrice_2_attiva, unita_motrice_1_guasta,
        unita_motrice_2_guasta, freno_elettrico_escluso, freno_elettrico_escluso_scenario, tempo_guasto_unita,
        tempo_slittamento_1, tempo_slittamento_2, forza_frenante_motrice, forza_frenante_motrice_2,
        trazione_contro_marcia, tensione_linea_2, tensione_voltmetro_2, tensione_voltmetro_2_disegnata,
        tensione_voltmetro_digitale, tensione_voltmetro_digitale_disegnata, pantografi_chiusura_ir,
        sequenza_accensione, durata_sequenza_accensione, attesa_sequenza_accensione, tempo_da_accensione,
        tempo_accensione_monitor, carica_con_due_compressori, interruttore_accensione,
        interruttore_spegnimento, sospensioni_alimentate, comando_freno_moderabile,
        comando_freno_moderabile_ritardato, aria_cilindri, aria_cilindri_precedente, spia_freno_a_molla,
        pulsante_apertura_porte_sx_tasto, pulsante_apertura_porte_dx_tasto, pulsante_apertura_porte_sx_mouse,
        pulsante_apertura_porte_dx_mouse, pagina_monitor_sx, pagina_monitor_sx_mostrata,
        pagina_monitor_sx_precedente, ora_comando_monitor_sx, interruttore_bipolare,
        interruttore_prova_lampade, interruttore_freno_a_molla, pressione_cilindri_treno_2,
        pressione_manometro_cilindri_2, pressione_manometro_cilindri_2_disegnata,
        forza_trazione_unita_disegnata, forza_trazione_totale_disegnata, corrente_impostata_disegnata,
        velocita_impostata_disegnata, posizione_sensore_f1, posizione_sensore_f2, posizione_sensore_f3,
        posizioni_casella_attivazione, posizione_chilonewton, posizione_corrente_impostata,
        posizione_velocita_impostata, posizione_voltmetro_linea_digitale, leva_coppia_automatica_x,
        leva_coppia_automatica_y, leva_velocita_x, leva_velocita_y, leva_coppia_automatica_y_min,
        leva_coppia_automatica_y_max, leva_velocita_y_min, leva_velocita_y_max,
        dimensione_leva_coppia_manuale, dimensione_leva_coppia_automatica, dimensione_leva_velocita,
        dimensione_leva_invertitore, dimensione_casella_attivazione, posizione_spia_freno_a_molla,
        posizione_spia_attesa, posizione_interruttore_accensione, posizione_interruttore_spegnimento,
        posizione_monitor_sx, posizione_monitor_dx, colore_chilonewton_lancetta,
        colore_chilonewton_forza_impostata, colore_velocita_impostata, colore_corrente_impostata,
        forza_trazione_mostrata, schermo_dx_assente, passo_avvio_schermo_dx,
        passo_avvio_schermo_dx_disegnato, tempo_passo_schermo_dx, intervallo_passo_schermo_dx,
        pagina_monitor_sx_disegnata, interruttore_bipolare_disegnato, interruttore_spegnimento_disegnato,
        interruttore_accensione_disegnato, pulsante_primo_alzamento_disegnato,
        pulsante_apertura_porte_sx_mouse_disegnato, pulsante_apertura_porte_sx_tasto_disegnato,
        pulsante_apertura_porte_dx_mouse_disegnato, pulsante_apertura_porte_dx_tasto_disegnato,
        spia_freno_a_molla_disegnata, sequenza_accensione_disegnata, canale_taf_i50, canale_taf_i51,
        canale_taf_i60, canale_taf_i61, canale_taf_i62, canale_taf_i63, canale_taf_i64, canale_taf_i110,
        canale_taf_i111, canale_taf_p30, canale_taf_p28, canale_taf_p32, stato_taf);
  // vehicles/taf/stato_suoni_taf.h
  metti(zona_rubinetto_freno, zona_rubinetto_freno_suonata, suono_prova_attivo, suono_allarme_rs_attivo,
        compressore_in_moto_disegnato, ampiezza_motori_obiettivo, ampiezza_ronzio_obiettivo,
        frequenza_fondo_batterie, tabella_velocita_suono, tabella_frequenza_inizio, tabella_frequenza_fine);
  // vehicles/ale642/stato_ale642.h
  metti(
      variante_682, commutatore_ce, commutatore_ce_precedente, suono_gs_sotto_carico,
      posizione_relativa_pantografo_1, posizione_relativa_pantografo_2, posizione_relativa_pantografo_3,
      posizione_relativa_pantografo_4, motrici_gruppo_di_testa, posizione_seconda_motrice,
      posizione_pulsante_prova_blocco_porte, posizione_pulsante_dx_prova_blocco_porte,
      posizione_interruttore_porte, posizione_interruttore_freno_a_molla, posizione_commutatore_motori,
      posizione_selettore_corrente_avviamento, posizione_interruttore_frenatura_elettrica,
      posizione_commutatore_kc, posizione_commutatore_ce, posizione_commutatore_schl,
      posizione_commutatore_schm, posizione_pilota_bipolare, posizione_pilota_interruttore_primo_alzamento,
      posizione_pilota_interruttore_frenatura_elettrica, posizione_pilota_commutatore_kc,
      posizione_pilota_commutatore_schl, posizione_pilota_commutatore_schm, posizione_pilota_freno_a_mano,
      leva_coppia_manuale_x, leva_coppia_manuale_y, commutatore_kc, interruttore_frenatura_elettrica,
      selettore_corrente_avviamento, selettore_esclusione_motori, spia_rele_differenziale, spia_rele_max_rec,
      spia_armoniche_50hz, spia_avaria_gruppo_statico, spia_mancanza_ventilazione, spia_compressori,
      spia_carica_batterie, spia_incendio, spia_intervento_protezione_at1, spia_intervento_protezione_at2,
      spia_intervento_protezione_at3, spia_intervento_protezione_at4, spia_max_corrente_motori_12,
      spia_max_corrente_motori_34, spia_inserita_trazione, spia_inserita_frenatura, spia_coasting,
      stato_ale642, durata_gs_fine, byte_gs_carico_vuoto, byte_gs_vuoto_carico, variante_682_suoni_gs,
      commutatore_ce_suoni_gs, spia_compressore_suonata, frenatura_elettrica_attiva_precedente, gs_carico,
      gs_carico_suonato, commutatore_kc_disegnato, commutatore_ce_disegnato,
      selettore_esclusione_motori_disegnato, interruttore_frenatura_elettrica_disegnato, numero_motrici,
      codice_composizione, motrice_comando, lampada_esclusione_seconda_motrice, spie_esclusione_motori,
      frenatura_elettrica_esclusa, frenatura_elettrica_esclusa_scenario, ir_chiusura_armata,
      suono_riarmo_protezioni, lampeggio_spie_protezione, ora_ultima_trazione, tempo_ripristino_ventilazione,
      leva_coppia_manuale_ritardata, leva_coppia_manuale_ritardata_precedente, rubinetto_freno_sotto_soglia,
      rubinetto_freno_sotto_soglia_precedente, freno_a_mano_inserito, commutatore_motori,
      commutatore_motori_disegnato, sblocco_porte_disegnato, selettore_corrente_avviamento_disegnato,
      pulsante_dx_prova_blocco_porte, spia_rele_differenziale_disegnata, spia_mancanza_ventilazione_disegnata,
      interruttore_prova_lampade_disegnato, corrente_ramo, corrente_ramo_disegnata,
      corrente_amperometro_motori, corrente_amperometro_motori_disegnata, livello_suono_trazione,
      forza_trazione_motrice, richiesta_compressore, spia_compressore, spia_compressore_1, spia_compressore_2,
      spia_sospensioni, freno_escluso_primo_carrello, freno_escluso_secondo_carrello,
      coefficiente_perdita_serbatoio_comando, livello_riempimento_cilindri,
      livello_riempimento_cilindri_precedente, livello_freno_moderabile_richiesto, ritardo_arco,
      tempo_mancanza_tensione, zona_interruzione_linea, distanza_accumulata_pantografi,
      tempo_slittamento_accumulato, spie_protezione_disegnate, senso_marcia_suonato, forza_frenante_motrici);
  // vehicles/ale642/stato_banco_ale642.h
  metti(posizione_spia_ir_chiuso, posizione_spia_rele_differenziale, posizione_spia_rele_max_rec,
        posizione_spia_armoniche_50hz, posizione_spia_avaria_gruppo_statico,
        posizione_spia_mancanza_ventilazione, posizione_spia_compressori, posizione_spia_carica_batterie,
        posizione_spia_incendio, posizione_spia_intervento_protezione_at1,
        posizione_spia_intervento_protezione_at2, posizione_spia_intervento_protezione_at3,
        posizione_spia_intervento_protezione_at4, posizione_spia_max_corrente_motori_12,
        posizione_spia_max_corrente_motori_34, posizione_spia_inserita_trazione,
        posizione_spia_inserita_frenatura, posizione_spia_coasting, posizione_spia_dx_porte_chiuse,
        posizione_spia_faro, posizione_spia_compressore_1, posizione_spia_compressore_2,
        posizione_spia_compressore_primo_alzamento, posizione_spia_freno_a_mano,
        posizione_pilota_spia_compressore_1, posizione_pilota_spia_compressore_2,
        posizione_pilota_spia_compressore_primo_alzamento, posizione_pilota_spia_freno_a_mano,
        posizioni_x_spie_motori_esclusi, posizioni_y_spie_motori_esclusi,
        posizioni_x_pilota_spie_motori_esclusi, posizioni_y_pilota_spie_motori_esclusi,
        colore_amperometro_ramo_lancetta, banco_ale642, spia_faro, spia_faro_disegnata,
        pulsante_dx_prova_blocco_porte_disegnato, spia_armoniche_50hz_disegnata,
        spia_avaria_gruppo_statico_disegnata, spia_compressori_disegnata, spia_carica_batterie_disegnata,
        spia_sospensioni_disegnata, spia_carrello_frenato_disegnata, spia_incendio_disegnata,
        spia_max_corrente_motori_12_disegnata, spia_max_corrente_motori_34_disegnata,
        spia_inserita_trazione_disegnata, spia_inserita_frenatura_disegnata, spia_coasting_disegnata);
  // vehicles/e645/stato_e645.h
  metti(e645);
  // vehicles/e646/suoni_e646_stato.h, view/colori_scena*.h: the E.646 family's sound tick and
  // motor synthesis, the scene colours as the settling and the colour events change them.
  metti(suoni_e646, colore_nebbia_rgb, voci_colori_scena, colore_rotaie_parte_superiore);
  // frame/stato_frame.h: what a run leaves in the frame's variables.
  metti(richiesta_pausa, rettangolo_testo, rettangolo_cartello_b, testo_disegno, punti_poligono,
        punti_polilinea, ore_disegnate, minuti_disegnati, secondi_disegnati, angolo_appoggio,
        corda_direzione_vista, posizione_treno_intera, frazione_metro, spostamento_laterale_vista,
        distanza_inizio_stazione, distanza_fine_stazione, vista_x, vista_y, posizione_riferimento_vista,
        riferimento_vista_x, riferimento_vista_y, direzione_vista_dx, direzione_vista_dy,
        pendenza_direzione_vista, angolo_vista);
  // scenario/stato_scenario.h: the restore flags of a saved run.
  metti(ripristino_salvataggio_avvio, ripristino_salvataggio, ripristino_salvataggio_freni);
  // documents/stato_documents.h: the cab-signal event waiting for the run recording.
  metti(evento_rs_registrazione);
  // The vector can leave the function because its closures refer to the shared variables and not
  // to anything local. Only metti refers to r, and it ends here together with the function.
  return r;
}

// The scene canvas as the program's start left it: each vehicle draws its first picture into
// it before setting its own height.
ripristino copia_tela_scena() {
  // Taken by reference so that the pixels, position and size read below are those of the real
  // control. What they hold at this moment is what each later reset brings back, so nothing of a
  // run may have been drawn yet.
  PictureBox& tela = Form1.Picture2;
  // The cast copies only the Superficie part of the control, that is its pixels, colours and font,
  // and not a second PictureBox. Position and size are therefore captured one by one beside it.
  // Writing back relies on this copy having pixels of its own: if it shared the control's buffer,
  // the next drawing would change the copy too. The initialisers are evaluated now, when the
  // closure is made, and not when it is called.
  return [copia = static_cast<const Superficie&>(tela), left = tela.Left(), top = tela.Top(),
          width = tela.Width(), height = tela.Height()] {
    // The control is looked up again through Form1 instead of being captured. Capturing tela by
    // value would try to store a PictureBox inside the closure, and the drawing would go to that
    // object and not to the one on the form.
    PictureBox& t = Form1.Picture2;
    // The size comes back before the pixels. A vehicle sets its own canvas height, so without this
    // step the buffer could still have the last vehicle's size, the comparison below would fail
    // and the old picture would stay.
    t.Move(left, top, width, height);
    // Guards the raw copy, which moves as many elements as the saved surface has and knows nothing
    // of the target's size. With a saved surface of 800 by 600 it writes 480,000 elements; into a
    // canvas of 800 by 500, which has 400,000, it would run 80,000 past the end. A different width
    // would also shift every row after the first. When the sizes differ the pixels are skipped and
    // the rest of the closure still runs. The conversion to size_t comes before the
    // multiplication, so the product is not computed in int.
    if (t.larghezza() == copia.larghezza() && t.altezza() == copia.altezza())
      std::copy(copia.dati(), copia.dati() + size_t(copia.larghezza()) * size_t(copia.altezza()), t.dati());
    // The drawing settings are put back one by one and do not depend on the size check above. Only
    // the ones named here return: another setting of the surface would keep the run's value even
    // though the saved copy contains it, so it needs its own line.
    t.ForeColor = copia.ForeColor;
    t.FillColor = copia.FillColor;
    t.BackColor = copia.BackColor;
    // Name, size, weight and slant belong together. If one were left out, text drawn before the
    // next vehicle chooses its font would mix the starting font with a trait of the last run, for
    // example the right typeface but still bold.
    t.FontName = copia.FontName;
    t.FontSize = copia.FontSize;
    t.FontBold = copia.FontBold;
    t.FontItalic = copia.FontItalic;
    // Comes last, after pixels and settings are in place. The copy above writes straight into the
    // buffer returned by dati() and uses none of the control's drawing calls, so the change is
    // announced here explicitly. It is also called when the pixels were skipped, since the colours
    // and font were set all the same.
    t.segna_modificata();
  };
}

// The hidden form's timers of a run, stopped with the intervals the program's start gave them:
// a delay or a refill a run left running would otherwise fire in the next one (a pantograph
// raised, a sound refilled). The desk link's timers belong to the program.
ripristino copia_timer() {
  // Only a short name for the form. The closure returned below does not keep it; it keeps the
  // address of each timer, so the form and its timers have to stay where they are for as long as
  // the closure is in use.
  Form2_t& f = Form2;
  // A timer that run code can start has to be listed here or in one of the loops below. One that
  // is left out goes on counting across the change of run and acts on variables that have already
  // been put back. A timer that belongs to the program as a whole must stay out, because each
  // reset would stop it and nothing in this function starts it again.
  std::vector<ControlloTimer*> timer = {&f.Timer_444r_attesa_transizione,
                                        &f.Timer_444r_gs_ritardo_attivazione,
                                        &f.Timer_ir,
                                        &f.Timer_pantografo1s,
                                        &f.Timer_pantografo2s,
                                        &f.Timer_pantografo1g,
                                        &f.Timer_pantografo2g,
                                        &f.Timer_ritardo_ac_frenatura,
                                        &f.Timer_ritardo_marmotta_segnale,
                                        &f.Timer_rs_scarica_iniziale,
                                        &f.Timer1,
                                        &f.Timer_mt_fermata_treno,
                                        &f.Timer_movimento_treno,
                                        &f.Timer_taglio_scarica1,
                                        &f.Timer_taglio_scarica2,
                                        &f.Timer_taglio_sgancio_maglia,
                                        &f.Timer_aggancio_errore,
                                        &f.timer_aggancio_meccanico,
                                        &f.timer_aggancio_pneumatico,
                                        &f.timer_aggancio_fine,
                                        &f.Timer_compressori11,
                                        &f.Timer_compressori12,
                                        &f.Timer_compressori21,
                                        &f.Timer_compressori22,
                                        &f.Timer_vm1,
                                        &f.Timer_vm2,
                                        &f.Timer_cpa1,
                                        &f.Timer_cpa2,
                                        &f.Timer_cpa3,
                                        &f.Timer_fischio1,
                                        &f.Timer_fischio2,
                                        &f.Timer_fischio3,
                                        &f.Timer_gall_1,
                                        &f.Timer_gall_2,
                                        &f.Timer_tromba1,
                                        &f.Timer_tromba2,
                                        &f.Timer_tromba3,
                                        &f.Timer_suoni_disinserzione};
  // The braces hold addresses of timer arrays, so a further array of the same type can be added
  // beside this one without another loop. The inner loop variable must be a reference: with a
  // plain copy the stored address would be that of the loop variable, which is gone after each
  // pass.
  for (auto* a : {&f.Timer_generale})
    for (auto& t : *a) timer.push_back(&t);
  // The addresses of the single elements are kept, not that of the container. The container must
  // therefore not be resized or rebuilt after the note is taken, since elements moved elsewhere
  // would leave these pointers pointing at nothing.
  for (auto& t : f.Timer_suono_scenario_start) timer.push_back(&t);
  // The stop timers go in together with the start timers. If only the start side were reset, a
  // stop left over from the last run could still fire and cut off a scenario sound that the new
  // run has just begun.
  for (auto& t : f.Timer_suono_scenario_stop) timer.push_back(&t);
  // Pairs each timer with its starting interval. Whether it was running is not recorded, because a
  // reset leaves every listed timer stopped whatever its state was when the note was taken.
  std::vector<std::pair<ControlloTimer*, int>> intervalli;
  // The interval is read at the moment of the note, so a value changed by a run must not be in
  // place yet. With an interval of 500 here, a timer that a run sets to 80 and leaves running
  // comes back as stopped with 500.
  for (ControlloTimer* t : timer) intervalli.emplace_back(t, t->Interval());
  // The list is moved into the closure, which then owns it; intervalli is empty or unspecified
  // afterwards and is not used again. The closure only reads its list, so it can be called for
  // each new run and for each change of vehicle.
  return [intervalli = std::move(intervalli)] {
    // The pairs are constant inside the closure, but this protects only the stored pointer and
    // number. The timer behind the pointer can still be changed, which is what the two calls below
    // do.
    for (const auto& [t, ms] : intervalli) {
      // Stopped first, so that the interval is then set on a timer that is no longer running. With
      // the two calls the other way round, a running timer would for a moment run with the
      // restored interval.
      t->Enabled(false);
      // Needed besides the stop. Code that only enables a timer, counting on the interval given at
      // the program's start, would otherwise wait for whatever time the last run had set.
      t->Interval(ms);
    }
  };
}

// The vehicles' own records (their private working values).
ripristino copia_record_mezzi() {
  // Seven records are copied whole into one closure. All seven are also in the list of
  // copia_altri_valori; this second copy exists so that they can be put back alone, without
  // touching the other shared variables. A record type added for a new vehicle belongs in both
  // places: in the list for a new run, and here for a change of vehicle. The captures have names
  // different from the globals, because a capture called e444r would hide the variable it has to
  // be written to.
  return [e444r_ = e444r, e646_ = e646, e645_ = e645, taf = stato_taf, ale642 = stato_ale642,
          banco = banco_ale642, suoni = suoni_e646] {
    // Assigns the whole record, so a field added to its type later is covered without a change
    // here. The trailing underscore marks the saved copy; the name without it is the live record.
    e444r = e444r_;
    e646 = e646_;
    e645 = e645_;
    // From here on the saved copies have shorter names in place of the underscore. The rule is the
    // same: the live record stands on the left and the captured copy on the right. The closure's
    // copies are constant, so writing the two sides the wrong way round does not compile.
    stato_taf = taf;
    stato_ale642 = ale642;
    // The ALe 642 has two records, and both have to go back together. Resetting stato_ale642 alone
    // would pair starting values in one with desk values of the last run in the other.
    banco_ale642 = banco;
    // The sound record goes back with the vehicle records because it too holds working values from
    // one moment to the next. Left as it was, the next vehicle that uses it would go on from the
    // point where the last one stopped.
    suoni_e646 = suoni;
  };
}

// The full note of the starting state, one closure or group of closures for each part that is put
// back in its own way. It is built with a plain brace list in prendi_nota, so the order of the
// fields is the order of the values there. Four of the five fields have the same type: if tela and
// timer were swapped in only one of the two places, the code would still compile and the wrong
// closure would run under each name.
struct valori_prima_corsa {
  // Covers the fields of the run state, built by copia_variabili_stato_corsa from the names in
  // valori_tenuti, the fields that are not the run's own. It is used only for a new run and not
  // for a change of vehicle.
  ripristino stato_corsa;
  // One closure for each variable, run from first to last. This is the one part kept as a vector,
  // because its length follows the lists in copia_altri_valori. It already includes the seven
  // vehicle records.
  std::vector<ripristino> altri;
  // Position, size, pixels, colours and font of the scene canvas. It is used by both public
  // functions, since a new run and a new vehicle both start drawing from the same picture.
  ripristino tela;
  // Stops the listed timers and gives them their starting intervals. It is used by both public
  // functions and starts nothing.
  ripristino timer;
  // Used only by riporta_valori_mezzo. A new run does not need it, because altri has already
  // written the same records back by then.
  ripristino mezzi;
};

// The single place where the note is kept. An empty optional means that no note has been taken
// yet, and both public functions use that as their test. It returns a reference, so that
// prendi_nota can fill the object itself and not a copy of it.
std::optional<valori_prima_corsa>& valori_iniziali() {
  // Created empty at the first call and kept until the program ends. As a static inside a function
  // it does not take part in the start-up order of global variables, and nothing is copied before
  // a caller asks for it. That matters because the values worth keeping are the ones present after
  // start-up has set its defaults.
  static std::optional<valori_prima_corsa> v;
  // Hands out the stored object itself. No function here empties it or fills it a second time, so
  // a reference to its content stays good once the note exists.
  return v;
}

// Takes the note if there is none and returns it in either case. Only the call that finds the
// optional empty copies anything, so the moment of that call decides what counts as a starting
// value for the rest of the program.
valori_prima_corsa& prendi_nota() {
  // Bound by reference; with a plain auto the note would be stored in a local copy and lost on
  // return, and each call would take a new one from whatever state the last run had left.
  auto& iniziali = valori_iniziali();
  // Without this test the second run would overwrite the starting values with those left by the
  // first. The five parts in the braces are made from left to right, and the optional is filled
  // only when all are ready: if copying one of them throws, it stays empty and the next call tries
  // again.
  if (!iniziali)
    iniziali = valori_prima_corsa{copia_variabili_stato_corsa(valori_tenuti), copia_altri_valori(),
                                  copia_tela_scena(), copia_timer(), copia_record_mezzi()};
  // The optional surely holds a value here, either from an earlier call or from the assignment
  // just above, so it can be read without a further test.
  return *iniziali;
}

}  // namespace

// To be called before each run. The first call only takes the note and changes no value; each
// later call writes the starting values back. If the first call came after a run had begun, the
// values of that moment would become the starting ones for good.
void riporta_valori_corsa() {
  // Has to be read before prendi_nota, which fills the note. Asked afterwards, the question would
  // get the same answer each time, and the first call could not be told from the others.
  const bool prima = !valori_iniziali();
  // Done on every call, but only the first one copies. On the later ones this just fetches the
  // existing note.
  valori_prima_corsa& iniziali = prendi_nota();
  // On the first call the note and the live values are the same, so writing back would gain
  // nothing. Leaving here also means that the first call does not stop the timers and keeps
  // posizione_partenza_successiva as it is, even when no chain is under way.
  if (prima) return;
  // Saved before the loop below, because posizione_partenza_successiva is one of the variables in
  // altri and is overwritten there. Say the train stopped at 12500 and the starting value was 0:
  // the loop sets the variable to 0, and the last line of this function then sets it to 12500 if
  // scenario_successivo_caricato is not 0, or leaves 0 otherwise. That flag can still be read at
  // the end because it is among the names in valori_tenuti.
  const double partenza = posizione_partenza_successiva;
  // Puts back the run state. The clock, the penalties, the train's position and the driver's
  // display settings are among the names in valori_tenuti, so a chained scenario goes on with
  // them.
  iniziali.stato_corsa();
  // Writes back the variables that are not fields of the run state. The two steps belong together:
  // with only one of them, a new run would start with part of its values fresh and part left over.
  for (const auto& r : iniziali.altri) r();
  // Called when both groups of copies are back in place, so whatever it reads of them is already
  // the starting value. Moved further up, it would still work on values of the last run.
  riporta_variabili_collegate();
  // The picture goes back along with the variables that describe what is drawn on it. Those hold
  // starting values again by now, for example the many whose names end in _disegnato or
  // _disegnata, and they would not match a canvas that still showed the last run.
  iniziali.tela();
  // Stops what the last run left counting, so that none of it can act on the restored values later
  // on. The closure mezzi is not called in this function, since the loop over altri has already
  // assigned the same seven records.
  iniziali.timer();
  // The next scenario of a chain starts where the train stopped; any other where its own
  // scenario says.
  posizione_partenza_successiva = scenario_successivo_caricato != 0 ? partenza : 0;
}

// The smaller reset, for a vehicle that has to start afresh while the rest of the run stays as it
// is. It leaves alone the run state and the shared variables outside the seven records, so levers,
// pressures and lamps kept as separate variables hold their present values; the caller has to set
// those itself where they matter.
void riporta_valori_mezzo() {
  // Does nothing when no note exists, and on purpose does not take one here: by this time a run
  // may already have changed values, and they would be kept as the starting ones. The test also
  // guards the three lines below, because reading an empty optional with the arrow is undefined.
  if (!valori_iniziali()) return;
  // First, so that a delay begun by the vehicle that is leaving, such as one for a pantograph or a
  // compressor, is stopped before the records it may act on are replaced.
  valori_iniziali()->timer();
  // Brings back the starting size as well as the picture, so the height set by the previous
  // vehicle does not carry over to the next one.
  valori_iniziali()->tela();
  // Must run before the new vehicle fills in its own records. Called after that, it would wipe out
  // what the vehicle had just set.
  valori_iniziali()->mezzi();
}

}  // namespace vardomix

#include "view/colori_scena.h"

namespace vardomix {

// The keys in list order: each element key, then the keys that fill a tunnel entry.
const std::array<chiave_colore_scena, numero_chiavi_colore_scena> chiavi_colori_scena = {{
    {"abbassamento archetti tratto neutro fondo", 2 * ec_abbassamento_archetti_tratto_neutro_fondo},
    {"abbassamento archetti tratto neutro fondo galleria", 2 * ec_abbassamento_archetti_tratto_neutro_fondo + 1},
    {"abbassamento archetti tratto neutro bordo", 2 * ec_abbassamento_archetti_tratto_neutro_bordo},
    {"abbassamento archetti tratto neutro righe", 2 * ec_abbassamento_archetti_tratto_neutro_righe},
    {"abbassamento archetti tratto neutro righe galleria", 2 * ec_abbassamento_archetti_tratto_neutro_righe + 1},
    {"palone1 struttura", 2 * ec_palone1_struttura},
    {"palone1 struttura sfumatura1", 2 * ec_palone1_struttura_sfumatura1},
    {"palone1 struttura sfumatura2", 2 * ec_palone1_struttura_sfumatura2},
    {"palone1 struttura sfumatura3", 2 * ec_palone1_struttura_sfumatura3},
    {"palone1 struttura sfumatura4", 2 * ec_palone1_struttura_sfumatura4},
    {"palone1 struttura sfumatura5", 2 * ec_palone1_struttura_sfumatura5},
    {"palone1 isolatore alto", 2 * ec_palone1_isolatore_alto},
    {"palone1 sostegno isolatore alto", 2 * ec_palone1_sostegno_isolatore_alto},
    {"palone1 sostegno poligonazione", 2 * ec_palone1_sostegno_poligonazione},
    {"palone1 isolatore poligonazione", 2 * ec_palone1_isolatore_poligonazione},
    {"palone1 bordo isolatore poligonazione", 2 * ec_palone1_bordo_isolatore_poligonazione},
    {"palone1 tirante poligonazione", 2 * ec_palone1_tirante_poligonazione},
    {"palone2 struttura", 2 * ec_palone2_struttura},
    {"palone2 base", 2 * ec_palone2_base},
    {"palone2 isolatore", 2 * ec_palone2_isolatore},
    {"palone2 sostegno poligonazione", 2 * ec_palone2_sostegno_poligonazione},
    {"palone2 tirante poligonazione", 2 * ec_palone2_tirante_poligonazione},
    {"marmotta struttura", 2 * ec_marmotta_struttura},
    {"marmotta bordo", 2 * ec_marmotta_bordo},
    {"marmotta luce", 2 * ec_marmotta_luce},
    {"pl strada", 2 * ec_pl_strada},
    {"pl spartitraffico", 2 * ec_pl_spartitraffico},
    {"pl croce s andrea", 2 * ec_pl_croce_s_andrea},
    {"pl segnale lato strada", 2 * ec_pl_segnale_lato_strada},
    {"pl palo segnale lato strada", 2 * ec_pl_palo_segnale_lato_strada},
    {"pl sbarre", 2 * ec_pl_sbarre},
    {"pl parte alta palo pl", 2 * ec_pl_parte_alta_palo_pl},
    {"tabella identificativa pl palo", 2 * ec_tabella_identificativa_pl_palo},
    {"tabella identificativa pl fondo", 2 * ec_tabella_identificativa_pl_fondo},
    {"tabella identificativa pl righe", 2 * ec_tabella_identificativa_pl_righe},
    {"tabella identificativa pl bordo", 2 * ec_tabella_identificativa_pl_bordo},
    {"segnale tavole bordo", 2 * ec_segnale_tavole_bordo},
    {"segnale tavole bianco", 2 * ec_segnale_tavole_bianco},
    {"segnale tavole nero", 2 * ec_segnale_tavole_nero},
    {"segnale tavole giallo", 2 * ec_segnale_tavole_giallo},
    {"segnale tavole bianco galleria", 2 * ec_segnale_tavole_bianco + 1},
    {"segnale tavole nero galleria", 2 * ec_segnale_tavole_nero + 1},
    {"segnale tavole giallo galleria", 2 * ec_segnale_tavole_giallo + 1},
    {"segnale palo", 2 * ec_segnale_palo},
    {"segnale palo bordo", 2 * ec_segnale_palo_bordo},
    {"segnale luce rossa", 2 * ec_segnale_luce_rossa},
    {"segnale luce gialla", 2 * ec_segnale_luce_gialla},
    {"segnale luce verde", 2 * ec_segnale_luce_verde},
    {"segnale vela parte bianca", 2 * ec_segnale_vela_parte_bianca},
    {"segnale vela parte nera", 2 * ec_segnale_vela_parte_nera},
    {"segnale freccia accesa", 2 * ec_segnale_freccia_accesa},
    {"segnale freccia spenta", 2 * ec_segnale_freccia_spenta},
    {"segnale rappel bordo", 2 * ec_segnale_rappel_bordo},
    {"segnale rappel fondo", 2 * ec_segnale_rappel_fondo},
    {"segnale rappel luce", 2 * ec_segnale_rappel_luce},
    {"segnale tabella triangolare cornice", 2 * ec_segnale_tabella_triangolare_cornice},
    {"segnale tabella triangolare fondo", 2 * ec_segnale_tabella_triangolare_fondo},
    {"segnale tabella triangolare fondo galleria", 2 * ec_segnale_tabella_triangolare_fondo + 1},
    {"segnale tabella triangolare scritta", 2 * ec_segnale_tabella_triangolare_scritta},
    {"segnale tabella permissivi bordo", 2 * ec_segnale_tabella_permissivi_bordo},
    {"segnale tabella permissivi fondo", 2 * ec_segnale_tabella_permissivi_fondo},
    {"segnale tabella permissivi scritta", 2 * ec_segnale_tabella_permissivi_scritta},
    {"segnale tabella itinerario bordo", 2 * ec_segnale_tabella_itinerario_bordo},
    {"segnale tabella itinerario fondo", 2 * ec_segnale_tabella_itinerario_fondo},
    {"segnale tabella itinerario scritta", 2 * ec_segnale_tabella_itinerario_scritta},
    {"segnale tabella informazioni bordo", 2 * ec_segnale_tabella_informazioni_bordo},
    {"segnale tabella informazioni fondo", 2 * ec_segnale_tabella_informazioni_fondo},
    {"segnale tabella informazioni fondo galleria", 2 * ec_segnale_tabella_informazioni_fondo + 1},
    {"segnale tabella informazioni scritta", 2 * ec_segnale_tabella_informazioni_scritta},
    {"segnale tabella informazioni scritta rossa", 2 * ec_segnale_tabella_informazioni_scritta_rossa},
    {"segnale cartello interno esterno protezione bordo", 2 * ec_segnale_cartello_interno_esterno_protezione_bordo},
    {"segnale cartello interno esterno protezione fondo", 2 * ec_segnale_cartello_interno_esterno_protezione_fondo},
    {"segnale cartello interno esterno protezione fondo galleria", 2 * ec_segnale_cartello_interno_esterno_protezione_fondo + 1},
    {"segnale cartello interno esterno partenza bordo", 2 * ec_segnale_cartello_interno_esterno_partenza_bordo},
    {"segnale cartello interno esterno partenza fondo", 2 * ec_segnale_cartello_interno_esterno_partenza_fondo},
    {"segnale cartello interno esterno partenza fondo galleria", 2 * ec_segnale_cartello_interno_esterno_partenza_fondo + 1},
    {"segnale cartello interno esterno protezione partenza scritte", 2 * ec_segnale_cartello_interno_esterno_protezione_partenza_scritte},
    {"segnale avvio avanzamento struttura", 2 * ec_segnale_avvio_avanzamento_struttura},
    {"segnale avvio avanzamento struttura galleria", 2 * ec_segnale_avvio_avanzamento_struttura + 1},
    {"segnale avvio luci", 2 * ec_segnale_avvio_luci},
    {"segnale avanzamento luci", 2 * ec_segnale_avanzamento_luci},
    {"segnale luci prova freno fondo", 2 * ec_segnale_luci_prova_freno_fondo},
    {"segnale luci prova freno bordo", 2 * ec_segnale_luci_prova_freno_bordo},
    {"segnale luci prova freno luci", 2 * ec_segnale_luci_prova_freno_luci},
    {"segnale protezione pl senza barriere palo", 2 * ec_segnale_protezione_pl_senza_barriere_palo},
    {"segnale protezione pl senza barriere palo bordo", 2 * ec_segnale_protezione_pl_senza_barriere_palo_bordo},
    {"segnale protezione pl senza barriere nero", 2 * ec_segnale_protezione_pl_senza_barriere_nero},
    {"segnale protezione pl senza barriere giallo", 2 * ec_segnale_protezione_pl_senza_barriere_giallo},
    {"segnale protezione pl senza barriere giallo galleria", 2 * ec_segnale_protezione_pl_senza_barriere_giallo + 1},
    {"segnale protezione pl senza barriere luce spenta", 2 * ec_segnale_protezione_pl_senza_barriere_luce_spenta},
    {"segnale protezione pl senza barriere luce", 2 * ec_segnale_protezione_pl_senza_barriere_luce},
    {"segnale protezione pl senza barriere luce bordo", 2 * ec_segnale_protezione_pl_senza_barriere_luce_bordo},
    {"segnale attenzione pl senza barriere palo", 2 * ec_segnale_attenzione_pl_senza_barriere_palo},
    {"segnale attenzione pl senza barriere palo bordo", 2 * ec_segnale_attenzione_pl_senza_barriere_palo_bordo},
    {"segnale attenzione pl senza barriere nero", 2 * ec_segnale_attenzione_pl_senza_barriere_nero},
    {"segnale attenzione pl senza barriere giallo", 2 * ec_segnale_attenzione_pl_senza_barriere_giallo},
    {"segnale attenzione pl senza barriere giallo galleria", 2 * ec_segnale_attenzione_pl_senza_barriere_giallo + 1},
    {"segnale attenzione pl senza barriere tavole nero", 2 * ec_segnale_attenzione_pl_senza_barriere_tavole_nero},
    {"segnale attenzione pl senza barriere tavole giallo", 2 * ec_segnale_attenzione_pl_senza_barriere_tavole_giallo},
    {"segnale attenzione pl senza barriere tavole giallo galleria", 2 * ec_segnale_attenzione_pl_senza_barriere_tavole_giallo + 1},
    {"segnale protezione propria pl palo", 2 * ec_segnale_protezione_propria_pl_palo},
    {"segnale protezione propria pl palo bordo", 2 * ec_segnale_protezione_propria_pl_palo_bordo},
    {"segnale protezione propria pl vela fondo", 2 * ec_segnale_protezione_propria_pl_vela_fondo},
    {"segnale protezione propria pl vela cornice", 2 * ec_segnale_protezione_propria_pl_vela_cornice},
    {"segnale protezione propria pl vela cornice galleria", 2 * ec_segnale_protezione_propria_pl_vela_cornice + 1},
    {"segnale protezione propria pl luce spenta", 2 * ec_segnale_protezione_propria_pl_luce_spenta},
    {"segnale protezione propria pl luce spenta galleria", 2 * ec_segnale_protezione_propria_pl_luce_spenta + 1},
    {"segnale protezione propria pl luce spenta bordo", 2 * ec_segnale_protezione_propria_pl_luce_spenta_bordo},
    {"segnale protezione propria pl luce gialla", 2 * ec_segnale_protezione_propria_pl_luce_gialla},
    {"segnale protezione propria pl luce verde", 2 * ec_segnale_protezione_propria_pl_luce_verde},
    {"segnale protezione propria pl luce rossa", 2 * ec_segnale_protezione_propria_pl_luce_rossa},
    {"segnale pl tabella indicazione pl bordo", 2 * ec_segnale_pl_tabella_indicazione_pl_bordo},
    {"segnale pl tabella indicazione pl fondo", 2 * ec_segnale_pl_tabella_indicazione_pl_fondo},
    {"segnale pl tabella indicazione pl fondo galleria", 2 * ec_segnale_pl_tabella_indicazione_pl_fondo + 1},
    {"segnale pl tabella indicazione pl scritta", 2 * ec_segnale_pl_tabella_indicazione_pl_scritta},
    {"stazione marciapiede", 2 * ec_stazione_marciapiede},
    {"stazione marciapiede bordo", 2 * ec_stazione_marciapiede_bordo},
    {"stazione fabbricato viaggiatori struttura", 2 * ec_stazione_fabbricato_viaggiatori_struttura},
    {"stazione fabbricato viaggiatori bordo", 2 * ec_stazione_fabbricato_viaggiatori_bordo},
    {"stazione cartello fondo", 2 * ec_stazione_cartello_fondo},
    {"stazione cartello cornice", 2 * ec_stazione_cartello_cornice},
    {"stazione cartello scritta", 2 * ec_stazione_cartello_scritta},
    {"stazione cartello palo", 2 * ec_stazione_cartello_palo},
    {"stazione marciapiede galleria", 2 * ec_stazione_marciapiede + 1},
    {"stazione marciapiede bordo galleria", 2 * ec_stazione_marciapiede_bordo + 1},
    {"stazione fabbricato viaggiatori struttura galleria", 2 * ec_stazione_fabbricato_viaggiatori_struttura + 1},
    {"stazione fabbricato viaggiatori bordo galleria", 2 * ec_stazione_fabbricato_viaggiatori_bordo + 1},
    {"stazione cartello fondo galleria", 2 * ec_stazione_cartello_fondo + 1},
    {"stazione cartello cornice galleria", 2 * ec_stazione_cartello_cornice + 1},
    {"stazione cartello scritta galleria", 2 * ec_stazione_cartello_scritta + 1},
    {"stazione cartello palo galleria", 2 * ec_stazione_cartello_palo + 1},
    {"stazione di testa parete fondo", 2 * ec_stazione_di_testa_parete_fondo},
    {"stazione di testa soffitto", 2 * ec_stazione_di_testa_soffitto},
    {"stazione di testa parete laterale bordo", 2 * ec_stazione_di_testa_parete_laterale_bordo},
    {"stazione di testa parete laterale fondo", 2 * ec_stazione_di_testa_parete_laterale_fondo},
    {"stazione di testa ingresso fondo", 2 * ec_stazione_di_testa_ingresso_fondo},
    {"stazione di testa ingresso bordo", 2 * ec_stazione_di_testa_ingresso_bordo},
    {"stazione di testa isolatore alto bordo", 2 * ec_stazione_di_testa_isolatore_alto_bordo},
    {"stazione di testa isolatore alto fondo", 2 * ec_stazione_di_testa_isolatore_alto_fondo},
    {"stazione di testa porte", 2 * ec_stazione_di_testa_porte},
    {"stazione di testa respingenti bordo", 2 * ec_stazione_di_testa_respingenti_bordo},
    {"stazione di testa respingenti fondo", 2 * ec_stazione_di_testa_respingenti_fondo},
    {"stazione di testa tronchino", 2 * ec_stazione_di_testa_tronchino},
    {"stazione tabella orientamento nero", 2 * ec_stazione_tabella_orientamento_nero},
    {"stazione tabella orientamento rosso", 2 * ec_stazione_tabella_orientamento_rosso},
    {"stazione tabella orientamento giallo", 2 * ec_stazione_tabella_orientamento_giallo},
    {"stazione tabella orientamento bianco", 2 * ec_stazione_tabella_orientamento_bianco},
    {"stazione tabella orientamento palo", 2 * ec_stazione_tabella_orientamento_palo},
    {"massicciata", 2 * ec_massicciata},
    {"traversine", 2 * ec_traversine},
    {"traversine sfumate", 2 * ec_traversine_sfumate},
    {"rotaie", 2 * ec_rotaie},
    {"rotaie parte superiore", 2 * ec_rotaie_parte_superiore},
    {"linea aerea", 2 * ec_linea_aerea},
    {"cippo chilometrico fondo", 2 * ec_cippo_chilometrico_fondo},
    {"cippo chilometrico fondo galleria", 2 * ec_cippo_chilometrico_fondo + 1},
    {"cippo chilometrico bordo galleria", 2 * ec_cippo_chilometrico_bordo + 1},
    {"cippo chilometrico bordo", 2 * ec_cippo_chilometrico_bordo},
    {"cippo chilometrico scritta", 2 * ec_cippo_chilometrico_scritta},
    {"cippo chilometrico striscia blu bordo", 2 * ec_cippo_chilometrico_striscia_blu_bordo},
    {"cippo chilometrico striscia blu bordo galleria", 2 * ec_cippo_chilometrico_striscia_blu_bordo + 1},
    {"cippo chilometrico striscia blu fondo", 2 * ec_cippo_chilometrico_striscia_blu_fondo},
    {"cippo chilometrico striscia blu fondo galleria", 2 * ec_cippo_chilometrico_striscia_blu_fondo + 1},
    {"cartello indicatore palo fondo", 2 * ec_cartello_indicatore_palo_fondo},
    {"cartello indicatore palo bordo", 2 * ec_cartello_indicatore_palo_bordo},
    {"cartello indicatore fondo", 2 * ec_cartello_indicatore_fondo},
    {"cartello indicatore fondo galleria", 2 * ec_cartello_indicatore_fondo + 1},
    {"cartello indicatore bordo", 2 * ec_cartello_indicatore_bordo},
    {"cartello indicatore scritta", 2 * ec_cartello_indicatore_scritta},
    {"cartello indicatore scritta galleria", 2 * ec_cartello_indicatore_scritta + 1},
    {"tabella orientamento fermata nero", 2 * ec_tabella_orientamento_fermata_nero},
    {"tabella orientamento fermata bianco", 2 * ec_tabella_orientamento_fermata_bianco},
    {"tabella orientamento fermata nero galleria", 2 * ec_tabella_orientamento_fermata_nero + 1},
    {"tabella orientamento fermata bianco galleria", 2 * ec_tabella_orientamento_fermata_bianco + 1},
    {"riquadro copia segnale fondo", 2 * ec_riquadro_copia_segnale_fondo},
    {"riquadro copia segnale bordo", 2 * ec_riquadro_copia_segnale_bordo},
    {"cartelli indicatori vmax palo fondo", 2 * ec_cartelli_indicatori_vmax_palo_fondo},
    {"cartelli indicatori vmax palo bordo", 2 * ec_cartelli_indicatori_vmax_palo_bordo},
    {"cartelli indicatori vmax fondo", 2 * ec_cartelli_indicatori_vmax_fondo},
    {"cartelli indicatori vmax fondo galleria", 2 * ec_cartelli_indicatori_vmax_fondo + 1},
    {"cartelli indicatori vmax bordo", 2 * ec_cartelli_indicatori_vmax_bordo},
    {"cartelli indicatori vmax riga divisione cartelli", 2 * ec_cartelli_indicatori_vmax_riga_divisione_cartelli},
    {"cartelli indicatori vmax riga bianca", 2 * ec_cartelli_indicatori_vmax_riga_bianca},
    {"cartelli indicatori vmax riga bianca galleria", 2 * ec_cartelli_indicatori_vmax_riga_bianca + 1},
    {"cartelli indicatori vmax scritte", 2 * ec_cartelli_indicatori_vmax_scritte},
    {"cartelli indicatori vmax scritte galleria", 2 * ec_cartelli_indicatori_vmax_scritte + 1},
    {"rallentamento palo", 2 * ec_rallentamento_palo},
    {"rallentamento scritte", 2 * ec_rallentamento_scritte},
    {"rallentamento tabella vmax fondo", 2 * ec_rallentamento_tabella_vmax_fondo},
    {"rallentamento tabella vmax bordo", 2 * ec_rallentamento_tabella_vmax_bordo},
    {"rallentamento tabella vmax fondo galleria", 2 * ec_rallentamento_tabella_vmax_fondo + 1},
    {"rallentamento avviso cornice", 2 * ec_rallentamento_avviso_cornice},
    {"rallentamento avviso cornice galleria", 2 * ec_rallentamento_avviso_cornice + 1},
    {"rallentamento avviso cornice bordo", 2 * ec_rallentamento_avviso_cornice_bordo},
    {"rallentamento avviso fondo", 2 * ec_rallentamento_avviso_fondo},
    {"rallentamento avviso fondo galleria", 2 * ec_rallentamento_avviso_fondo + 1},
    {"rallentamento avviso luci", 2 * ec_rallentamento_avviso_luci},
    {"rallentamento inizio cornice galleria", 2 * ec_rallentamento_inizio_cornice + 1},
    {"rallentamento inizio cornice", 2 * ec_rallentamento_inizio_cornice},
    {"rallentamento inizio cornice bordo", 2 * ec_rallentamento_inizio_cornice_bordo},
    {"rallentamento inizio fondo", 2 * ec_rallentamento_inizio_fondo},
    {"rallentamento inizio fondo galleria", 2 * ec_rallentamento_inizio_fondo + 1},
    {"rallentamento inizio luci", 2 * ec_rallentamento_inizio_luci},
    {"rallentamento fine cornice", 2 * ec_rallentamento_fine_cornice},
    {"rallentamento fine cornice galleria", 2 * ec_rallentamento_fine_cornice + 1},
    {"rallentamento fine cornice bordo", 2 * ec_rallentamento_fine_cornice_bordo},
    {"rallentamento fine fondo", 2 * ec_rallentamento_fine_fondo},
    {"rallentamento fine fondo galleria", 2 * ec_rallentamento_fine_fondo + 1},
    {"rallentamento fine luci", 2 * ec_rallentamento_fine_luci},
    {"rallentamento tavole fondo", 2 * ec_rallentamento_tavole_fondo},
    {"rallentamento tavole fondo galleria", 2 * ec_rallentamento_tavole_fondo + 1},
    {"rallentamento tavole bordo", 2 * ec_rallentamento_tavole_bordo},
    {"rallentamento tavole strisce", 2 * ec_rallentamento_tavole_strisce},
    {"cartello cfs bianco", 2 * ec_cartello_cfs_bianco},
    {"cartello cfs bianco galleria", 2 * ec_cartello_cfs_bianco + 1},
    {"cartello cfs nero", 2 * ec_cartello_cfs_nero},
    {"cartello cfs palo", 2 * ec_cartello_cfs_palo},
    {"cartello tip bordo", 2 * ec_cartello_tip_bordo},
    {"cartello tip fondo", 2 * ec_cartello_tip_fondo},
    {"cartello tip fondo galleria", 2 * ec_cartello_tip_fondo + 1},
    {"cartello tip triangolo", 2 * ec_cartello_tip_triangolo},
    {"cartello tip triangolo galleria", 2 * ec_cartello_tip_triangolo + 1},
    {"cartello giallo pl palo", 2 * ec_cartello_giallo_pl_palo},
    {"cartello giallo pl bordo", 2 * ec_cartello_giallo_pl_bordo},
    {"cartello giallo pl fondo", 2 * ec_cartello_giallo_pl_fondo},
    {"cartello giallo pl fondo galleria", 2 * ec_cartello_giallo_pl_fondo + 1},
    {"cartello giallo pl scritta", 2 * ec_cartello_giallo_pl_scritta},
    {"tabella progressiva pl palo", 2 * ec_tabella_progressiva_pl_palo},
    {"tabella progressiva pl bordo", 2 * ec_tabella_progressiva_pl_bordo},
    {"tabella progressiva pl fondo", 2 * ec_tabella_progressiva_pl_fondo},
    {"tabella progressiva pl scritta", 2 * ec_tabella_progressiva_pl_scritta},
    {"cartello rs palo", 2 * ec_cartello_rs_palo},
    {"cartello rs bianco", 2 * ec_cartello_rs_bianco},
    {"cartello rs bianco galleria", 2 * ec_cartello_rs_bianco + 1},
    {"cartello rs nero", 2 * ec_cartello_rs_nero},
    {"cartello rs nero galleria", 2 * ec_cartello_rs_nero + 1},
    {"tampone", 2 * ec_tampone},
    {"arco", 2 * ec_arco},
    {"pioggia", 2 * ec_pioggia},
    {"ponte pavimento", 2 * ec_ponte_pavimento},
    {"ponte ringhiera", 2 * ec_ponte_ringhiera},
    {"ponte ringhiera grande", 2 * ec_ponte_ringhiera_grande},
    {"fiume sponda", 2 * ec_fiume_sponda},
    {"fiume acqua", 2 * ec_fiume_acqua},
    {"strada asfalto", 2 * ec_strada_asfalto},
    {"strada banchina", 2 * ec_strada_banchina},
    {"strada riga bianca", 2 * ec_strada_riga_bianca},
    {"strada spartitraffico", 2 * ec_strada_spartitraffico},
    {"cavalcavia terra", 2 * ec_cavalcavia_terra},
    {"cavalcavia terra bordo", 2 * ec_cavalcavia_terra_bordo},
    {"cavalcavia cemento", 2 * ec_cavalcavia_cemento},
    {"cavalcavia cemento bordo", 2 * ec_cavalcavia_cemento_bordo},
    {"cavalcavia poligonazione", 2 * ec_cavalcavia_poligonazione},
    {"garitta", 2 * ec_garitta},
    {"finestra scritta", 2 * ec_finestra_scritta},
    {"informazioni scritta", 2 * ec_informazioni_scritta},
    {"schermo cancellato", 2 * ec_schermo_cancellato},
    {"zona pennino", 2 * ec_zona_pennino},
    {"zona orologio", 2 * ec_zona_orologio},
}};

// How each element is lit outdoors and inside tunnels.
const std::array<regole_colore_scena, numero_elementi_colore_scena> regole_colori_scena = {{
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // abbassamento archetti tratto neutro fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // abbassamento archetti tratto neutro bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // abbassamento archetti tratto neutro righe
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura sfumatura1
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura sfumatura2
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura sfumatura3
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura sfumatura4
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 struttura sfumatura5
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 isolatore alto
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 sostegno isolatore alto
    {regola_esterna::esterno, regola_galleria::da_esterno},  // palone1 sostegno poligonazione
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 isolatore poligonazione
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 bordo isolatore poligonazione
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone1 tirante poligonazione
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone2 struttura
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone2 base
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone2 isolatore
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone2 sostegno poligonazione
    {regola_esterna::esterno, regola_galleria::nessuna},  // palone2 tirante poligonazione
    {regola_esterna::esterno, regola_galleria::da_esterno},  // marmotta struttura
    {regola_esterna::esterno, regola_galleria::nessuna},  // marmotta bordo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // marmotta luce
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl strada
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl spartitraffico
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl croce s andrea
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl segnale lato strada
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl palo segnale lato strada
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl sbarre
    {regola_esterna::esterno, regola_galleria::nessuna},  // pl parte alta palo pl
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella identificativa pl palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella identificativa pl fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella identificativa pl righe
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella identificativa pl bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale tavole bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // segnale tavole bianco
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // segnale tavole nero
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // segnale tavole giallo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale palo bordo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale luce rossa
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale luce gialla
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale luce verde
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale vela parte bianca
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale vela parte nera
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale freccia accesa
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale freccia spenta
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale rappel bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale rappel fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale rappel luce
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella triangolare cornice
    {regola_esterna::esterno, regola_galleria::propria},  // segnale tabella triangolare fondo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella triangolare scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale tabella permissivi bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella permissivi fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale tabella permissivi scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale tabella itinerario bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale tabella itinerario fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale tabella itinerario scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale tabella informazioni bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella informazioni fondo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella informazioni scritta
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale tabella informazioni scritta rossa
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale cartello interno esterno protezione bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // segnale cartello interno esterno protezione fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale cartello interno esterno partenza bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // segnale cartello interno esterno partenza fondo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale cartello interno esterno protezione partenza scritte
    {regola_esterna::esterno, regola_galleria::propria},  // segnale avvio avanzamento struttura
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale avvio luci
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale avanzamento luci
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale luci prova freno fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale luci prova freno bordo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale luci prova freno luci
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale protezione pl senza barriere palo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale protezione pl senza barriere palo bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale protezione pl senza barriere nero
    {regola_esterna::esterno, regola_galleria::propria},  // segnale protezione pl senza barriere giallo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale protezione pl senza barriere luce spenta
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale protezione pl senza barriere luce
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale protezione pl senza barriere luce bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale attenzione pl senza barriere palo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale attenzione pl senza barriere palo bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale attenzione pl senza barriere nero
    {regola_esterna::esterno, regola_galleria::propria},  // segnale attenzione pl senza barriere giallo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale attenzione pl senza barriere tavole nero
    {regola_esterna::esterno, regola_galleria::propria},  // segnale attenzione pl senza barriere tavole giallo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale protezione propria pl palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale protezione propria pl palo bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale protezione propria pl vela fondo
    {regola_esterna::esterno, regola_galleria::propria},  // segnale protezione propria pl vela cornice
    {regola_esterna::esterno, regola_galleria::propria},  // segnale protezione propria pl luce spenta
    {regola_esterna::esterno, regola_galleria::nessuna},  // segnale protezione propria pl luce spenta bordo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale protezione propria pl luce gialla
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale protezione propria pl luce verde
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // segnale protezione propria pl luce rossa
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale pl tabella indicazione pl bordo
    {regola_esterna::esterno, regola_galleria::propria},  // segnale pl tabella indicazione pl fondo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // segnale pl tabella indicazione pl scritta
    {regola_esterna::esterno, regola_galleria::propria},  // stazione marciapiede
    {regola_esterna::esterno, regola_galleria::propria},  // stazione marciapiede bordo
    {regola_esterna::esterno, regola_galleria::propria},  // stazione fabbricato viaggiatori struttura
    {regola_esterna::esterno, regola_galleria::propria},  // stazione fabbricato viaggiatori bordo
    {regola_esterna::esterno, regola_galleria::propria},  // stazione cartello fondo
    {regola_esterna::esterno, regola_galleria::propria},  // stazione cartello cornice
    {regola_esterna::esterno, regola_galleria::propria},  // stazione cartello scritta
    {regola_esterna::esterno, regola_galleria::propria},  // stazione cartello palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa parete fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa soffitto
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa parete laterale bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa parete laterale fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa ingresso fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa ingresso bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa isolatore alto bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa isolatore alto fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa porte
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa respingenti bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa respingenti fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione di testa tronchino
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione tabella orientamento nero
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione tabella orientamento rosso
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione tabella orientamento giallo
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione tabella orientamento bianco
    {regola_esterna::esterno, regola_galleria::nessuna},  // stazione tabella orientamento palo
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // massicciata
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // traversine
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // traversine sfumate
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // rotaie
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // rotaie parte superiore
    {regola_esterna::esterno, regola_galleria::nessuna},  // linea aerea
    {regola_esterna::esterno, regola_galleria::propria},  // cippo chilometrico fondo
    {regola_esterna::esterno, regola_galleria::propria},  // cippo chilometrico bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // cippo chilometrico scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // cippo chilometrico striscia blu bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cippo chilometrico striscia blu fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello indicatore palo fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello indicatore palo bordo
    {regola_esterna::esterno, regola_galleria::propria},  // cartello indicatore fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello indicatore bordo
    {regola_esterna::esterno, regola_galleria::propria},  // cartello indicatore scritta
    {regola_esterna::esterno, regola_galleria::propria},  // tabella orientamento fermata nero
    {regola_esterna::esterno, regola_galleria::propria},  // tabella orientamento fermata bianco
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // riquadro copia segnale fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // riquadro copia segnale bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartelli indicatori vmax palo fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartelli indicatori vmax palo bordo
    {regola_esterna::esterno, regola_galleria::propria},  // cartelli indicatori vmax fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartelli indicatori vmax bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartelli indicatori vmax riga divisione cartelli
    {regola_esterna::esterno, regola_galleria::propria},  // cartelli indicatori vmax riga bianca
    {regola_esterna::esterno, regola_galleria::propria},  // cartelli indicatori vmax scritte
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento palo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // rallentamento scritte
    {regola_esterna::esterno, regola_galleria::mista},  // rallentamento tabella vmax fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento tabella vmax bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento avviso cornice
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento avviso cornice bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento avviso fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // rallentamento avviso luci
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento inizio cornice
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento inizio cornice bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento inizio fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // rallentamento inizio luci
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento fine cornice
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento fine cornice bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento fine fondo
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // rallentamento fine luci
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // rallentamento tavole fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // rallentamento tavole bordo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // rallentamento tavole strisce
    {regola_esterna::esterno, regola_galleria::propria},  // cartello cfs bianco
    {regola_esterna::esterno, regola_galleria::propria},  // cartello cfs nero
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello cfs palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello tip bordo
    {regola_esterna::esterno, regola_galleria::propria},  // cartello tip fondo
    {regola_esterna::esterno, regola_galleria::propria},  // cartello tip triangolo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello giallo pl palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello giallo pl bordo
    {regola_esterna::esterno, regola_galleria::colore_galleria_numeri_esterni},  // cartello giallo pl fondo
    {regola_esterna::esterno, regola_galleria::da_esterno},  // cartello giallo pl scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella progressiva pl palo
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella progressiva pl bordo
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella progressiva pl fondo
    {regola_esterna::esterno, regola_galleria::nessuna},  // tabella progressiva pl scritta
    {regola_esterna::esterno, regola_galleria::nessuna},  // cartello rs palo
    {regola_esterna::esterno, regola_galleria::propria},  // cartello rs bianco
    {regola_esterna::esterno, regola_galleria::propria},  // cartello rs nero
    {regola_esterna::esterno, regola_galleria::da_esterno},  // tampone
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // arco
    {regola_esterna::esterno, regola_galleria::nessuna},  // pioggia
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // ponte pavimento
    {regola_esterna::esterno, regola_galleria::nessuna},  // ponte ringhiera
    {regola_esterna::esterno, regola_galleria::nessuna},  // ponte ringhiera grande
    {regola_esterna::esterno, regola_galleria::nessuna},  // fiume sponda
    {regola_esterna::esterno, regola_galleria::nessuna},  // fiume acqua
    {regola_esterna::esterno, regola_galleria::nessuna},  // strada asfalto
    {regola_esterna::esterno, regola_galleria::nessuna},  // strada banchina
    {regola_esterna::esterno, regola_galleria::nessuna},  // strada riga bianca
    {regola_esterna::esterno, regola_galleria::nessuna},  // strada spartitraffico
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // cavalcavia terra
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // cavalcavia terra bordo
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // cavalcavia cemento
    {regola_esterna::senza_fari, regola_galleria::nessuna},  // cavalcavia cemento bordo
    {regola_esterna::galleria_fissa, regola_galleria::nessuna},  // cavalcavia poligonazione
    {regola_esterna::galleria_propria, regola_galleria::nessuna},  // garitta
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // finestra scritta
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // informazioni scritta
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // schermo cancellato
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // zona pennino
    {regola_esterna::senza_luce, regola_galleria::nessuna},  // zona orologio
}};

}  // namespace vardomix

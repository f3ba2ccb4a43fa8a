#pragma once
// Shared state of the ALe 642 multiple unit that other subsystems set or read by name. The
// unit's private model state lives in its own record; others append here.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

// Set by the consist computation from the chosen consist line.
inline int32_t variante_682 = 0;                  // 1: driven from the semi-pilot trailer
inline int32_t commutatore_ce = 0;                // CE switch; 0 with the 682 variant
inline int32_t commutatore_ce_precedente = 0;     // its value last drawn
inline int32_t suono_gs_sotto_carico = 0;         // −1: the converter sound's state is not yet known
inline double posizione_relativa_pantografo_1 = 0;  // m from the train head (negative = behind)
inline double posizione_relativa_pantografo_2 = 0;
inline double posizione_relativa_pantografo_3 = 0;  // second group; 0 when there is none
inline double posizione_relativa_pantografo_4 = 0;
inline int32_t motrici_gruppo_di_testa = 0;       // motor cars in the leading group
inline int32_t posizione_seconda_motrice = 0;     // 2 + the "Sp" before the second motor car

// --- ALe 642 desk and further-controls panel positions (cab layout file), pixels of the main
// window or of the panel; (0, 0) = not on this desk.
inline POINTAPI posizione_pulsante_prova_blocco_porte{0, 0};       // door-lock test button
inline POINTAPI posizione_pulsante_dx_prova_blocco_porte{0, 0};    // right door-lock test button
inline POINTAPI posizione_interruttore_porte{0, 0};                // door switch
inline POINTAPI posizione_interruttore_freno_a_molla{0, 0};        // spring brake switch
inline POINTAPI posizione_commutatore_motori{0, 0};                // motor selector
inline POINTAPI posizione_selettore_corrente_avviamento{0, 0};     // starting-current selector
inline POINTAPI posizione_interruttore_frenatura_elettrica{0, 0};  // electric brake switch (panel)
inline POINTAPI posizione_commutatore_kc{0, 0};                    // KC switch (panel)
inline POINTAPI posizione_commutatore_ce{0, 0};                    // CE switch (panel)
inline POINTAPI posizione_commutatore_schl{0, 0};                  // SCHL switch (panel)
inline POINTAPI posizione_commutatore_schm{0, 0};                  // SCHM switch (panel)
inline POINTAPI posizione_pilota_bipolare{0, 0};                   // battery switch, semi-pilot trailer's panel
inline POINTAPI posizione_pilota_interruttore_primo_alzamento{0, 0}; // first-raising compressor switch, pilot panel
inline POINTAPI posizione_pilota_interruttore_frenatura_elettrica{0, 0}; // electric brake switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_kc{0, 0};             // KC switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_schl{0, 0};           // SCHL switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_schm{0, 0};           // SCHM switch, pilot panel
inline POINTAPI posizione_pilota_freno_a_mano{0, 0};               // hand-brake wheel centre, pilot panel
inline int32_t leva_coppia_manuale_x = 0;                        // px: manual torque lever track
inline int32_t leva_coppia_manuale_y = 0;                        // px

// Switches of the desk and of the further-controls panel.
inline int32_t commutatore_kc = 0;                     // KC switch
inline int32_t interruttore_frenatura_elettrica = 0;   // electric-brake cut-out switch
inline int32_t selettore_corrente_avviamento = 0;      // starting-current selector 0…3
inline int32_t selettore_esclusione_motori = 0;        // motor-group cut-out switch of the panel

// Desk lamps (1 lit).
inline int32_t spia_rele_differenziale = 0;
inline int32_t spia_rele_max_rec = 0;
inline int32_t spia_armoniche_50hz = 0;
inline int32_t spia_avaria_gruppo_statico = 0;
inline int32_t spia_mancanza_ventilazione = 0;
inline int32_t spia_compressori = 0;
inline int32_t spia_carica_batterie = 0;
inline int32_t spia_incendio = 0;
inline int32_t spia_intervento_protezione_at1 = 0;
inline int32_t spia_intervento_protezione_at2 = 0;
inline int32_t spia_intervento_protezione_at3 = 0;
inline int32_t spia_intervento_protezione_at4 = 0;
inline int32_t spia_max_corrente_motori_12 = 0;
inline int32_t spia_max_corrente_motori_34 = 0;
inline int32_t spia_inserita_trazione = 0;
inline int32_t spia_inserita_frenatura = 0;
inline int32_t spia_coasting = 0;

}  // namespace vardomix

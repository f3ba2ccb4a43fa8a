// The E.646's two desk files: the instrument colours and the cab layout, read on the shared
// readers of every vehicle with the E.646's own key tables.
#include <string>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// The 19 own colour keys (27 with the brake handles'), compared whole and case-sensitively.
const voce_colore_mezzo colori_e646[] = {
    {"tachimetro lancetta", &colore_tachimetro_lancetta},
    {"doppio manometro lancetta barilotto", &colore_doppio_manometro_lancetta_barilotto},
    {"doppio manometro lancetta condotta", &colore_doppio_manometro_lancetta_condotta},
    {"manometro lancetta cilindri freno", &colore_manometro_lancetta_cilindri_freno_1},
    {"manometro lancetta serbatoi principali", &colore_manometro_lancetta_serbatoi_principali},
    {"chilovoltmetro lancetta", &colore_voltmetro_linea_lancetta},
    {"amperometro lancetta", &colore_amperometro_linea_lancetta},
    {"amperometro ausiliari lancetta", &colore_amperometro_ausiliari_lancetta},
    {"voltmetro batterie lancetta", &colore_voltmetro_batterie_lancetta},
    {"amperometro batterie lancetta", &colore_amperometro_batterie_lancetta},
    {"orologio cifre", &colore_orologio_cifre},
    {"roncola barra fondo", &colore_roncola_barra_fondo},
    {"roncola barra bordo", &colore_roncola_barra_bordo},
    {"roncola maniglia fondo", &colore_roncola_maniglia_fondo},
    {"roncola maniglia bordo", &colore_roncola_maniglia_bordo},
    {"roncola maniglia perno", &colore_roncola_maniglia_perno},
    {"roncola puntone combinazione", &colore_roncola_puntone_combinazione},
    {"roncola pulsante combinazione", &colore_roncola_pulsante_combinazione},
    {"roncola puntone esclusione", &colore_roncola_puntone_esclusione},
};

// Goes with the row whose y pointer is null: the outside window has only a horizontal position,
// and the bitmap loader places it at y = 0.
constexpr regola_chiave_cabina solo_x = regola_chiave_cabina::solo_x;
constexpr regola_chiave_cabina nome_breve = regola_chiave_cabina::nome_breve;
// The key "spia serie" also occurs inside the name "spia serie parallelo", and its row is tested
// first. Without a rule of its own it would claim that name and put the series-parallel lamp's
// point into posizione_spia_serie.
constexpr regola_chiave_cabina senza_parallelo = regola_chiave_cabina::senza_parallelo;

// Stores the addresses of both coordinates, not their values, so a const table can still direct
// the reader to the layout variables. Rows made with P or A name no rule and keep the default one.
#define P(chiave, punto) voce_cabina{chiave, &(punto).x, &(punto).y}
// The anti-slip positions lie in two parallel arrays, so one index has to select both coordinates.
// Index 0 is the test position, 1 to 6 the axles: "antislittante asse 3" fills element 3 of each,
// where the bitmap loader cuts patch 29 + 3 = 32.
#define A(chiave, i) voce_cabina{chiave, &posizioni_x_antislittante[i], &posizioni_y_antislittante[i]}

// The layout keys in the order they are tested; a key found anywhere in a name, any case.
const voce_cabina cabina_e646_1[] = {
    voce_cabina{"finestra esterna", &posizione_finestra_esterna, nullptr, solo_x},
    P("tachimetro", posizione_tachimetro),
    P("volmetro linea", posizione_voltmetro_linea),
    P("voltmetro linea", posizione_voltmetro_linea),
    P("amperometro motori", posizione_amperometro_principale),
    P("amperometro ausiliari", posizione_amperometro_ausiliari),
    P("volmetro batteri", posizione_voltmetro_batterie),
    P("voltmetro batteri", posizione_voltmetro_batterie),
    P("amperometro batteria", posizione_amperometro_batterie),
    P("doppio manometro", posizione_doppio_manometro),
    P("manometro cilindri", posizione_manometro_cilindri),
    P("manometro serbatoi", posizione_manometro_serbatoi),
    P("freno continuo", posizione_freno_continuo),
    P("freno moderabile", posizione_freno_moderabile),
    P("pulsantiera pulsante cc", posizione_interruttore_cc),
    P("pulsantiera pulsante t1", posizione_interruttore_t1),
    P("pulsantiera pulsante t2", posizione_interruttore_t2),
    P("pulsantiera pulsante c1", posizione_interruttore_compressori),
    P("pulsantiera pulsante c2", posizione_pulsante_c2),
    P("pulsantiera pulsante cd", posizione_interruttore_cd),
    P("pulsantiera pulsante v", posizione_interruttore_vr),
    P("pulsantiera pulsante s", posizione_pulsante_s),
    P("rec comando", posizione_rec_comando),
    P("rec spia", posizione_rec_spia),
    P("ir comando chiusura", posizione_ir_comando_chiusura),
    P("ir comando apertura", posizione_ir_comando_apertura),
    P("ir spia", posizione_spia_ir_aperto),
    A("antislittante asse 1", 1),
    A("antislittante asse 2", 2),
    A("antislittante asse 3", 3),
    A("antislittante asse 4", 4),
    A("antislittante asse 5", 5),
    A("antislittante asse 6", 6),
    A("antislittante prova", 0),
    voce_cabina{"altri comandi", &posizione_altri_comandi.x, &posizione_altri_comandi.y, nome_breve},
    P("bipolare", posizione_bipolare),
    P("freno a mano", posizione_freno_a_mano),
    P("interruttore primo alzamento", posizione_interruttore_primo_alzamento),
    P("cem disco", posizione_cem_disco),
    P("cem eletrovalvalvola sx", posizione_cem_eletrovalvalvola_sx),
    P("cem eletrovalvalvola dx", posizione_cem_eletrovalvalvola_dx),
    P("orologio", posizione_orologio),
    P("fischio", posizione_fischio),
    P("tromba", posizione_tromba),
    P("sabbiere", posizione_sabbiere),
    P("interruttore 1 alto", posizione_interruttore_fari_bassi),
    P("interruttore 2 alto", posizione_interruttore_fari_alti),
    P("interruttore 3 alto", posizione_interruttore_prova_lampade),
    P("interruttore 4 alto", posizione_interruttore_freno_a_molla),
    P("spia blocco porte", posizione_spia_porte_chiuse),
    P("pulsante prova blocco porte", posizione_pulsante_prova_blocco_porte),
    voce_cabina{"spia serie", &posizione_spia_serie.x, &posizione_spia_serie.y, senza_parallelo},
    P("spia serie parallelo", posizione_spia_serie_parallelo),
    P("spia parallelo", posizione_spia_parallelo),
    P("spia super parallelo", posizione_spia_super_parallelo),
    P("spia rmx generale", posizione_spia_rmx_generale),
    P("spia rmx 123", posizione_spia_rmx_123),
    P("spia rmx 456", posizione_spia_rmx_456),
    P("spia rmx 789", posizione_spia_rmx_789),
    P("spia rm 101112", posizione_spia_rmx_101112),
    P("spia rmx differenziale", posizione_spia_rmx_differenziale),
    P("spia rmx rec", posizione_spia_rmx_rec),
    P("pulsante reset spie rmx", posizione_pulsante_reset_spie_rmx),
};

// The reverser's position is two separate integers, so its row is written out instead of using P.
// The handle's pivot anchors a fixed patch: at (300, 400), slot 127 is cut from (190, 300) to
// (346, 510).
const voce_cabina cabina_e646_2[] = {
    P("roncola perno", posizione_roncola_perno),
    P("roncola semicerchio", posizione_roncola_semicerchio),
    P("pomello indebolimenti campi", posizione_leva_indebolimento_campi),
    voce_cabina{"leva invertitore", &leva_invertitore_x, &leva_invertitore_y},
    P("indebolimenti campo pc", posizione_indebolimenti_campo_pc),
    P("indebolimenti campo 1", posizione_indebolimenti_campo_1),
    P("indebolimenti campo 2", posizione_indebolimenti_campo_2),
    P("indebolimenti campo 3", posizione_indebolimenti_campo_3),
    P("indebolimenti campo 4", posizione_indebolimenti_campo_4),
    P("indebolimenti campo 5", posizione_indebolimenti_campo_5),
    P("ridisegna segnale", posizione_ridisegna_segnale),
};

#undef P
#undef A

}  // namespace

// Has to run before e646_carica_bitmap_di, which cuts the background patches at the positions
// filled here. With the continuous brake at (500, 300), slot 2 takes the rectangle from (500, 232)
// to (570, 368).
void e646_carica_cabina(const std::string& percorso) {
  // The tables are tested in this order, and a key matches anywhere inside a name, so a short key
  // in an earlier table can claim a name meant for a longer key further on. Check a new key
  // against all four tables.
  if (!leggi_file_cabina(percorso, {cabina_e646_1, voci_cabina_porte, voci_cabina_rs, cabina_e646_2}))
    segnala_errore_fatale("  20B\r\n" + testi(90));
}

// Separates two failures: a missing file is reported here, a damaged one is left to the caller
// through the result. colori_mezzo_letti can therefore come back without any colour having been
// read.
int32_t e646_carica_colori() {
  // The folder is fixed and does not follow the bitmap loader's sigla: loading the pictures of
  // "645" leaves this path unchanged.
  const std::string percorso = percorso_programma + "\\646\\colori_646.txt";
  // Colour names are compared whole, so a key cannot capture a longer name that contains it, and
  // the order of the tables matters less than in the cab layout.
  const int32_t esito = carica_colori_mezzo(percorso, {colori_e646, voci_colore_freni});
  // Without its colour file the desk cannot be drawn: the program ends, naming the file.
  if (esito == colori_mezzo_mancanti) {
    segnala_errore_fatale("  1526\r\n" + percorso + "\r\n" + testi(90));
    return colori_mezzo_letti;  // reported here once; the caller must not report it again
  }
  // The file was found; a damaged one has not been reported yet, so the caller must test this
  // value.
  return esito;
}

}  // namespace vardomix

/*
 * Keeps the state of a run as one unbroken row of bytes, without names or tags, and puts it back.
 * A table of entries, built once by costruisci, gives the order and width of the fields, and
 * writing, measuring, reading and copying all walk that table. Modules that own a value bind it to
 * its key before a save or load; until then its bytes are zeros on writing and skipped on reading.
 * salva_simulazione hands the bytes and the run recording to a slot, and carica_simulazione
 * repairs the slot, measures the bytes, applies them and then brings the recording back.
 */
#include "scenario/stato_salvato_corsa.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <variant>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/ganci_finestra.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scrittura_slot.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Text shown when a slot's run state cannot be restored.
constexpr int testo_stato_danneggiato = 1163;
// Largest byte array accepted in a run state (the background picture's pixels are far below).
constexpr int64_t massimo_array_byte = int64_t(1) << 28;

// --- the fields ------------------------------------------------------------------------------

enum class genere_voce { campo, riservato, chiave, azione, array_byte };

// One step of the layout. misura advances by larghezza without calling leggi, so scrivi and leggi
// have to move exactly that many bytes; a byte array is the exception, where larghezza covers the
// 4-byte bound and the content follows. copia stays empty for reserved bytes, keys, actions,
// dialog controls and the recording flag, and copia_variabili_stato_corsa passes over those.
struct voce {
  std::string nome;
  size_t larghezza = 0;  // bytes of the fixed part on disk (actions: 0; byte arrays: 4)
  genere_voce genere = genere_voce::campo;
  std::function<void(ScrittoreBinario&)> scrivi;
  std::function<void(LettoreBinario&)> leggi;
  // Owner fields: the bound variable, none until the owner binds it.
  std::shared_ptr<std::variant<std::monostate, double*, float*, int32_t*, int16_t*>> legame;
  std::vector<uint8_t>* byte = nullptr;  // byte arrays
  // Named variables: a copy of the variable as it stands, which puts it back when called.
  std::function<std::function<void()>()> copia;
};

// The copy of a named variable, in its own type.
template <class T>
std::function<std::function<void()>()> copia_di(T& v) {
  // Two stages: the outer function holds a reference, and calling it takes the value at that
  // moment into the inner one, which writes it back whenever it is called. If tacca is 3 when the
  // copy is taken and 5 later, the inner call makes it 3 again. The variable has to outlive both.
  return [&v] { return std::function<void()>([&v, copia = v] { v = copia; }); };
}

// A value written in the field's width and read back into the variable's own type.
template <class T>
void scrivi_valore(ScrittoreBinario& s, const T& v, size_t larghezza) {
  // The width picks the type on disk, and T only decides between float and integer at 4 bytes: a
  // double variable in a 4-byte field is stored as float, an int16_t as int32_t. Any width other
  // than 8 or 4 ends in the 2-byte branch, so a field must be 2, 4 or 8 wide or misura would count
  // differently.
  if (larghezza == 8) {
    s.scrivi(static_cast<double>(v));
  } else if (larghezza == 4) {
    if constexpr (std::is_floating_point_v<T>)
      s.scrivi(static_cast<float>(v));
    else
      s.scrivi(static_cast<int32_t>(v));
  } else {
    s.scrivi(static_cast<int16_t>(v));
  }
}

template <class T>
void assegna(T& v, double d) {
  // The conversion follows the type of the variable, not the width in the file: from an 8-byte
  // field a floating variable takes a cast, an integer of at most 16 bits goes through CInt and a
  // larger one through CLng.
  if constexpr (std::is_floating_point_v<T>)
    v = static_cast<T>(d);
  else if constexpr (sizeof(T) <= 2)
    v = static_cast<T>(CInt(d));
  else
    v = static_cast<T>(CLng(d));
}

template <class T>
void leggi_valore(LettoreBinario& l, T& v, size_t larghezza) {
  // Takes the same branches as scrivi_valore for the same T and width; a change in one needs the
  // same change in the other, or the fields after this one are read from the wrong place.
  if (larghezza == 8) {
    double d = 0;
    l.leggi(d);
    assegna(v, d);
  } else if (larghezza == 4) {
    if constexpr (std::is_floating_point_v<T>) {
      float f = 0;
      l.leggi(f);
      v = static_cast<T>(f);
    } else {
      int32_t i = 0;
      l.leggi(i);
      assegna(v, static_cast<double>(i));
    }
  } else {
    int16_t i = 0;
    l.leggi(i);
    assegna(v, static_cast<double>(i));
  }
}

void salta(LettoreBinario& l, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    uint8_t b = 0;
    l.leggi(b);
  }
}
void zeri(ScrittoreBinario& s, size_t n) {
  for (size_t k = 0; k < n; ++k) s.scrivi(uint8_t{0});
}

// Both functions keep a reference to the variable, so it has to live as long as the table, which
// lasts until the program ends. One variable may stand at several places: velocita_massima_treno,
// tempo_ultimo_indebolimento, suono_compressore_attivo and suono_compressore_2_attivo do. Its
// value is then written each time, and the last place read decides.
template <class T>
voce campo(std::string nome, T& v, size_t larghezza) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = larghezza;
  c.scrivi = [&v, larghezza](ScrittoreBinario& s) { scrivi_valore(s, v, larghezza); };
  c.leggi = [&v, larghezza](LettoreBinario& l) { leggi_valore(l, v, larghezza); };
  c.copia = copia_di(v);
  return c;
}

// A fixed array written element by element from element `primo`: n elements in the file;
// elements the variable does not have are written as zeros and skipped on reading.
template <class T, size_t N>
voce array(std::string nome, std::array<T, N>& a, size_t larghezza_elemento, size_t n, size_t primo = 0) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = larghezza_elemento * n;
  c.scrivi = [&a, larghezza_elemento, n, primo](ScrittoreBinario& s) {
    for (size_t k = 0; k < n; ++k) {
      // With primo 1 and n 5, file elements 0 to 4 are variable elements 1 to 5, and element 0 is
      // not saved. Were N 5, the last one would be index 5, outside the array, and zeros would
      // keep its place in the file.
      if (primo + k < N)
        scrivi_valore(s, a[primo + k], larghezza_elemento);
      else
        zeri(s, larghezza_elemento);
    }
  };
  c.leggi = [&a, larghezza_elemento, n, primo](LettoreBinario& l) {
    for (size_t k = 0; k < n; ++k) {
      if (primo + k < N)
        leggi_valore(l, a[primo + k], larghezza_elemento);
      else
        salta(l, larghezza_elemento);
    }
  };
  c.copia = copia_di(a);
  return c;
}

// Point buffers: two Longs a point.
template <size_t N>
voce punti(std::string nome, std::array<POINTAPI, N>& a) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = 8 * N;
  c.scrivi = [&a](ScrittoreBinario& s) {
    for (const auto& p : a) {
      s.scrivi(p.x);
      s.scrivi(p.y);
    }
  };
  c.leggi = [&a](LettoreBinario& l) {
    for (auto& p : a) {
      l.leggi(p.x);
      l.leggi(p.y);
    }
  };
  c.copia = copia_di(a);
  return c;
}

// Holds a place in the layout that has no variable. Taking such an entry out would move every
// later field, for 4 reserved bytes by 4, and change the total length.
voce riservato(size_t larghezza) {
  voce c;
  c.nome = "riservato";
  c.larghezza = larghezza;
  c.genere = genere_voce::riservato;
  c.scrivi = [larghezza](ScrittoreBinario& s) { zeri(s, larghezza); };
  c.leggi = [larghezza](LettoreBinario& l) { salta(l, larghezza); };
  return c;
}

// A value kept by its owner under a name of its own: bound with collega_campo_stato_corsa.
voce chiave(std::string nome, size_t larghezza) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = larghezza;
  c.genere = genere_voce::chiave;
  c.legame = std::make_shared<std::variant<std::monostate, double*, float*, int32_t*, int16_t*>>();
  // The functions share the pointer with the entry. metti and the vector copy entries, and thanks
  // to the shared cell a binding made later through one copy is seen by the functions created
  // here.
  auto legame = c.legame;
  c.scrivi = [legame, larghezza](ScrittoreBinario& s) {
    std::visit(
        [&](auto p) {
          // An unbound key still takes up its full width, so the layout does not depend on which
          // owners have bound their variables.
          if constexpr (std::is_same_v<decltype(p), std::monostate>)
            zeri(s, larghezza);
          else
            scrivi_valore(s, *p, larghezza);
        },
        *legame);
  };
  c.leggi = [legame, larghezza](LettoreBinario& l) {
    std::visit(
        [&](auto p) {
          if constexpr (std::is_same_v<decltype(p), std::monostate>)
            salta(l, larghezza);
          else
            leggi_valore(l, *p, larghezza);
        },
        *legame);
  };
  return c;
}

// Something the reading does at this place of the file.
voce azione(std::string nome, std::function<void()> fai) {
  voce c;
  c.nome = std::move(nome);
  c.genere = genere_voce::azione;
  c.scrivi = [](ScrittoreBinario&) {};
  // Runs in the middle of applica_stato_corsa, with the entries before it already applied and
  // those after it not yet read. The place in the table is therefore part of what the action
  // means, though it takes no bytes.
  c.leggi = [fai = std::move(fai)](LettoreBinario&) { fai(); };
  return c;
}

// A byte array preceded by its upper bound (−1 when empty).
voce array_byte(std::string nome, std::vector<uint8_t>& b) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = 4;
  c.genere = genere_voce::array_byte;
  c.byte = &b;
  c.scrivi = [&b](ScrittoreBinario& s) {
    // Three bytes are stored as the bound 2 and then the bytes, 7 in all; an empty array is the
    // bound −1 alone, 4 bytes.
    s.scrivi(static_cast<int32_t>(b.size()) - 1);
    if (!b.empty()) s.scrivi_byte(b.data(), b.size());
  };
  c.leggi = [&b](LettoreBinario& l) {
    // The bound has been checked against the bytes left before anything is applied.
    int32_t n = -1;
    l.leggi(n);
    const size_t quanti = n < 0 ? 0 : static_cast<size_t>(n) + 1;
    // Limits the allocation to what the reader still has, so a large bound cannot ask for more
    // memory than the file's own size.
    b.assign(std::min(quanti, l.rimanenti()), 0);
    if (!b.empty()) l.leggi_byte(b.data(), b.size());
  };
  c.copia = copia_di(b);
  return c;
}

// --- the consist dialog's selections ---------------------------------------------------------

voce indice_lista(std::string nome, ComboBox& lista, bool limitato = false) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = 4;
  c.scrivi = [&lista](ScrittoreBinario& s) { s.scrivi(static_cast<int32_t>(lista.ListIndex())); };
  c.leggi = [&lista, limitato](LettoreBinario& l) {
    int32_t i = 0;
    l.leggi(i);
    // With limitato a position past the end becomes the last one: 12 in a list of 8 gives 7, and
    // in an empty list −1, no selection. Without it the test below ignores 12 and the list keeps
    // the selection it had.
    if (limitato) i = minimo(i, lista.ListCount() - 1);
    if (i >= -1 && i < lista.ListCount()) lista.ListIndex(i);
  };
  return c;
}

voce casella(std::string nome, CheckBox& box) {
  voce c;
  c.nome = std::move(nome);
  c.larghezza = 4;
  c.scrivi = [&box](ScrittoreBinario& s) { s.scrivi(static_cast<int32_t>(box.Value())); };
  c.leggi = [&box](LettoreBinario& l) {
    int32_t v = 0;
    l.leggi(v);
    if (v >= vbUnchecked && v <= vbGrayed) box.Value(static_cast<int16_t>(v));
  };
  return c;
}

voce opzione_porte() {
  voce c;
  c.nome = "Option1";
  c.larghezza = 4;
  c.scrivi = [](ScrittoreBinario& s) {
    int32_t scelta = 6;
    // Counting down lets the lowest selected button win: with 2 and 4 selected the result is 2.
    for (int k = 5; k >= 0; --k)
      if (Option1(k).Value()) scelta = k;
    s.scrivi(scelta);
  };
  c.leggi = [](LettoreBinario& l) {
    int32_t k = 6;
    l.leggi(k);
    // 6: no button was selected; the selection stays as it is.
    if (k >= 0 && k <= 5) Option1(k).Value(true);
  };
  return c;
}

void aggiorna_configurazione() {
  // Mode 0, where carica_scenario_salvato passes 1 before the run state is loaded. The function is
  // used twice as an action inside the reading and once more by carica_simulazione when the
  // reading is over.
  int32_t modo = 0;
  configurazione_treno_aggiorna(modo);
}

// The run-recording flag: −1 while a recording exists, −2 while it exists stopped by a full
// disk (any other than 0 is one that exists).
int32_t registrazione_salvata = 0;

voce flag_registrazione() {
  voce c;
  c.nome = "registrazione_zona";
  c.larghezza = 4;
  c.scrivi = [](ScrittoreBinario& s) {
    s.scrivi(stato_registrazione_zona());
  };
  c.leggi = [](LettoreBinario& l) {
    // Left in a shared variable because carica_simulazione needs it after the whole state has been
    // read, to decide whether file 5 is to be brought back.
    l.leggi(registrazione_salvata);
    // The two controls are set opposite to each other. componi_file_stato_corsa later takes the
    // enabled zona_estrai as the sign that a recording exists, so this property is state as well
    // as display.
    imposta_proprieta("zona_estrai", proprieta_controllo::Enabled, registrazione_salvata != 0);
    imposta_proprieta("zona_inserisci", proprieta_controllo::Enabled, registrazione_salvata == 0);
  };
  return c;
}

// D and L turn the variable's own text into the field's name, so renaming a variable changes the
// name seen by campi_stato_corsa and by the exceptions of copia_variabili_stato_corsa, but not the
// file. U8 and U4 take the key as it is given.
#define D(v) campo(#v, v, 8)
#define L(v) campo(#v, v, 4)
#define U8(k) chiave(k, 8)
#define U4(k) chiave(k, 4)

// The order of these calls is the file format. Inserting, removing or widening an entry changes
// the length, and misura then refuses earlier files. Exchanging two entries of equal width keeps
// the length, passes misura and loads each value of an earlier file into the other's variable.
std::vector<voce> costruisci() {
  std::vector<voce> v;
  auto metti = [&v](std::initializer_list<voce> riga) {
    for (const voce& c : riga) v.push_back(c);
  };
  // The field made from this further down refers to the member of scenario itself, not to the
  // local name, so it stays valid after costruisci returns. carica_scenario_salvato assigns a new
  // record into the same object, which keeps its address.
  auto& ci = scenario.condizioni_iniziali;

  // Stops and departures, the clock.
  metti({D(ora_fermata), D(ora_ingresso_stazione), D(ora_centro_stazione), D(ora_avvicinamento_segnale),
         D(ora_avvistamento_segnale), D(tempo_sosta)});
  metti({D(tempo_salita), L(partenza_libera), L(salita_completata), L(fermata_effettuata), L(tolleranza_partenza),
         L(mostra_informazioni_fermata)});
  metti({L(sosta_senza_ritardo), L(treno_riposizionato), D(ora_simulata), L(ore), L(minuti), L(secondi)});
  metti({D(tick_precedente), D(tick_secondi), D(passo_tempo), L(intervallo_suoni), D(passo_tempo_reale),
         D(scala_tempo_suoni)});
  metti({L(assegnazione_partenza_eseguita), L(allarme_rs)});
  metti({L(volume_galleria)});
  metti({L(segnale_partenza_assegnato)});
  metti({array("aspetti_segnali_partenza", aspetti_segnali_partenza, 2, 20)});
  metti({L(aspetto_marmotta_linea_1), L(aspetto_marmotta_linea_2), L(marmotte_attive), L(ritardo_marmotta_scaduto)});
  // The five tracks' dwarf aspects, held from element 1.
  metti({array("aspetti_marmotte_stazione", aspetti_marmotte_stazione, 4, 5, 1)});
  metti({riservato(4)});

  // Handles of the E.444R and the E.646.
  metti({D(ora_avvicinamento_marmotta), D(leva_combinazione), L(combinazione), L(combinazione_richiesta),
         D(leva_combinazione_trascinata), D(leva_combinazione_presa)});
  metti({L(leva_combinazione_y_min), L(leva_combinazione_y_max), L(corsa_leva_combinazione), L(indebolimento_campo)});
  metti({U8("velocita_linea_segnali")});
  metti({riservato(4)});
  metti({D(valore_passaggio_segnale), D(leva_indebolimento_campi)});
  metti({riservato(8)});
  metti({L(leva_indebolimento_campi_comando)});
  metti({U4("e444r_leve_a")});
  metti({L(leva_indebolimento_campi_trascinata), D(leva_indebolimento_campi_presa),
         L(riduzione_indebolimento_richiesta)});
  metti({U4("leve_locomotive_a")});
  metti({U8("leve_locomotive_b")});
  metti({D(tempo_ultimo_indebolimento), D(intervallo_minimo_indebolimento)});
  metti({riservato(8)});
  metti({L(corsa_leva_indebolimento_campi), L(leva_indebolimento_campi_y_min), L(leva_indebolimento_campi_y_max)});
  metti({D(leva_comando_manuale)});
  metti({U8("e444r_comando_manuale_rilascio")});
  metti({D(leva_comando_manuale_presa)});
  metti({L(corsa_leva_comando_manuale)});
  metti({L(leva_comando_manuale_y_min)});
  metti({L(leva_comando_manuale_y_max)});
  metti({L(leva_comando_manuale_trascinata)});
  metti({U4("e444r_leve_trazione_a")});
  metti({U4("e444r_leve_trazione_b")});
  metti({riservato(4)});
  metti({L(leva_comando_manuale_comando)});
  metti({U4("e444r_leve_b")});

  // Cab signalling.
  metti({L(rs_reimposta), L(codice_rs_linea), L(codice_rs), L(codice_rs_visualizzato), L(rs_spia_riarmo_freno),
         L(rs_spia_riarmo_freno_disegnata)});
  metti({L(rs_spia_riconoscimento), L(rs_spia_riconoscimento_disegnata), L(rs_spia_prericonoscimento),
         L(rs_spia_prericonoscimento_disegnata), L(rs_frenatura), D(velocita_limite_rs)});
  metti({D(velocita_limite_rs_disegnata), D(posizione_cambio_codice_rs), L(codice_rs_limite), D(tetto_velocita_290),
         D(tetto_velocita_280), D(tetto_velocita_270)});
  metti({D(tetto_velocita_180), L(rs_sovravelocita), D(fine_soppressione_rs), D(ora_prericonoscimento_codice_180),
         L(velocita_massima_treno), D(ora_cambio_codice_rs)});
  // One field here is named by hand, because the macro would call it ci.stato_rs after the local
  // reference.
  metti({D(ora_riconoscimento), D(ora_richiesta_riconoscimento), D(ora_richiesta_prericonoscimento),
         D(ora_prericonoscimento), campo("scenario.stato_rs", ci.stato_rs, 4), L(rs_scarica_iniziale)});
  metti({L(rs_attiva), L(sabbiere), D(riserva_sabbia), D(limite_aderenza)});
  metti({L(pendenza_mostrata)});
  metti({U4("condizioni_iniziali_a")});

  // Brake valve, brake pipe, main reservoirs.
  metti({D(pressione_rubinetto_freno), D(velocita_leva_freno_continuo), D(pressione_rubinetto_freno_presa),
         L(leva_freno_continuo_x), L(leva_freno_continuo_y), D(pressione_barilotto)});
  metti({D(pressione_condotta), D(volume_condotta), D(aria_condotta), D(pressione_cilindri_richiesta),
         D(aria_volume_b), D(pressione_volume_b)});
  metti({D(capacita_volume_b)});
  metti({U4("e444r_leve_c")});
  metti({L(condotta_principale_collegata), L(trazione_esclusa)});
  metti({riservato(4)});
  metti({riservato(4)});
  metti({U4("e444r_stato_spie_a")});
  metti({U4("blocco_trazione_cilindri")});
  metti({U4("compressore_646_642")});
  metti({U8("freno_a")});
  metti({U4("freno_locomotive_a")});
  metti({riservato(8)});
  metti({U8("freno_b")});
  metti({D(pressione_moderabile), D(velocita_moderabile), L(compressore_in_moto), L(suono_compressore_attivo),
         L(compressore_2_in_moto), L(suono_compressore_2_attivo)});
  metti({riservato(4)});
  metti({D(portata_compressore), L(valvola_sicurezza_aperta), D(volume_serbatoi_principali),
         D(aria_serbatoi_principali), D(pressione_serbatoi_principali), D(volume_condotta_principale)});
  metti({D(aria_condotta_principale), D(pressione_condotta_principale)});
  metti({U8("freno_c")});
  metti({U8("freno_d")});
  metti({U8("serbatoi_principali_a")});

  // Doors.
  metti({L(tipo_porte), L(porte_chiuse), L(porte_aperte), D(tempo_salita_passeggeri), D(tempo_chiusura_automatica)});
  metti({U4("condizioni_iniziali_porte_a")});
  metti({U4("condizioni_iniziali_porte_b")});
  metti({L(pulsante_apertura_porte_sx), L(pulsante_apertura_porte_dx)});
  metti({U4("taf_porte_tasti")});
  metti({U4("taf_porte_mouse")});
  metti({L(pulsante_chiusura_porte_sx), L(pulsante_chiusura_porte_dx), D(tempo_fermo_porte_chiuse),
         D(tensione_voltmetro)});

  // Line voltage, pantographs, battery, switches.
  metti({U8("taf_tensione_linea")});
  metti({U8("unita_multiple_linea")});
  metti({D(tensione_linea)});
  metti({U8("pantografi_linea_a")});
  metti({D(tensione_nominale_linea), D(timer_fluttuazione_tensione)});
  metti({U4("pantografi_linea_b")});
  metti({L(pantografo_1_alzato), L(pantografo_2_alzato)});
  metti({U8("pantografi_linea_c")});
  metti({L(rele_tensione_linea), D(intensita_arco), D(intensita_arco_precedente)});
  metti({U8("arco_pantografo")});
  metti({D(tensione_batterie), D(tensione_batterie_servizi), L(capacita_batterie), D(carica_batterie), L(stato_banco),
         D(soglia_tensione_batterie)});
  metti({L(circuiti_comando_alimentati), L(circuiti_comando_alimentati_precedente), L(interruttore_t1),
         L(interruttore_t2), L(interruttore_gs), L(pulsante_v)});
  metti({L(interruttore_compressori), L(pulsante_c2), L(interruttore_cd), L(interruttore_vr), L(interruttore_cc),
         L(rec_comando)});
  metti({L(spia_rec), L(ir_comando_chiusura), L(ir_comando_apertura), L(ir_chiuso), L(interruttore_fari_bassi),
         L(interruttore_fari_alti)});
  metti({L(interruttore_prova_lampade), L(interruttore_freno_a_molla)});
  metti({U4("ale642_rilascio_mouse")});
  metti({L(batterie_inserite), L(interruttore_bipolare), L(interruttore_primo_alzamento),
         L(stato_compressore_primo_alzamento), L(suono_primo_alzamento_attivo), L(tempo_suono_primo_alzamento)});
  metti({riservato(4)});
  metti({D(pressione_primo_alzamento), D(freno_a_mano), L(verso_freno_a_mano), L(motori_esclusi),
         D(rapidita_frenatura), D(quota_massa_frenata_ft)});

  // Position and motion.
  metti({D(posizione_treno), D(velocita_treno), L(velocita_ammessa), L(velocita_linea), L(trazione_inserita),
         L(trazione_inserita_precedente)});
  metti({L(freno_da_reinizializzare), D(pressione_cilindri_treno), D(pressione_cilindri_treno_2)});
  metti({U4("spie_caricamento")});
  // The macro keeps the whole expression as the name, index included, and the field refers to that
  // one element, so zone_scambi must not move its elements once the table is built.
  metti({D(allungamento_aggancio), D(variazione_allungamento_aggancio), D(zone_scambi[0].inizio)});
  metti({D(zone_scambi[0].fine)});
  metti({D(zone_scambi[1].inizio)});
  metti({D(zone_scambi[1].fine)});
  metti({D(zone_scambi[2].inizio)});
  metti({D(zone_scambi[2].fine)});

  // Evaluation, display switches, supervision.
  metti({L(servizio_viaggiatori), D(penalita_servizio), D(errori_conduzione), D(punti_penalita), D(errore_fermata),
         D(penalita_arresto_brusco)});
  metti({L(mostra_penalita), L(mostra_pendenza), D(prossimo_controllo_velocita), D(ultimo_controllo_freno),
         D(tempo_sovraccarico_condotta), L(mostra_velocita_ammessa)});
  metti({L(mostra_velocita_linea), D(fine_tolleranza_velocita), L(indice_velocita_deviate),
         L(indice_velocita_deviate_linea), L(indice_rallentamenti), L(indice_rallentamenti_linea)});
  metti({D(posizione_treno_arresto), L(movimento_in_stazione), L(rele_massima_intervenuto), L(distanza_punto_fermata),
         L(conteggio_segnali_gg), L(tipo_segnale_gg)});
  metti({L(stato_segnale_gg), L(posizione_segnale_gg), L(mostra_fotogrammi), D(tempo_conteggio_fotogrammi),
         D(ritardo_fotogramma), L(fotogrammi_massimi)});
  metti({D(tempo_fine_scenario), L(mostra_progressiva), D(tempo_messaggio_scenario), L(messaggio_attesa_arresto),
         L(messaggio_scenario), L(messaggio_pausa_arresto)});
  metti({L(altezza_messaggio_scenario)});
  metti({array("tempi_consegna_documenti", tempi_consegna_documenti, 8, 3)});
  metti({L(contatore_consegne_documenti)});
  metti({array("documenti_da_consegnare", documenti_da_consegnare, 4, 3)});
  metti({L(consegna_con_autorizzazione), L(consenso_supero_tipo_1), L(stato_fermo_dopo_superamento),
         L(fermo_presso_inizio_stazione), L(zona_messaggio_scenario), L(chiusura_segnale_attivata)});
  metti({L(documento_dopo_superamento), L(messaggio_dopo_superamento), L(ritardo_consegna_chiusura),
         L(chiusura_segnale_passato), L(chiusura_treno_fermo), L(chiusura_segnale_armata)});
  metti({D(tempo_alla_chiusura_segnale), D(durata_chiusura_segnale), L(stato_chiusura_segnale),
         L(controllo_velocita_sospeso), L(limite_30_chiusura_segnale), L(fermato_prima_del_segnale)});
  metti({L(autorizzazione_ricevuta), L(consenso_supero_segnale_chiuso), L(segnale_superato_chiuso),
         D(ora_superamento_segnale), L(ora_superamento_registrata), L(tipo_superamento_segnale)});
  metti({L(superamento_dopo_chiusura), L(frenatura_insufficiente), D(tempo_da_chiusura_segnale),
         D(tempo_condotta_sopra_soglia), L(superato_prima_chiusura), L(stato_prova_freno)});
  metti({riservato(4)});
  metti({L(prova_freno_eseguita), L(prova_freno_richiesta), D(attesa_prova_freno), L(ritardo_movimento_scaduto),
         L(partenza_in_corso), L(ultima_sezione_suoni)});
  metti({L(stato_pl_senza_barriere), L(passaggio_livello_attraversato), L(velocita_passaggio_livello),
         L(altezza_scena), L(scostamento_vista), L(scostamento_vista_massimo)});
  metti({L(pressione_su_pannello)});
  metti({U4("scenario_disegno")});

  // Reverser, sounds, brake forces.
  metti({D(posizione_invertitore_646), L(senso_marcia), L(comando_invertitore)});
  metti({riservato(8)});
  metti({riservato(8)});
  metti({riservato(4)});
  metti({D(leva_invertitore), L(suono_motoventilatori_attivo), L(suono_compressore_attivo),
         L(suono_compressore_2_attivo), L(suono_galleria_attivo), D(forza_frenante)});
  metti({D(forza_frenante_variabile), D(forza_frenante_fissa)});
  metti({riservato(8)});
  metti({L(stato_suono_freno)});
  metti({U4("suono_freno")});
  metti({U4("suono_marcia")});
  metti({U4("suono_compressore")});
  metti({D(volume_suono_freno)});
  metti({D(volume_suono_freno_precedente)});
  metti({U4("suono_disinserzione_trazione")});
  metti({D(leva_freno_moderabile), D(velocita_leva_freno_moderabile), D(leva_freno_moderabile_presa),
         L(leva_freno_moderabile_x), L(leva_freno_moderabile_y)});
  metti({U8("freno_diretto_a")});
  metti({D(pressione_manometro_cilindri), D(pressione_manometro_cilindri_2)});
  metti({U8("freno_diretto_b")});
  metti({D(lavoro_frenatura)});
  metti({U8("freno_locomotive_b")});
  metti({riservato(8)});
  metti({U8("forza_frenante_moto")});
  metti({U8("taf_forza_frenante_2")});
  metti({D(tempo_aderenza_aggiuntiva), D(aderenza_aggiuntiva)});
  metti({U8("freno_locomotive_c")});
  metti({L(prova_antislittante_attiva)});
  metti({U4("freno_locomotive_d")});
  metti({riservato(4)});
  metti({U4("freno_locomotive_e")});
  metti({U8("freno_locomotive_f")});
  metti({U4("moto_fermata")});

  // Weather, sky, rain.
  metti({D(intensita_nebbia), D(intensita_nebbia_obiettivo), D(posizione_oggetto_nebbia), L(soglia_nebbia),
         L(lunghezza_oggetto_nebbia)});
  metti({D(nebbia_residua)});
  metti({L(oggetto_nebbia_trovato), D(distanza_nebbia)});
  {
    voce c;
    c.nome = "stelle_sfondo";
    // The three members must add up to 5 bytes on disk, and misura relies on it: for 100 stars it
    // would advance 500 bytes. The entry is written out in full because array handles plain
    // numbers, not records.
    c.larghezza = 5 * stelle_sfondo.size();
    c.scrivi = [](ScrittoreBinario& s) {
      for (const auto& p : stelle_sfondo) {
        s.scrivi(p.x);
        s.scrivi(p.y);
        s.scrivi(p.magnitudine);
      }
    };
    c.leggi = [](LettoreBinario& l) {
      for (auto& p : stelle_sfondo) {
        l.leggi(p.x);
        l.leggi(p.y);
        l.leggi(p.magnitudine);
      }
    };
    c.copia = copia_di(stelle_sfondo);
    v.push_back(c);
  }
  metti({punti("punti_stelle_a", punti_stelle_a)});
  metti({punti("punti_stelle_b", punti_stelle_b)});
  metti({L(numero_stelle)});
  metti({D(intensita_precipitazione), D(intensita_precipitazione_obiettivo)});
  metti({punti("punti_pioggia", punti_pioggia)});

  // Distances, the train ahead, coupling.
  metti({L(distanza_stazione), L(limite_pioggia_cavalcavia), D(distanza_oggetto), D(distanza_segnale),
         D(distanza_marmotta), L(scansione_partenza_treno_avanti)});
  metti({L(scansione_obiettivi_treno_avanti), L(treno_avanti_disattivato), L(classe_treno_avanti),
         D(posizione_treno_avanti), D(distanza_avvio_treno_avanti), D(ora_avvio_treno_avanti)});
  metti({D(fine_treno_avanti), D(distanza_annullamento_treno_avanti), D(velocita_treno_avanti),
         D(velocita_ammessa_treno_avanti)});
  // The lists lie in the file in the order 1, 3, 2. Putting them in numerical order would exchange
  // the contents of lists 2 and 3 for states already saved.
  for (auto* lista : {&obiettivi_treno_avanti_1, &obiettivi_treno_avanti_3, &obiettivi_treno_avanti_2}) {
    voce c;
    c.nome = lista == &obiettivi_treno_avanti_1   ? "obiettivi_treno_avanti_1"
             : lista == &obiettivi_treno_avanti_3 ? "obiettivi_treno_avanti_3"
                                                  : "obiettivi_treno_avanti_2";
    c.larghezza = 16 * lista->size();
    // lista is captured by value: the loop variable is gone when the function runs, while the list
    // it points to has to be still there.
    c.scrivi = [lista](ScrittoreBinario& s) {
      for (const auto& o : *lista) {
        s.scrivi(o.velocita);
        s.scrivi(o.posizione);
      }
    };
    c.leggi = [lista](LettoreBinario& l) {
      for (auto& o : *lista) {
        l.leggi(o.velocita);
        l.leggi(o.posizione);
      }
    };
    c.copia = copia_di(*lista);
    v.push_back(c);
  }
  metti({D(posizione_sosta_treno_avanti), D(durata_sosta_treno_avanti), L(in_marcia_treno_avanti),
         L(in_sosta_treno_avanti), L(valore_treno_avanti), L(inizio_treno_avanti)});
  metti({L(treno_avanti_segnale), L(lunghezza_treno_avanti), L(stato_catena_segnali), L(posizione_catena_segnali),
         L(altezza_immagine_aggancio), L(larghezza_immagine_aggancio)});
  metti({D(aggancio_coefficiente_alto)});
  metti({D(aggancio_coefficiente_basso)});
  metti({D(compressione_respingenti), D(compressione_respingenti_precedente), D(forza_aggancio),
         D(lunghezza_composizione), L(stato_aggancio), D(posizione_rotabili_aggancio)});
  metti({L(aggancio_contatto)});
  metti({L(aggancio_con_viaggiatori)});
  metti({riservato(4)});
  metti({L(aggancio_previsto), L(stato_taglio), L(scenario_successivo_caricato), L(arrivo_registrato),
         L(stazionamento_richiesto), L(suono_fondo_numero)});
  metti({L(livello_suono_fondo_1), L(livello_suono_fondo_2), L(suono_fondo_cella_fatta), D(scarto_zona)});
  v.push_back(flag_registrazione());

  // Traction of the locomotives.
  metti({L(selettore_corrente_avviamento), D(corrente_regolazione), D(leva_regolazione_avviamento),
         D(velocita_leva_regolazione), D(leva_regolazione_presa), L(corsa_leva_regolazione)});
  metti({L(tacca), D(leva_roncola), L(tacca_roncola), D(tempo_ultima_tacca), D(tempo_ultimo_indebolimento),
         L(tacche_azzerate)});
  metti({U4("e444r_display")});
  metti({D(ora_richiesta_ventilazione)});
  metti({U4("e444r_stato_spie_b")});
  metti({D(tensione_gs_1), D(tensione_gs_2), L(velocita_massima_treno)});

  // Adhesion, per axle.
  metti({array("assi_slittanti", assi_slittanti, 4, 9)});
  metti({array("spie_slittamento_disegnate", spie_slittamento_disegnate, 4, 9)});
  metti({array("assi_antislittante", assi_antislittante, 4, 9)});
  metti({array("tempi_slittamento", tempi_slittamento, 8, 9)});
  metti({array("durate_slittamento", durate_slittamento, 8, 9)});
  // Nine separate keys and not one array, so each element is bound on its own, and an unbound one
  // leaves 8 zero bytes without affecting the rest.
  for (const char* k : {"aderenza_assi_a_0", "aderenza_assi_a_1", "aderenza_assi_a_2", "aderenza_assi_a_3",
                        "aderenza_assi_a_4", "aderenza_assi_a_5", "aderenza_assi_a_6", "aderenza_assi_a_7",
                        "aderenza_assi_a_8"})
    metti({U8(k)});
  metti({array("assi_esclusi", assi_esclusi, 4, 9)});
  metti({array("tempi_slittamento_continuo", tempi_slittamento_continuo, 8, 9)});
  for (const char* k : {"aderenza_assi_b_0", "aderenza_assi_b_1", "aderenza_assi_b_2", "aderenza_assi_b_3",
                        "aderenza_assi_b_4", "aderenza_assi_b_5", "aderenza_assi_b_6", "aderenza_assi_b_7",
                        "aderenza_assi_b_8"})
    metti({U8(k)});
  metti({U8("aderenza_a")});
  metti({U8("aderenza_b")});
  metti({D(temperatura_reostato_1), D(temperatura_reostato_2), D(temperatura_reostato_3), D(temperatura_reostato_4),
         D(aria_serbatoio_primo_alzamento), L(aggruppamento_motori)});
  metti({L(aggruppamento_motori_richiesto), L(aggruppamento_motori_tacca), L(variante_682)});
  metti({U4("ale642_contatto_linea_a")});
  metti({U4("ale642_contatto_linea_b")});
  metti({D(posizione_relativa_pantografo_1), D(posizione_relativa_pantografo_2), D(posizione_relativa_pantografo_3),
         D(posizione_relativa_pantografo_4)});

  // The multiple units.
  metti({U4("taf_regolazione_stato")});
  metti({U4("taf_spie")});
  metti({U8("taf_limite_corrente")});
  metti({U8("taf_regolazione_a")});
  metti({U8("taf_regolazione_b")});
  metti({U8("taf_regolazione_c")});
  metti({U4("unita_motrice_1_stato")});
  metti({U4("unita_motrice_2_stato")});
  metti({U4("taf_unita_motrice_1")});
  metti({U4("taf_unita_motrice_2")});
  metti({U8("unita_multiple_trazione_rs")});
  metti({L(frenatura_elettrica_attiva)});
  metti({U4("ale642_suoni")});
  metti({U4("unita_multiple_trazione_stato")});
  metti({D(forza_trazione_totale)});
  metti({U8("taf_lancetta_chilonewton")});
  metti({D(corrente_impostata)});
  metti({U8("taf_leva_coppia_automatica")});
  metti({U8("taf_leva_coppia_automatica_disegnata")});
  metti({D(leva_coppia_manuale), D(leva_coppia_manuale_disegnata)});
  metti({U4("taf_trazione_a")});
  metti({U8("taf_leva_velocita")});
  metti({U8("taf_leva_velocita_disegnata")});
  metti({L(velocita_impostata)});
  metti({U4("taf_velocita_impostata_mostrata")});
  metti({D(forza_trazione_unita_1), D(forza_trazione_unita_2)});
  metti({U8("taf_lancetta_chilonewton_disegnata")});
  metti({U8("taf_suono_motori_a")});
  metti({U8("taf_suono_motori_b")});
  metti({U4("taf_compressore")});
  metti({L(chiave_banco)});
  metti({U4("taf_regolazione_suoni")});
  metti({U4("unita_multiple_pantografi")});
  metti({U4("taf_trazione_b")});
  metti({U4("unita_multiple_trazione_c")});

  // The consist dialog, applied to its controls as it is read.
  v.push_back(azione("inizio_configurazione", [] { configurazione_in_aggiornamento = -1; }));
  v.push_back(indice_lista("Combo_mezzo_di_trazione", Combo_mezzo_di_trazione));
  // Three 4-byte selections a vehicle, 12 bytes a row; numero_rotabili_scenario is thus part of
  // the layout, and another value would change the file's length.
  for (int r = 0; r < numero_rotabili_scenario; ++r) {
    v.push_back(indice_lista("Combo_rotabili_tipo", Combo_rotabili_tipo(r)));
    v.push_back(indice_lista("Combo_rotabili_numero", Combo_rotabili_numero(r)));
    v.push_back(indice_lista("Combo_rotabili_freno_escluso", Combo_rotabili_freno_escluso(r)));
  }
  v.push_back(casella("Check_condotta_principale", Check_condotta_principale));
  v.push_back(casella("Check3", Check3(0)));
  v.push_back(opzione_porte());
  v.push_back(indice_lista("Combo_taf", Combo_taf));
  // Stands between the vehicle selections and the Combo3 lists, whose positions are checked
  // against their length at the moment of reading. Moved below them, the refresh would come too
  // late and the positions would be cut to the lists as they were before it.
  v.push_back(azione("aggiorna_configurazione", aggiorna_configurazione));
  v.push_back(indice_lista("Combo3", Combo3(0), true));
  v.push_back(indice_lista("Combo3", Combo3(1), true));
  v.push_back(casella("Check3", Check3(1)));
  v.push_back(indice_lista("Combo_642", Combo_642));
  // A second refresh, with Combo_642 and the first two Combo3 lists now set, before the positions
  // for Combo3 2 to 4 are cut to their lists.
  v.push_back(azione("aggiorna_configurazione", aggiorna_configurazione));
  v.push_back(indice_lista("Combo3", Combo3(2), true));
  v.push_back(indice_lista("Combo3", Combo3(3), true));
  v.push_back(indice_lista("Combo3", Combo3(4), true));
  v.push_back(casella("Check3", Check3(2)));

  // ALe 642 panel, lamps, scenario events.
  metti({L(commutatore_kc), L(commutatore_ce)});
  metti({U4("ale642_lampeggio_protezione")});
  metti({U8("ale642_leva_a")});
  metti({U8("ale642_leva_b")});
  metti({U4("ale642_pannello")});
  metti({L(spia_rele_differenziale), L(spia_rele_max_rec), L(spia_armoniche_50hz), L(spia_avaria_gruppo_statico),
         L(spia_mancanza_ventilazione), L(spia_compressori)});
  metti({L(spia_carica_batterie)});
  metti({U4("unita_multiple_spia_compressori")});
  metti({U4("unita_multiple_spia_freno")});
  metti({L(spia_incendio), L(spia_intervento_protezione_at1), L(spia_intervento_protezione_at2),
         L(spia_intervento_protezione_at3), L(spia_intervento_protezione_at4), L(spia_max_corrente_motori_12)});
  metti({L(spia_max_corrente_motori_34), L(spia_inserita_trazione), L(spia_inserita_frenatura), L(spia_coasting)});
  for (const char* k : {"ale642_interruttori_pannello_0", "ale642_interruttori_pannello_1",
                        "ale642_interruttori_pannello_2", "ale642_interruttori_pannello_3",
                        "ale642_interruttori_pannello_4"})
    metti({U4(k)});
  metti({L(interruttore_frenatura_elettrica)});
  metti({L(posizione_innesco_eseguibile)});
  metti({L(numero_file_eseguibile)});
  metti({L(pausa_eseguibile)});
  metti({L(fermo_eseguibile)});
  metti({L(parametro_cambio_scenario), L(cambio_scenario_attivato)});
  {
    voce c;
    c.nome = "eventi_suono_scenario";
    // Seven 4-byte members an event make the 28. The list of values written and the list of
    // pointers read must name the members in the same order, since nothing in the file tells one
    // from another.
    c.larghezza = 28 * eventi_suono_scenario.size();
    c.scrivi = [](ScrittoreBinario& s) {
      for (const auto& e : eventi_suono_scenario)
        for (int32_t x : {e.numero_suono, e.durata, e.ritardo, e.condizione, e.attenuazione, e.posizione_innesco,
                          e.ritardo_residuo})
          s.scrivi(x);
    };
    c.leggi = [](LettoreBinario& l) {
      for (auto& e : eventi_suono_scenario)
        for (int32_t* x : {&e.numero_suono, &e.durata, &e.ritardo, &e.condizione, &e.attenuazione,
                           &e.posizione_innesco, &e.ritardo_residuo})
          l.leggi(*x);
    };
    c.copia = copia_di(eventi_suono_scenario);
    v.push_back(c);
  }
  metti({L(sblocco_porte)});
  metti({D(interruzione_linea)});
  metti({U4("e646_servizi_ausiliari")});

  // selettore_esclusione_motori is not in the file and takes its value from motori_esclusi, read
  // much earlier. This runs after the last fixed field and before the byte arrays.
  v.push_back(azione("fine_campi", [] {
    selettore_esclusione_motori = motori_esclusi;
    configurazione_in_aggiornamento = 0;
  }));
  // The byte arrays stand last, so the fields before them keep fixed positions whatever the size
  // of the pictures.
  v.push_back(array_byte("immagine_aggancio_1", immagine_aggancio_1));
  v.push_back(array_byte("immagine_aggancio_2", immagine_aggancio_2));
  // Comes after the arrays of both coupling pictures, so both are loaded when it runs;
  // pixel_sfondo has not been read yet at this point.
  v.push_back(azione("verifica_immagini_aggancio", [] { aggancio_verifica_immagini_salvate(); }));
  v.push_back(array_byte("pixel_sfondo", pixel_sfondo));
  return v;
}

#undef D
#undef L
#undef U8
#undef U4

std::vector<voce>& voci() {
  // Built at the first call and then kept, so a binding, a save and a load all see the same
  // entries. The dialog controls are looked up during that first call and have to exist by then.
  static std::vector<voce> tutte = costruisci();
  return tutte;
}

// Every variable an owner has bound, with the value it had when it was first bound.
std::vector<std::function<void()>>& valori_primo_legame() {
  static std::vector<std::function<void()>> v;
  return v;
}

// Puts a pointer to the owner's variable into the entry. Nothing takes it out again, so the
// variable has to outlive later saves and loads. Binding a key a second time replaces the pointer,
// and the first variable is then no longer saved under it.
template <class T>
bool collega(std::string_view nome, T& variabile) {
  for (voce& c : voci()) {
    if (c.genere != genere_voce::chiave || c.nome != nome) continue;
    // A 16-bit variable is refused for a wider field, whose value it might not hold; the owner
    // learns it from the false returned.
    if (sizeof(T) < 4 && c.larghezza > 2) return false;
    static std::set<const void*> visti;
    // The copy is taken at once, before a load can change the variable. The set is kept per type T
    // and goes by address, so binding the same variable again does not replace the first value
    // with a later one.
    if (visti.insert(&variabile).second) valori_primo_legame().push_back(copia_di(variabile)());
    *c.legame = &variabile;
    return true;
  }
  return false;
}

// Where the fixed part ends and whether the arrays fit: the length of a valid run state.
bool misura(const std::vector<uint8_t>& dati) {
  // Only adds up lengths and touches no variable, which lets applica_stato_corsa refuse a bad file
  // before the first value changes. If the fixed fields take F bytes and the three arrays are
  // empty, the valid length is F + 12.
  size_t pos = 0;
  for (const voce& c : voci()) {
    if (c.genere != genere_voce::array_byte) {
      pos += c.larghezza;
      if (pos > dati.size()) return false;
      continue;
    }
    if (dati.size() - pos < 4) return false;
    // Lowest byte first and put together as unsigned, so the top byte can reach the sign bit: 2,
    // 0, 0, 0 gives 2 and four times 255 gives −1.
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(dati[pos]) | (static_cast<uint32_t>(dati[pos + 1]) << 8) |
                                           (static_cast<uint32_t>(dati[pos + 2]) << 16) |
                                           (static_cast<uint32_t>(dati[pos + 3]) << 24));
    pos += 4;
    // The largest bound let through is 2^28 − 1, an array of 268435456 bytes.
    if (n < -1 || n >= massimo_array_byte) return false;
    const size_t quanti = static_cast<size_t>(static_cast<int64_t>(n) + 1);
    if (quanti > dati.size() - pos) return false;
    pos += quanti;
  }
  // Bytes left over are a mismatch too: they may come from another layout, whose fields would be
  // read shifted.
  return pos == dati.size();
}

std::string slot_scenari(int n, int32_t slot) {
  return percorso_programma + "\\scenari\\sim" + std::to_string(n) + std::to_string(slot) + ".dat";
}

}  // namespace

// --- public ----------------------------------------------------------------------------------

std::vector<descrizione_campo_stato_corsa> campi_stato_corsa() {
  std::vector<descrizione_campo_stato_corsa> d;
  for (const voce& c : voci()) {
    if (c.genere == genere_voce::azione) continue;
    descrizione_campo_stato_corsa x;
    x.nome = c.nome;
    x.larghezza = c.larghezza;
    x.riservato = c.genere == genere_voce::riservato;
    x.array_byte = c.genere == genere_voce::array_byte;
    // Fields tied to a variable count as bound from the start, reserved places too; a key does so
    // once its owner has bound it.
    x.collegato = c.genere != genere_voce::chiave || !std::holds_alternative<std::monostate>(*c.legame);
    d.push_back(std::move(x));
  }
  return d;
}

// The values are copied now, and the function returned puts them back, leaving out fields whose
// name is in tranne. Values bound by key, dialog selections and the recording flag have no copy
// here. The byte arrays are copied whole, so the result can be large.
std::function<void()> copia_variabili_stato_corsa(const std::set<std::string, std::less<>>& tranne) {
  std::vector<std::function<void()>> ripristini;
  for (const voce& c : voci())
    if (c.copia && !tranne.count(c.nome)) ripristini.push_back(c.copia());
  return [ripristini = std::move(ripristini)] {
    for (const auto& r : ripristini) r();
  };
}

void riporta_variabili_collegate() {
  for (const auto& r : valori_primo_legame()) r();
}

bool collega_campo_stato_corsa(std::string_view chiave, double& variabile) { return collega(chiave, variabile); }
bool collega_campo_stato_corsa(std::string_view chiave, float& variabile) { return collega(chiave, variabile); }
bool collega_campo_stato_corsa(std::string_view chiave, int32_t& variabile) { return collega(chiave, variabile); }
bool collega_campo_stato_corsa(std::string_view chiave, int16_t& variabile) { return collega(chiave, variabile); }

std::string file_slot(int n, int32_t slot) { return percorso_nativo(slot_scenari(n, slot)); }

std::vector<uint8_t> componi_stato_corsa() {
  ScrittoreBinario s;
  for (const voce& c : voci()) c.scrivi(s);
  return s.dati();
}

bool stato_corsa_valido(const std::vector<uint8_t>& dati) { return misura(dati); }

bool applica_stato_corsa(const std::vector<uint8_t>& dati) {
  if (!misura(dati)) return false;
  LettoreBinario l(dati);
  // Not only variables change: list and check box selections are set, and the actions run as the
  // loop reaches them.
  for (const voce& c : voci()) c.leggi(l);
  return true;
}

file_stato_corsa componi_file_stato_corsa() {
  file_stato_corsa f;
  f.stato = componi_stato_corsa();
  // The enabled control is the sign of an existing recording. Without one f.registrazione is left
  // empty, which both callers answer by removing file 5 from the slot.
  if (leggi_proprieta("zona_estrai", proprieta_controllo::Enabled)) {
    // The recording goes on after the copy, appending where it was.
    zona_chiudi_file();
    const std::string zona = percorso_nativo(percorso_programma + "\\scenari\\zona.tmp");
    f.registrazione = leggi_file_intero(zona);
    // A recording that should be there but cannot be read makes the whole save incomplete, and
    // both callers stop before writing anything to the slot.
    f.completo = f.registrazione.has_value();
    zona_apri_file_in_coda();
  }
  return f;
}

bool salva_simulazione() {
  if (slot_salvataggio < 0 || slot_salvataggio > 2) return false;
  file_stato_corsa f = componi_file_stato_corsa();
  if (!f.completo) return false;
  salvataggio_slot salvataggio(slot_salvataggio);
  // Replaces files 4 and 5 alone; the scenario record, tables and documents of the slot are not
  // given here, unlike in scrivi_slot, which gives or removes all six.
  salvataggio.metti(4, std::move(f.stato));
  if (f.registrazione)
    salvataggio.metti(5, std::move(*f.registrazione));
  else
    salvataggio.togli(5);
  return salvataggio.conferma();
}

bool carica_simulazione() {
  std::optional<std::vector<uint8_t>> dati;
  if (slot_salvataggio >= 0 && slot_salvataggio <= 2) {
    // A stopped save has to be settled before the file is read, or the bytes could belong to the
    // save before it while the stamp already names the new one.
    ripara_slot(slot_salvataggio);
    dati = leggi_file_intero(file_slot(4, slot_salvataggio), size_t(1) << 30);
    // A run state of another save than the slot's is not this slot's run.
    if (dati && !file_coerente_con_slot(slot_salvataggio, 4, *dati)) dati.reset();
  }
  // The state is applied only when it was read and matches the stamp. A state that is refused has
  // changed no variable of the table, so the run in memory stays as it was.
  if (!dati || !applica_stato_corsa(*dati)) {
    configurazione_in_aggiornamento = 0;
    mostra_informazione(testi(testo_stato_danneggiato));
    return false;
  }

  aggiorna_configurazione();
  menu_attiva_documenti_treno();
  // The request is met. carica_scenario_salvato sets it to −1 again after this call, which asks
  // for the second restoring during the vehicle's set-up.
  richiesta_scenario_salvato = 0;
  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();

  // The current recording is discarded; the saved one, when there was one, goes on.
  zona_chiudi_file();
  const std::string zona = percorso_nativo(percorso_programma + "\\scenari\\zona.tmp");
  elimina_file(zona);
  zona_stato_ripristinato(registrazione_salvata);
  if (registrazione_salvata != 0) {
    const auto copia = leggi_file_intero(file_slot(5, slot_salvataggio));
    // The tests run in order: zona.tmp is written only from a copy that could be read and is the
    // one the stamp names, and it is opened for appending only if that writing succeeded.
    if (copia && file_coerente_con_slot(slot_salvataggio, 5, *copia) && scrivi_file_intero(zona, *copia)) {
      zona_apri_file_in_coda();
    } else {
      // A recording that cannot be put back is no recording.
      imposta_proprieta("zona_estrai", proprieta_controllo::Enabled, false);
      imposta_proprieta("zona_inserisci", proprieta_controllo::Enabled, true);
    }
  }

  // Raised last, so a refused state, which returns earlier, leaves them untouched.
  ripristino_salvataggio_avvio = 1;
  ripristino_salvataggio = 1;
  ripristino_salvataggio_freni = 1;
  return true;
}

}  // namespace vardomix

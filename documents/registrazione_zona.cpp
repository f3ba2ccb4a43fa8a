#include "documents/registrazione_zona.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// The zone file while a recording runs (the program's file number 10).
std::FILE* file_zona = nullptr;

// Message when the zone file cannot be created or written; the sentence added when samples
// already written wait to be charted.
constexpr int testo_zona_non_scritta = 1181;
constexpr int testo_zona_da_prelevare = 1179;

// The recording stopped at a sample that could not be written (a full disk): no more samples
// are taken, and the ones written so far stay to be charted as the recording's. It stays
// stopped until a new recording starts: a recording that went on after a while of no samples
// would draw the two stretches joined, the time between them missing from the chart.
bool registrazione_interrotta = false;

constexpr int32_t stato_nessuna = 0, stato_in_corso = -1, stato_interrotta = -2;

constexpr size_t byte_campione = byte_campione_zona;

void menu_zona_a_riposo() {
  Form1.zona_estrai.Enabled(false);
  Form1.zona_inserisci.Enabled(true);
}

// A recording whose file cannot be made is none, and said so.
void rinuncia_alla_registrazione() {
  zona_chiudi_file();
  registrazione_interrotta = false;
  menu_zona_a_riposo();
  risultato_api = MsgBox(testi(testo_zona_non_scritta), vbOKOnly + vbInformation, testi(0));
}

// A sample that cannot be written stops the recording, said once, instead of going on as if its
// samples were kept. The samples already in the file are the run's so far: the recording stays
// one to take out ("Estrai zona", and the questions before leaving a scenario or the program),
// whose chart can be made once the disk has room again.
void interrompi_registrazione() {
  zona_chiudi_file();
  registrazione_interrotta = true;
  risultato_api = MsgBox(testi(testo_zona_non_scritta) + "\r\n" + testi(testo_zona_da_prelevare),
                         vbOKOnly + vbInformation, testi(0));
}

// A new file takes no room on the disk, so whether the disk holds a sample is learnt only by
// writing one: a record is written and taken back at once, so that a recording which cannot be
// kept (a full disk) is said when it is asked for, not by its first sample two seconds later.
bool file_zona_scrivibile() {
  const uint8_t prova[byte_campione] = {};
  const bool scritto =
      std::fwrite(prova, 1, byte_campione, file_zona) == byte_campione && std::fflush(file_zona) == 0;
  return scritto && ::ftruncate(::fileno(file_zona), 0) == 0 && std::fseek(file_zona, 0, SEEK_SET) == 0;
}

void scrivi_16(uint8_t* b, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  b[0] = static_cast<uint8_t>(u & 0xFF);
  b[1] = static_cast<uint8_t>(u >> 8);
}

int16_t leggi_16(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8))); }

}  // namespace

void byte_da_campione(const tipo_campione_zona& c, uint8_t* b) {
  scrivi_16(b, c.velocita);
  scrivi_16(b + 2, c.odometro);
  b[4] = c.ora;
  b[5] = c.indicatori;
}

tipo_campione_zona campione_da_byte(const uint8_t* b) {
  tipo_campione_zona c;
  c.velocita = leggi_16(b);
  c.odometro = leggi_16(b + 2);
  c.ora = b[4];
  c.indicatori = b[5];
  return c;
}

std::string percorso_file_zona() { return percorso_nativo(percorso_programma + "\\scenari\\zona.tmp"); }

std::vector<tipo_campione_zona> campioni_da_byte(const std::vector<uint8_t>& dati) {
  std::vector<tipo_campione_zona> campioni(dati.size() / byte_campione);
  for (size_t k = 0; k < campioni.size(); ++k) campioni[k] = campione_da_byte(dati.data() + k * byte_campione);
  return campioni;
}

std::vector<uint8_t> byte_da_campioni(const std::vector<tipo_campione_zona>& campioni) {
  std::vector<uint8_t> dati(campioni.size() * byte_campione);
  for (size_t k = 0; k < campioni.size(); ++k) byte_da_campione(campioni[k], dati.data() + k * byte_campione);
  return dati;
}

void zona_inserisci_Click() {
  Form1.zona_estrai.Enabled(true);
  Form1.zona_inserisci.Enabled(false);
  zona_chiudi_file();
  registrazione_interrotta = false;
  const std::string percorso = percorso_file_zona();
  if (esiste_file(percorso)) elimina_file(percorso);
  file_zona = std::fopen(percorso.c_str(), "w+b");
  if (file_zona == nullptr || !file_zona_scrivibile()) {
    rinuncia_alla_registrazione();
    return;
  }
  scarto_zona = Rnd() * 1000;
}

bool registrazione_zona_in_corso() { return Form1.zona_estrai.Enabled(); }

bool scrivi_campione_zona(const tipo_campione_zona& campione) {
  if (file_zona == nullptr) return false;
  uint8_t b[byte_campione];
  byte_da_campione(campione, b);
  return std::fwrite(b, 1, byte_campione, file_zona) == byte_campione && std::fflush(file_zona) == 0;
}

bool zona_registra_campione(const tipo_campione_zona& campione) {
  if (registrazione_interrotta) return false;
  if (scrivi_campione_zona(campione)) return true;
  interrompi_registrazione();
  return false;
}

void zona_resta_da_prelevare() {
  if (!registrazione_interrotta) return;
  Form1.zona_estrai.Enabled(true);
  Form1.zona_inserisci.Enabled(false);
}

void zona_chiudi_file() {
  if (file_zona == nullptr) return;
  std::fclose(file_zona);
  file_zona = nullptr;
}

void zona_apri_file_in_coda() {
  zona_chiudi_file();
  if (registrazione_interrotta) return;
  const std::string percorso = percorso_file_zona();
  file_zona = std::fopen(percorso.c_str(), esiste_file(percorso) ? "r+b" : "w+b");
  if (file_zona == nullptr) {
    rinuncia_alla_registrazione();
    return;
  }
  std::fseek(file_zona, 0, SEEK_END);
  // A record cut short by an earlier failure is dropped, so that the samples stay aligned.
  const long lunghezza = std::ftell(file_zona);
  if (lunghezza > 0 && lunghezza % static_cast<long>(byte_campione) != 0)
    std::fseek(file_zona, lunghezza - lunghezza % static_cast<long>(byte_campione), SEEK_SET);
}

int32_t stato_registrazione_zona() {
  if (!registrazione_zona_in_corso()) return stato_nessuna;
  return registrazione_interrotta ? stato_interrotta : stato_in_corso;
}

void zona_stato_ripristinato(int32_t stato) { registrazione_interrotta = stato == stato_interrotta; }

tipo_campione_zona campione_attuale() {
  tipo_campione_zona c;
  c.velocita = CInt(std::fabs(velocita_treno) * 100);
  // The remainder is taken non-negative: a position plus offset below zero (after a move near
  // the start of the line) would otherwise give markers up to 1,499, outside the chart's band.
  int32_t resto = Mod(Int(posizione_treno + scarto_zona), 1000);
  if (resto < 0) resto += 1000;
  c.odometro = static_cast<int16_t>(std::abs(resto - 500));
  c.ora = static_cast<uint8_t>(ore);
  uint8_t f = 0;
  if (scenario.condizioni_iniziali.stato_rs == 2) f |= 1;
  if (rs_frenatura > 0 || rs_sovravelocita > 0 || evento_rs_registrazione == 1) f |= 2;
  if (codice_rs == 0 || evento_rs_registrazione == 1) f |= 4;
  if (codice_rs == 75) f |= 8;
  if (codice_rs == 180) f |= 16;
  c.indicatori = f;
  return c;
}

void zona_memorizza() {
  if (std::fabs(ora_simulata - ora_ultimo_campione_zona) < 2) return;
  ora_ultimo_campione_zona += 2;
  if (std::fabs(ora_simulata - ora_ultimo_campione_zona) > 2) ora_ultimo_campione_zona = ora_simulata;
  if (Form1.zona_inserisci.Enabled()) return;

  // A short run backwards moves the marker on as if the train had run forward.
  const double indietro = posizione_ultimo_campione_zona - posizione_treno;
  if (indietro > 0 && indietro < 20) {
    scarto_zona += 2 * indietro;
    if (scarto_zona > 1000) scarto_zona -= 1000;
  }
  posizione_ultimo_campione_zona = posizione_treno;
  campione_zona = campione_attuale();
  evento_rs_registrazione = 0;
  zona_registra_campione(campione_zona);
}

}  // namespace vardomix

// Frame fingerprints: every vehicle on its own scenario of the Prato–Vaiano line, coasting at
// 90 km/h from the three places the frame benchmark measures, on the scripted clock (20 ms a
// frame), so that two builds run exactly the same frames. After each frame it prints a line for
// the motor sound's buffer (run, frame, size and a hash of its samples) and one line per drawing
// surface of the program (forms, picture boxes, sprites and buffers): run, frame, surface
// number, name, size and a hash of its pixels. Two builds draw the same pixels and synthesise
// the same motor sound when their outputs are the same:
//     impronte_quadri > prima.txt   (old build)   impronte_quadri > dopo.txt   (new build)
//     diff prima.txt dopo.txt
// An argument "<vehicle>/<place>" runs that run only; a second argument is the frame count; a
// third, "-", runs the same frames without fingerprints, to profile the frames alone: under
// callgrind started with --collect-atstart=no, only the frames after the first 20 of each run
// are counted; a fourth is the clock's step per frame in milliseconds (20 unless given).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/controlli.h"
#include "platform/directsound.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/tipi_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/corsa_e444r.h"

using namespace vardomix;
namespace fs = std::filesystem;

namespace {

struct treno {
  const char* mezzo;
  const char* numero;
};
constexpr treno treni[] = {{"e444r", "544"}, {"e646", "2310"}, {"e645", "53417"}, {"taf", "4212"}, {"ale642", "18560"}};
struct luogo {
  const char* nome;
  double posizione;
};
constexpr luogo luoghi[] = {{"linea", 14500}, {"avvicinamento", 6500}, {"stazione", 0}};

int quadri_per_corsa = 150;
bool con_impronte = true;
double passo_ms = 20;
int quadri = 0;
std::string corsa_in_atto;

uint64_t hash_superficie(const Superficie& s) {
  uint64_t h = 1469598103934665603ull;
  const size_t n = size_t(s.larghezza()) * size_t(std::max(s.altezza(), 0));
  const uint32_t* p = s.dati();
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i] & 0xffffffu;
    h *= 1099511628211ull;
  }
  return h;
}

// The motor sound's looping buffer, which the vehicles' sound tick fills with synthesised samples.
void stampa_impronta_suono() {
  if (!buffer_motori) return;
  static std::vector<uint8_t> campioni;
  campioni.resize(size_t(buffer_motori->byte_dati()));
  if (campioni.empty()) return;
  buffer_motori->ReadBuffer(0, int32_t(campioni.size()), campioni.data());
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : campioni) {
    h ^= b;
    h *= 1099511628211ull;
  }
  std::printf("%s %d suono_motori %zu %016llx\n", corsa_in_atto.c_str(), quadri, campioni.size(),
              static_cast<unsigned long long>(h));
}

void stampa_impronte() {
  stampa_impronta_suono();
  int numero = 0;
  for (OggettoInterfaccia* o = OggettoInterfaccia::primo(); o != nullptr; o = o->successivo(), ++numero) {
    const Superficie* s = dynamic_cast<const Superficie*>(o);
    if (s == nullptr || s->vuota()) continue;
    const Controllo* c = dynamic_cast<const Controllo*>(o);
    std::printf("%s %d %d %s(%d) %dx%d %016llx\n", corsa_in_atto.c_str(), quadri, numero,
                c != nullptr ? c->Name().c_str() : "?", c != nullptr ? c->Index() : -1, s->larghezza(), s->altezza(),
                static_cast<unsigned long long>(hash_superficie(*s)));
  }
}

void osserva(passo_corsa p) {
  if (p == passo_corsa::inizio_quadro) {
    fotogrammi_massimi = 1000;
    ritardo_fotogramma = 0;
    velocita_treno = 25;
    livello_controllo_velocita = controllo_assente;
    return;
  }
  if (p != passo_corsa::attesa) return;
  ++quadri;
  if (con_impronte) stampa_impronte();
#if defined(CALLGRIND_TOGGLE_COLLECT)
  if (!con_impronte && (quadri == 20 || quadri == quadri_per_corsa)) CALLGRIND_TOGGLE_COLLECT;
#endif
  orologio_prova_avanza(passo_ms);
  if (quadri >= quadri_per_corsa) {
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

bool corri(const fs::path& copia, const treno& t, const luogo& l) {
  const fs::path originale = fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / (std::string("Prato_Vaiano_") + t.numero + ".si3");
  tipo_scenario s;
  if (!leggi_file_scenario(originale.string(), s).letto) return false;
  s.condizioni_iniziali.posizione_iniziale = l.posizione;
  s.condizioni_iniziali.velocita_iniziale = 90;
  if (!scrivi_file_scenario((copia / "scenari" / originale.filename()).string(), s)) return false;
  {
    std::ofstream f(copia / "scenari" / "percorso_iniziale.inf", std::ios::binary | std::ios::trunc);
    f << riga_percorso_iniziale("Prato_Vaiano", t.numero);
    if (!f) return false;
  }
  corsa_in_atto = std::string(t.mezzo) + "/" + l.nome;
  quadri = 0;
  // Every run starts from the same clock and random sequence.
  orologio_prova_attiva(false);
  orologio_prova_attiva(true);
  Randomize_seme(1);
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string scelta = argc > 1 ? argv[1] : "";
  if (argc > 2) quadri_per_corsa = std::atoi(argv[2]);
  if (argc > 3) con_impronte = std::string(argv[3]) != "-";
  if (argc > 4) passo_ms = std::atof(argv[4]);
  inizializza_applicazione(argc, argv);
  suono_modalita_offline(true);
  const fs::path copia = fs::temp_directory_path() / ("vardomix-impronte-" + std::to_string(::getpid())) / "vardomix";
  std::error_code e;
  fs::create_directories(copia, e);
  for (const auto& voce : fs::directory_iterator(VARDOMIX_PROGRAMMA_BUILD, e)) {
    if (voce.path().filename() == "vardomix" && !voce.is_directory()) continue;
    fs::copy(voce.path(), copia / voce.path().filename(), fs::copy_options::recursive, e);
  }
  imposta_cartella_base(copia.string());
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
  });
  int esito = 0;
  for (const treno& t : treni)
    for (const luogo& l : luoghi)
      if (scelta.empty() || scelta == std::string(t.mezzo) + "/" + l.nome)
        if (!corri(copia, t, l)) {
          std::fprintf(stderr, "%s/%s: the scenario could not be set\n", t.mezzo, l.nome);
          esito = 1;
        }
  fs::remove_all(copia.parent_path(), e);
  chiudi_applicazione();
  return esito;
}

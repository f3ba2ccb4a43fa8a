// Any scenario after any other in one process. The program's own outer loop (Form_Load) runs a
// chain of runs; in each the driver works the desk for a while (switches, buttons, lamp test,
// the panel, a message over the scene), then loads the next scenario through File › Scegli
// scenario, or answers "Ripetere lo scenario?" with Yes. Every run's first frames (its run
// state, the sounds started and playing, the message boxes, the controls shown, the desk and
// the scene) must be those of the same scenario started in a new process, with the same test
// clock and random seed at its load. One chain per first scenario A:
//   A, B1, A, B2, …, A, B6, A, and A again through "Ripetere lo scenario",
// so every ordered pair of the seven scenarios is met (A after Bi as well as Bi after A).
// The runs of a new process are made by this program itself, started again as a child.
// At the end, the faults a driver met on a second run, each with its own check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/menu.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/directsound.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/concatenamento.h"
#include "scenario/configurazione_dialogo.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scenari_salvati.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/esiti_corsa.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "view/colori_scena.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

extern char** environ;

namespace vardomix {
namespace {

namespace fs = std::filesystem;

// The installed scenarios: the five vehicles' own, the light engine and the second line.
const std::vector<std::string> scenari = {
    "Prato_Vaiano_544",   "Prato_Vaiano_2310",  "Prato_Vaiano_4212",        "Prato_Vaiano_18560",
    "Prato_Vaiano_53417", "Prato_Vaiano_94541", "Borgonuovo_Roccalta_6231",
};

constexpr int quadri_corsa = 160;      // frames a run turns before the next scenario is loaded
constexpr int quadri_confrontati = 3;  // frames compared after the set-up
constexpr double passo_ms = 40;        // test clock per frame
constexpr int campioni_passo = 1764;   // the offline mix per frame (40 ms at 44.1 kHz)
// The test clock at the k-th load of a process (k from 1): far beyond what a run reaches.
constexpr int64_t ms_caricamento(int k) {
  return int64_t{k} * 1'200'000;
}
// The random sequence at every load.
constexpr uint64_t seme_caricamento = 7919;

// --- what a run shows -------------------------------------------------------------------

struct fotografia {
  std::vector<uint8_t> stato;                   // the run state's bytes
  std::vector<suono_avviato> avviati;           // buffers started since the previous picture
  std::vector<std::string> suonano;             // buffers playing now
  std::vector<std::string> finestre;            // message boxes asked since the previous picture
  uint64_t banco = 0, scena = 0, pannello = 0;  // the desk, the scene, the panel (0 hidden)
  uint64_t visibili = 0;  // one bit per control over the scene shown (see controlli_visibili)
};

struct corsa_registrata {
  std::string scenario;
  int caricamento = 0;                               // k of ms_caricamento
  std::vector<descrizione_campo_stato_corsa> campi;  // as bound after the set-up
  std::vector<fotografia> quadri;                    // after the set-up, then after each compared frame
};

// The controls over the scene and the desk that a run shows or hides, one bit each.
uint64_t controlli_visibili() {
  Form1_t& f = Form1;
  const Controllo* c[] = {&f.Picture2,     &f.Picture_comandi, &f.RichTextBox2,
                          &f.Command17(0), &f.Command17(1),    &f.Command17(2),
                          &f.Text3,        &f.Frame1,          &f.Image2};
  uint64_t bit = 0;
  for (size_t i = 0; i < std::size(c); ++i) bit |= uint64_t(c[i]->Visible() ? 1 : 0) << i;
  return bit;
}

uint64_t impronta(const Superficie& s) {
  uint64_t h = 1469598103934665603ULL;
  auto mescola = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ULL;
  };
  mescola(uint64_t(s.larghezza()));
  mescola(uint64_t(s.altezza()));
  const size_t n = size_t(s.larghezza()) * size_t(std::max(0, s.altezza()));
  for (size_t i = 0; i < n; ++i) mescola(s.dati()[i]);
  return h;
}

// --- a small binary file of recorded runs ---------------------------------------------------

struct scrittore {
  std::string b;
  void n(uint64_t v) { b.append(reinterpret_cast<const char*>(&v), 8); }
  void s(const std::string& t) {
    n(t.size());
    b += t;
  }
  void v(const std::vector<uint8_t>& d) {
    n(d.size());
    b.append(reinterpret_cast<const char*>(d.data()), d.size());
  }
};
struct lettore {
  const std::string& b;
  size_t p = 0;
  bool ok = true;
  uint64_t n() {
    uint64_t v = 0;
    if (p + 8 > b.size()) {
      ok = false;
      return 0;
    }
    std::memcpy(&v, b.data() + p, 8);
    p += 8;
    return v;
  }
  std::string s() {
    const uint64_t l = n();
    if (!ok || p + l > b.size()) {
      ok = false;
      return {};
    }
    std::string t = b.substr(p, l);
    p += l;
    return t;
  }
  std::vector<uint8_t> v() {
    const std::string t = s();
    return {t.begin(), t.end()};
  }
};

std::string scrivi_corsa(const corsa_registrata& c) {
  scrittore w;
  w.s(c.scenario);
  w.n(uint64_t(c.caricamento));
  w.n(c.campi.size());
  for (const auto& f : c.campi) {
    w.s(f.nome);
    w.n(f.larghezza);
    w.n((f.collegato ? 1 : 0) | (f.riservato ? 2 : 0) | (f.array_byte ? 4 : 0));
  }
  w.n(c.quadri.size());
  for (const auto& q : c.quadri) {
    w.v(q.stato);
    w.n(q.avviati.size());
    for (const auto& a : q.avviati) {
      w.s(a.file);
      w.n(a.ciclo);
      w.n(uint64_t(int64_t(a.volume)));
      w.n(uint64_t(int64_t(a.frequenza)));
      w.n(uint64_t(int64_t(a.posizione)));
    }
    w.n(q.suonano.size());
    for (const auto& s : q.suonano) w.s(s);
    w.n(q.finestre.size());
    for (const auto& s : q.finestre) w.s(s);
    w.n(q.banco);
    w.n(q.scena);
    w.n(q.pannello);
    w.n(q.visibili);
  }
  return w.b;
}

bool leggi_corsa(const std::string& byte, corsa_registrata& c) {
  lettore r{byte};
  c.scenario = r.s();
  c.caricamento = int(r.n());
  c.campi.resize(r.ok ? r.n() : 0);
  for (auto& f : c.campi) {
    f.nome = r.s();
    f.larghezza = r.n();
    const uint64_t bit = r.n();
    f.collegato = bit & 1;
    f.riservato = bit & 2;
    f.array_byte = bit & 4;
  }
  c.quadri.resize(r.ok ? r.n() : 0);
  for (auto& q : c.quadri) {
    q.stato = r.v();
    q.avviati.resize(r.ok ? r.n() : 0);
    for (auto& a : q.avviati) {
      a.file = r.s();
      a.ciclo = r.n() != 0;
      a.volume = int32_t(int64_t(r.n()));
      a.frequenza = int32_t(int64_t(r.n()));
      a.posizione = int32_t(int64_t(r.n()));
    }
    q.suonano.resize(r.ok ? r.n() : 0);
    for (auto& s : q.suonano) s = r.s();
    q.finestre.resize(r.ok ? r.n() : 0);
    for (auto& s : q.finestre) s = r.s();
    q.banco = r.n();
    q.scena = r.n();
    q.pannello = r.n();
    q.visibili = r.n();
  }
  return r.ok && r.p == byte.size();
}

// --- the recorder, behind the program's hooks -------------------------------------------------

struct registratore {
  std::vector<std::string> sequenza;  // the scenario of each load, in order
  int primo_caricamento = 1;          // k of this process's first load
  bool solo_confronto = false;        // the run ends after its compared frames (a child)
  std::string cartella_immagini;      // pictures of every recorded point go here (empty: none)
  // Called after each picture with the run and the frame (the chain compares as it goes).
  std::function<void(const corsa_registrata&, size_t)> dopo_fotografia;
  // The driver works the desk in each run (see muovi_banco).
  bool muovi = true;
  // Called at the end of every frame of the chain with the run (from 0) and the frame.
  std::function<void(size_t, int)> ogni_quadro;
  // Questions (text-table entries) the driver answers Yes.
  std::set<int> risposte_si;

  std::vector<corsa_registrata> corse;
  int quadro = -1;  // frame of the current run, −1 during its set-up
  std::vector<suono_avviato> avviati;
  size_t finestre_viste = 0;
};
registratore* reg = nullptr;

std::string nome_immagine(const std::string& cartella, const corsa_registrata& c, size_t q,
                          const char* cosa) {
  return cartella + "/" + std::to_string(c.caricamento) + "_" + c.scenario + "_" + std::to_string(q) + "_" +
         cosa + ".bmp";
}
void salva_immagini(const std::string& cartella, const corsa_registrata& c, size_t q) {
  fs::create_directories(cartella);
  (void)Form1.salva_bmp(nome_immagine(cartella, c, q, "banco"));
  (void)Form1.Picture2.salva_bmp(nome_immagine(cartella, c, q, "scena"));
}

void fotografa() {
  corsa_registrata& c = reg->corse.back();
  fotografia f;
  f.stato = componi_stato_corsa();
  f.avviati = std::move(reg->avviati);
  reg->avviati.clear();
  f.suonano = suoni_in_riproduzione();
  const auto& richieste = finestre_richieste();
  for (size_t i = reg->finestre_viste; i < richieste.size(); ++i) f.finestre.push_back(richieste[i].prompt);
  reg->finestre_viste = richieste.size();
  f.banco = impronta(Form1);
  f.scena = impronta(Form1.Picture2);
  f.pannello = Form1.Picture_comandi.Visible() ? impronta(Form1.Picture_comandi) : 0;
  f.visibili = controlli_visibili();
  c.quadri.push_back(std::move(f));
  if (!reg->cartella_immagini.empty()) salva_immagini(reg->cartella_immagini, c, c.quadri.size() - 1);
  if (reg->dopo_fotografia) reg->dopo_fotografia(c, c.quadri.size() - 1);
}

void al_caricamento() {
  const int k = reg->primo_caricamento + int(reg->corse.size());
  // The same clock and the same random sequence at the load, whatever ran before.
  orologio_prova_avanza(double(ms_caricamento(k)) - orologio_ms_assoluti());
  Randomize_seme(seme_caricamento);
  corsa_registrata c;
  c.caricamento = k;
  const size_t i = reg->corse.size();
  c.scenario = i < reg->sequenza.size() ? reg->sequenza[i] : "?";
  reg->corse.push_back(std::move(c));
  reg->avviati.clear();
  reg->finestre_viste = finestre_richieste().size();
  reg->quadro = -1;
}

void esci_dal_programma() {
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
}

// The next scenario of the chain, as the driver loads it; the last run ends the program.
void passa_al_successivo() {
  const size_t fatte = reg->corse.size();
  if (fatte >= reg->sequenza.size()) {
    esci_dal_programma();
    return;
  }
  const std::string& successivo = reg->sequenza[fatte];
  if (successivo == reg->sequenza[fatte - 1]) {
    // The run ends by itself; "Ripetere lo scenario?" is answered Yes.
    termina_corsa_testo(76);
    return;
  }
  // File › Scegli scenario, the scenario's file, OK.
  file__Click();
  scegli_percorso_treno_Click();
  int indice = -1;
  for (int i = 0; i < Form1.File1.ListCount(); ++i)
    if (Form1.File1.List(i) == successivo + ".si3") indice = i;
  if (indice < 0) {
    ADD_FAILURE() << successivo << " is not in the chooser";
    esci_dal_programma();
    return;
  }
  Form1.File1.ListIndex(indice);
  Command4_Click();
}

// Between its compared frames and the next load, the driver works the desk, so that the run
// leaves switches, lamps, buttons and the panel away from their start: each of these commands
// of the vehicle's own key file is pressed and, three frames later, released; then the
// scenario's first message opens over the scene.
tipo_tasto* const comandi_mossi[] = {
    &tasto_prova,
    &tasto_tromba,
    &tasto_fischio,
    &tasto_sabbiere,
    &tasto_apertura_porte_sx,
    &tasto_apertura_porte_dx,
    &tasto_chiusura_porte_sx,
    &tasto_chiusura_porte_dx,
    &tasto_fari_bassi,
    &tasto_fari_alti,
    &tasto_freno_a_mano,
    &tasto_interruttore_primo_alzamento,
    &tasto_rs_riconoscimento,
    &tasto_bipolare,
    &tasto_interruttore_t1,
    &tasto_altri_comandi,
};
constexpr int primo_quadro_mosso = 20;
constexpr int quadri_per_comando = 6;

// A command of the vehicle's key file pressed (giu) or released through the main window.
void tasto(const tipo_tasto& t, bool giu) {
  int16_t codice = t.codice1, shift = t.modificatori1;
  giu ? Form_KeyDown(codice, shift) : Form_KeyUp(codice, shift);
}

void muovi_banco(int quadro) {
  // Then the dispatcher's message window opens, as a message object opens it, until closed.
  if (quadro == primo_quadro_mosso + quadri_per_comando * int(std::size(comandi_mossi))) {
    messaggio_scenario = 1;
    tempo_messaggio_scenario = 10000;
  }
  const int i = (quadro - primo_quadro_mosso) / quadri_per_comando;
  const int fase = (quadro - primo_quadro_mosso) % quadri_per_comando;
  if (quadro < primo_quadro_mosso || i >= int(std::size(comandi_mossi)) || (fase != 0 && fase != 3)) return;
  const tipo_tasto& t = *comandi_mossi[i];
  if (t.codice1 != 0) tasto(t, fase == 0);
}

void osserva(passo_corsa p) {
  if (p == passo_corsa::avvio_finito) {
    reg->corse.back().campi = campi_stato_corsa();
    reg->quadro = 0;
    fotografa();
    return;
  }
  if (p != passo_corsa::attesa || reg->quadro < 0) return;
  ++reg->quadro;
  (void)suono_render_offline(campioni_passo);
  orologio_prova_avanza(passo_ms);
  if (reg->quadro <= quadri_confrontati) fotografa();
  if (reg->solo_confronto && reg->quadro == quadri_confrontati) esci_dal_programma();
  if (!reg->solo_confronto && reg->muovi) muovi_banco(reg->quadro);
  if (reg->ogni_quadro) reg->ogni_quadro(reg->corse.size() - 1, reg->quadro);
  if (!reg->solo_confronto && reg->quadro == quadri_corsa) passa_al_successivo();
}

// Runs the program on the copy, its first scenario sequenza[0], through the whole chain.
void esegui(CartellaProva& cartella, registratore& r) {
  const std::string& primo = r.sequenza.front();
  const size_t trattino = primo.find_last_of('_');
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"" + primo.substr(0, trattino) + "\",\"" +
                                                                   primo.substr(trattino + 1) + "\"\r\n"));
  // The star lists of the panoramas are written by the program the first time a panorama is
  // shown, drawing random numbers: made beforehand, they are part of the installation for the
  // chain and for the new processes alike.
  percorso_programma = cartella_base();
  for (int32_t n = 1; n <= 3; ++n) (void)carica_immagini_sfondo(n);
  reg = &r;
  registro_suoni = &r.avviati;
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    // "Ripetere lo scenario?" Yes when the chain repeats the scenario, No otherwise (the program
    // then ends and the chain is found short); every other question No (the run-recording
    // chart, leaving).
    if (prompt.find(testi(10)) != std::string::npos) {
      const size_t fatte = reg->corse.size();
      const bool ripete = fatte < reg->sequenza.size() && reg->sequenza[fatte] == reg->sequenza[fatte - 1];
      if (!ripete) ADD_FAILURE() << "the run ended by itself: " << prompt;
      return ripete ? vbYes : vbNo;
    }
    for (int t : reg->risposte_si)
      if (prompt == testi(t)) return vbYes;
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });
  osservatore_caricamento = &al_caricamento;
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  osservatore_caricamento = nullptr;
  registro_suoni = nullptr;
  imposta_risposta_finestre(nullptr);
  reg = nullptr;
}

// --- the runs of a new process -----------------------------------------------------------------

// "<scenario> <k> <file> <pictures folder or ->"
constexpr const char* variabile_figlio = "VARDOMIX_CORSA_NUOVA";

// The child: the scenario loaded as the program's first, at the clock of the k-th load.
TEST(CorsaNuova, Registra) {
  const char* richiesta = std::getenv(variabile_figlio);
  if (richiesta == nullptr) GTEST_SKIP() << "started by the chains only";
  char scenario[256], file[4096], immagini[4096];
  int k = 0;
  ASSERT_EQ(std::sscanf(richiesta, "%255s %d %4095s %4095s", scenario, &k, file, immagini), 4);
  CartellaProva cartella;
  registratore r;
  r.sequenza = {scenario};
  r.primo_caricamento = k;
  r.solo_confronto = true;
  if (std::string(immagini) != "-") r.cartella_immagini = immagini;
  esegui(cartella, r);
  ASSERT_EQ(r.corse.size(), 1u);
  std::ofstream(file, std::ios::binary) << scrivi_corsa(r.corse.front());
}

std::string programma() {
  return fs::read_symlink("/proc/self/exe").string();
}

// Starts this program as a child that records the scenario's run at the k-th load's clock.
std::optional<corsa_registrata> corsa_nuova(const std::string& scenario, int k, const std::string& cartella,
                                            const std::string& immagini = "-") {
  const std::string file = cartella + "/nuova_" + std::to_string(k) + ".bin";
  std::vector<std::string> argomenti = {programma(), "--gtest_filter=CorsaNuova.Registra"};
  std::vector<std::string> ambiente;
  for (char** v = environ; *v; ++v)
    if (std::strncmp(*v, variabile_figlio, std::strlen(variabile_figlio)) != 0) ambiente.emplace_back(*v);
  ambiente.push_back(std::string(variabile_figlio) + "=" + scenario + " " + std::to_string(k) + " " + file +
                     " " + immagini);
  std::vector<char*> argv, envp;
  for (auto& a : argomenti) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& a : ambiente) envp.push_back(a.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  // The child's own output would interleave with the chain's.
  posix_spawn_file_actions_addopen(&azioni, 1, (file + ".txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&azioni, 1, 2);
  pid_t pid = 0;
  const int avvio = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&azioni);
  if (avvio != 0) return std::nullopt;
  int esito = 0;
  while (waitpid(pid, &esito, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(esito) || WEXITSTATUS(esito) != 0) return std::nullopt;
  std::ifstream f(file, std::ios::binary);
  const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  corsa_registrata c;
  if (!leggi_corsa(byte, c)) return std::nullopt;
  return c;
}

// --- comparing --------------------------------------------------------------------------------

std::string valore(const uint8_t* p, size_t n) {
  char t[96];
  if (n == 8) {
    double d;
    std::memcpy(&d, p, 8);
    std::snprintf(t, sizeof t, "%.9g", d);
  } else if (n == 4) {
    int32_t i;
    float f;
    std::memcpy(&i, p, 4);
    std::memcpy(&f, p, 4);
    std::snprintf(t, sizeof t, "%d (%.7g)", i, double(f));
  } else if (n == 2) {
    int16_t i;
    std::memcpy(&i, p, 2);
    std::snprintf(t, sizeof t, "%d", int(i));
  } else {
    std::snprintf(t, sizeof t, "%zu bytes", n);
  }
  return t;
}

// The bound fields that differ, "name: expected ≠ found" each.
std::vector<std::string> campi_diversi(const corsa_registrata& attesa, const std::vector<uint8_t>& a,
                                       const std::vector<uint8_t>& b) {
  std::vector<std::string> diversi;
  size_t p = 0;
  for (const auto& c : attesa.campi) {
    if (c.array_byte) break;
    if (p + c.larghezza > a.size() || p + c.larghezza > b.size()) break;
    if (c.collegato && !c.riservato && std::memcmp(a.data() + p, b.data() + p, c.larghezza) != 0)
      diversi.push_back(c.nome + ": " + valore(a.data() + p, c.larghezza) +
                        " != " + valore(b.data() + p, c.larghezza));
    p += c.larghezza;
  }
  if (!std::equal(a.begin() + std::min(p, a.size()), a.end(), b.begin() + std::min(p, b.size()), b.end()))
    diversi.push_back("the byte arrays");
  return diversi;
}

std::string elenco_suoni(const std::vector<suono_avviato>& v) {
  std::string t;
  for (const auto& s : v)
    t += " [" + s.file + (s.ciclo ? " loop" : "") + " vol " + std::to_string(s.volume) + " f " +
         std::to_string(s.frequenza) + " @" + std::to_string(s.posizione) + "]";
  return t.empty() ? " none" : t;
}
std::string elenco(const std::vector<std::string>& v) {
  std::string t;
  for (const auto& s : v) t += " [" + s + "]";
  return t.empty() ? " none" : t;
}

// Everything one frame of a run shows that differs from the new process's.
std::vector<std::string> differenze(const corsa_registrata& attesa, size_t q, const fotografia& trovata) {
  std::vector<std::string> d;
  const fotografia& a = attesa.quadri[q];
  for (auto& c : campi_diversi(attesa, a.stato, trovata.stato)) d.push_back("field " + c);
  if (a.avviati != trovata.avviati)
    d.push_back("sounds started:" + elenco_suoni(a.avviati) + " !=" + elenco_suoni(trovata.avviati));
  if (a.suonano != trovata.suonano)
    d.push_back("sounds playing:" + elenco(a.suonano) + " !=" + elenco(trovata.suonano));
  if (a.finestre != trovata.finestre)
    d.push_back("message boxes:" + elenco(a.finestre) + " !=" + elenco(trovata.finestre));
  if (a.banco != trovata.banco) d.push_back("the desk picture");
  if (a.scena != trovata.scena) d.push_back("the scene picture");
  if (a.pannello != trovata.pannello) d.push_back("the further-controls panel");
  if (a.visibili != trovata.visibili)
    d.push_back("the controls shown: " + std::to_string(a.visibili) +
                " != " + std::to_string(trovata.visibili));
  return d;
}

// --- the chains ---------------------------------------------------------------------------------

// A, then every other scenario with A again after it, then A repeated.
std::vector<std::string> catena(size_t a) {
  std::vector<std::string> s = {scenari[a]};
  for (size_t b = 0; b < scenari.size(); ++b) {
    if (b == a) continue;
    s.push_back(scenari[b]);
    s.push_back(scenari[a]);
  }
  s.push_back(scenari[a]);
  return s;
}

class Fila : public ::testing::TestWithParam<size_t> {};

TEST_P(Fila, OgniScenarioDopoOgniAltro) {
  CartellaProva cartella;
  registratore r;
  r.sequenza = catena(GetParam());
  const std::string lavoro = cartella.percorso() + "/../coppie";
  fs::create_directories(lavoro);

  // The new processes' runs, one after the other, beside the chain.
  std::vector<std::promise<std::optional<corsa_registrata>>> promesse(r.sequenza.size());
  std::vector<std::shared_future<std::optional<corsa_registrata>>> nuove;
  for (auto& p : promesse) nuove.push_back(p.get_future().share());
  std::thread figli([&] {
    for (size_t i = 0; i < r.sequenza.size(); ++i)
      promesse[i].set_value(corsa_nuova(r.sequenza[i], int(i) + 1, lavoro));
  });

  // Each frame is compared as soon as it is recorded; a picture that differs is kept.
  struct esito {
    std::vector<std::string> differenze;
    bool immagini = false;
  };
  std::map<std::pair<size_t, size_t>, esito> esiti;
  r.dopo_fotografia = [&](const corsa_registrata& c, size_t q) {
    const size_t i = size_t(c.caricamento) - 1;
    const auto& nuova = nuove[i].get();
    if (!nuova || q >= nuova->quadri.size()) {
      esiti[{i, q}].differenze.push_back("no run of a new process to compare with");
      return;
    }
    esito e;
    e.differenze = differenze(*nuova, q, c.quadri[q]);
    const fotografia& a = nuova->quadri[q];
    if (a.banco != c.quadri[q].banco || a.scena != c.quadri[q].scena) {
      salva_immagini(lavoro + "/catena", c, q);
      e.immagini = true;
    }
    if (!e.differenze.empty()) esiti[{i, q}] = std::move(e);
  };
  esegui(cartella, r);
  figli.join();

  EXPECT_EQ(r.corse.size(), r.sequenza.size());
  std::vector<size_t> rifare;  // runs whose pictures differ
  for (const auto& [chiave, e] : esiti) {
    const auto [i, q] = chiave;
    const std::string come = i == 0                               ? "first"
                             : r.sequenza[i] == r.sequenza[i - 1] ? "repeated after itself"
                                                                  : "after " + r.sequenza[i - 1];
    std::string testo = r.sequenza[i] + " " + come + ", " +
                        (q == 0 ? "after the set-up" : "frame " + std::to_string(q)) + ":";
    for (const auto& d : e.differenze) testo += "\n    " + d;
    ADD_FAILURE() << testo;
    if (e.immagini && (rifare.empty() || rifare.back() != i)) rifare.push_back(i);
  }
  if (!esiti.empty()) {
    // The new process's pictures beside the chain's, for the runs whose pictures differ.
    for (size_t i : rifare) (void)corsa_nuova(r.sequenza[i], int(i) + 1, lavoro, lavoro + "/nuova");
    const fs::path tenuta = fs::temp_directory_path() / ("vardomix-coppie-" + scenari[GetParam()]);
    std::error_code errore;
    fs::remove_all(tenuta, errore);
    fs::copy(lavoro, tenuta, fs::copy_options::recursive, errore);
    std::printf("pictures and logs kept in %s\n", tenuta.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Coppie, Fila, ::testing::Range(size_t{0}, scenari.size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return scenari[i.param]; });

// --- what a driver met on a second run ------------------------------------------------------

class InFila : public ::testing::Test {
 protected:
  CartellaProva cartella;
};

// The sounds of a file (any letter case) started since the last call; the list is emptied.
int avvii(const std::string& file) {
  int n = 0;
  for (const auto& a : reg->avviati) {
    std::string f = a.file;
    for (char& c : f) c = char(std::tolower(static_cast<unsigned char>(c)));
    n += f == file ? 1 : 0;
  }
  return n;
}

// The fog a run ends in is not the fog the repeated run starts in: at Prato Centrale the
// repeated 544 starts as clear as the first run did, in its state and in its view.
TEST_F(InFila, IlTrenoRipetutoNonParteNellaNebbiaDellaCorsaPrima) {
  registratore r;
  r.sequenza = {"Prato_Vaiano_544", "Prato_Vaiano_544"};
  r.muovi = false;
  double residua_alla_fine = 0;
  r.ogni_quadro = [&](size_t corsa, int quadro) {
    // The first run meets the fog bank, as its fog object sets it (fog 220, light grey).
    if (corsa == 0 && quadro == 20) {
      colore_nebbia_rgb.rosso = 205;
      colore_nebbia_rgb.verde = 208;
      colore_nebbia_rgb.blu = 212;
      intensita_nebbia_obiettivo = intensita_nebbia = 220;
    }
    if (corsa == 0 && quadro == quadri_corsa - 1) residua_alla_fine = nebbia_residua;
  };
  esegui(cartella, r);
  ASSERT_EQ(r.corse.size(), 2u);
  EXPECT_GT(residua_alla_fine, 0) << "the first run was not in the fog";
  const corsa_registrata& prima = r.corse[0];
  const corsa_registrata& ripetuta = r.corse[1];
  ASSERT_EQ(ripetuta.quadri.size(), prima.quadri.size());
  for (size_t q = 0; q < prima.quadri.size(); ++q) {
    EXPECT_EQ(ripetuta.quadri[q].scena, prima.quadri[q].scena)
        << "frame " << q << ": the view is not the first run's";
    for (const auto& d : campi_diversi(prima, prima.quadri[q].stato, ripetuta.quadri[q].stato))
      if (d.find("nebbia") != std::string::npos) ADD_FAILURE() << "frame " << q << ": " << d;
  }
}

// A scenario chain still carries on what it hands to its next scenario: where the train stood,
// the clock, the penalties and the sand left.
TEST_F(InFila, LaCatenaPortaAlloScenarioSeguenteIlPuntoLOraLePenalitaELaSabbia) {
  registratore r;
  r.sequenza = {"Prato_Vaiano_544", "Prato_Vaiano_94541"};
  r.muovi = false;
  double ora_alla_richiesta = 0;
  r.ogni_quadro = [&](size_t corsa, int quadro) {
    if (corsa != 0 || quadro != 50) return;
    // The train has stopped at 1,234 m past a change-scenario object, with some penalties and
    // some sand used; the chain's next scenario is requested.
    scenario.scritte[299] = "Prato_Vaiano_94541";
    cambio_scenario_attivato = 1;
    posizione_partenza_successiva = 1234;
    penalita_servizio = 12;
    punti_penalita = 3;
    riserva_sabbia = 57;
    ora_alla_richiesta = ore * 3600.0 + minuti * 60.0 + secondi;
    carica_scenario_successivo();
  };
  double posizione = 0, sabbia = 0, penalita = 0, punti = 0, ora = 0, ritardo = 0;
  r.dopo_fotografia = [&](const corsa_registrata& c, size_t q) {
    if (c.caricamento != 2 || q != 0) return;
    posizione = posizione_treno;
    sabbia = riserva_sabbia;
    penalita = penalita_servizio;
    punti = punti_penalita;
    ora = ora_simulata;
    ritardo = scenario.condizioni_iniziali.parametri[0];
  };
  esegui(cartella, r);
  ASSERT_EQ(r.corse.size(), 2u);
  EXPECT_DOUBLE_EQ(posizione, 1234);
  EXPECT_DOUBLE_EQ(sabbia, 57);
  EXPECT_DOUBLE_EQ(penalita, 12);
  EXPECT_DOUBLE_EQ(punti, 3);
  EXPECT_NEAR(ora, ora_alla_richiesta + ritardo, 1);
}

// A run saved and opened again comes back as it was saved, whatever the reset before a load
// puts back: its clock, its sand, its batteries.
TEST_F(InFila, UnaCorsaSalvataERiapertaTornaComeEraStataSalvata) {
  registratore r;
  r.sequenza = {"Prato_Vaiano_544"};
  r.muovi = false;
  r.risposte_si = {54, 16};  // "save?" and "open?"
  struct valori {
    double ora, sabbia, carica;
  };
  valori salvati{}, riaperti{};
  bool riaperta = false;
  r.ogni_quadro = [&](size_t, int quadro) {
    if (riaperta) return;
    if (quadro == 40) riserva_sabbia = 33;
    if (quadro == 60) {
      salva_Click(0);
      salvati = {ora_simulata, riserva_sabbia, carica_batterie};
    }
    if (quadro == 100) {
      apri_Click(0);
      riaperta = true;
    }
  };
  // The opened run's set-up is the fifth picture of the one run the chain knows.
  r.dopo_fotografia = [&](const corsa_registrata&, size_t q) {
    if (q == quadri_confrontati + 1) riaperti = {ora_simulata, riserva_sabbia, carica_batterie};
  };
  esegui(cartella, r);
  ASSERT_TRUE(riaperta);
  EXPECT_NEAR(riaperti.ora, salvati.ora, 0.001);
  EXPECT_DOUBLE_EQ(riaperti.sabbia, 33);
  EXPECT_NEAR(riaperti.carica, salvati.carica, 1e-6);
}

// A change of traction unit in the train configuration restarts the scenario with the new
// vehicle, without a load: what the last vehicle left running does not reach the new one. The
// E.444R's pantograph, raised just before the change, would have been raised by its timer
// under the E.646, whose own switch leaves it down.
TEST_F(InFila, IlMezzoCambiatoNellaConfigurazioneNonRiceveITimerDelPrecedente) {
  registratore r;
  r.sequenza = {"Prato_Vaiano_544"};
  r.muovi = false;
  r.risposte_si = {240};  // "restart the scenario with the new vehicle?"
  bool cambiato = false;
  int32_t pantografo_spento = -1, alzato_dopo = 0, quadri_646 = 0;
  r.ogni_quadro = [&](size_t, int quadro) {
    if (!cambiato) {
      if (quadro == 30) tasto(tasto_interruttore_t1, true);
      if (quadro == 31) tasto(tasto_interruttore_t1, false);
      if (quadro == 40) {
        treno__Click();
        configurazione_treno_Click();
        for (int k = 0; k < Combo_mezzo_di_trazione.ListCount(); ++k)
          if (Combo_mezzo_di_trazione.List(k) == "646") Combo_mezzo_di_trazione.ListIndex(k);
        Command10_Click(0);
        cambiato = true;
      }
      return;
    }
    if (tipo_mezzo == "646") ++quadri_646;
    if (quadro == 1) pantografo_spento = interruttore_t1 == 0 && pantografo_1_alzato == 0 ? 1 : 0;
    if (quadro <= 150 && interruttore_t1 == 0) alzato_dopo += pantografo_1_alzato;
  };
  esegui(cartella, r);
  ASSERT_TRUE(cambiato);
  EXPECT_EQ(quadri_646, quadri_corsa);
  EXPECT_EQ(pantografo_spento, 1) << "the E.646 does not start with its pantograph 1 down";
  EXPECT_EQ(alzato_dopo, 0) << "frames with pantograph 1 raised while its switch is off";
}

// The TAF's door-opening buttons and its spring-brake switch sound once per press, after the
// program's start as after an E.646 or an ALe 642 run: the door sounds and the switch clicks
// compare the buttons with the desk's copies, which the TAF keeps as it draws its desk.
TEST_F(InFila, PorteEFrenoAMollaDelTafSuonanoUnaVoltaDopoOgniMezzo) {
  // The unit starts with its batteries in, the desk key in and the control circuits on, so
  // that the door buttons act.
  const std::string file = cartella.nativo("scenari/Prato_Vaiano_4212.si3");
  tipo_scenario taf;
  ASSERT_TRUE(leggi_file_scenario(file, taf).letto);
  taf.condizioni_iniziali.batteria = 1;
  taf.condizioni_iniziali.interruttore_cc = 1;
  taf.condizioni_iniziali.parametri[13] = 1;
  taf.condizioni_iniziali.parametri[17] = 1;
  ASSERT_TRUE(scrivi_file_scenario(file, taf));

  registratore r;
  r.sequenza = {"Prato_Vaiano_4212", "Prato_Vaiano_2310", "Prato_Vaiano_4212", "Prato_Vaiano_18560",
                "Prato_Vaiano_4212"};
  r.muovi = false;
  struct conteggio {
    int porte_prima = 0, porte = 0, clic_prima = 0, clic = 0;
  };
  std::map<size_t, conteggio> conti;
  int32_t alimentati = -1;
  r.ogni_quadro = [&](size_t corsa, int quadro) {
    if (r.sequenza[corsa] != "Prato_Vaiano_4212") return;
    conteggio& c = conti[corsa];
    const int porte = avvii("taf_porte_apertura.wav");
    const int clic = avvii("taf_int_on.wav") + avvii("taf_int_off.wav");
    reg->avviati.clear();
    if (quadro < 30) {
      c.porte_prima += porte;
      c.clic_prima += clic;
    } else {
      c.porte += porte;
      c.clic += clic;
    }
    if (quadro == 30) {
      alimentati = circuiti_comando_alimentati;
      tasto(tasto_apertura_porte_dx, true);
    }
    if (quadro == 33) tasto(tasto_apertura_porte_dx, false);
    if (quadro == 60) tasto(tasto_freno_a_mano, true);
    if (quadro == 63) tasto(tasto_freno_a_mano, false);
  };
  esegui(cartella, r);
  ASSERT_EQ(r.corse.size(), r.sequenza.size());
  EXPECT_EQ(alimentati, 1);
  for (const auto& [corsa, c] : conti) {
    const std::string dopo = corsa == 0 ? "after the program's start" : "after " + r.sequenza[corsa - 1];
    EXPECT_EQ(c.porte_prima, 0) << dopo;
    EXPECT_EQ(c.clic_prima, 0) << dopo;
    EXPECT_EQ(c.porte, 1) << dopo << ": the door-opening sound per press";
    EXPECT_EQ(c.clic, 1) << dopo << ": the switch click per press";
  }
  EXPECT_EQ(conti.size(), 3u);
}

// The TAF's full redraw puts back every lamp and switch its desk shows, the spring-brake
// switch and lamp among them: two areas painted over are drawn again.
TEST_F(InFila, IlRidisegnoCompletoDelTafRimetteInterruttoreESpiaDelFrenoAMolla) {
  registratore r;
  r.sequenza = {"Prato_Vaiano_4212"};
  r.muovi = false;
  const COLORREF segno = RGB(255, 0, 255);
  std::vector<std::string> rimasti;
  r.ogni_quadro = [&](size_t, int quadro) {
    if (quadro != 40) return;
    struct zona {
      const char* nome;
      POINTAPI p;
      int sprite;
    };
    const zona zone[] = {{"spring-brake switch", posizione_interruttore_freno_a_molla, 43},
                         {"spring-brake lamp", posizione_spia_freno_a_molla, 45}};
    auto dipingi = [&](const zona& z, bool controlla) {
      const PictureBox& s = Form2.Picture13(z.sprite);
      bool trovato = false;
      for (int y = z.p.y; y < z.p.y + s.altezza(); ++y)
        for (int x = z.p.x; x < z.p.x + s.larghezza(); ++x) {
          if (controlla)
            trovato = trovato || GetPixel(&Form1, x, y) == segno;
          else
            SetPixel(&Form1, x, y, segno);
        }
      if (trovato) rimasti.push_back(z.nome);
    };
    for (const zona& z : zone) {
      ASSERT_FALSE(z.p.x == 0 && z.p.y == 0) << z.nome;
      dipingi(z, false);
    }
    disegna_una_volta();
    for (const zona& z : zone) dipingi(z, true);
  };
  esegui(cartella, r);
  EXPECT_TRUE(rimasti.empty()) << rimasti.front() << " is not drawn again";
}

}  // namespace
}  // namespace vardomix

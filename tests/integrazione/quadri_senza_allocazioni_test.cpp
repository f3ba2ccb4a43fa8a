// A running frame allocates nothing: every vehicle on its own scenario of the Prato–Vaiano
// line, coasting at 90 km/h so that each frame draws a new view, at the three places the frame
// benchmark measures (the open line, the approach to Vaiano, inside Prato Centrale), and on the
// open line with points, a rail-joint section, a squeal zone and a running-noise change put
// just ahead, whose recordings the sound tick plays as the train reaches them. After a warm-up
// every frame, from one yield to the next, must make no heap allocation.
//
// What is counted, on the program's own thread:
// - every C++ allocation (operator new, replaced in this program; the replacement serves the
//   core and Qt alike, as a shared library's calls bind to the program's definition);
// - under AddressSanitizer, every block its allocator hands out (malloc, calloc, realloc,
//   aligned allocations and the new above), through its allocation hook: so also what Qt and
//   the C library allocate with malloc.
// One kind is counted apart and reported, not checked: what the window system allocates
// inside the repaints the frame asks for (its regions and painters) and in the yield (its
// events and timers, which run on real time).
// No measured frame may prepare a text either (a font size or a text's mask not made before:
// a board's lettering at a size not met yet, a clock's seconds the first time round): the
// scenario's load makes them ready. Each case runs in a process of its own (one test each),
// so that no case passes on lettering an earlier case drew.
// On failure the first allocations of the measured frames are printed with their call stacks
// (sanitized builds).
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "platform/caratteri.h"
#include "platform/controlli.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/tipi_scenario.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARDOMIX_CONTA_MALLOC 1
#include <sanitizer/common_interface_defs.h>
// The sanitizer's allocation hook (its allocator header is not shipped with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocato)(const volatile void*, size_t),
                                                         void (*liberato)(const volatile void*));
#endif

using namespace vardomix;

namespace {

pthread_t filo_principale;
std::atomic<bool> contando{false};
long long allocazioni_new = 0;
long long allocazioni_malloc = 0;
long long allocazioni_ridisegno = 0;  // inside the window system's repaints (reported, not checked)
long long allocazioni_testi = 0;     // inside the first preparation of a font size or a text

// Where an allocation belongs: 0 the frame's own, 1 a repaint, 2 a text's first preparation.
bool nella_resa = false;  // between the drawing block's end and the yield's: window events and timers
int origine() {
  if (nella_resa || Controllo::ridisegni_in_corso() > 0) return 1;
  if (preparazioni_testo_in_corso() > 0) return 2;
  return 0;
}

// The first allocations of the measured frames are reported with their call stacks (where the
// sanitizer's allocator counts them).
[[maybe_unused]] constexpr int pile_massime = 40;
[[maybe_unused]] int pile_stampate = 0;

int quadri = 0;
bool sul_filo_principale() { return pthread_equal(pthread_self(), filo_principale) != 0; }

void stampa_pila(size_t byte) {
#if defined(VARDOMIX_CONTA_MALLOC)
  if (pile_stampate >= pile_massime) return;
  ++pile_stampate;
  std::fprintf(stderr, "allocation of %zu bytes in a frame:\n", byte);
  __sanitizer_print_stack_trace();
#else
  (void)byte;
#endif
}

#if defined(VARDOMIX_CONTA_MALLOC)
void allocato(const volatile void*, size_t byte) {
  if (!contando.load(std::memory_order_relaxed) || !sul_filo_principale()) return;
  switch (origine()) {
    case 1: ++allocazioni_ridisegno; return;
    case 2: ++allocazioni_testi; break;
    default: break;
  }
  ++allocazioni_malloc;
  stampa_pila(byte);
}
void liberato(const volatile void*) {}
#endif

}  // namespace

void* operator new(std::size_t n) {
  if (contando.load(std::memory_order_relaxed) && sul_filo_principale()) {
    if (origine() == 1) {
#if !defined(VARDOMIX_CONTA_MALLOC)
      ++allocazioni_ridisegno;
#endif
    } else {
      ++allocazioni_new;
#if !defined(VARDOMIX_CONTA_MALLOC)
      if (origine() == 2) ++allocazioni_testi;
      stampa_pila(n);
#endif
    }
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return operator new(n, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int quadri_di_riscaldamento = 60;
constexpr int quadri_misurati = 240;
constexpr double passo_ms = 10;  // the test clock's advance per frame: 0.25 m at 90 km/h

struct esito_corsa {
  int quadri = 0;               // frames measured
  int quadri_con_allocazioni = 0;
  long long preparazioni = 0;   // texts prepared in the measured frames
  int primo_con_preparazioni = -1;
  int primo = -1;               // the first measured frame that allocated
  long long new_totali = 0, malloc_totali = 0;
  long long new_massime = 0, malloc_massime = 0;  // the most in one frame
  double posizione_iniziale = 0, posizione_finale = 0;
  int avvii = 0;  // set-ups seen: 1 unless the run was ended and started again
  bool scambi = false, giunzioni = false, stridio = false;  // heard in a measured frame
  bool fondo = false;  // the running noise changed to number 2 in a measured frame
};

esito_corsa esito;
long long new_al_punto = 0, malloc_al_punto = 0, preparazioni_al_punto = 0;

void osserva(passo_corsa p) {
  switch (p) {
    case passo_corsa::avvio_finito:
      ++esito.avvii;
      break;
    case passo_corsa::inizio_quadro:
      fotogrammi_massimi = 1000;  // the governor holds nothing back
      ritardo_fotogramma = 0;
      velocita_treno = 25;
      livello_controllo_velocita = controllo_assente;  // menu "no speed check": 90 km/h through Prato
      break;
    case passo_corsa::disegno:
      nella_resa = true;
      break;
    case passo_corsa::attesa: {
      contando = false;
      nella_resa = false;
      const long long n = allocazioni_new - new_al_punto, m = allocazioni_malloc - malloc_al_punto;
      const long long t = preparazioni_testo_fatte() - preparazioni_al_punto;
      ++quadri;
      if (quadri > quadri_di_riscaldamento) {
        ++esito.quadri;
        esito.scambi |= suona(buffer_scambi);
        esito.giunzioni |= suona(buffer_giunzioni_1) || suona(buffer_giunzioni_2);
        esito.stridio |= suona(buffer_stridio);
        esito.fondo |= suono_fondo_numero == 2;
        esito.new_totali += n;
        esito.malloc_totali += m;
        esito.new_massime = std::max(esito.new_massime, n);
        esito.malloc_massime = std::max(esito.malloc_massime, m);
        esito.preparazioni += t;
        if (t > 0 && esito.primo_con_preparazioni < 0) esito.primo_con_preparazioni = quadri - quadri_di_riscaldamento;
        if (n + m > 0) {
          ++esito.quadri_con_allocazioni;
          if (esito.primo < 0) esito.primo = quadri - quadri_di_riscaldamento;
        }
      }
      orologio_prova_avanza(passo_ms);
      if (quadri == quadri_di_riscaldamento + quadri_misurati) {
        esito.posizione_finale = posizione_treno;
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
        return;
      }
      new_al_punto = allocazioni_new;
      malloc_al_punto = allocazioni_malloc;
      preparazioni_al_punto = preparazioni_testo_fatte();
      if (quadri == quadri_di_riscaldamento) esito.posizione_iniziale = posizione_treno;
      if (quadri >= quadri_di_riscaldamento) contando = true;
      break;
    }
    default:
      break;
  }
}

struct treno_provato {
  const char* mezzo;
  const char* treno;  // train number of its scenario Prato_Vaiano_<treno>
};
struct luogo_provato {
  const char* nome;
  double posizione;  // m; 0 keeps the train's own start point inside Prato Centrale
  bool segni = false;  // the line's marks of sounds added ahead (segni_davanti)
};

constexpr treno_provato treni[] = {
    {"e444r", "544"}, {"e646", "2310"}, {"e645", "53417"}, {"taf", "4212"}, {"ale642", "18560"},
};
// The marks' run comes first for each vehicle: the E.646 and the E.645 share their joint
// slots' state, which a run that ends while a joint recording sounds leaves marked as under
// way, and the next run of the two then drops its first joint section (the open-line runs
// that follow here clear it at their first sound tick).
constexpr luogo_provato luoghi[] = {
    {"segni", 14500, true},
    {"linea", 14500},
    {"avvicinamento", 6500},
    {"stazione", 0},
};

// Marks of sounds put into the train's object table ahead of 14.5 km, each reached in the
// measured frames (from 14,515 m to 14,575 m): points at 14,530 m, a rail-joint section from
// 14,545 m (its own limit 30 km/h, so heard as the band recording), a squeal zone from 14,550 m
// and the running noise 2 from 14,560 m.
bool segni_davanti(const std::string& file) {
  std::error_code e;
  std::vector<tipo_segmento> segmenti(size_t(std::filesystem::file_size(file, e)) / byte_di(tipo_segmento{}).size());
  if (e || segmenti.size() <= 292 || !leggi_file_segmenti(file, segmenti).letto) return false;
  auto metti = [&](size_t sezione, uint8_t codice, std::array<int16_t, 5> parametri, uint8_t valore) {
    for (tipo_oggetto& o : segmenti[sezione].oggetti)
      if (o.codice == 0) {
        o = {codice, parametri, valore};
        return true;
      }
    return false;
  };
  return metti(290, 50, {0, 2, 0, 0, 30}, 0) && metti(290, 51, {0, 1, 30, 0, 45}, 0) &&
         metti(290, 52, {0, 1, 40, 300, 50}, 0) && metti(292, 47, {0, 2, 7, 6, 60}, 0) &&
         scrivi_file_segmenti(file, segmenti);
}

struct caso {
  treno_provato treno;
  luogo_provato luogo;
};

class QuadriSenzaAllocazioni : public ::testing::TestWithParam<caso> {
 protected:
  void SetUp() override {
    filo_principale = pthread_self();
#if defined(VARDOMIX_CONTA_MALLOC)
    static const bool agganciato = __sanitizer_install_malloc_and_free_hooks(&allocato, &liberato) != 0;
    ASSERT_TRUE(agganciato);
#endif
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    contando = false;
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

TEST_P(QuadriSenzaAllocazioni, OgniQuadroDopoIlRiscaldamento) {
  const caso c = GetParam();
  const std::string file = cartella.nativo(std::string("scenari/Prato_Vaiano_") + c.treno.treno + ".si3");
  tipo_scenario s;
  ASSERT_TRUE(leggi_file_scenario(file, s).letto);
  s.condizioni_iniziali.posizione_iniziale = c.luogo.posizione;
  s.condizioni_iniziali.velocita_iniziale = 90;
  ASSERT_TRUE(scrivi_file_scenario(file, s));
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", riga_percorso_iniziale("Prato_Vaiano", c.treno.treno)));
  if (c.luogo.segni) { ASSERT_TRUE(segni_davanti(cartella.nativo(std::string("scenari/Prato_Vaiano_") + c.treno.treno + ".da3"))); }

  esito = {};
  quadri = 0;
  allocazioni_ridisegno = 0;
  allocazioni_testi = 0;
  pile_stampate = 0;
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  contando = false;

  ASSERT_EQ(esito.quadri, quadri_misurati) << "the run ended early";
  std::printf("%s/%s, a frame: %.1f allocations inside the window system's repaints and yield\n", c.treno.mezzo,
              c.luogo.nome, double(allocazioni_ridisegno) / esito.quadri);
  // The same run all through (not ended and started again), the train running through the
  // frames: 90 km/h for 240 frames of 10 ms is 60 m.
  EXPECT_EQ(esito.avvii, 1);
  EXPECT_GT(esito.posizione_finale, esito.posizione_iniziale + 50) << "the train did not move";
  if (c.luogo.segni) {
    EXPECT_TRUE(esito.scambi) << "no points heard in the measured frames";
    EXPECT_TRUE(esito.giunzioni) << "no rail joints heard in the measured frames";
    EXPECT_TRUE(esito.stridio) << "no wheel squeal heard in the measured frames";
    EXPECT_TRUE(esito.fondo) << "the running noise did not change";
  }
  EXPECT_EQ(esito.preparazioni, 0) << "texts prepared in the measured frames, the first at frame "
                                    << esito.primo_con_preparazioni << " (" << allocazioni_testi
                                    << " allocations preparing them)";
  EXPECT_EQ(esito.quadri_con_allocazioni, 0)
      << esito.quadri_con_allocazioni << " of " << esito.quadri << " frames allocated, the first at frame "
      << esito.primo << "; C++ allocations " << esito.new_totali << " (at most " << esito.new_massime
      << " a frame), heap blocks " << esito.malloc_totali << " (at most " << esito.malloc_massime << " a frame)";
}

std::string nome_caso(const ::testing::TestParamInfo<caso>& info) {
  return std::string(info.param.treno.mezzo) + "_" + info.param.luogo.nome;
}

std::vector<caso> casi() {
  std::vector<caso> v;
  for (const treno_provato& t : treni)
    for (const luogo_provato& l : luoghi) v.push_back({t, l});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Mezzi, QuadriSenzaAllocazioni, ::testing::ValuesIn(casi()), nome_caso);

}  // namespace

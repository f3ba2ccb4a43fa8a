// The physical desk's link, filter and calibration, with a pseudo-terminal pair standing for
// the desk: the test holds the master side, the program opens the slave as its port.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk_link/banco.h"
#include "desk_link/filtro_banco.h"
#include "desk_link/stato_desk_link.h"
#include "desk_link/taratura_banco.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "frame/valori_avvio.h"
#include "platform/eventi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/banco_canali_e444r.h"

namespace vardomix::prova_banco {
namespace {

struct CoppiaPty {
  int master = -1;
  int slave = -1;
  std::string nome;
  CoppiaPty() {
    char percorso[256] = {};
    if (openpty(&master, &slave, percorso, nullptr, nullptr) == 0) nome = percorso;
  }
  ~CoppiaPty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void invia(const std::string& byte) const { ASSERT_EQ(write(master, byte.data(), byte.size()), ssize_t(byte.size())); }
  std::string ricevi(size_t n) const {
    std::string letti;
    while (letti.size() < n) {
      pollfd attesa{master, POLLIN, 0};
      if (poll(&attesa, 1, 5000) != 1) break;
      char blocco[256];
      const ssize_t r = read(master, blocco, std::min(sizeof blocco, n - letti.size()));
      if (r <= 0) break;
      letti.append(blocco, size_t(r));
    }
    return letti;
  }
};

// A desk frame: levers 1…8 raw 0…1023, the switches closed, a good or a bad verification byte.
std::string trama(const std::array<int, 9>& leve, const std::vector<int>& chiusi = {}, bool verifica_buona = true) {
  std::string t(19, '\0');
  t[0] = 0x02;
  const int ordine[8] = {8, 7, 6, 5, 1, 2, 3, 4};
  for (int k = 0; k < 8; ++k) t[size_t(1 + k)] = char(leve[size_t(ordine[k])] >> 2);
  uint8_t b15 = 0, b16 = 0;
  for (int k = 0; k < 4; ++k) {
    b15 |= uint8_t((leve[size_t(ordine[k])] & 3) << (6 - 2 * k));
    b16 |= uint8_t((leve[size_t(ordine[4 + k])] & 3) << (6 - 2 * k));
  }
  t[14] = char(b15);
  t[15] = char(b16);
  // Switches active low: every bit set, then cleared for each closed switch.
  for (size_t i = 9; i <= 13; ++i) t[i] = char(0xFF);
  for (int s : chiusi) {
    size_t byte;
    int bit;
    if (s <= 8) byte = 10, bit = s - 1;
    else if (s <= 16) byte = 11, bit = s - 9;
    else if (s <= 24) byte = 9, bit = s - 17;
    else if (s <= 31) byte = 13, bit = s - 24;
    else byte = 12, bit = s - 32;
    t[byte] = char(uint8_t(t[byte]) & ~(1 << bit));
  }
  t[16] = char(banco_byte_verifica(t) ^ (verifica_buona ? 0 : 0x40));
  uint32_t somma = 0;
  for (size_t i = 1; i <= 16; ++i) somma += uint8_t(t[i]);
  t[17] = char(somma & 0xFF);
  t[18] = 0x03;
  return t;
}

const std::array<int, 9> leve_a_meta{0, 512, 512, 512, 512, 512, 512, 512, 512};

class Banco : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t n = 1; n <= 8; ++n) potenziometri[n] = {0, 0, 1023, 0, 1, 0};
    interruttori.fill(0);
    spie.fill(0);
    stato_collegamento_banco = {0, 0};
    secondi_ultimo_frame_banco = 0;
    banco_azzera_filtri();
    Form2.ricezione_banco.clear();
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    azzera_finestre_richieste();
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    banco_chiudi_porta_seriale();
    dispositivo_banco.clear();
    imposta_percorso_porta(porta_com, "");
    orologio_prova_attiva(false);
  }
  std::vector<std::string> fatali;
};

TEST_F(Banco, TramaDelleSpieOgni150msSullaPorta) {
  CoppiaPty pty;
  ASSERT_FALSE(pty.nome.empty());
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  orologio_prova_attiva(true);
  dispositivo_banco = pty.nome;
  porta_com = 3;
  banco_apri_porta_seriale();
  ASSERT_TRUE(Form2.MSComm1.PortOpen());
  EXPECT_EQ(cartella.leggi("help/porta seriale.dat"), "3\r\n");
  EXPECT_TRUE(finestre_richieste().empty());

  // All lamps off: ten 0x30, checksum 0xE0 sent as 0x3E 0x30.
  orologio_prova_avanza(150);
  DoEvents();
  EXPECT_EQ(pty.ricevi(14), std::string("\x02") + std::string(10, '\x30') + "\x3E\x30\x03");
  // Lamps 1 and 8 and 40: byte 3 (lamps 1…4) 0x31, byte 2 (5…8) 0x38, byte 10 (37…40) 0x38.
  spie[1] = spie[8] = spie[40] = 1;
  orologio_prova_avanza(150);
  DoEvents();
  const std::string t = pty.ricevi(14);
  ASSERT_EQ(t.size(), 14u);
  EXPECT_EQ(uint8_t(t[1]), 0x38);
  EXPECT_EQ(uint8_t(t[2]), 0x31);
  EXPECT_EQ(uint8_t(t[9]), 0x38);
  EXPECT_EQ(t.substr(11, 3), "\x3F\x31\x03");  // 0xE0 + 1 + 8 + 8 = 0xF1

  // A frame from the desk split over two arrivals is decoded once its last byte is in.
  const std::string f = trama({0, 1023, 0, 512, 4, 5, 6, 7, 8}, {1});
  pty.invia(f.substr(0, 7));
  for (int i = 0; i < 5; ++i) DoEvents();
  EXPECT_EQ(stato_collegamento_banco[1], 0);
  pty.invia(f.substr(7));
  for (int i = 0; i < 20 && stato_collegamento_banco[1] == 0; ++i) {
    usleep(2000);
    DoEvents();
  }
  EXPECT_EQ(stato_collegamento_banco[1], 1);
  EXPECT_EQ(potenziometri[1].grezzo, 1023);
  EXPECT_EQ(interruttori[1], 1);
  EXPECT_TRUE(Form2.ricezione_banco.empty());
}

TEST_F(Banco, UnaPortaCheNonSiApreLoDiceELaCorsaProsegue) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  dispositivo_banco = "/nonexistent/tty";
  porta_com = 3;
  banco_apri_porta_seriale();
  EXPECT_FALSE(Form2.MSComm1.PortOpen());
  EXPECT_FALSE(Form2.Timer_banco_trasmissione_dati.Enabled());
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(621) + " 3");
}

TEST_F(Banco, RicercaEDecodificaDelleTrame) {
  // Lever high byte 0xFF with low bits 3 is 1,023; 0 and 0 is 0; the order of the bytes.
  std::string b = trama({0, 1023, 0, 3, 4, 512, 6, 7, 1000}, {2, 17, 25, 31, 32, 39});
  ASSERT_TRUE(banco_seriale_comando_ricevuto(b));
  const int attesi[9] = {0, 1023, 0, 3, 4, 512, 6, 7, 1000};
  for (size_t n = 1; n <= 8; ++n) EXPECT_EQ(potenziometri[n].grezzo, attesi[n]) << "lever " << n;
  for (int s = 1; s <= 39; ++s)
    EXPECT_EQ(interruttori[size_t(s)], (s == 2 || s == 17 || s == 25 || s == 31 || s == 32 || s == 39) ? 1 : 0)
        << "switch " << s;
  EXPECT_EQ(stato_collegamento_banco[1], 1);

  // A bad checksum between STX and ETX is skipped; a good frame one character later is used.
  // The good frame's checksum is ETX itself, so that a stray STX before it opens a false one.
  std::array<int, 9> l = leve_a_meta;
  std::string buona(19, '\0');
  for (l[1] = 0; l[1] < 1024; ++l[1])
    if ((buona = trama(l))[17] == 0x03) break;
  ASSERT_EQ(buona[17], 0x03);
  std::string sfalsata = "\x02" + buona;
  potenziometri[1].grezzo = -1;
  const int32_t prima = stato_collegamento_banco[1];
  ASSERT_TRUE(banco_seriale_comando_ricevuto(sfalsata));
  EXPECT_EQ(potenziometri[1].grezzo, l[1]);
  EXPECT_EQ(stato_collegamento_banco[1], prima + 1);

  // Byte 14 with only bit 0 cleared closes no switch.
  std::string bit0 = trama(leve_a_meta);
  bit0[13] = char(0xFE);
  uint32_t s = 0;
  for (size_t i = 1; i <= 16; ++i) s += uint8_t(bit0[i]);
  bit0[17] = char(s & 0xFF);
  ASSERT_TRUE(banco_test_chksum_e_assegnazione(bit0));
  for (int k = 25; k <= 31; ++k) EXPECT_EQ(interruttori[size_t(k)], 0);

  // Junk: a buffer of 150 characters is kept, at 151 it is emptied.
  Form2.ricezione_banco = std::string(149, 'x');
  std::string& r = Form2.ricezione_banco;
  r += "x";
  EXPECT_FALSE(banco_seriale_comando_ricevuto(r));
  EXPECT_EQ(r.size(), 150u);
  EXPECT_FALSE(banco_seriale_comando_ricevuto(r));
  EXPECT_FALSE(banco_test_chksum_e_assegnazione("short"));
}

TEST_F(Banco, IlControlloDelCollegamento) {
  stato_collegamento_banco = {-1, 0};
  secondi_ultimo_frame_banco = 2.0;
  Form1.Text3.Visible(false);
  for (int i = 0; i < 8; ++i) Timer_banco_controllo_connessione_Timer();  // exactly 4.0 s
  EXPECT_DOUBLE_EQ(secondi_ultimo_frame_banco, 4.0);
  EXPECT_EQ(stato_collegamento_banco[0], -1);
  EXPECT_FALSE(Form1.Text3.Visible());
  Timer_banco_controllo_connessione_Timer();
  EXPECT_EQ(stato_collegamento_banco[0], 0);
  EXPECT_TRUE(Form1.Text3.Visible());
  EXPECT_EQ(Form1.Text3.Text(), testi(623));
  EXPECT_FALSE(Form1.taratura_comandi_progressivi_.Enabled());

  // Ten good frames bring it back.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(leve_a_meta)));
  Timer_banco_controllo_connessione_Timer();
  EXPECT_EQ(stato_collegamento_banco[0], 0);
  ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(leve_a_meta)));
  Timer_banco_controllo_connessione_Timer();
  EXPECT_EQ(stato_collegamento_banco[0], -1);
  EXPECT_FALSE(Form1.Text3.Visible());
  EXPECT_TRUE(Form1.taratura_comandi_progressivi_.Enabled());
}

TEST_F(Banco, FiltroDelleLeve) {
  struct caso {
    const char* nome;
    int32_t banda;
    double uscita_prima, campione, attesa;
  } casi[] = {
      {"0.97 in a dead band of 0.05 snaps to 1", 50000, 0.5, 0.97, 1},
      {"0.03 snaps to 0", 50000, 0.5, 0.03, 0},
      {"0.40 to 0.44 stays at 0.40", 50000, 0.40, 0.44, 0.40},
      {"no dead band: the mean", 0, 0.2, 0.6, 0.6},
      {"no dead band, below 0: 0", 0, 0.2, -0.1, 0},
      {"no dead band, above 1: 1", 0, 0.2, 1.2, 1},
  };
  for (const caso& c : casi) {
    banco_azzera_filtri();
    potenziometri[1].campioni = 1;
    potenziometri[1].banda_morta = c.banda;
    potenziometri[1].valore = c.uscita_prima;
    int32_t leva = 1;
    double s = c.campione;
    EXPECT_NEAR(banco_potenziometro_filtro(leva, s), c.attesa, 1e-12) << c.nome;
  }

  // A small step is averaged over the samples, a large one is followed at once.
  banco_azzera_filtri();
  potenziometri[2].campioni = 4;
  potenziometri[2].banda_morta = 0;
  int32_t due = 2;
  double s = 0.5;
  for (int i = 0; i < 4; ++i) potenziometri[2].valore = banco_potenziometro_filtro(due, s);
  s = 0.51;
  EXPECT_NEAR(banco_potenziometro_filtro(due, s), 0.5025, 1e-12);
  s = 0.8;
  EXPECT_NEAR(banco_potenziometro_filtro(due, s), 0.8, 1e-12);

  // Two levers with different counts each average their own last samples.
  banco_azzera_filtri();
  potenziometri[1].campioni = 2;
  potenziometri[3].campioni = 5;
  potenziometri[1].banda_morta = potenziometri[3].banda_morta = 0;
  int32_t uno = 1, tre = 3;
  double a = 0.30, b = 0.60;
  for (int i = 0; i < 5; ++i) {
    banco_potenziometro_filtro(uno, a);
    banco_potenziometro_filtro(tre, b);
  }
  double b2 = 0.61;
  EXPECT_NEAR(banco_potenziometro_filtro(tre, b2), (4 * 0.60 + 0.61) / 5, 1e-12);
  double a2 = 0.31;
  EXPECT_NEAR(banco_potenziometro_filtro(uno, a2), (0.30 + 0.31) / 2, 1e-12);

  // The decoder normalises against the calibrated ends before filtering.
  banco_azzera_filtri();
  potenziometri[4] = {0, 100, 900, 0, 1, 0};
  std::array<int, 9> l = leve_a_meta;
  l[4] = 500;
  ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(l)));
  EXPECT_NEAR(potenziometri[4].valore, 0.5, 1e-6);
}

TEST_F(Banco, VerificaDelBancoSuFinestreDi400Trame) {
  // Two failures in a window: nothing happens.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(leve_a_meta, {}, i >= 2)));
  EXPECT_TRUE(fatali.empty());
  // Three: the program stops when the window's 400th frame arrives; a failed frame is still used.
  std::array<int, 9> l = leve_a_meta;
  l[5] = 700;
  for (int i = 0; i < 399; ++i) ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(l, {}, i >= 3)));
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(potenziometri[5].grezzo, 700);
  ASSERT_TRUE(banco_test_chksum_e_assegnazione(trama(leve_a_meta)));
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], " 99833. Problema di trasmissione fra computer e banco");
}

TEST_F(Banco, TaraturaEFileDiTaratura) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  file_taratura_banco = percorso_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
  ASSERT_TRUE(cartella.scrivi("444r/banco_444r_scheda_potenziometri.dat", "vecchio"));
  canale_p23 = 2;
  canale_p28 = 3;
  const auto punti_freno = [&](double p1, double p2) {
    potenziometri[2].valore = p1;
    Command21_Click();
    potenziometri[2].valore = p2;
    Command22_Click();
    taratura_comando_freno_continuo__Click();
    Command155_Click();
  };
  punti_freno(0.80, 0.55);
  EXPECT_EQ(cartella.leggi("444r/banco_444r_scheda_potenziometri.dat"), "vecchio");
  EXPECT_FALSE(Form1.Frame2.Visible());
  punti_freno(0.80, 0.40);
  EXPECT_NE(cartella.leggi("444r/banco_444r_scheda_potenziometri.dat"), "vecchio");

  struct caso_combinazione {
    double p1, p2, p3;
    bool accettati;
  } combinazioni[] = {{0.10, 0.30, 0.60, true},
                      {0.04, 0.30, 0.60, false},
                      {0.10, 0.12, 0.60, false},
                      {0.30, 0.60, 0.96, false}};
  for (const auto& c : combinazioni) {
    ASSERT_TRUE(cartella.scrivi("444r/banco_444r_scheda_potenziometri.dat", "vecchio"));
    taratura_leva_combinazioni__Click();
    int16_t i = 0;
    for (double p : {c.p1, c.p2, c.p3}) {
      potenziometri[3].valore = p;
      Command24_Click(i++);
    }
    Command25_Click();
    EXPECT_EQ(cartella.leggi("444r/banco_444r_scheda_potenziometri.dat") != "vecchio", c.accettati) << c.p1;
  }

  // The key delay: 15 stored as 2 (1.5 to even), 5 as 0; 16 and −1 refused, the box reset.
  struct caso_ritardo {
    const char* testo;
    int32_t atteso;
  } ritardi[] = {{"15", 2}, {"5", 0}, {"16", -1}, {"-1", -1}};
  for (const auto& c : ritardi) {
    ritardo_spegnimento_rs = 7;
    chiave_ripetizione_segnali__Click();
    Form1.Text4.Text(c.testo);
    Command23_Click();
    EXPECT_EQ(ritardo_spegnimento_rs, c.atteso < 0 ? 7 : c.atteso) << c.testo;
    if (c.atteso < 0) { EXPECT_EQ(Form1.Text4.Text(), "0"); }
    EXPECT_FALSE(Form1.Frame7.Visible());
  }

  // The travel frame: opened and left at once after one pass of the pause loop, every lever
  // gets equal ends; the file has 14 lines and reads back through the vehicle's reader.
  for (size_t n = 1; n <= 8; ++n) potenziometri[n].grezzo = int16_t(100 * n);
  taratura_comandi_progressivi__Click();
  banco_taratura_comandi_progressivi();
  EXPECT_EQ(Form1.Label28(3).Caption(), "300");
  Command200_Click();
  EXPECT_FALSE(Form1.Frame6.Visible());
  for (size_t n = 1; n <= 8; ++n) EXPECT_EQ(potenziometri[n].grezzo_minimo, potenziometri[n].grezzo_massimo);
  const std::string testo = cartella.leggi("444r/banco_444r_scheda_potenziometri.dat").value_or("");
  size_t righe = 0;
  for (size_t p = 0; (p = testo.find("\r\n", p)) != std::string::npos; p += 2) ++righe;
  EXPECT_EQ(righe, 14u);
  EXPECT_EQ(testo.substr(0, 9), "100,100\r\n");

  const double leva_1 = taratura_leva_1, comb_2 = taratura_combinazioni_2;
  taratura_leva_1 = taratura_combinazioni_2 = 0;
  ASSERT_TRUE(cartella.scrivi("444r/banco_444r_scheda.txt", "\"(P23)\",2\r\n\"(P28)\",3\r\n"));
  banco_presente = 0;
  e444r_carica_scheda_banco();
  EXPECT_TRUE(fatali.empty());
  EXPECT_DOUBLE_EQ(taratura_leva_1, leva_1);
  EXPECT_DOUBLE_EQ(taratura_combinazioni_2, comb_2);
  EXPECT_EQ(potenziometri[3].grezzo_minimo, 300);
  EXPECT_EQ(potenziometri[3].grezzo_massimo, 302);  // equal ends: the reader raises the maximum
  EXPECT_EQ(ritardo_spegnimento_rs, 7);  // the last entry was refused: the value in memory
}

// Desk mode comes only from the command line (vardomix --banco): the start-up defaults keep it
// off otherwise, and show the desk menu exactly when it is on.
TEST_F(Banco, ModoBancoDallaRigaDiComando) {
  collega_form1();
  for (bool richiesto : {false, true}) {
    banco_da_riga_di_comando = richiesto;
    inizializza_valori_avvio();
    EXPECT_EQ(banco_presente, richiesto ? -1 : 0);
    EXPECT_EQ(Form1.banco_di_guida_.Visible(), richiesto);
  }
  banco_da_riga_di_comando = false;
  inizializza_valori_avvio();
}

// The desk's two files are rewritten whole: the new content is flushed under a temporary name
// beside the file before it takes the file's name, and a failed flush keeps the old file.
TEST_F(Banco, IFileDelBancoSiRiscrivonoInteri) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  file_taratura_banco = percorso_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
  dispositivo_banco = "/nonexistent/tty";
  porta_com = 2;
  struct scrittura {
    const char* file;
    std::function<void()> scrivi;
  };
  const scrittura scritture[] = {
      {"help/porta seriale.dat", [] { banco_apri_porta_seriale(); }},
      {"444r/banco_444r_scheda_potenziometri.dat", [] { (void)scrivi_taratura_banco(); }},
  };
  for (const scrittura& s : scritture) {
    SCOPED_TRACE(s.file);
    for (const bool scarico : {true, false}) {
      ASSERT_TRUE(cartella.scrivi(s.file, "vecchio"));
      std::string temporaneo, nel_temporaneo;
      imposta_scarico_su_disco_prova([&](const std::string& t) {
        temporaneo = t;
        nel_temporaneo = cartella.leggi(t.substr(cartella.percorso().size() + 1)).value_or("");
        return scarico;
      });
      s.scrivi();
      imposta_scarico_su_disco_prova({});
      ASSERT_FALSE(temporaneo.empty());
      EXPECT_EQ(std::filesystem::path(temporaneo).parent_path(),
                std::filesystem::path(cartella.nativo(s.file)).parent_path());
      EXPECT_FALSE(std::filesystem::exists(temporaneo));
      EXPECT_NE(nel_temporaneo, "vecchio");
      EXPECT_EQ(cartella.leggi(s.file), scarico ? nel_temporaneo : std::string("vecchio"));
    }
  }
  banco_chiudi_porta_seriale();
}

}  // namespace
}  // namespace vardomix::prova_banco

#include "documents/grafico_zona.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/menu.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/eventi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_dialogo.h"
#include "vehicles/mezzi.h"
#include "view/colori_scena_nomi.h"

namespace vardomix {

namespace {

constexpr int testo_titolo_archivio = 546;
constexpr int testo_titolo_zona_nuova = 548;
constexpr int testo_domanda_nome = 550;
constexpr int testo_sostituire = 552;
constexpr int testo_nome_proposto = 554;
constexpr int testo_titolo_nome = 556;
constexpr int testo_mostrare_zona = 558;
constexpr int testo_zona_non_disegnata = 1183;
constexpr int testo_immagine_non_aperta = 1185;
constexpr int testo_nome_non_valido = 1187;
constexpr int testo_zona_non_archiviata = 1189;
constexpr int testo_grafico_non_scritto = 1191;
constexpr int testo_immagine_troncata = 1193;
constexpr int testo_testata_non_valida = 1177;
constexpr int testo_immagine_troppo_grande = 1195;

// The viewer shows the widest chart the canvas grows to.
static_assert(larghezza_massima_zona <= Superficie::larghezza_tela_massima);

constexpr int32_t y_righe_indicatori[4] = {400, 426, 452, 478};

void informa(int voce) { risultato_api = MsgBox(testi(voce), vbOKOnly + vbInformation, testi(0)); }

std::string cartella_zone() { return percorso_nativo(percorso_programma + "\\Zone"); }
std::string cartella_zone_temp() { return percorso_nativo(percorso_programma + "\\Zone\\temp"); }

// The folders of the charts are made when missing (a fresh or cleaned program folder).
bool prepara_cartelle_zone() {
  std::error_code errore;
  std::filesystem::create_directories(cartella_zone_temp(), errore);
  return esiste_cartella(cartella_zone_temp());
}

// A segment in the pen colour, its last point left out as every line of the chart.
void segmento(Superficie& tela, POINTAPI da, POINTAPI a) {
  const POINTAPI punti[2] = {da, a};
  Polyline(&tela, punti, 2);
}

// The hour lettered on the scratch picture and copied onto the chart turned a quarter turn
// clockwise, centred on x, between y 20 and 40.
void segna_ora(Superficie& tela, Superficie& lettere, double x, int ora) {
  lettere.riempi(RGB(255, 255, 255));
  lettere.FontName = "arial";
  lettere.FontSize = 10;
  lettere.FontBold = false;
  lettere.ForeColor = colore_zona_orologio;
  RECT r{0, 0, 20, 20};
  DrawTextA(&lettere, std::to_string(ora), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const COLORREF c = GetPixel(&lettere, i, j);
      if (c == CLR_INVALID) continue;
      const int rosso = c & 0xFF, verde = (c >> 8) & 0xFF, blu = (c >> 16) & 0xFF;
      if (rosso < 248 || verde < 248 || blu < 248) SetPixel(&tela, CLng(x + 10 - j), 20 + i, colore_zona_orologio);
    }
  }
}

// The new chart was archived or discarded: the run menus come back and the wait ends.
void chiudi_zona_nuova() {
  menu_attiva();
  zona_archiviata = 1;
}

// The two strips: 0-225 km/h for the fast locomotive, 0-185 km/h for the others.
const geometria_zona striscia_220{"\\bmp\\Zona220.bmp", 377, 1.05, 225, 133};
const geometria_zona striscia_180{"\\bmp\\Zona180.bmp", 375, 1.25, 185, 135};

// A chart this program draws: as high as a template and a whole number of its widths wide, no
// wider than the canvas grows (the recording's length gives the number).
bool grafico_del_programma(int larghezza, int altezza) {
  for (const geometria_zona* g : {&striscia_220, &striscia_180}) {
    const intestazione_immagine m = leggi_intestazione_immagine(percorso_nativo(percorso_programma + g->modello));
    if (m.dichiarata && m.larghezza > 0 && altezza == m.altezza && larghezza % m.larghezza == 0 &&
        larghezza <= larghezza_massima_zona)
      return true;
  }
  return false;
}

// Opens a picture of the folder of the charts in the viewer: 0, or the notice that says why
// not. The archive lists any picture, and a few header bytes may declare millions of pixels
// that the decoder would then fill and copy (a 119-byte bitmap declaring 32,768 x 2,048 took
// seconds and a gigabyte, the window frozen): an uncompressed bitmap too short for the pixels
// it declares, or a file signed as a bitmap whose header is not one (which the decoder would
// read into a picture of memory never written), is refused as damaged, the notice naming which
// of the two is wrong, and a picture beyond the usual size that is not a chart of the program's
// as too large, all before any pixel is read. The program writes its charts as uncompressed
// bitmaps only, whose file holds every row it declares: a compressed picture of a
// chart's size (a few bytes of run lengths declaring 63,640 x 500 px) is no chart of its.
int apri_immagine_zona(const std::string& percorso) {
  const intestazione_immagine t = leggi_intestazione_immagine(percorso);
  if (t.danneggiata) return testo_testata_non_valida;
  if (t.troncata) return testo_immagine_troncata;
  const bool grande =
      t.larghezza > Superficie::larghezza_immagine_massima || t.altezza > Superficie::altezza_immagine_massima;
  const bool grafico =
      t.dichiarata && t.bitmap_non_compressa && grande && grafico_del_programma(t.larghezza, t.altezza);
  if (t.dichiarata && grande && !grafico) return testo_immagine_troppo_grande;
  const int larghezza_massima = grafico ? larghezza_massima_zona : Superficie::larghezza_immagine_massima;
  return Form1.Image1.LoadPicture(percorso, larghezza_massima) ? 0 : testo_immagine_non_aperta;
}

}  // namespace

geometria_zona geometria_zona_mezzo(const std::string& tipo) {
  const mezzo* m = trova_mezzo(tipo);
  return m != nullptr && m->modello_zona == striscia_220.modello ? striscia_220 : striscia_180;
}

int32_t y_velocita_zona(const geometria_zona& g, const tipo_campione_zona& c) {
  const double kmh = c.velocita * 3.6 / 100;
  return g.y_velocita_zero - CLng(std::min(g.tetto_velocita, kmh) * g.scala_velocita);
}

int32_t y_distanza_zona(const geometria_zona& g, const tipo_campione_zona& c) {
  return g.y_distanza_zero - CLng(c.odometro * 0.16);
}

int32_t y_riga_indicatori(int riga, const tipo_campione_zona& c) {
  const int32_t base = y_righe_indicatori[std::clamp(riga, 1, 4) - 1];
  const uint8_t f = c.indicatori;
  switch (riga) {
    case 1:
      return (f & 2) ? base + 8 : (f & 1) ? base - 8 : base;
    case 2:
      return (f & 8) ? base + 8 : (f & 4) ? base - 8 : base;
    case 3:
      return (f & 16) ? base - 8 : base;
    default:
      return base;
  }
}

namespace {

// The corner pass over samples in their order, one at a time.
struct correttore_angoli {
  bool primo = true;
  tipo_campione_zona precedente;
  int direzione = 0;
  // The sample, corrected where the marker turns; true when it changed.
  bool correggi(tipo_campione_zona& c) {
    const tipo_campione_zona letto = c;
    if (primo) {
      primo = false;
      precedente = letto;
      return false;
    }
    bool cambiato = false;
    if (direzione == 1 && letto.odometro < precedente.odometro) {
      precedente.odometro = 500;
      c = precedente;
      cambiato = true;
    } else if (direzione == -1 && letto.odometro > precedente.odometro) {
      precedente.odometro = 0;
      c = precedente;
      cambiato = true;
    }
    direzione = (letto.odometro > precedente.odometro) - (letto.odometro < precedente.odometro);
    precedente = letto;
    return cambiato;
  }
};

}  // namespace

void zona_correggi_angoli(std::vector<tipo_campione_zona>& campioni) {
  correttore_angoli correttore;
  for (tipo_campione_zona& c : campioni) correttore.correggi(c);
}

namespace {

// The chart grows by one template whenever the pen comes within 30 px of its right edge, up to
// the widest canvas. Growing the canvas at each step would copy the whole chart every time (a
// long run's chart is some forty templates wide), so its final width is worked out from the
// number of samples, the canvas grown to it once, in its own store, and the template it holds
// (its first W columns) copied to every place. The pen never draws past the part grown so far,
// so laying them all first draws the same chart as laying each when the pen reaches it.
void prepara_tela_zona(size_t campioni, Superficie& tela, int W) {
  if (W <= 0 || W > tela.larghezza()) return;
  int finale = tela.larghezza();
  double x = x_inizio_zona;
  for (size_t k = 0; k < campioni; ++k) {
    x += passo_x_zona;
    if (x > finale - 30 && finale + W <= larghezza_massima_zona) finale += W;
  }
  const int larghezza = tela.larghezza();
  if (finale == larghezza) return;
  tela.ridimensiona(finale, tela.altezza());
  if (tela.larghezza() != finale) return;  // not past a canvas too large to make
  for (int y = 0; y < tela.altezza(); ++y) {
    uint32_t* riga = tela.riga(y);
    for (int x0 = larghezza; x0 + W <= finale; x0 += W) std::copy(riga, riga + W, riga + x0);
  }
}

// The pen: the samples' lines and hour marks, drawn one sample at a time on a canvas already
// grown for them.
class penna_zona {
 public:
  penna_zona(const geometria_zona& g, Superficie& tela, Superficie& lettere) : g_(g), tela_(tela), lettere_(lettere) {
    for (POINTAPI& p : ultimo_) p = {55, 0};
  }
  void traccia(const tipo_campione_zona& c) {
    x_ += passo_x_zona;
    const int32_t xi = CLng(x_);
    tela_.ForeColor = colore_zona_pennino;

    const POINTAPI velocita{xi, y_velocita_zona(g_, c)};
    if (ultimo_[0].y == 0)
      ora_corrente_ = c.ora;
    else
      segmento(tela_, ultimo_[0], velocita);
    ultimo_[0] = velocita;

    const POINTAPI distanza{xi, y_distanza_zona(g_, c)};
    if (ultimo_[1].y > 0) segmento(tela_, ultimo_[1], distanza);
    ultimo_[1] = distanza;

    if (c.ora != ora_corrente_) {
      ora_corrente_ = c.ora;
      segna_ora(tela_, lettere_, x_, c.ora);
      tela_.ForeColor = colore_zona_pennino;
    }

    for (int riga = 1; riga <= 4; ++riga) {
      const POINTAPI p{xi, y_riga_indicatori(riga, c)};
      if (ultimo_[1 + riga].y > 0) segmento(tela_, ultimo_[1 + riga], p);
      ultimo_[1 + riga] = p;
    }
  }

 private:
  const geometria_zona& g_;
  Superficie& tela_;
  Superficie& lettere_;
  // Last points of the speed, distance and four flag lines; y 0 = nothing drawn yet.
  POINTAPI ultimo_[6];
  double x_ = x_inizio_zona;
  int ora_corrente_ = -1;
};

void mostra_zona(int rifiuto, const std::string& nome);

}  // namespace

void zona_disegna(const std::vector<tipo_campione_zona>& campioni, const geometria_zona& g, Superficie& tela,
                  const Superficie& modello, Superficie& lettere) {
  prepara_tela_zona(campioni.size(), tela, modello.larghezza());
  penna_zona penna(g, tela, lettere);
  for (const tipo_campione_zona& c : campioni) penna.traccia(c);
  tela.segna_modificata();
}

esito_grafico_zona zona_crea_immagine(Superficie* grafico) {
  Form2_t& f2 = Form2;
  const geometria_zona g = geometria_zona_mezzo(tipo_mezzo);

  // The zone file is read, corrected by the corner pass and drawn a block of samples at a time
  // (the longest run's is half a megabyte, not to be held beside its chart); the corrected file
  // takes the old one's place at the end, when the pass changed it (a record cut short at the
  // end stays as it was), and only once the chart is written: the pass is not to be run twice
  // over the same samples (a second one would move each corner on by a sample), and a chart
  // that could not be written (a full disk) is made again from the file as recorded.
  const std::string file_zona = percorso_file_zona();
  std::FILE* zona = std::fopen(file_zona.c_str(), "rb");
  if (zona == nullptr) return esito_grafico_zona::non_disegnato;
  struct chiudi_file {
    std::FILE* f;
    ~chiudi_file() { std::fclose(f); }
  } chiudi_zona{zona};
  std::fseek(zona, 0, SEEK_END);
  const long lunghezza = std::ftell(zona);
  std::fseek(zona, 0, SEEK_SET);
  if (lunghezza < 0) return esito_grafico_zona::non_disegnato;

  // The chart is drawn on a canvas of its own, which starts as the template and which the
  // viewer then takes over: the chart of the longest run is 127 MB of pixels, and a picture box
  // holding it beside the viewer's copy read back from its file doubled that.
  Superficie tela;
  tela.BackColor = f2.Zona.Superficie::BackColor;
  if (!tela.carica_bmp(percorso_nativo(percorso_programma + g.modello))) return esito_grafico_zona::non_disegnato;
  prepara_tela_zona(size_t(lunghezza) / byte_campione_zona, tela, tela.larghezza());
  f2.Picture1.AutoSize = false;
  f2.Picture1.Move(0, 0, 21, 21);

  const std::string corretto = nuovo_temporaneo(file_zona);
  std::FILE* uscita = corretto.empty() ? nullptr : std::fopen(corretto.c_str(), "wbx");
  bool cambiato = false, scritto = uscita != nullptr;
  correttore_angoli correttore;
  penna_zona penna(g, tela, f2.Picture1);
  std::vector<uint8_t> blocco(1024 * byte_campione_zona);
  size_t letti = 0;
  while ((letti = std::fread(blocco.data(), 1, blocco.size(), zona)) > 0) {
    const size_t interi = letti / byte_campione_zona * byte_campione_zona;
    for (size_t i = 0; i < interi; i += byte_campione_zona) {
      tipo_campione_zona c = campione_da_byte(blocco.data() + i);
      if (correttore.correggi(c)) {
        cambiato = true;
        byte_da_campione(c, blocco.data() + i);
      }
      penna.traccia(c);
    }
    if (scritto) scritto = std::fwrite(blocco.data(), 1, letti, uscita) == letti;
    if (letti < blocco.size()) break;
  }
  tela.segna_modificata();
  const bool letto = !std::ferror(zona);
  if (uscita != nullptr && std::fclose(uscita) != 0) scritto = false;
  const bool grafico_scritto =
      letto && prepara_cartelle_zone() && tela.salva_bmp(percorso_nativo(percorso_programma + "\\Zone\\temp\\temp.bmp"));
  if (grafico_scritto && cambiato && scritto)
    (void)conferma_temporaneo(corretto);
  else if (uscita != nullptr)
    std::remove(corretto.c_str());
  if (!letto) return esito_grafico_zona::non_disegnato;
  if (!grafico_scritto) return esito_grafico_zona::non_scritto;
  if (grafico != nullptr) *grafico = std::move(tela);
  return esito_grafico_zona::creato;
}

void zona_estrai_Click() {
  Form1_t& f = Form1;
  f.zona_estrai.Enabled(false);
  f.zona_inserisci.Enabled(true);
  zona_chiudi_file();
  menu_disattiva();
  f.Refresh();
  Superficie grafico;
  const esito_grafico_zona esito = zona_crea_immagine(&grafico);
  if (esito != esito_grafico_zona::creato) {
    informa(esito == esito_grafico_zona::non_scritto ? testo_grafico_non_scritto : testo_zona_non_disegnata);
    chiudi_zona_nuova();
    if (esito == esito_grafico_zona::non_scritto) zona_resta_da_prelevare();
    return;
  }
  nome_proposto_zona = testi(testo_nome_proposto) + nome_percorso + "_" + nome_treno;
  modo_scelta_file = 1;
  // The chart just written to Zone\temp\temp.bmp is shown as drawn, not read back from it.
  chiudi_finestre();
  f.Image1.mostra(std::move(grafico));
  mostra_zona(0, "temp.bmp");
}

void zona_visualizza(const std::string& nome) {
  chiudi_finestre();
  const std::string cartella = modo_scelta_file == 1 ? "\\Zone\\temp\\" : "\\Zone\\";
  const int rifiuto =
      nome_sicuro(nome) ? apri_immagine_zona(percorso_nativo(percorso_programma + cartella + nome)) : testo_immagine_non_aperta;
  mostra_zona(rifiuto, nome);
}

namespace {

// The viewer on the picture just opened (or the notice why it was not).
void mostra_zona(int rifiuto, const std::string& nome) {
  Form1_t& f = Form1;
  if (rifiuto != 0) {
    informa(rifiuto);
    if (modo_scelta_file == 1) chiudi_zona_nuova();
    else menu_attiva();
    modo_scelta_file = 0;
    return;
  }

  // The document viewer's frame, scroll bars and title.
  mostra_riquadro_immagine();

  const bool sfoglia = modo_scelta_file != 1;
  f.Command2.Visible(sfoglia);
  f.Command3.Visible(sfoglia);
  f.Picture12.Visible(true);
  f.Picture12.ZOrder(0);
  f.Label1.Visible(true);
  f.Command17(0).Visible(false);
  f.Command17(1).Visible(false);
  f.Command1.Visible(false);
  f.stampa_.Enabled(false);

  titolo_barra_documenti(modo_scelta_file == 1 ? testi(testo_titolo_zona_nuova) : nome);
}

}  // namespace

std::optional<std::string> nome_archivio_zona(const std::string& digitato) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t a = 0, b = digitato.size();
  while (a < b && blank(digitato[a])) ++a;
  while (b > a && blank(digitato[b - 1])) --b;
  std::string nome = digitato.substr(a, b - a);
  if (nome.empty()) return nome;
  if (nome.find("..") != std::string::npos) return std::nullopt;
  for (unsigned char c : nome) {
    if (c < 32 || c == 127) return std::nullopt;
    if (std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return std::nullopt;
  }
  if (!nome_sicuro(nome)) return std::nullopt;
  return nome;
}

void Command19_Click() {
  if (modo_scelta_file == 1) {
    for (;;) {
      const std::string risposta = InputBox(testi(testo_domanda_nome), testi(testo_titolo_nome), nome_proposto_zona);
      const std::optional<std::string> nome = nome_archivio_zona(risposta);
      if (!nome) {
        informa(testo_nome_non_valido);
        continue;
      }
      if (nome->empty()) {
        chiudi_zona_nuova();
        modo_scelta_file = 0;
        chiudi_finestre();
        return;
      }
      const std::string cartella = cartella_zone();
      const bool esiste = esiste_file(cartella + "/" + *nome) || !elenca_file(cartella, *nome + ".*").empty();
      if (esiste && MsgBox(testi(testo_sostituire), vbYesNo + vbDefaultButton2, testi(0)) != vbYes) continue;
      const std::string temp = percorso_nativo(percorso_programma + "\\Zone\\temp\\temp.bmp");
      if (!prepara_cartelle_zone() || !copia_file(temp, cartella + "/" + *nome + ".bmp")) {
        // Said so, and the chart stays in Zone\temp.
        informa(testo_zona_non_archiviata);
        chiudi_zona_nuova();
        break;
      }
      elimina_file(temp);
      chiudi_zona_nuova();
      break;
    }
  }
  modo_scelta_file = 0;
  chiudi_finestre();
}

void visualizza_zona_prima_di_uscire(int32_t& mostra) {
  if (!Form1.zona_estrai.Enabled()) return;
  if (mostra == 0 && MsgBox(testi(testo_mostrare_zona), vbYesNo + vbQuestion, testi(0)) == vbYes) mostra = 1;
  if (mostra != 1) return;
  cancella_frame_configurazione();
  ferma_simulazione(1);
  zona_archiviata = 0;
  zona_estrai_Click();
  while (zona_archiviata == 0 && esci_scenario != 1 && !fine_programma) {
    DoEvents();
    finestra_conferma_spostamento();
    attesa_ms(1);
  }
}

void visualizza_zona_prima_di_uscire_dal_programma() {
  if (!Form1.zona_estrai.Enabled()) return;
  if (MsgBox(testi(testo_mostrare_zona), vbYesNo, testi(0)) != vbYes) return;
  cancella_frame_configurazione();
  zona_archiviata = 0;
  zona_estrai_Click();
  if (modo_scelta_file == 1) Command19_Click();
}

void zona_archivio_Click() {
  Form1_t& f = Form1;
  modo_scelta_file = 2;
  prepara_cartelle_zone();
  f.Frame1.Caption(testi(testo_titolo_archivio));
  f.File1.Pattern("*.bmp;*.rle;*.wmf;*.gif;*.jpg");
  f.File1.Path(cartella_zone());
  f.File1.Refresh();
  f.Frame1.Visible(true);
  f.Frame1.ZOrder(0);
  Label7.Caption(f.File1.FileName());
}

}  // namespace vardomix

// The documents of the default scenario Prato_Vaiano / 544, made from the line's description
// through the route builder, so that every station, chainage, time, gradient and limit in
// them is the one the scenario runs on:
//   Prato_Vaiano_544_scheda_treno.txt          train sheet (filled in)
//   Prato_Vaiano_544_orario.txt                timetable of the five stations
//   Prato_Vaiano_544_rallentamenti.txt         slow-down notice of the works on the line
//   Prato_Vaiano_linea Profilo della linea.jpg line diagram: stations, chainage, gradients
//   Prato_Vaiano_544_dmdt444R dati principali.bmp  the E.444R's main data
//   Prato_Vaiano_544_note.rtf                  route notes
// Texts are written in code page 1252 with CR LF line ends.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/comune/scrittura.h"
#include "data/tools/linea/compilatore_linea.h"
#include "platform/file_vb.h"
#include "platform/testo.h"

namespace vardomix {
namespace {

// Statements of the description the scenario keeps only as objects: read from the text itself.
struct rallentamento_linea {
  int32_t da = 0, a = 0, velocita = 0, avviso = 0;
};
struct galleria_linea {
  int32_t da = 0, a = 0;
  std::string nome;
};
struct dati_extra {
  std::vector<rallentamento_linea> rallentamenti;
  std::vector<galleria_linea> gallerie;
  std::vector<int32_t> tratti_neutri;
  std::vector<int32_t> passaggi_livello;
};

std::vector<std::string> parole(const std::string& riga) {
  std::vector<std::string> v;
  std::string corrente;
  bool virgolette = false;
  for (char c : riga) {
    if (c == '"') {
      virgolette = !virgolette;
      continue;
    }
    if (c == '#' && !virgolette) break;
    if ((c == ' ' || c == '\t') && !virgolette) {
      if (!corrente.empty()) v.push_back(corrente);
      corrente.clear();
    } else {
      corrente += c;
    }
  }
  if (!corrente.empty()) v.push_back(corrente);
  return v;
}

std::string opzione(const std::vector<std::string>& p, const std::string& nome) {
  for (const auto& s : p)
    if (s.rfind(nome + "=", 0) == 0) return s.substr(nome.size() + 1);
  return "";
}

dati_extra leggi_extra(const std::string& testo) {
  dati_extra d;
  std::istringstream in(testo);
  std::string riga;
  while (std::getline(in, riga)) {
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    const auto p = parole(riga);
    if (p.empty()) continue;
    if (p[0] == "rallentamento" && p.size() >= 4) {
      rallentamento_linea r;
      r.da = std::stoi(p[1]);
      r.a = std::stoi(p[2]);
      r.velocita = std::stoi(p[3]);
      const std::string av = opzione(p, "avviso");
      r.avviso = av.empty() ? 0 : std::stoi(av);
      d.rallentamenti.push_back(r);
    } else if (p[0] == "galleria" && p.size() >= 3) {
      d.gallerie.push_back({std::stoi(p[1]), std::stoi(p[2]), opzione(p, "nome")});
    } else if (p[0] == "tratto_neutro" && p.size() >= 2) {
      d.tratti_neutri.push_back(std::stoi(p[1]));
    } else if (p[0] == "passaggio_livello" && p.size() >= 2) {
      d.passaggi_livello.push_back(std::stoi(p[1]));
    }
  }
  return d;
}

struct documenti {
  const linea_compilata& linea;
  const tipo_catalogo& catalogo;
  dati_extra extra;

  // Chainage in m at a line metre (the last chainage record that starts at or before it).
  double km(int32_t metro) const {
    const tipo_progressiva* scelta = nullptr;
    for (const auto& p : linea.scenario.progressive)
      if ((p.valore != 0 || p.da_metro != 0 || &p == &linea.scenario.progressive[0]) && p.da_metro <= metro)
        if (!scelta || p.da_metro >= scelta->da_metro) scelta = &p;
    if (!scelta) return metro;
    const double d = metro - scelta->da_metro;
    return scelta->decrescente ? scelta->valore - d : scelta->valore + d;
  }
  // "81+650"
  std::string km_testo(int32_t metro) const {
    const long m = std::lround(km(metro));
    char b[32];
    std::snprintf(b, sizeof b, "%ld+%03ld", m / 1000, m % 1000);
    return b;
  }
  // "81,6"
  std::string km_breve(int32_t metro) const {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", km(metro) / 1000.0);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
  }
  int velocita(int32_t metro) const {
    const size_t k = std::min(size_t(std::max(metro, 0) / 50), linea.segmenti.size() - 1);
    return linea.segmenti[k].velocita * 5;
  }
  int pendenza(int32_t metro) const {
    const size_t k = std::min(size_t(std::max(metro, 0) / 50), linea.segmenti.size() - 1);
    return int(linea.segmenti[k].pendenza) - 100;
  }
  const tipo_voce_catalogo* voce(const std::string& tipo) const {
    for (const auto* elenco : {&catalogo.mezzi_trazione, &catalogo.rotabili})
      for (const auto& v : *elenco)
        if (v.tipo == tipo) return &v;
    return nullptr;
  }
  static std::string ora(int32_t s, char sep = '.') {
    if (s < 0) return "  -  ";
    char b[16];
    std::snprintf(b, sizeof b, "%02d%c%02d", s / 3600, sep, (s / 60) % 60);
    std::string r = b;
    if (s % 60 == 30) r += "½";  // the half minute of Italian timetables
    return r;
  }
  // Speed of the train: the lower of the traction unit's and the coaches' maximum, within the line's.
  int velocita_treno() const {
    int v = 1000;
    if (const auto* m = voce(linea.scenario.mezzi)) v = std::min(v, std::stoi(m->vmax));
    for (const auto& r : linea.scenario.rotabili)
      if (!r.tipo.empty() && !r.vmax.empty()) v = std::min(v, std::stoi(r.vmax));
    int vl = 0;
    for (const auto& s : linea.segmenti) vl = std::max(vl, s.velocita * 5);
    return std::min(v, vl);
  }
  int numero_stazioni() const { return int(linea.fermate.size()); }
  std::string prima() const { return linea.fermate.front().nome; }
  std::string ultima() const { return linea.fermate.back().nome; }
  // The station a line metre lies after.
  std::string tra_stazioni(int32_t metro) const {
    std::string da = prima(), a = ultima();
    for (size_t i = 0; i + 1 < linea.fermate.size(); ++i)
      if (linea.fermate[i].punto_fermata <= metro && metro < linea.fermate[i + 1].punto_fermata) {
        da = linea.fermate[i].nome;
        a = linea.fermate[i + 1].nome;
      }
    return da + " e " + a;
  }
};

std::string maiuscolo(const std::string& s) {
  return QString::fromUtf8(s).toUpper().toStdString();
}

std::string pad(const std::string& s, size_t n) {
  const size_t l = size_t(QString::fromUtf8(s).size());
  return l >= n ? s : s + std::string(n - l, ' ');
}
std::string pad_sinistra(const std::string& s, size_t n) {
  const size_t l = size_t(QString::fromUtf8(s).size());
  return l >= n ? s : std::string(n - l, ' ') + s;
}

bool scrivi_testo(const std::string& percorso, const std::vector<std::string>& righe_utf8) {
  std::string dati;
  for (const auto& r : righe_utf8) dati += cp1252_da_utf8(r) + "\r\n";
  return scrivi_file_intero(percorso, dati);
}

// --- train sheet --------------------------------------------------------------------------

std::vector<std::string> scheda_treno(const documenti& d) {
  const auto& sc = d.linea.scenario;
  const auto* loco = d.voce(sc.mezzi);
  double massa_rimorchiata = 0, frenata = loco ? std::stod(loco->mf) : 0, lunghezza = loco ? std::stod(loco->l) : 0;
  int veicoli = 0;
  std::vector<std::string> composizione;
  for (const auto& r : sc.rotabili) {
    if (r.tipo.empty()) continue;
    const int n = std::stoi(r.numero);
    veicoli += n;
    massa_rimorchiata += n * std::stod(r.m);
    frenata += n * std::stod(r.mf);
    lunghezza += n * std::stod(r.l);
    char b[160];
    std::snprintf(b, sizeof b, "  %d x %-14s massa %3s t   massa frenata %3s t   lungh %s m   V max %s km/h", n,
                  r.tipo.c_str(), r.m.c_str(), r.mf.c_str(), r.l.c_str(), r.vmax.c_str());
    std::string riga = b;
    std::replace(riga.begin(), riga.end(), '.', ',');
    composizione.push_back(riga);
  }
  const double massa_loco = loco ? std::stod(loco->m) : 0;
  const double totale = massa_loco + massa_rimorchiata;
  const long percentuale = std::lround(100.0 * frenata / totale);
  char b[200];
  std::vector<std::string> t;
  t.push_back("DIREZIONE REGIONALE TOSCANA - IMPIANTO DI PRATO");
  t.push_back("");
  t.push_back("                         SCHEDA TRENO");
  t.push_back("");
  t.push_back("Treno n. " + sc.titolo_treno + "          Categoria: Regionale (REG)");
  t.push_back("Relazione: " + d.prima() + " - " + d.ultima());
  t.push_back("Partenza da " + d.prima() + " ore " + documenti::ora(d.linea.fermate.front().partenza) +
              "   Arrivo a " + d.ultima() + " ore " + documenti::ora(d.linea.fermate.back().arrivo));
  t.push_back("Linea: " + d.prima() + " - " + d.ultima() + ", doppio binario, 3 kV c.c.");
  t.push_back("");
  t.push_back("MEZZO DI TRAZIONE");
  std::snprintf(b, sizeof b, "  Locomotiva E.%s      massa %.0f t   massa frenata %s t   lungh %s m   V max %s km/h",
                sc.mezzi.c_str(), massa_loco, loco ? loco->mf.c_str() : "-", loco ? loco->l.c_str() : "-",
                loco ? loco->vmax.c_str() : "-");
  {
    std::string riga = b;
    std::replace(riga.begin() + 20, riga.end(), '.', ',');
    t.push_back(riga);
  }
  t.push_back("  Agente di condotta: uno, con ripetizione segnali a 9 codici inserita");
  t.push_back("");
  t.push_back("COMPOSIZIONE (dalla locomotiva)");
  for (const auto& c : composizione) t.push_back(c);
  t.push_back("");
  std::snprintf(b, sizeof b, "  Veicoli rimorchiati: %d       Massa rimorchiata: %.0f t", veicoli, massa_rimorchiata);
  t.push_back(b);
  std::snprintf(b, sizeof b, "  Massa complessiva del treno: %.0f t", totale);
  t.push_back(b);
  std::snprintf(b, sizeof b, "  Lunghezza del treno: %.0f m", std::ceil(lunghezza));
  t.push_back(b);
  std::snprintf(b, sizeof b, "  Massa frenata: %.0f t       Percentuale di massa frenata: %ld %%", frenata, percentuale);
  t.push_back(b);
  t.push_back("  Freno continuo automatico inserito su tutti i veicoli, regime viaggiatori");
  t.push_back("  Condotta principale continua lungo il treno; porte a comando centralizzato");
  t.push_back("");
  t.push_back("VELOCITÀ");
  std::snprintf(b, sizeof b, "  Velocità massima del treno: %d km/h (rango B)", d.velocita_treno());
  t.push_back(b);
  t.push_back("  Velocità ammesse dalla linea: vedere l'orario di servizio e le tabelle lungo la linea");
  t.push_back("");
  t.push_back("PRESCRIZIONI");
  if (!d.extra.rallentamenti.empty())
    t.push_back("  Rallentamento per lavori tra " + d.tra_stazioni(d.extra.rallentamenti.front().da) +
                ": vedere il bollettino dei rallentamenti");
  t.push_back("  A " + d.linea.fermate[size_t(std::min(2, d.numero_stazioni() - 1))].nome +
              " eseguire la prova del freno continuo durante la sosta");
  t.push_back("");
  t.push_back("Scheda compilata e consegnata al personale di condotta.");
  t.push_back("Il Capo Stazione di " + d.prima() + "                  Visto: il Capotreno");
  return t;
}

// --- timetable ----------------------------------------------------------------------------

std::vector<std::string> orario(const documenti& d) {
  std::vector<std::string> t;
  const auto& sc = d.linea.scenario;
  t.push_back("ORARIO DI SERVIZIO - LINEA " + maiuscolo(d.prima()) + " - " + maiuscolo(d.ultima()));
  t.push_back("");
  int carrozze = 0;
  for (const auto& r : sc.rotabili)
    if (!r.tipo.empty()) carrozze += std::stoi(r.numero);
  t.push_back("Treno REG " + sc.titolo_treno + "   E." + sc.mezzi + " + " + std::to_string(carrozze) +
              " carrozze   Rango B   Velocità massima " + std::to_string(d.velocita_treno()) + " km/h");
  t.push_back("");
  t.push_back("    km    Località                  Arrivo  Partenza  Sosta  V max successiva");
  t.push_back("  ------  ------------------------  ------  --------  -----  ----------------");
  for (size_t i = 0; i < d.linea.fermate.size(); ++i) {
    const auto& f = d.linea.fermate[i];
    std::string sosta = "";
    if (f.arrivo >= 0 && f.partenza >= 0) {
      const int s = f.partenza - f.arrivo;
      sosta = s % 60 == 0 ? std::to_string(s / 60) + "'" : std::to_string(s) + "\"";
    }
    const std::string v = i + 1 < d.linea.fermate.size() ? std::to_string(d.velocita(f.punto_fermata + 60)) + " km/h" : "";
    t.push_back("  " + pad_sinistra(d.km_breve(f.punto_fermata), 6) + "  " + pad(maiuscolo(f.nome), 24) + "  " +
                pad(f.arrivo >= 0 ? documenti::ora(f.arrivo) : "", 6) + "  " +
                pad(f.partenza >= 0 ? documenti::ora(f.partenza) : "", 8) + "  " + pad(sosta, 5) + "  " + v);
  }
  t.push_back("");
  t.push_back("Tempi di percorrenza tra le fermate");
  for (size_t i = 1; i < d.linea.fermate.size(); ++i) {
    const auto& f = d.linea.fermate[i];
    char b[160];
    std::snprintf(b, sizeof b, "  %s - %s: %.1f km in %ld'", d.linea.fermate[i - 1].nome.c_str(), f.nome.c_str(),
                  (f.punto_fermata - d.linea.fermate[i - 1].punto_fermata) / 1000.0, std::lround(f.percorrenza_prevista / 60));
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    t.push_back(s);
  }
  t.push_back("");
  t.push_back("Le ore sono quelle di arrivo e di partenza della testa del treno; ½ = 30 secondi.");
  t.push_back("Il treno ferma in tutte le località indicate; servizio viaggiatori con apertura porte");
  t.push_back("a cura del personale di bordo dopo l'arresto completo.");
  return t;
}

// --- slow-down notice ---------------------------------------------------------------------

std::vector<std::string> rallentamenti(const documenti& d) {
  std::vector<std::string> t;
  t.push_back("BOLLETTINO DEI RALLENTAMENTI");
  t.push_back("Linea " + d.prima() + " - " + d.ultima() + " - valido per il treno " + d.linea.scenario.titolo_treno);
  t.push_back("");
  int n = 1;
  for (const auto& r : d.extra.rallentamenti) {
    t.push_back(std::to_string(n++) + ") Tra " + d.tra_stazioni(r.da) + ", binario percorso dal treno:");
    t.push_back("   dal km " + d.km_testo(r.da) + " al km " + d.km_testo(r.a) + " (" + std::to_string(r.a - r.da) +
                " m)   velocità massima " + std::to_string(r.velocita) + " km/h");
    t.push_back("   Causa: lavori di rinnovo del binario.");
    t.push_back("   Segnalato con tabella di avviso a " + std::to_string(r.avviso) +
                " m, tabelle di inizio e di fine rallentamento.");
    t.push_back("   La velocità ridotta va rispettata dalla tabella di inizio fino a quando la coda");
    t.push_back("   del treno ha superato la tabella di fine.");
    t.push_back("");
  }
  if (!d.extra.tratti_neutri.empty())
    t.push_back("Tratto neutro al km " + d.km_testo(d.extra.tratti_neutri.front()) +
                ": percorrerlo con la trazione disinserita (tabelle di preavviso e di sezionamento).");
  t.push_back("");
  t.push_back("Il Dirigente Movimento");
  return t;
}

// --- route notes (RTF) --------------------------------------------------------------------

// RTF text of a UTF-8 string: characters of code page 1252 above 127 as \'hh escapes.
std::string rtf(const std::string& utf8) {
  std::string r;
  for (unsigned char c : cp1252_da_utf8(utf8)) {
    if (c == '\\' || c == '{' || c == '}') {
      r += '\\';
      r += char(c);
    } else if (c >= 128) {
      char b[8];
      std::snprintf(b, sizeof b, "\\'%02x", c);
      r += b;
    } else {
      r += char(c);
    }
  }
  return r;
}

std::string note(const documenti& d) {
  std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\r\n";
  s += "{\\colortbl;\\red0\\green0\\blue0;\\red160\\green0\\blue0;\\red0\\green60\\blue140;}\r\n";
  const auto titolo = [&](const std::string& t) { s += "\\pard\\sb200\\sa80\\b\\fs26\\cf3 " + rtf(t) + "\\b0\\fs20\\cf1\\par\r\n"; };
  const auto par = [&](const std::string& t) { s += "\\pard\\sa60\\fs20 " + rtf(t) + "\\par\r\n"; };
  s += "\\pard\\qc\\b\\fs32 " + rtf("Note dello scenario") + "\\b0\\par\r\n";
  s += "\\pard\\qc\\fs22 " + rtf("Treno " + d.linea.scenario.titolo_treno + " " + d.prima() + " - " + d.ultima() +
                                 ", locomotiva E." + d.linea.scenario.mezzi) + "\\par\r\n";
  titolo("Il servizio");
  par("Regionale del mattino lungo la valle del Bisenzio: partenza da " + d.prima() + " alle " +
      documenti::ora(d.linea.fermate.front().partenza, ':') + ", fermate in tutte le località, arrivo a " + d.ultima() +
      " alle " + documenti::ora(d.linea.fermate.back().arrivo, ':') + ". Il treno è pronto a partire: pantografo alzato, "
      "interruttore rapido chiuso, freno continuo carico. Attendere il segnale di partenza a via libera e l'ora di partenza.");
  titolo("La linea");
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", d.linea.scenario.lunghezza / 1000.0);
  std::string lunghezza = b;
  std::replace(lunghezza.begin(), lunghezza.end(), '.', ',');
  par(lunghezza + " km a doppio binario, alimentati a 3 kV in corrente continua, con progressiva decrescente dal km " +
      d.km_testo(0) + " al km " + d.km_testo(d.linea.scenario.lunghezza) + ".");
  int massima = 0;
  for (const auto& seg : d.linea.segmenti) massima = std::max(massima, int(seg.pendenza) - 100);
  par("La linea sale per quasi tutto il percorso: dopo Prato le pendenze sono modeste, da Vaiano in poi si superano a "
      "lungo le " + std::to_string(massima - 1) + " e le " + std::to_string(massima) +
      " per mille. Dosare la trazione nelle salite e non lasciar cadere la velocità nelle gallerie, dove "
      "l'aderenza può essere ridotta.");
  std::string gal = "Gallerie: ";
  for (size_t i = 0; i < d.extra.gallerie.size(); ++i) {
    const auto& g = d.extra.gallerie[i];
    gal += (i ? "; " : "") + g.nome + " (km " + d.km_testo(g.da) + ", " + std::to_string(g.a - g.da) + " m)";
  }
  par(gal + ".");
  titolo("Punti da ricordare");
  s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  " + rtf("Uscendo da " + d.prima() + " la velocità resta limitata a " +
       std::to_string(d.velocita(200)) + " km/h fino al km " + d.km_testo(1300) + ".") + "\\par}\r\n";
  for (const auto& r : d.extra.rallentamenti)
    s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  \\cf2\\b " + rtf("Rallentamento a " + std::to_string(r.velocita) +
         " km/h") + "\\b0\\cf1  " + rtf("dal km " + d.km_testo(r.da) + " al km " + d.km_testo(r.a) + " tra " +
         d.tra_stazioni(r.da) + ", preavvisato a " + std::to_string(r.avviso) + " m.") + "\\par}\r\n";
  for (int32_t n : d.extra.tratti_neutri)
    s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  " + rtf("Tratto neutro al km " + d.km_testo(n) +
         ": disinserire la trazione e aprire l'interruttore rapido prima della tabella di sezionamento, richiuderlo dopo.") +
         "\\par}\r\n";
  s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  " + rtf("Banchi di nebbia tra Prato Santa Lucia e Vaiano: regolare la "
       "marcia in base alla visibilità dei segnali.") + "\\par}\r\n";
  s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  " + rtf("A Vaiano, durante la sosta, eseguire la prova del freno "
       "continuo quando viene richiesta.") + "\\par}\r\n";
  titolo("Documenti a bordo");
  par("Nel menu Documenti: la scheda treno, l'orario di servizio, il bollettino dei rallentamenti, il profilo della "
      "linea e i dati principali della locomotiva. Pag su e Pag giù sfogliano i documenti; Esc torna alla cabina.");
  s += "}\r\n";
  return s;
}

// --- pictures -----------------------------------------------------------------------------

QString q(const std::string& s) { return QString::fromUtf8(s); }

QFont carattere(double punti, bool grassetto = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(int(std::lround(punti)));
  f.setBold(grassetto);
  return f;
}

QImage profilo(const documenti& d) {
  const int L = d.linea.scenario.lunghezza;
  const int larghezza = 1700, altezza = 760;
  const double x0 = 70, x1 = larghezza - 40;
  const auto x_di = [&](double metro) { return x0 + (x1 - x0) * metro / L; };
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  im.fill(QColor(250, 248, 240));
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  p.setPen(QColor(20, 30, 60));
  p.setFont(carattere(24, true));
  p.drawText(QRectF(0, 10, larghezza, 34), Qt::AlignCenter,
             q("Linea " + d.prima() + " - " + d.ultima() + "  -  profilo altimetrico e fascicolo di linea"));
  p.setFont(carattere(14));
  p.drawText(QRectF(0, 42, larghezza, 18), Qt::AlignCenter,
             q("doppio binario, 3 kV c.c., ripetizione segnali a 9 codici; progressive decrescenti verso " + d.ultima()));

  // Elevation: the sum of the gradients from the start, 100 m above sea level at Prato.
  std::vector<double> quota(size_t(L / 50) + 1, 0.0);
  double h = 63;
  for (size_t k = 0; k < quota.size(); ++k) {
    quota[k] = h;
    h += d.pendenza(int32_t(k * 50)) * 50 / 1000.0;
  }
  const double qmin = 40, qmax = std::ceil((*std::max_element(quota.begin(), quota.end()) + 40) / 50) * 50;
  const double y_alto = 110, y_basso = 400;
  const auto y_di = [&](double m) { return y_basso - (y_basso - y_alto) * (m - qmin) / (qmax - qmin); };

  // Grid and elevation scale.
  p.setFont(carattere(12));
  for (double m = 50; m <= qmax; m += 50) {
    p.setPen(QColor(215, 210, 195));
    p.drawLine(QPointF(x0, y_di(m)), QPointF(x1, y_di(m)));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(5, y_di(m) - 8, 60, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(int(m)) + " m");
  }
  // Tunnels.
  // Labels of neighbouring tunnels alternate between two rows.
  for (size_t i = 0; i < d.extra.gallerie.size(); ++i) {
    const auto& g = d.extra.gallerie[i];
    p.fillRect(QRectF(x_di(g.da), y_alto - 20, x_di(g.a) - x_di(g.da), 10), QColor(70, 60, 50));
    p.setPen(QColor(70, 60, 50));
    const double riga = i % 2 == 0 ? y_alto - 40 : y_alto - 56;
    p.drawText(QRectF(x_di(g.da) - 60, riga, x_di(g.a) - x_di(g.da) + 120, 16), Qt::AlignCenter, q("Gall. " + g.nome));
  }
  // Profile.
  QPainterPath percorso;
  percorso.moveTo(x_di(0), y_basso);
  for (size_t k = 0; k < quota.size(); ++k) percorso.lineTo(x_di(double(k * 50)), y_di(quota[k]));
  percorso.lineTo(x_di(L), y_basso);
  percorso.closeSubpath();
  p.fillPath(percorso, QColor(196, 214, 178));
  p.setPen(QPen(QColor(40, 80, 30), 2));
  for (size_t k = 1; k < quota.size(); ++k)
    p.drawLine(QPointF(x_di(double((k - 1) * 50)), y_di(quota[k - 1])), QPointF(x_di(double(k * 50)), y_di(quota[k])));

  // Stations.
  for (const auto& f : d.linea.fermate) {
    const double x = x_di(f.punto_fermata);
    p.setPen(QPen(QColor(150, 20, 20), 1, Qt::DashLine));
    p.drawLine(QPointF(x, y_alto), QPointF(x, y_basso + 250));
    p.save();
    p.translate(x - 4, y_basso - 8);
    p.rotate(-90);
    p.setPen(QColor(150, 20, 20));
    p.setFont(carattere(15, true));
    p.drawText(QPointF(0, 0), q(maiuscolo(f.nome)));
    p.restore();
  }

  // Bands under the profile: chainage, gradient, line speed.
  const double b1 = 420, b2 = 480, b3 = 540, b4 = 600, b5 = 660;
  p.setPen(QColor(40, 40, 40));
  p.setFont(carattere(13, true));
  for (auto [y, t] : {std::pair{b1, "km"}, std::pair{b2, "i ‰"}, std::pair{b3, "V km/h"}, std::pair{b4, "RS"}}) {
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawText(QRectF(5, y + 4, 60, 50), Qt::AlignLeft | Qt::AlignTop, q(t));
  }
  p.drawLine(QPointF(x0, b5), QPointF(x1, b5));
  p.setFont(carattere(12));
  for (int m = 0; m <= L; m += 1000) {
    p.drawLine(QPointF(x_di(m), b1), QPointF(x_di(m), b1 + 8));
    p.drawText(QRectF(x_di(m) - 30, b1 + 10, 60, 16), Qt::AlignCenter, q(d.km_breve(m)));
  }
  // Gradient and speed runs.
  const auto tratti = [&](double y, auto valore, auto testo) {
    int inizio = 0;
    for (int m = 50; m <= L; m += 50) {
      if (m == L || valore(m) != valore(inizio)) {
        p.drawLine(QPointF(x_di(inizio), y), QPointF(x_di(inizio), y + 60));
        if (x_di(m) - x_di(inizio) > 26)
          p.drawText(QRectF(x_di(inizio), y + 20, x_di(m) - x_di(inizio), 20), Qt::AlignCenter, q(testo(valore(inizio))));
        inizio = m;
      }
    }
  };
  tratti(b2, [&](int m) { return d.pendenza(m); }, [](int v) { return v == 0 ? std::string("0") : std::to_string(v); });
  tratti(b3, [&](int m) { return d.velocita(m); }, [](int v) { return std::to_string(v); });
  p.drawText(QRectF(x0, b4 + 20, x1 - x0, 20), Qt::AlignCenter, q("ripetizione segnali a 9 codici su tutta la linea"));

  // Slow-downs and neutral sections.
  for (const auto& r : d.extra.rallentamenti) {
    p.fillRect(QRectF(x_di(r.da), b3 + 2, x_di(r.a) - x_di(r.da), 14), QColor(240, 200, 40));
    p.setPen(QColor(120, 80, 0));
    p.drawText(QRectF(x_di(r.da) - 60, b3 + 42, x_di(r.a) - x_di(r.da) + 120, 16), Qt::AlignCenter,
               q("rall. " + std::to_string(r.velocita)));
  }
  for (int32_t n : d.extra.tratti_neutri) {
    p.setPen(QPen(QColor(0, 60, 160), 2));
    p.drawLine(QPointF(x_di(n), y_alto - 8), QPointF(x_di(n), y_alto + 14));
    p.drawText(QRectF(x_di(n) - 70, y_alto + 14, 140, 16), Qt::AlignCenter, q("tratto neutro"));
  }
  p.setPen(QColor(60, 60, 60));
  p.setFont(carattere(12));
  p.drawText(QRectF(x0, altezza - 34, x1 - x0, 18), Qt::AlignLeft,
             q("Quote indicative sul livello del mare. Pendenze in millesimi, positive in salita verso " + d.ultima() +
               ". Velocità di linea per il rango B."));
  p.end();
  return im;
}

QImage dati_locomotiva(const documenti& d) {
  const auto* loco = d.voce(d.linea.scenario.mezzi);
  const int larghezza = 790, altezza = 590;
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  im.fill(QColor(255, 255, 255));
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(20, 20, 20));
  p.setFont(carattere(26, true));
  p.drawText(QRectF(0, 12, larghezza, 36), Qt::AlignCenter, q("Locomotiva E." + d.linea.scenario.mezzi + " - dati principali"));

  // Side view: body, cabs, bogies, pantographs.
  const double bx = 95, by = 105, bl = 600, bh = 110;
  p.setPen(QPen(QColor(30, 30, 30), 2));
  QPainterPath cassa;
  cassa.moveTo(bx + 40, by);
  cassa.lineTo(bx + bl - 40, by);
  cassa.quadTo(bx + bl, by + 10, bx + bl, by + 55);
  cassa.lineTo(bx + bl, by + bh);
  cassa.lineTo(bx, by + bh);
  cassa.lineTo(bx, by + 55);
  cassa.quadTo(bx, by + 10, bx + 40, by);
  p.fillPath(cassa, QColor(40, 90, 150));
  p.drawPath(cassa);
  p.fillRect(QRectF(bx, by + 70, bl, 14), QColor(225, 225, 225));
  for (double x : {bx + 12.0, bx + bl - 52.0}) p.fillRect(QRectF(x, by + 22, 40, 28), QColor(200, 220, 235));
  for (int k = 0; k < 6; ++k) p.fillRect(QRectF(bx + 110 + k * 66, by + 28, 44, 22), QColor(120, 150, 180));
  for (double c : {bx + 130.0, bx + bl - 130.0}) {
    p.fillRect(QRectF(c - 80, by + bh, 160, 18), QColor(50, 50, 50));
    p.setBrush(QColor(30, 30, 30));
    for (double r : {c - 50, c + 50}) p.drawEllipse(QPointF(r, by + bh + 30), 22, 22);
    p.setBrush(Qt::NoBrush);
  }
  p.drawLine(QPointF(bx - 20, by + bh + 52), QPointF(bx + bl + 20, by + bh + 52));
  for (double c : {bx + 170.0, bx + bl - 170.0}) {
    p.drawLine(QPointF(c - 30, by), QPointF(c, by - 38));
    p.drawLine(QPointF(c + 30, by), QPointF(c, by - 38));
    p.drawLine(QPointF(c - 28, by - 38), QPointF(c + 28, by - 38));
  }

  const std::vector<std::pair<std::string, std::string>> righe = {
      {"Rodiggio", "Bo'Bo' - due carrelli a due assi motori"},
      {"Alimentazione", "3 kV corrente continua, due pantografi"},
      {"Massa in servizio", (loco ? loco->m : "-") + " t    massa frenata " + (loco ? loco->mf : "-") + " t"},
      {"Lunghezza fra i respingenti", (loco ? QString::fromStdString(loco->l).replace('.', ',').toStdString() : "-") + " m"},
      {"Velocità massima", (loco ? loco->vmax : "-") + " km/h"},
      {"Motori di trazione", "4, a corrente continua, eccitazione in serie"},
      {"Combinazioni", "0 - M (comando manuale) - S (serie) - P (parallelo)"},
      {"Avviamento", "reostatico, a tacche automatiche con regolazione della corrente"},
      {"Indebolimento di campo", "5 gradini in serie e in parallelo"},
      {"Freni", "continuo automatico, moderabile (diretto), a mano; sabbiere"},
      {"Sicurezza", "ripetizione segnali a 9 codici, vigilante"},
      {"Ausiliari", "compressori, ventilatori reostati (VR), compressore ausiliario"},
  };
  double y = 275;
  for (const auto& [k, v] : righe) {
    p.setPen(QColor(215, 215, 215));
    p.drawLine(QPointF(40, y + 22), QPointF(larghezza - 40, y + 22));
    p.setPen(QColor(20, 20, 20));
    p.setFont(carattere(15, true));
    p.drawText(QRectF(40, y, 250, 22), Qt::AlignLeft | Qt::AlignVCenter, q(k));
    p.setFont(carattere(15));
    p.drawText(QRectF(290, y, larghezza - 330, 22), Qt::AlignLeft | Qt::AlignVCenter, q(v));
    y += 24;
  }
  p.setFont(carattere(12));
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRectF(40, altezza - 24, larghezza - 80, 18), Qt::AlignLeft,
             q("Prima di partire: pantografo alzato, interruttore rapido chiuso, freno continuo carico a 5 bar."));
  p.end();
  return im;
}

bool salva_immagine(const QImage& im, const std::string& percorso, const char* formato) {
  return scrittura::scrivi_immagine(im, percorso, formato, 92);
}

}  // namespace
}  // namespace vardomix

int main(int argc, char** argv) {
  using namespace vardomix;
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "uso: %s <descrizione.txt> <treno.txt> <cartella scenari> [treno]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const auto testo = leggi_file_intero(argv[1], size_t(16) << 20);
  if (!testo) {
    std::fprintf(stderr, "documenti: non leggo %s\n", argv[1]);
    return 1;
  }
  tipo_catalogo catalogo;
  std::string problema;
  if (!leggi_catalogo_sorgente(argv[2], catalogo, problema)) {
    std::fprintf(stderr, "documenti: %s\n", problema.c_str());
    return 1;
  }
  const std::string descrizione(testo->begin(), testo->end());
  // The description may carry several trains: the documents are those of the train named
  // after the folder (the first when none is named).
  std::vector<linea_compilata> treni;
  errore_linea errore;
  if (!compila_treni(descrizione, &catalogo, treni, errore) || treni.empty()) {
    std::fprintf(stderr, "documenti: riga %d: %s\n", errore.riga, errore.messaggio.c_str());
    return 1;
  }
  const linea_compilata* scelto = &treni.front();
  if (argc > 4) {
    scelto = nullptr;
    for (const linea_compilata& t : treni)
      if (t.scenario.titolo_treno == argv[4]) scelto = &t;
    if (scelto == nullptr) {
      std::fprintf(stderr, "documenti: la descrizione non ha il treno %s\n", argv[4]);
      return 1;
    }
  }
  const linea_compilata& linea = *scelto;
  if (linea.fermate.size() < 2) {
    std::fprintf(stderr, "documenti: la linea non ha stazioni\n");
    return 1;
  }
  documenti d{linea, catalogo, leggi_extra(descrizione)};
  const std::string cartella = std::string(argv[3]) + "/";
  const std::string base = cartella + linea.scenario.titolo_linea + "_" + linea.scenario.titolo_treno + "_";
  bool ok = scrivi_testo(base + "scheda_treno.txt", scheda_treno(d)) && scrivi_testo(base + "orario.txt", orario(d)) &&
            scrivi_testo(base + "rallentamenti.txt", rallentamenti(d)) &&
            scrivi_file_intero(base + "note.rtf", note(d)) &&
            salva_immagine(profilo(d), cartella + linea.scenario.titolo_linea + "_linea Profilo della linea.jpg", "JPG") &&
            salva_immagine(dati_locomotiva(d), base + "dmdt" + linea.scenario.mezzi + " dati principali.bmp", "BMP");
  if (!ok) {
    std::fprintf(stderr, "documenti: impossibile scrivere i documenti in %s\n", argv[3]);
    return 1;
  }
  return 0;
}

#pragma once
// The zone chart: the run recording drawn over a template picture (speed, distance marker,
// cab-signal flag rows, hour marks), shown in the document area and archived under a name in
// the folder Zone. Before a scenario or the program is left, a recording still running is
// offered as a chart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "platform/superficie.h"

namespace vardomix {

// Geometry of a chart template (pixels of the chart, y downward).
struct geometria_zona {
  std::string modello;      // program path of the template picture
  int32_t y_velocita_zero;  // y of 0 km/h
  double scala_velocita;    // px per km/h
  double tetto_velocita;    // km/h: higher speeds are drawn at it
  int32_t y_distanza_zero;  // y of the distance marker 0 m
};
// The E.444R template (bmp\Zona220.bmp), or the one of every other vehicle (bmp\Zona180.bmp).
geometria_zona geometria_zona_mezzo(const std::string& tipo_mezzo);

// x of the chart's start, and its step per sample (2 s).
inline constexpr double x_inizio_zona = 55;
inline constexpr double passo_x_zona = 1 / 1.3;
// The widest canvas the chart grows to (about 24 hours of recording with room to spare).
inline constexpr int32_t larghezza_massima_zona = 65000;

// y of a sample's speed and distance marker, and of flag rows 1…4 (row 4 never moves).
int32_t y_velocita_zona(const geometria_zona& g, const tipo_campione_zona& c);
int32_t y_distanza_zona(const geometria_zona& g, const tipo_campione_zona& c);
int32_t y_riga_indicatori(int riga, const tipo_campione_zona& c);

// The corner pass: where the distance marker turns, the sample after the turn is replaced by
// the one before it with the marker set to 500 (a maximum) or 0 (a minimum).
void zona_correggi_angoli(std::vector<tipo_campione_zona>& campioni);
// Draws the samples on the canvas, which holds the template (modello, W its width) as it is;
// the canvas grows by the template's width whenever the pen comes within 30 px of its right
// edge, each new part a copy of the template it holds. lettere is the scratch picture on which
// an hour is lettered.
void zona_disegna(const std::vector<tipo_campione_zona>& campioni, const geometria_zona& g, Superficie& tela,
                  const Superficie& modello, Superficie& lettere);

// Builds Zone\temp\temp.bmp from scenari\zona.tmp (the zone file corrected in place by the
// corner pass). Nothing is shown: it tells whether the chart was made, could not be drawn (the
// template or the zone file cannot be read) or could not be written. A chart made is handed
// over in grafico, when given.
enum class esito_grafico_zona { creato, non_disegnato, non_scritto };
esito_grafico_zona zona_crea_immagine(Superficie* grafico = nullptr);
// Ends the recording and shows its chart.
void zona_estrai_Click();
// Shows a chart picture in the document area: from Zone\temp in mode 1, else from Zone; a
// chart as wide as the canvas grows is shown whole.
void zona_visualizza(const std::string& nome);
// The archive chooser (the file chooser on the folder Zone).
void zona_archivio_Click();

// An archive name as typed: trimmed; nullopt when, after trimming, it holds a separator, "..",
// a colon, a character that file names may not hold, or a control character. An empty name
// is returned empty (the driver declines to archive).
std::optional<std::string> nome_archivio_zona(const std::string& digitato);

}  // namespace vardomix

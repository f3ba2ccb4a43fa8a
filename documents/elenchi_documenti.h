#pragma once
// The scenario's documents: the three sorted lists of document names (train, line, traction
// unit and rolling stock) found by their file names in the scenario folder, the menu caption
// of a name, and the train-document submenu.
#include <string>

namespace vardomix {

// Rebuilds the train and line lists from the scenario folder, sorts them, then rebuilds the
// traction list. The train and line submenus are filled afterwards by menu_attiva.
void memorizza_documenti();
// Rebuilds and sorts the traction list and fills its submenu.
void memorizza_documenti_mezzi_di_trazione();
// Whether a traction document's name belongs to the configured train: it holds the traction
// unit's document word or the type of one of the consist rows.
bool verifica_documento_mezzo(const std::string& nome);
// The ordering of the lists: true when a comes after b (blanks ignored, the train sheet first,
// then by character code).
bool documento_stringa1_maggiore_stringa2(const std::string& a, const std::string& b);
// The menu caption of a document name ("Treno N10" becomes "Treno    N° 10").
std::string documento_nome(const std::string& nome);
// Fills the train-document submenu from its list and enables or disables it.
void menu_attiva_documenti_treno();

// Program paths without extension of the documents of each list (entry appended).
std::string base_documento_treno(const std::string& voce);
std::string base_documento_linea(const std::string& voce);
std::string base_documento_mezzo(const std::string& voce);
// The base path of slot `indice` of list `tipo` (0 train, 1 line, 2 traction); "" for an
// empty slot or a list outside 0…2.
std::string base_documento(int tipo, int indice);

}  // namespace vardomix

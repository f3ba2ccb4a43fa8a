#pragma once
// The controls of the train-configuration dialog. Their lists hold the rolling-stock
// catalogue and the selections hold the configured train: the catalogue load fills them, the
// consist computation selects in them and writes the read-outs, and other parts of the program
// read the selections (brake models, documents, the saved run state).
//
// The dialog places them on the main window (containers, positions, captions) and shows the
// frames; until then they are window-less objects whose lists and selections work all the same.
#include "platform/controlli.h"

namespace vardomix {

// Frames.
inline Frame Configurazione{"Configurazione"};                              // traction selector, while open
inline Frame Configurazione_vetture_carri{"Configurazione_vetture_carri"};  // locomotive-hauled trains
inline Frame Configurazione_parametro_freno{"Configurazione_parametro_freno"};  // brake characteristics
inline Frame Configurazione_642{"Configurazione_642"};                      // ALe 642 consists
inline Frame Configurazione_taf{"Configurazione_taf"};                      // TAF consists
inline Frame Frame3{"Frame3"};                                              // door options

// Traction unit: the selector and its parallel read-only lists (one entry per catalogue line).
inline ComboBox Combo_mezzo_di_trazione{"Combo_mezzo_di_trazione"};
inline ComboBox Combo_loc_tipo{"Combo_loc_tipo"};
inline ComboBox Combo_loc_m{"Combo_loc_m"};
inline ComboBox Combo_loc_mf{"Combo_loc_mf"};
inline ComboBox Combo_loc_l{"Combo_loc_l"};
inline ComboBox Combo_loc_vmax{"Combo_loc_vmax"};
inline ComboBox Combo_loc_r{"Combo_loc_r"};
inline ComboBox Combo_loc_f{"Combo_loc_f"};
inline ComboBox Combo_loc_ft{"Combo_loc_ft"};
inline ComboBox Combo_loc_viaggiatori{"Combo_loc_viaggiatori"};

// Hauled rolling stock, rows 0..3; entry 0 of the type lists is the empty row.
inline ArrayControlli<ComboBox> Combo_rotabili_tipo{"Combo_rotabili_tipo", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_numero{"Combo_rotabili_numero", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_freno_escluso{"Combo_rotabili_freno_escluso", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_m{"Combo_rotabili_m", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_mf{"Combo_rotabili_mf", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_l{"Combo_rotabili_l", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_vmax{"Combo_rotabili_vmax", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_r{"Combo_rotabili_r", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_f{"Combo_rotabili_f", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_ft{"Combo_rotabili_ft", 0, 3};
inline ArrayControlli<ComboBox> Combo_rotabili_viaggiatori{"Combo_rotabili_viaggiatori", 0, 3};

// Multiple-unit consists and their bogie selectors: Combo3(0) TAF motor bogies, (1) TAF
// carrying bogies, (2) ALe 642 motor cars, (3) semi-pilot trailers, (4) trailers.
inline ComboBox Combo_642{"Combo_642"};
inline ComboBox Combo_taf{"Combo_taf"};
inline ArrayControlli<ComboBox> Combo3{"Combo3", 0, 4};

// Brake characteristics: type names, mean brake response, block-braked share (0) and the
// ALe 642 motor-car share (1).
inline ComboBox Combo2{"Combo2"};
inline ComboBox Combo4{"Combo4"};
inline ComboBox Combo5{"Combo5"};
inline ComboBox Combo6{"Combo6"};
inline ComboBox Combo7{"Combo7"};
inline ComboBox Combo9{"Combo9"};
inline ArrayControlli<ComboBox> Combo1{"Combo1", 0, 1};

// Read-outs; index 0 locomotive-hauled, 1 ALe 642, 2 TAF.
inline TextBox Text_numero_rotabili_rimorchiati{"Text_numero_rotabili_rimorchiati"};
inline TextBox Text_treno_massa_rimorchiata{"Text_treno_massa_rimorchiata"};
inline ArrayControlli<TextBox> Text_treno_massa{"Text_treno_massa", 0, 2};
inline ArrayControlli<TextBox> Text_treno_pmf{"Text_treno_pmf", 0, 2};
inline ArrayControlli<TextBox> Text_treno_pmf_arrotondata{"Text_treno_pmf_arrotondata", 0, 0};
inline ArrayControlli<TextBox> Text_treno_lunghezza{"Text_treno_lunghezza", 0, 2};

// Main-reservoir pipe, passenger service (the three boxes always agree), door options 0..5.
inline CheckBox Check_condotta_principale{"Check_condotta_principale"};
inline ArrayControlli<CheckBox> Check3{"Check3", 0, 2};
inline ArrayControlli<OptionButton> Option1{"Option1", 0, 5};

// Buttons: confirm (by frame index), restore, close and open the brake characteristics.
inline ArrayControlli<CommandButton> Command10{"Command10", 0, 2};
inline ArrayControlli<CommandButton> Command11{"Command11", 0, 2};
inline CommandButton Command12{"Command12"};
inline CommandButton Command13{"Command13"};

// Captions of the dialog; element 15 is the notice that a two-unit TAF cannot be confirmed.
inline ArrayControlli<Label> Label33{"Label33", 0, 15};

// The other captions of the dialog: column headings, read-out names, consist and bogie names.
inline ArrayControlli<Label> Label6{"Label6", 0, 4};
inline ArrayControlli<Label> Label11{"Label11", 0, 1};
inline ArrayControlli<Label> Label17{"Label17", 0, 13};
inline ArrayControlli<Label> Label32{"Label32", 0, 1};
inline Label Label2{"Label2"};
inline Label Label4{"Label4"};
inline Label Label5{"Label5"};
inline Label Label10{"Label10"};
inline Label Label12{"Label12"};
inline Label Label18{"Label18"};
inline Label Label19{"Label19"};
inline Label Label20{"Label20"};
inline Label Label21{"Label21"};
inline Label Label22{"Label22"};
inline Label Label23{"Label23"};
inline Label Label29{"Label29"};
inline Label Label30{"Label30"};
inline Label Label31{"Label31"};

}  // namespace vardomix

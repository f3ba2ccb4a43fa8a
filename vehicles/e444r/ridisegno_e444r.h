#pragma once
// The E.444R's full redraw, and the scenery of the view as the run procedure and the full
// redraw choose it by the layout code of the current station.
namespace vardomix {

// Redraws the whole picture at once, without the change tests of the frame loop: the scene
// ahead, the cab frame over it, every dial background, every lamp and switch, the panel's
// contents, every needle and every handle. Called through disegna_una_volta.
void e444r_disegna_una_volta();

// The scenery for the current station's layout code (the open line when stazione_corrente is
// 0): track bed, fog, distant mountains, poles and objects, calling `passo_suoni` (when not
// null) between the steps. A layout code of no station family draws nothing; false then.
bool e444r_disegna_paesaggio(void (*passo_suoni)());

// Lays the desk's part over the view (slot 9 through its mask, slot 8) on the scene canvas at
// (0, scostamento_vista).
void e444r_sovrapponi_cabina();

}  // namespace vardomix

#pragma once
// The night sky and the daylight on the background panorama. The panorama is held twice
// (Form2.Picture3): 1 as loaded, 0 the working copy that is drawn. The relighting rewrites the
// copy from the picture as loaded one pixel row per call, scaled by the daylight, in four
// interlaced passes (rows 0, 4, 8 …, then 2, 6 …, 1, 5 …, 3, 7 …); a whole cycle keeps the
// factor it started with and leaves it in luminosita_applicata. At night the stars of the
// panorama's star list are drawn into the copy, a pass of 200 stars a frame, the picture
// showing the last completed pass; bad weather hides them.
namespace vardomix {

// Advances the stars by one step and draws the last completed pass.
void disegna_stelle();
// One step of the background relighting: one row, or the change to the next pass.
void luminosita_sfondo_varia();
// Brings the sky, the stars and the lighting to the current time at once.
void assesta_cielo();
// Samples the canvas at rows 187 and 192 of a moving column; draws nothing, and no drawing
// step calls it.
void sfumatura_progressiva();

}  // namespace vardomix

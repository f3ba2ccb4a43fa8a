#pragma once
// The document viewer: a document of the lists shown in place of the scene, a picture in a
// scrollable frame or a text in the text window, under the bar with its title and the
// previous, next, print and leave buttons. The run goes on behind it unless paused.
#include <cstdint>
#include <string>

namespace vardomix {

// Shows the document whose program path without extension is given; the caller has set
// tipo_documento_visualizzato and the index of that list. A missing or unreadable document
// is reported in an information box and the scene comes back.
void documenti_visualizza(const std::string& percorso);
// Hides the viewer; the view-offset buttons follow the check of visualizza_scroll_finestra.
void documenti_nascondi();
// Item Index of the train, line or traction submenu: shows its document, or closes it when
// it is the one on screen.
void d__Click(int16_t Index);
void dl__Click(int16_t Index);
void dmdt__Click(int16_t Index);
// Previous and next document through the three lists (in a chart chooser mode: the chooser's files).
void Command2_Click();
void Command3_Click();
// Scroll bars of the picture.
void HScroll1_Change();
void HScroll1_Scroll();
void VScroll1_Change();
void VScroll1_Scroll();
void VScroll1_GotFocus();

// The file of a document: the base path with the first extension found (".bmp", ".rle",
// ".wmf", ".gif", ".jpg", ".txt"), "" when none exists.
std::string file_documento(const std::string& base);
// Lays out the picture frame and its scroll bars for a picture of w × h pixels.
void disponi_riquadro_immagine(int32_t w, int32_t h);
// The picture in Image1 laid out so and shown, its scroll bars in front of the frame.
void mostra_riquadro_immagine();
// The bar's title: two blanks, the title and two blanks in Label1, on white, at the bar's
// left and halfway down the buttons' height.
void titolo_barra_documenti(const std::string& titolo);

}  // namespace vardomix

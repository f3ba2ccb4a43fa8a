#pragma once
// Lettering made ready before it is drawn.
#include <string>
#include <string_view>

namespace vardomix {

// Makes ready, without drawing, what DrawTextA needs to draw the one-line text in the font
// (name, size in points, weight, slant): the font at that size and the text's mask, so that
// drawing it later allocates nothing. The scene's lettering is prepared so at load.
void prepara_testo(const std::string& nome, double punti, bool grassetto, bool corsivo, std::string_view testo);

}  // namespace vardomix

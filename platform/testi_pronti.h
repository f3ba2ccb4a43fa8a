#pragma once
// Lettering made ready before it is drawn.
#include <cstddef>
#include <string>
#include <string_view>

namespace vardomix {

// Makes ready, without drawing, what DrawTextA needs to draw the one-line text in the font
// (name, size in points, weight, slant): the font at that size and the text's mask, so that
// drawing it later allocates nothing. The scene's lettering is prepared so at load.
void prepara_testo(const std::string& nome, double punti, bool grassetto, bool corsivo, std::string_view testo);
// True when that text is ready in that font (looks only: nothing is made).
bool testo_pronto(const std::string& nome, double punti, bool grassetto, bool corsivo, std::string_view testo);
// The texts kept ready and the bytes of their masks.
struct TestiPronti {
  size_t testi = 0;
  size_t byte = 0;
};
TestiPronti stato_testi_pronti();

}  // namespace vardomix

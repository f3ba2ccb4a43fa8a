#pragma once
// The type-2 catenary portal of the section drawn.

namespace vardomix {

void palone2();

}  // namespace vardomix

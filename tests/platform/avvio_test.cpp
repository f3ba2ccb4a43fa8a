/*
 * Checks that the program folder's path is not empty and has no final slash.
 */
#include <gtest/gtest.h>

#include "platform/eventi.h"

namespace prova_avvio {

TEST(Avvio, CartellaProgrammaSenzaSeparatoreFinale) {
  const std::string cartella = vardomix::cartella_programma();
  ASSERT_FALSE(cartella.empty());
  EXPECT_NE(cartella.back(), '/');
}

}  // namespace prova_avvio

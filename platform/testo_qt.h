#pragma once
// The Qt side of the text conversions, for the platform layer only: program texts (code
// page 1252) to and from the strings of the window system.
#include <QString>
#include <string>

#include "platform/testo.h"

namespace vardomix {

inline QString qstring_da_cp1252(const std::string& testo) {
  return QString::fromStdString(utf8_da_cp1252(testo));
}
inline std::string cp1252_da_qstring(const QString& testo) {
  return cp1252_da_utf8(testo.toStdString());
}

}  // namespace vardomix

#pragma once
// UTF-8 texts of the system to Qt's and back.
#include <QString>
#include <string>
#include <string_view>

namespace orba::gui {

inline QString Q(std::string_view texto) {
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}
inline std::string S(const QString& texto) { return texto.toStdString(); }

}  // namespace orba::gui

#pragma once
// Conversions between the program's Windows-1252 text and Qt's strings.

#include <QString>
#include <string>
#include <string_view>

#include "core/cp1252.h"

namespace zielora {

inline QString toQString(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }
inline std::string fromQString(const QString& text) { return toCp1252(text.toStdString()); }

}  // namespace zielora

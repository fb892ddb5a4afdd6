// qt_text.h - Windows-1252 texts to and from QString (inside the platform layer only).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "os/codepage.h"

inline QString ToQString(std::string_view bytes) {
  std::u16string wide = WindowText(bytes);
  return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

inline std::string FromQString(const QString& text) {
  return NarrowText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

// Multi-line edits hold CR LF line ends as the system writes them; the widget holds bare line feeds.
inline QString FromSystemLines(std::string_view text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
inline std::string ToSystemLines(QString text) {
  return FromQString(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

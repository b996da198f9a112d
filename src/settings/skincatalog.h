#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

// The skins the program knows: the built-in ones compiled in as style sheets,
// and external ones, Skins/<Name>.qss beside the program.
namespace SkinCatalog {

inline const QString InternalSuffix = QStringLiteral(" (internal)");

// The built-in skins, each named with the suffix " (internal)".
const QStringList &builtInNames();

// The style sheet of the named skin: a built-in one, else <skinDirectory>/<name>.qss.
// Nothing when the name is neither, or the file cannot be read.
std::optional<QString> styleSheet(const QString &name, const QString &skinDirectory);

// `base` with the colours a sheet declares in its "palette:" comment line,
// for what a style sheet cannot reach (link colour, disabled text, bevels).
// Nothing when the sheet declares none.
std::optional<QPalette> declaredPalette(const QString &sheet, const QPalette &base);

} // namespace SkinCatalog

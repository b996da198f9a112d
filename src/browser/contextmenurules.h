#pragma once

#include <QString>

// The program's own items in a page's context menu, after the engine's.
namespace ContextMenuRules {

constexpr int SaveImageCommand = 26501;
constexpr int AboutCommand = 26502;

inline const QString SaveImageLabel = QStringLiteral("Сохранить изображение как...");
inline const QString AboutLabel = QStringLiteral("О Программе");

// The file name offered for a picture: everything after the address's last
// "/", query included, or the whole address when it has no "/".
QString suggestedFileName(const QString &address);

} // namespace ContextMenuRules

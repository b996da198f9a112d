/*
 * Resolves a skin name to the text of its style sheet, and reads the colours a sheet declares into
 * a palette. Built-in names come from a compiled-in list, each given the internal suffix, and map
 * to a Qt resource path. Any other name is read as <name>.qss from a folder the caller gives,
 * after rejecting names that could lead out of that folder. Sheets read from files have one old
 * selector rewritten. declaredPalette takes the first "palette:" line, lays its role and colour
 * pairs over a base palette, and derives the bevel shades from the button colour.
 */
#include "skincatalog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace SkinCatalog {
namespace {

// "Office2010 Blue (internal)" -> ":/skins/office2010blue.qss"
QString resourceOf(const QString &builtInName) {
    // chopped() cuts the suffix's length without checking for it, so the name must end with the
    // suffix; only names found in builtInNames() reach here, and each of those carries it.
    QString base = builtInName.chopped(InternalSuffix.size()).toLower();
    // Every space goes, not only the first: "Notes Wood" becomes "noteswood".
    base.remove(u' ');
    return QStringLiteral(":/skins/%1.qss").arg(base);
}

// An empty file that opens gives an empty string, not nullopt; only a failed open yields nothing.
// The bytes are decoded as UTF-8.
std::optional<QString> readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

const QStringList &builtInNames() {
    // Built once, on the first call; C++ makes this initialisation safe across threads. The order
    // of the list is the order of the included names.
    static const QStringList names = [] {
        QStringList list;
        // Written by scripts/make-skins, which makes the skins themselves.
        for (const char *n : {
#include "skinnames.inc"
             })
            list << QString::fromLatin1(n) + InternalSuffix;
        return list;
    }();
    return names;
}

std::optional<QString> styleSheet(const QString &name, const QString &skinDirectory) {
    // Built-in names are checked first, so a file in the skin folder named like a built-in skin is
    // never read.
    if (builtInNames().contains(name)) return readText(resourceOf(name));
    // A name is a file name in the skins folder, never a path leading out of it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.') ||
        skinDirectory.isEmpty())
        return std::nullopt;
    // For example, name "Dark" reads "<skinDirectory>/Dark.qss".
    std::optional<QString> sheet =
        readText(QDir(skinDirectory).filePath(name + QStringLiteral(".qss")));
    // The side bar's titles were push buttons once; skins of that time name them so.
    if (sheet)
        sheet->replace(QStringLiteral("QPushButton[skinSection=\"BARTITLE\"]"),
                       QStringLiteral("QAbstractButton[skinSection=\"BARTITLE\"]"));
    return sheet;
}

std::optional<QPalette> declaredPalette(const QString &sheet, const QPalette &base) {
    // MultilineOption lets ^ and $ match at each line, so the line may sit anywhere in the sheet;
    // only the first such line counts.
    static const QRegularExpression line(QStringLiteral("^\\s*palette:(.*)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(sheet);
    if (!m.hasMatch()) return std::nullopt;

    // Keys are lower case and the lookup lowercases the sheet's key, so "Window" and "WINDOW" both
    // match.
    static const QHash<QString, QPalette::ColorRole> roles = {
        {QStringLiteral("window"), QPalette::Window},
        {QStringLiteral("windowtext"), QPalette::WindowText},
        {QStringLiteral("base"), QPalette::Base},
        {QStringLiteral("alternatebase"), QPalette::AlternateBase},
        {QStringLiteral("text"), QPalette::Text},
        {QStringLiteral("button"), QPalette::Button},
        {QStringLiteral("buttontext"), QPalette::ButtonText},
        {QStringLiteral("highlight"), QPalette::Highlight},
        {QStringLiteral("highlightedtext"), QPalette::HighlightedText},
        {QStringLiteral("link"), QPalette::Link},
        {QStringLiteral("tooltipbase"), QPalette::ToolTipBase},
        {QStringLiteral("tooltiptext"), QPalette::ToolTipText},
        {QStringLiteral("placeholder"), QPalette::PlaceholderText},
    };
    QPalette palette = base;
    bool any = false;
    // "palette: window #f0f0f0; link #0066cc" gives the entries "window #f0f0f0" and "link
    // #0066cc". An entry without exactly two words, or with an invalid colour, is skipped
    // silently; a repeated key takes the later colour.
    for (const QString &entry : m.captured(1).split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() != 2 || !QColor::isValidColorName(parts[1])) continue;
        const QString key = parts[0].toLower();
        const QColor colour = QColor::fromString(parts[1]);
        // This key reaches only the Disabled group of the three text roles, and nothing else.
        if (key == QLatin1String("disabledtext")) {
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(QPalette::Disabled, role, colour);
            any = true;
        } else if (roles.contains(key)) {
            palette.setColor(QPalette::Active, roles[key], colour);
            palette.setColor(QPalette::Inactive, roles[key], colour);
            // The three text roles keep the base palette's disabled colours, so disabled text
            // stays distinct unless "disabledtext" sets it; the order of entries within the line
            // does not matter.
            if (key != QLatin1String("windowtext") && key != QLatin1String("text") &&
                key != QLatin1String("buttontext"))
                palette.setColor(QPalette::Disabled, roles[key], colour);
            any = true;
        }
    }
    // Not one recognised entry means no palette, and the caller keeps its own.
    if (!any) return std::nullopt;
    // The bevel shades the style draws with follow the button colour.
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    palette.setColor(QPalette::Light, button.lighter(150));
    palette.setColor(QPalette::Midlight, button.lighter(125));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(160));
    // Visited links take the link colour in every group.
    palette.setColor(QPalette::LinkVisited, palette.color(QPalette::Active, QPalette::Link));
    return any ? std::optional<QPalette>(palette) : std::nullopt;
}

} // namespace SkinCatalog

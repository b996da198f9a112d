/*
 * Holds the fixed list of quick-site buttons and derives from it the button-name-to-address table
 * that the toolbar looks up on a click. The list is built once, on the first call to all(), and
 * the table is built afresh from it on each call to addresses(), with the contact button added
 * last so one lookup serves both kinds of button.
 */
#include "quicksites.h"

#include "common/productlinks.h"

namespace QuickSites {

// The vector is a function-local static, so it is built on the first call and the returned
// reference stays valid for the rest of the program. The first entry's empty badge and default
// colors mean it shows the program's own icon rather than a drawn logo.
const std::vector<QuickSite> &all() {
    static const std::vector<QuickSite> sites = {
        {QStringLiteral("ToolButton25"),
         QStringLiteral("Официальный сайт программы"),
         ProductLinks::Site,
         {},
         {},
         {}},
        {QStringLiteral("ToolButton10"), QStringLiteral("Одноклассники"), QStringLiteral("ok.ru"),
         QStringLiteral("ок"), QColor(0xee, 0x82, 0x08), Qt::white},
        {QStringLiteral("ToolButton13"), QStringLiteral("Вконтакте"), QStringLiteral("vk.com"),
         QStringLiteral("VK"), QColor(0x00, 0x77, 0xff), Qt::white},
        {QStringLiteral("ToolButton5"), QStringLiteral("Фотострана"),
         QStringLiteral("fotostrana.ru"), QStringLiteral("Ф"), QColor(0xe8, 0x43, 0x2b), Qt::white},
        {QStringLiteral("ToolButton12"), QStringLiteral("YouTube"), QStringLiteral("youtube.com"),
         QStringLiteral("▶"), QColor(0xff, 0x00, 0x00), Qt::white},
        {QStringLiteral("ToolButton6"), QStringLiteral("Мой Мир"), QStringLiteral("my.mail.ru"),
         QStringLiteral("М"), QColor(0x16, 0x8d, 0xe2), QColor(0xff, 0xa9, 0x30)},
        {QStringLiteral("ToolButton11"), QStringLiteral("Твиттер"),
         QStringLiteral("https://twitter.com/"), QStringLiteral("t"), QColor(0x1d, 0xa1, 0xf2),
         Qt::white},
        {QStringLiteral("ToolButton7"), QStringLiteral("Фейсбук"),
         QStringLiteral("https://www.facebook.com/"), QStringLiteral("f"), QColor(0x18, 0x77, 0xf2),
         Qt::white},
        {QStringLiteral("ToolButton1"), QStringLiteral("2ip"), QStringLiteral("2ip.ru"),
         QStringLiteral("2ip"), QColor(0x2e, 0x7d, 0x32), Qt::white},
        {QStringLiteral("ToolButton21"), QStringLiteral("Гизметео (погода)"),
         QStringLiteral("gismeteo.ru"), QStringLiteral("G"), QColor(0x1b, 0x5f, 0xa8),
         QColor(0xff, 0xc1, 0x07)},
        {QStringLiteral("ToolButton18"), QStringLiteral("Гугл"), QStringLiteral("google.ru"),
         QStringLiteral("G"), Qt::white, QColor(0x42, 0x85, 0xf4)},
        {QStringLiteral("ToolButton22"), QStringLiteral("Яндекс"), QStringLiteral("yandex.ru"),
         QStringLiteral("Я"), QColor(0xfc, 0x3f, 0x1d), Qt::white},
        {QStringLiteral("ToolButton23"), QStringLiteral("Маил"), QStringLiteral("mail.ru"),
         QStringLiteral("@"), QColor(0x00, 0x5f, 0xf9), QColor(0xff, 0x9e, 0x00)},
        {QStringLiteral("ToolButton24"), QStringLiteral("Рамблер"), QStringLiteral("rambler.ru"),
         QStringLiteral("R"), QColor(0x31, 0x5e, 0xfb), Qt::white},
    };
    return sites;
}

// QHash::insert replaces the value of a key already present, so a name given twice keeps its last
// address. The fourteen site names are distinct and none is the contact button's, so the table
// holds 15 entries.
QHash<QString, QString> addresses() {
    QHash<QString, QString> map;
    for (const QuickSite &site : all())
        map.insert(site.name, site.address);
    // Inserted after the loop, so this address wins if a site ever shared the contact button's
    // name.
    map.insert(ContactButton, ProductLinks::ContactPage);
    return map;
}

} // namespace QuickSites

/*
 * Builds the fixed table of fifty categories once, on first use, from literal rows, and answers
 * lookups by position. build() turns the written rows into Category values and pads the positions
 * after them with empty placeholder categories. all() keeps the result in a function-local static
 * that at() and defaultNames() read. The table never changes after it is built, so references
 * returned by all() and at() stay valid for the rest of the run.
 */
#include "categorytable.h"

#include <QtGlobal>

namespace CategoryTable {
namespace {

// Each literal is read as UTF-8 because not every built-in entry is ASCII; one of them is a host
// name written in Cyrillic. Order and repeated entries are kept exactly as written.
QStringList names(std::initializer_list<const char *> hosts) {
    QStringList list;
    for (const char *host : hosts)
        list << QString::fromUtf8(host);
    return list;
}

// Produces the table in position order. A row's index in the literal list below is the category's
// position, so inserting or moving a row renumbers every later category, along with its list file
// and its line in the names file.
QList<Category> build() {
    // Titles with the hand cursor; the others show the arrow.
    const QList<int> hand = {0, 1, 3, 6, 8, 10, 12, 14, 16, 17, 19, 21, 25};

    // A row holds raw literals so the table reads compactly; the strings become QString values
    // only in the loop that builds each Category.
    struct Row {
        const char *caption;
        // A null frameClass makes the loop below generate a name from the position.
        const char *frameClass;
        int height;
        QStringList builtIn;
    };
    // Forty-three written rows, positions 0 to 42, each giving a caption, the frame's object name,
    // the frame's height and the built-in entries. Most frames are 250 high; positions 1, 25 and
    // 30 use 280, 256 and 253. Entries beginning with >>>> are stored like any other entry, and
    // nothing here treats them differently.
    QList<Row> rows = {
        {"Избранное", "TfrmMySites", 250, names({"solvirta.ru"})},
        {"Музыка", "TfrMP3", 280,
         names({"music.yandex.ru", "zvuk.com", "soundcloud.com", "last.fm", "deezer.com",
                "spotify.com", "bandcamp.com", "music.apple.com", "mixcloud.com", "genius.com",
                "discogs.com"})},
        {"Радио", "TfrmRadio", 250,
         names({"radiorecord.ru", "europaplus.ru", "rusradio.ru", "nashe.ru", "dfm.ru",
                "tunein.com/search/?query=russia", "101.ru", "radiopotok.ru"})},
        {"Видео порталы", "TfrmVideo", 250,
         names({"youtube.com", "rutube.ru", "vimeo.com", "dailymotion.com"})},
        {"Фильмы онлайн", "TfrmCinema", 250, names({"kinopoisk.ru",   "ivi.ru",
                                                    "okko.tv",        "kion.ru",
                                                    "start.ru",       "premier.one",
                                                    "wink.ru",        "more.tv",
                                                    "amediateka.ru",  "megogo.net",
                                                    "smotrim.ru",     "1tv.ru",
                                                    "ctc.ru",         "ntv.ru",
                                                    "netflix.com",    "primevideo.com",
                                                    "disneyplus.com", "max.com",
                                                    "hulu.com",       "tubitv.com",
                                                    "pluto.tv",       "mubi.com",
                                                    "kino-teatr.ru",  "kinorium.com",
                                                    "imdb.com",       "rottentomatoes.com",
                                                    "letterboxd.com"})},
        {"Клипы", "TfrmClips", 250, names({"vevo.com", "mtv.com", "muz-tv.ru"})},
        {"Игровые порталы", "TfrmGames", 250,
         names({"stopgame.ru", "igromania.ru", "playground.ru", "ign.com", "gamespot.com",
                "kanobu.ru", "cybersport.ru", "dtf.ru/games", "gog.com"})},
        {"Онлайн Игры", "TfrmOnlaneGames", 250,
         names({"lesta.ru",
                "wargaming.net",
                "warthunder.ru",
                "worldofwarcraft.com",
                "leagueoflegends.com",
                "dota2.com",
                "counter-strike.net",
                "epicgames.com",
                "roblox.com",
                "minecraft.net",
                "chess.com",
                "lichess.org",
                "vkplay.ru",
                "4game.com",
                "eveonline.com",
                "guildwars2.com",
                "pathofexile.com",
                "albiononline.com",
                "runescape.com",
                "games.yandex.ru",
                "miniclip.com",
                "poki.com",
                "kongregate.com",
                "armorgames.com",
                "crazygames.com"})},
        {"Программы / Драйвера", "TfrmSoft", 250,
         names({"softportal.com", "soft.mydiv.net", "softonic.com", "filehippo.com", "ninite.com",
                "videolan.org", "7-zip.org", ">>>>Драйвера", "amd.com/ru/support", "drp.su",
                "station-drivers.com"})},
        {"Антивирусы", "TfrmAntivir", 250,
         names({"kaspersky.ru", "drweb.ru", "free.drweb.ru/cureit/?lng=ru",
                "eset.com/ru/home/online-scanner/#download", "avast.ru/free-antivirus-download",
                "avira.com/ru/free-antivirus-windows", "virustotal.com/gui/home/upload"})},
        {"Торрент трекеры", "TfrmTrackers", 250,
         names({"rutracker.org", "nnmclub.to", "kinozal.tv", "rutor.info", "linuxtracker.org",
                "academictorrents.com", "fosstorrents.com", "publicdomaintorrents.info",
                "etree.org", "qbittorrent.org", "transmissionbt.com", "deluge-torrent.org",
                "utorrent.com", "bittorrent.com", "webtorrent.io", "tixati.com", "biglybt.com",
                "vuze.com"})},
        {"Доски объявлений", "TfrmDO", 250,
         names({"avito.ru",    "youla.ru",     "auto.ru",          "drom.ru",
                "cian.ru",     "domclick.ru",  "irr.ru",           "farpost.ru",
                "olx.kz",      "olx.uz",       "olx.pl",           "kufar.by",
                "999.md",      "list.am",      "ebay.com",         "craigslist.org",
                "gumtree.com", "leboncoin.fr", "kleinanzeigen.de", "marktplaats.nl",
                "subito.it",   "wallapop.com", "blocket.se",       "finn.no",
                "tori.fi",     "bazos.cz",     "jofogas.hu",       "2dehands.be"})},
        {"Развлекательные порталы", "TfrmHumor", 250,
         names({"pikabu.ru", "fishki.net", "yaplakal.com", "joyreactor.cc", "adme.media",
                "bigpicture.ru", "trinixy.ru", "kulichki.com", "9gag.com", "reddit.com",
                "imgur.com", "boredpanda.com", "knowyourmeme.com", "cheezburger.com",
                "theonion.com", "cracked.com", "pinterest.com", "tumblr.com"})},
        {"Анекдоты", "TfrmAnekdot", 250,
         names({"anekdot.ru", "anekdotov.net", "anekdoty.ru", "shytok.net", "nekdo.ru",
                "bugaga.ru"})},
        {"Социальные сети", "TfrmSocSet", 250,
         names({"vk.com", "ok.ru", "https://www.facebook.com/", "https://twitter.com/",
                "instagram.com", "my.mail.ru", "linkedin.com", "tiktok.com", "telegram.org",
                "livejournal.com", "dzen.ru", "pinterest.com", "tumblr.com", "snapchat.com",
                "threads.net"})},
        {"Знакомства", "TfrmZnakom", 250,
         names({"mamba.ru", "loveplanet.ru", "badoo.com", "tinder.com", "teamo.ru"})},
        {"На телефон", "TfrmMobi", 250,
         names({"4pda.to", "trashbox.ru", "rustore.ru", "play.google.com", "apps.apple.com",
                "apkpure.com", "apkmirror.com", "zedge.net"})},
        {"Почтовые сервисы", "TfrmEmail", 250,
         names({"mail.ru", "mail.yandex.ru", "gmail.com", "mail.rambler.ru", "outlook.live.com",
                "proton.me"})},
        {"Новости", "TfrmNews", 250, names({"ria.ru", "tass.ru", "interfax.ru"})},
        {"Новости IT", "TfrmItNews", 250,
         names({"habr.com", "3dnews.ru", "ixbt.com", "cnews.ru", "opennet.ru", "servernews.ru"})},
        {"Новости спорта", "TfrmSport", 250,
         names({"sports.ru", "championat.com", "sport-express.ru", "matchtv.ru", "sovsport.ru",
                "eurosport.com"})},
        {"Книги", "TfrmBooks", 250,
         names({"litres.ru", "lib.ru", "livelib.ru", "mybook.ru", "bookmate.ru", "labirint.ru",
                "gutenberg.org"})},
        {"Журналы", "TfrmJorney", 250,
         names({"kommersant.ru", "forbes.ru", "expert.ru", "nat-geo.ru", "popmech.ru"})},
        {"Рефераты", "TfrmReferats", 250,
         names({"referat.ru", "allbest.ru", "bestreferat.ru", "studfile.net", "studwood.net",
                "cyberleninka.ru", "elibrary.ru", "bibliofond.ru", "allbest.ru", "twirpx.com"})},
        {"Экзамен ПДД онлайн", "TfrmPDD", 250,
         names({"pdd24.com", "pdd.drom.ru", "гибдд.рф", "avto-russia.ru", "pdd24.com/pdd-onlain"})},
        {"Программирование", "TfrmProgGraf", 256,
         names({"github.com", "stackoverflow.com", "ru.stackoverflow.com", "cyberforum.ru",
                "metanit.com", "learn.javascript.ru", "developer.mozilla.org", "python.org"})},
        {"Графика", "TfrmGraf", 250,
         names({"behance.net", "dribbble.com", "deviantart.com", "artstation.com", "render.ru",
                "photoshop-master.ru"})},
        {"Энциклопедии", "TfrmEncik", 250,
         names({"ru.wikipedia.org", "bigenc.ru", "dic.academic.ru"})},
        {"Погода", "TfrmPogoda", 250, names({"gismeteo.ru", "rp5.ru"})},
        {"Авто", "TfrmAvto", 250,
         names({"auto.ru",
                "drom.ru",
                "drive.ru",
                "drive2.ru",
                "autonews.ru",
                "zr.ru",
                "autoreview.ru",
                "motor.ru",
                "kolesa.ru",
                "quto.ru",
                "avtovzglyad.ru",
                "5koleso.ru",
                "autostat.ru",
                "exist.ru",
                "emex.ru",
                "autodoc.ru",
                "lada.ru",
                "chery.ru",
                "haval.ru",
                "geely-motors.com",
                "toyota.com",
                "volkswagen.com",
                "bmw.com",
                "mercedes-benz.com",
                "audi.com",
                "renault.com",
                "nissan-global.com",
                "ford.com",
                "chevrolet.com",
                "mazda.com",
                "honda.com",
                "hyundai.com",
                "kia.com",
                "skoda-auto.com",
                "volvocars.com",
                "porsche.com",
                "ferrari.com",
                "lamborghini.com",
                "tesla.com",
                "subaru.com",
                "peugeot.com",
                "citroen.com",
                "fiat.com",
                "jeep.com",
                "lexus.com",
                "infiniti.com",
                "mitsubishi-motors.com",
                "topgear.com",
                "caranddriver.com",
                "motortrend.com",
                "autocar.co.uk",
                "carscoops.com",
                "euroncap.com",
                "fia.com",
                "formula1.com",
                "kbb.com"})},
        {"Поздравления / Тосты", "TfrmParty", 253,
         names({"calend.ru", "my-calend.ru", "pozdravok.com", "pozdravok.ru", "stihi.ru",
                "proza.ru", "otkritkiok.ru", "3d-galleru.ru", "mirpozitiva.ru", "tostmaster.ru",
                "tost.ru", "prazdnikmoy.ru", "pozdravlandia.ru", "vsepozdravleniya.ru",
                "pozdrav.ru", "greetings-card.com"})},
        {"Женский клуб", "TfrmWoman", 250,
         names({"woman.ru", "cosmo.ru", "elle.ru", "marieclaire.ru", "graziamagazine.ru",
                "thegirl.ru", "wday.ru", "passion.ru", "spletnik.ru", "peopletalk.ru",
                "womanhit.ru", "lady.mail.ru"})},
        {"Детский клуб", "TfrmKids", 250,
         names({"7ya.ru", "babyblog.ru", "mamsy.ru", "detmir.ru", "solnet.ee", "smeshariki.ru",
                "mult.ru", "karusel-tv.ru", "nickelodeon.ru", "disney.ru", "cartoonnetwork.com",
                "pbskids.org", "lego.com", "chudo-udo.info", "razumniki.ru"})},
        {"Работа", "TfrmJob", 250, names({"hh.ru", "superjob.ru", "rabota.ru"})},
        {"Обои", "TfrmWallpaper", 250,
         names({"wallpaperscraft.ru", "goodfon.ru", "wallhaven.cc", "unsplash.com", "pexels.com"})},
        {"Карты", "TfrmMaps", 250,
         names({"maps.yandex.ru", "2gis.ru", "maps.google.com", "openstreetmap.org"})},
        {"Облачные сервисы", "TfrmOS", 250,
         names({"disk.yandex.ru", "cloud.mail.ru", "drive.google.com", "dropbox.com",
                "onedrive.live.com"})},
        {"Платежные системы", "TfrmPay", 250,
         names({"yoomoney.ru", "qiwi.com", "webmoney.ru", "paypal.com", "payeer.com"})},
        {"Создать сайт / Форум", "TfrmCS", 250,
         names({"wordpress.org", "ucoz.ru", "tilda.cc", "wix.com", "joomla.org", "drupal.org",
                "nethouse.ru", "reg.ru", "timeweb.com", ">>>>Форумы", "phpbb.com", "mybb.com",
                "invisioncommunity.com", "discourse.org", ">>>>Блоги", "blogger.com",
                "wordpress.com", "livejournal.com", "medium.com"})},
        {"Каталоги сайтов", "TfrmKS", 250,
         names({"curlie.org", "liveinternet.ru", "top.mail.ru", "top100.rambler.ru",
                "similarweb.com", "pr-cy.ru", "be1.ru", "semrush.com", "builtwith.com",
                "alternativeto.net", "producthunt.com", "saashub.com"})},
        {"Переводчики", "TFrmTranslite", 250,
         names({"translate.yandex.ru", "translate.google.com", "deepl.com", "reverso.net"})},
        {"Интернет магазины", "TfrmShop", 250,
         names({"ozon.ru", "wildberries.ru", "market.yandex.ru", "aliexpress.ru", "dns-shop.ru",
                "mvideo.ru", "eldorado.ru", "citilink.ru", "lamoda.ru", "megamarket.ru"})},
        {"Гороскопы / Сонники", "TfrmGoro", 250,
         names({"horo.mail.ru",      "horoscopes.rambler.ru",
                "astrohelper.ru",    "1001goroskop.ru",
                "goroskop365.ru",    "astro7.ru",
                "astromeridian.ru",  "orakul.com",
                "sunhome.ru",        "astro.com",
                "astrology.com",     "horoscope.com",
                "cafeastrology.com", "astrostyle.com",
                "astroseek.com",     "sonnik-online.net",
                "sonnik.ru",         "sonnik-enigma.ru",
                "magiachisel.ru",    "horoscop.ru",
                "goroskop.ru"})},
    };
    // Pads the table to Count with placeholders. The literal list ends at position 42, so this
    // adds positions 43 to 49, each with the shared empty caption, a height of 250, no built-in
    // entries and a null frame class. The start value is tied to the row count above: rows added
    // without raising it would push the table past Count, and the assertion below would fail.
    for (int position = 43; position < Count; ++position)
        rows.append({"Пустая категория", nullptr, 250, {}});

    // Built in the order of rows; it holds Count entries only if the written rows plus the padding
    // total exactly fifty.
    QList<Category> table;
    // Each Category's position is its index here, so at(p).position equals p for every p.
    for (int position = 0; position < rows.size(); ++position) {
        const Row &row = rows[position];
        Category c;
        c.position = position;
        // Captions contain Cyrillic, so they are read as UTF-8; the frame class literals are plain
        // ASCII and are read as Latin-1.
        c.caption = QString::fromUtf8(row.caption);
        // A placeholder's frame name is built from its position: position 43 gets Tfrm43, and
        // position 49 gets Tfrm49.
        c.frameClass = row.frameClass ? QString::fromLatin1(row.frameClass)
                                      : QStringLiteral("Tfrm%1").arg(position);
        // Heights pass through unchanged, and TCategoryFrame fixes its frame to this height.
        c.height = row.height;
        // Thirteen positions get the hand cursor. Position 2, for example, is not in the list, so
        // its title shows the arrow.
        c.handCursor = hand.contains(position);
        c.builtIn = row.builtIn;
        table.append(c);
    }
    // Q_ASSERT checks only in debug builds; a release build returns the table whatever its size.
    Q_ASSERT(table.size() == Count);
    // The table is returned by value into the static in all(), where it is built only once.
    return table;
}

} // namespace

// The function-local static is built on the first call, and C++ guarantees a single initialization
// even if threads race to it. Every later call returns the same table.
const QList<Category> &all() {
    static const QList<Category> table = build();
    return table;
}

// position must lie in 0 to Count - 1. QList::at checks the range only through assertions, so a
// bad position in a release build is undefined behaviour.
const Category &at(int position) {
    // Returns a reference into the static table, valid for the program's whole run.
    return all().at(position);
}

// Starts from the side bar's captions, so the placeholders at 43 to 49 keep their shared caption
// as their default name.
QStringList defaultNames() {
    QStringList list;
    for (const Category &c : all())
        list << c.caption;
    // Positions 12, 24 and 41 take the editor's own wording instead of the caption; position 24,
    // for instance, lacks the caption's last word. These indices depend on the table order above.
    list[12] = QStringLiteral("Развекательные порталы");
    list[24] = QStringLiteral("Экзамен ПДД");
    list[41] = QStringLiteral("Интенет магазины");
    // The list has Count names, one per position, and it is what CategoryNames starts from before
    // a names file is read.
    return list;
}

// The number is plain decimal with no padding: position 7 gives Base/7.kd, and position 42 gives
// Base/42.kd. No range check is made here.
QString listFile(int position) {
    return QStringLiteral("Base/%1.kd").arg(position);
}

} // namespace CategoryTable

/*
 * Parses the arguments one at a time into an action, a list of addresses and an error text. An
 * argument not starting with '-', a lone '-', or anything after '--' counts as an address, and
 * blank ones are dropped. Help outranks version in either order, and the first unknown option ends
 * parsing with a Russian message. helpText and versionText build the program's Russian output.
 */
#include "commandline.h"

CommandLine CommandLine::parse(const QStringList &args) {
    CommandLine line;
    bool optionsEnd = false;
    for (const QString &arg : args) {
        // A lone "-" and a blank argument count as non-options; the blank one is then dropped.
        if (optionsEnd || !arg.startsWith(u'-') || arg == u"-") {
            if (!arg.trimmed().isEmpty()) line.addresses << arg;
        } else if (arg == u"--") {
            optionsEnd = true;
        } else if (arg == u"--help" || arg == u"-h") {
            line.action = Action::Help;
        } else if (arg == u"--version" || arg == u"-v") {
            // ["-h", "-v"] and ["-v", "-h"] both end as Help.
            if (line.action != Action::Help) line.action = Action::Version;
        } else {
            line.action = Action::Error;
            line.error = QStringLiteral("solvirta: неизвестный параметр «%1»\n"
                                        "Список параметров: solvirta --help\n")
                             .arg(arg);
            // Parsing stops at once, and later arguments are never looked at.
            return line;
        }
    }
    return line;
}

QString CommandLine::helpText(const QString &dataFolder) {
    return QStringLiteral("Использование: solvirta [параметры] [адрес…]\n"
                          "Сольвирта — электронный каталог ресурсов сети Интернет.\n"
                          "\n"
                          "Каждый адрес открывается в новой вкладке. Если программа уже запущена,\n"
                          "адреса открываются в её окне.\n"
                          "\n"
                          "Параметры:\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию и выйти\n"
                          "\n"
                          "Настройки, закладки, заметки, списки каталога и кэш хранятся в папке\n"
                          "  %1\n")
        .arg(dataFolder);
}

QString CommandLine::versionText() {
    // SV_VERSION must expand to a string literal, since QStringLiteral takes only a literal.
    return QStringLiteral("Сольвирта %1\n").arg(QStringLiteral(SV_VERSION));
}

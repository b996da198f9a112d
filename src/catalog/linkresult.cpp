/*
 * Turns catalogue entries into addresses to check and check results into Russian text for
 * tooltips. addressOf filters the list's lines down to http and https addresses. reasonText turns
 * a failure into a phrase, giving known HTTP statuses their short name, and describe joins the
 * state, its detail and the local date and time of the check.
 */
#include "linkresult.h"

#include <QHash>
#include <QLocale>

namespace LinkCheck {

QUrl addressOf(const QString &entry) {
    const QString text = entry.trimmed();
    // Headings and blank lines have no address.
    if (text.isEmpty() || text.startsWith(QLatin1String(">>>>"))) return {};
    // fromUserInput adds a scheme to a bare host name, so "example.org" becomes an http address
    // and entries written without a scheme are still checked.
    const QUrl url = QUrl::fromUserInput(text);
    // Addresses without a host, such as file paths, are dropped here; other schemes are dropped
    // below.
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    return url;
}

namespace {

QString httpText(int status) {
    static const QHash<int, QString> texts = {
        {400, QStringLiteral("неверный запрос")},
        {401, QStringLiteral("нужен вход")},
        {403, QStringLiteral("доступ запрещён")},
        {404, QStringLiteral("страница не найдена")},
        {405, QStringLiteral("метод не разрешён")},
        {410, QStringLiteral("страница удалена")},
        {429, QStringLiteral("слишком много запросов")},
        {500, QStringLiteral("внутренняя ошибка сервера")},
        {502, QStringLiteral("ошибка шлюза")},
        {503, QStringLiteral("сервис недоступен")},
        {504, QStringLiteral("шлюз не дождался ответа")},
    };
    // A status not in the table gives an empty string, and reasonText then shows the number alone.
    return texts.value(status);
}

QString dateText(const QDateTime &when) {
    // Shown in local time, in a fixed day, month, year, hour and minute form.
    return QLocale(QLocale::Russian)
        .toString(when.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

QString reasonText(const LinkResult &result) {
    switch (result.failure) {
    case LinkFailure::None:
        return {};
    case LinkFailure::HostNotFound:
        return QStringLiteral("сервер не найден");
    case LinkFailure::Refused:
        return QStringLiteral("соединение отклонено");
    case LinkFailure::Timeout:
        return QStringLiteral("сервер не ответил вовремя");
    case LinkFailure::HttpStatus: {
        const QString text = httpText(result.httpStatus);
        // A status in the table, such as 404, shows its number with the name in brackets; one that
        // is not, such as 418, shows the number only.
        return text.isEmpty()
                   ? QStringLiteral("ошибка HTTP %1").arg(result.httpStatus)
                   : QStringLiteral("ошибка HTTP %1 (%2)").arg(result.httpStatus).arg(text);
    }
    case LinkFailure::TooManyRedirects:
        return QStringLiteral("слишком много перенаправлений");
    case LinkFailure::Certificate:
        return QStringLiteral("ошибка защищённого соединения");
    case LinkFailure::Network:
        return QStringLiteral("ошибка сети");
    }
    // Reached only with a value outside the enum.
    return {};
}

QString describe(const LinkResult &result) {
    QString text;
    switch (result.state) {
    case LinkState::Working:
        text = QStringLiteral("Работает");
        break;
    case LinkState::Moved:
        text = QStringLiteral("Перемещён: %1").arg(result.movedTo);
        break;
    case LinkState::Slow:
        // Milliseconds to seconds with one decimal and the Russian decimal comma, so 6400 shows as
        // 6,4.
        text = QStringLiteral("Отвечает медленно: %1 с")
                   .arg(QLocale(QLocale::Russian).toString(result.elapsedMs / 1000.0, 'f', 1));
        break;
    case LinkState::Dead:
        text = QStringLiteral("Недоступен: %1").arg(reasonText(result));
        break;
    }
    // Every state gets the date line, on a line of its own below the state.
    return text + QStringLiteral("\nПроверено %1").arg(dateText(result.checkedAt));
}

} // namespace LinkCheck

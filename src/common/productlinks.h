#pragma once

#include <QString>

// The product's own addresses: its web site and pages, its groups, its mailbox.
namespace ProductLinks {
inline const QString Host = QStringLiteral("solvirta.ru");
inline const QString Site = QStringLiteral("http://") + Host + u'/';
inline const QString ContactPage = Site + QStringLiteral("index/0-3");
inline const QString VersionFile = Site + QStringLiteral("update/version.txt");
inline const QString OkGroup = QStringLiteral("http://ok.ru/group/52847193061548");
inline const QString VkPublic = QStringLiteral("http://vk.com/public81620493");
inline const QString Mailbox = QStringLiteral("pismo@") + Host;
} // namespace ProductLinks

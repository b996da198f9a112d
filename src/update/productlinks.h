#pragma once

#include <QString>

// The product's own addresses, shown in the about and update windows.
namespace ProductLinks {
inline const QString Site = QStringLiteral("http://solvirta.example/");
inline const QString OkGroup = QStringLiteral("http://ok.ru/group/52847193061548");
inline const QString VkPublic = QStringLiteral("http://vk.com/public81620493");
inline const QString Mailbox = QStringLiteral("pismo@solvirta.example");
} // namespace ProductLinks

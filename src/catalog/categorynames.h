#pragma once

#include "common/textcodec.h"

#include <QStringListModel>

// The category names as the editor lists them, one per position, with the
// encoding of the names file they were read from (UTF-8 without a mark when
// none was read).
class CategoryNames : public QStringListModel {
    Q_OBJECT
public:
    explicit CategoryNames(QObject *parent = nullptr);

    void setFromFile(const QStringList &names, TextEncoding encoding);
    TextEncoding fileEncoding() const { return m_encoding; }

private:
    TextEncoding m_encoding = TextEncoding::Utf8;
};

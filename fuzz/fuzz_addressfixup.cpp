// The address fix-up rule: any typed or stored text gives an address for the
// engine; a text without a scheme becomes an http address.
#include "browser/addressfixup.h"
#include "fuzzcheck.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    for (const QString &text :
         {QString::fromUtf8(bytes),
          QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2)}) {
        const QUrl url = urlFromAddressText(text);
        FUZZ_CHECK(text.isEmpty() == url.isEmpty());
        if (text.isEmpty()) continue;
        static const QRegularExpression schemeLike(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
        if (!schemeLike.match(text).hasMatch()) FUZZ_CHECK(url.scheme() == u"http");
        // The form handed to the engine (and to a frame's script) names the same address.
        if (url.isValid()) {
            const QUrl handedOver(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
            FUZZ_CHECK(handedOver.isValid());
            FUZZ_CHECK(handedOver.toString(QUrl::FullyEncoded) == url.toString(QUrl::FullyEncoded));
        }
    }
    return 0;
}

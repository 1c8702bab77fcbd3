/*
 * Percent-encodes a text by converting it to UTF-8 and letting Qt escape the bytes.
 */
#include "platform/rtl/CodagePourcent.h"

#include <QByteArray>

namespace plateforme {

String EncoderPourcent(std::u16string_view ATexte, std::string_view AEchappesEnPlus) {
    const std::string utf8 = EnUtf8(ATexte);
    // fromRawData borrows the bytes of utf8 without copying, so utf8 must outlive this expression.
    const QByteArray code =
        QByteArray::fromRawData(utf8.data(), static_cast<qsizetype>(utf8.size()))
            .toPercentEncoding(
                QByteArray(),
                QByteArray(AEchappesEnPlus.data(), static_cast<qsizetype>(AEchappesEnPlus.size())));
    return String(code.begin(), code.end());
}

} // namespace plateforme

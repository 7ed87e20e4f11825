/*
 * Returns the MD5 digest of the given bytes as 32 lowercase hexadecimal characters, using Qt's
 * hashing.
 */
#include "platform/foundation/Digest.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace foundation {

std::string Digest::md5Hex(std::string_view bytes) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Md5);
    return digest.toHex().toStdString();
}

}  // namespace foundation

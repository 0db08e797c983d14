#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Program files from the update server are installed only when they carry the maker's detached
// Ed25519 signature. The public key is the installation's setting [Installation] SigningKey, as
// base64 or as 64 hexadecimal digits; a signature file NAME.sig holds the 64 signature bytes, raw
// or as base64 text.
class SignatureCheck {
  public:
    // Throws LottoError when the key is missing or is not a public key.
    explicit SignatureCheck(const QString& publicKey);

    bool verify(const QByteArray& data, const QByteArray& signatureFile) const;

    static std::optional<QByteArray> parsePublicKey(const QString& text);
    static std::optional<QByteArray> parseSignature(const QByteArray& file);

  private:
    QByteArray m_key;
};

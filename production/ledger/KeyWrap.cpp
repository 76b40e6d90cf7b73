#include "production/ledger/KeyWrap.h"

#include <memory>
#include <openssl/evp.h>

namespace {

constexpr int SemiblockBytes = 8;

const EVP_CIPHER* cipherFor(const QByteArray& kek)
{
    if (kek.size() == 16)
        return EVP_aes_128_wrap();
    if (kek.size() == 32)
        return EVP_aes_256_wrap();
    return nullptr;
}

// One pass of the wrap or unwrap cipher over `input`.
QByteArray run(const QByteArray& kek, const QByteArray& input, bool encrypt)
{
    const EVP_CIPHER* cipher = cipherFor(kek);
    const int smallest = encrypt ? 2 * SemiblockBytes : 3 * SemiblockBytes;
    if (cipher == nullptr || input.size() < smallest || input.size() % SemiblockBytes != 0)
        return {};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context)
        return {};
    // OpenSSL keeps the wrap modes behind this flag, as they are not for bulk data.
    EVP_CIPHER_CTX_set_flags(context.get(), EVP_CIPHER_CTX_FLAG_WRAP_ALLOW);
    const auto* key = reinterpret_cast<const unsigned char*>(kek.constData());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return {};
    QByteArray output(input.size() + SemiblockBytes, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         input.size()) != 1)
        return {};
    int closing = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &closing) != 1)
        return {};
    output.truncate(written + closing);
    return output;
}

} // namespace

QByteArray KeyWrap::wrap(const QByteArray& kek, const QByteArray& key)
{
    return run(kek, key, true);
}

QByteArray KeyWrap::unwrap(const QByteArray& kek, const QByteArray& wrapped)
{
    return run(kek, wrapped, false);
}

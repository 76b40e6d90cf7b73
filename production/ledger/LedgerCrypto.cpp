#include "production/ledger/LedgerCrypto.h"

#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace {

template <typename T, void (*Free)(T*)> struct Freer
{
    void operator()(T* object) const { Free(object); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Freer<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Mac = std::unique_ptr<EVP_MAC, Freer<EVP_MAC, EVP_MAC_free>>;
using MacContext = std::unique_ptr<EVP_MAC_CTX, Freer<EVP_MAC_CTX, EVP_MAC_CTX_free>>;

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

bool validGcmInput(const QByteArray& key, const QByteArray& nonce)
{
    return key.size() == LedgerCrypto::KeySize && nonce.size() == LedgerCrypto::NonceSize;
}

// One cipher context set up for AES-256-GCM with its key, nonce and associated data.
CipherContext gcmContext(bool encrypt, const QByteArray& key, const QByteArray& nonce,
                         const QByteArray& associated)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    int ignored = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonce.size(), nullptr) != 1 ||
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(context.get(), nullptr, &ignored, bytesOf(associated),
                         associated.size()) != 1)
        return nullptr;
    return context;
}

} // namespace

QByteArray LedgerCrypto::randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    if (RAND_bytes(bytesOf(bytes), size) != 1)
        return QByteArray();
    return bytes;
}

std::optional<QByteArray> LedgerCrypto::sealGcm(const QByteArray& key, const QByteArray& nonce,
                                                const QByteArray& plain,
                                                const QByteArray& associated)
{
    if (!validGcmInput(key, nonce))
        return std::nullopt;
    const CipherContext context = gcmContext(true, key, nonce, associated);
    QByteArray sealed(plain.size() + TagSize, '\0');
    int written = 0, finalWritten = 0;
    if (!context ||
        EVP_CipherUpdate(context.get(), bytesOf(sealed), &written, bytesOf(plain), plain.size()) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), bytesOf(sealed) + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize,
                            bytesOf(sealed) + plain.size()) != 1)
        return std::nullopt;
    return sealed;
}

std::optional<QByteArray> LedgerCrypto::openGcm(const QByteArray& key, const QByteArray& nonce,
                                                const QByteArray& sealedWithTag,
                                                const QByteArray& associated)
{
    if (!validGcmInput(key, nonce) || sealedWithTag.size() < TagSize)
        return std::nullopt;
    const int plainSize = sealedWithTag.size() - TagSize;
    const CipherContext context = gcmContext(false, key, nonce, associated);
    QByteArray tag = sealedWithTag.right(TagSize);
    QByteArray plain(plainSize, '\0');
    int written = 0, finalWritten = 0;
    if (!context ||
        EVP_CipherUpdate(context.get(), bytesOf(plain), &written, bytesOf(sealedWithTag),
                         plainSize) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, bytesOf(tag)) != 1 ||
        EVP_CipherFinal_ex(context.get(), bytesOf(plain) + written, &finalWritten) != 1) {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return std::nullopt;
    }
    return plain;
}

std::optional<QByteArray> LedgerCrypto::hkdfSha256(const QByteArray& secret, const QByteArray& salt,
                                                   const QByteArray& info, int size)
{
    const KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    QByteArray derived(size, '\0');
    size_t length = size_t(size);
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_CTX_set1_hkdf_key(context.get(), bytesOf(secret), secret.size()) != 1 ||
        (!salt.isEmpty() &&
         EVP_PKEY_CTX_set1_hkdf_salt(context.get(), bytesOf(salt), salt.size()) != 1) ||
        EVP_PKEY_CTX_add1_hkdf_info(context.get(), bytesOf(info), info.size()) != 1 ||
        EVP_PKEY_derive(context.get(), bytesOf(derived), &length) != 1 || length != size_t(size))
        return std::nullopt;
    return derived;
}

std::optional<QByteArray> LedgerCrypto::hmacSha256(const QByteArray& key, const QByteArray& message)
{
    // One fetch per process: fetching looks the algorithm up in the provider tables.
    static const Mac hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
    const MacContext context(hmac ? EVP_MAC_CTX_new(hmac.get()) : nullptr);
    QByteArray mac(EVP_MAX_MD_SIZE, '\0');
    size_t length = 0;
    if (!context ||
        EVP_MAC_init(context.get(), bytesOf(key), size_t(key.size()), parameters) != 1 ||
        EVP_MAC_update(context.get(), bytesOf(message), size_t(message.size())) != 1 ||
        EVP_MAC_final(context.get(), bytesOf(mac), &length, size_t(mac.size())) != 1)
        return std::nullopt;
    mac.truncate(int(length));
    return mac;
}

QByteArray LedgerCrypto::sha256(const QByteArray& bytes)
{
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), bytesOf(digest), &length, EVP_sha256(),
                   nullptr) != 1)
        return QByteArray();
    digest.truncate(int(length));
    return digest;
}

bool LedgerCrypto::sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() &&
           CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

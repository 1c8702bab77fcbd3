/*
 * Implements Windows certificate functions on top of OpenSSL: contexts are built from DER, PEM or
 * PKCS#12, names are converted between DER and text, extensions are decoded, and keys are handed
 * out as handles. Each creation path ends in ContexteDepuisX509, which takes over the X509, keeps
 * its DER and prepares the name, serial and extension blobs that the accessors later return. Those
 * results point into the context, so they last as long as a reference to it is held. Calls that
 * lay out a structure in one block run the same layout twice, first to measure and then to write.
 * OpenSSL failures are translated into SetLastError codes.
 */
#include "platform/crypto/Certificats.h"

#include "platform/crypto/Cng.h"
#include "platform/crypto/NCrypt.h"
#include "platform/rtl/ErreursSysteme.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace plateforme {

namespace {

// The public CERT_CONTEXT is the base, so the pointer given to callers leads back to this object
// through Interne. The blobs and the extension table hold pointers into the vectors beside them:
// once Analyser has run, those vectors must not be resized or reassigned, or the pointers dangle.
struct TContexteCertificat : CERT_CONTEXT {
    // Starts at 1 for the creator's reference; the CertFreeCertificateContext call that takes it
    // from 1 to 0 destroys the context.
    std::atomic<int> Refs{1};
    // Owned, as is ClePrivee; both are released with the last reference. ClePrivee stays null
    // until AssocierClePrivee accepts a key.
    X509* Certificat = nullptr;
    EVP_PKEY* ClePrivee = nullptr;
    std::vector<BYTE> Der;
    // Parsed once at creation, read through the functions of the header.
    std::vector<BYTE> Emetteur, Sujet, Serie;
    CERT_NAME_BLOB BlobEmetteur{}, BlobSujet{};
    CRYPT_INTEGER_BLOB BlobSerie{};
    std::vector<std::string> OidsExtensions;
    std::vector<std::vector<BYTE>> ValeursExtensions;
    std::vector<CERT_EXTENSION> Extensions;
    // Guards Proprietes alone. The parsed fields are filled before the context is handed out and
    // are then read without a lock.
    std::mutex VerrouProprietes;
    std::map<DWORD, std::vector<BYTE>> Proprietes;
    // Called with hCertStore after the context is destroyed; null when no store was attached.
    void (*LibererMagasin)(HCERTSTORE) = nullptr;
    String FichierCle;
};

// OpenSSL allocates the output because p starts null, so it is copied and then released here. An
// encoding failure gives an empty vector, which callers can tell from an empty name: that one
// still encodes to two bytes, 30 00.
std::vector<BYTE> EnDer(X509_NAME* ANom) {
    unsigned char* p = nullptr;
    const int n = i2d_X509_NAME(ANom, &p);
    std::vector<BYTE> octets;
    if (n > 0) octets.assign(p, p + n);
    OPENSSL_free(p);
    return octets;
}

// Fills the parsed fields from the X509. It appends to the extension vectors, so it is meant to
// run once per context, before anyone else can see it.
void Analyser(TContexteCertificat& AContexte) {
    X509* x = AContexte.Certificat;
    AContexte.Emetteur = EnDer(X509_get_issuer_name(x));
    AContexte.Sujet = EnDer(X509_get_subject_name(x));
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr);
    if (bn != nullptr) {
        // Zero takes no bytes as a BIGNUM, hence the minimum of one: serial 0 is stored as the
        // single byte 00.
        AContexte.Serie.resize(static_cast<size_t>(std::max(BN_num_bytes(bn), 1)));
        // Least significant byte first. Serial 0x80FF becomes FF 80; its last byte has the top bit
        // set, so the step below appends 00, giving FF 80 00, which still reads as a positive
        // number.
        BN_bn2lebinpad(bn, AContexte.Serie.data(), static_cast<int>(AContexte.Serie.size()));
        BN_free(bn);
        // The encoded integer's bytes reversed, sign byte included, as the platform gives them.
        if ((AContexte.Serie.back() & 0x80) != 0) AContexte.Serie.push_back(0);
    }
    const int n = X509_get_ext_count(x);
    for (int i = 0; i < n; ++i) {
        X509_EXTENSION* e = X509_get_ext(x, i);
        char oid[128];
        OBJ_obj2txt(oid, sizeof oid, X509_EXTENSION_get_object(e), 1);
        const ASN1_OCTET_STRING* v = X509_EXTENSION_get_data(e);
        AContexte.OidsExtensions.emplace_back(oid);
        AContexte.ValeursExtensions.emplace_back(v->data, v->data + v->length);
    }
    // A second pass, because the addresses of the strings and values are final only when both
    // vectors have stopped growing. Taken in the first loop, they would be invalidated by a
    // reallocation.
    for (size_t i = 0; i < AContexte.OidsExtensions.size(); ++i) {
        CERT_EXTENSION ext{};
        ext.pszObjId = AContexte.OidsExtensions[i].data();
        ext.fCritical = X509_EXTENSION_get_critical(X509_get_ext(x, static_cast<int>(i)));
        ext.Value.cbData = static_cast<DWORD>(AContexte.ValeursExtensions[i].size());
        ext.Value.pbData = AContexte.ValeursExtensions[i].data();
        AContexte.Extensions.push_back(ext);
    }
    auto blob = [](std::vector<BYTE>& AOctets) {
        return CRYPT_DATA_BLOB{static_cast<DWORD>(AOctets.size()), AOctets.data()};
    };
    // The blobs are set last, after the serial may have gained its extra byte, since that
    // push_back can move the data.
    AContexte.BlobEmetteur = blob(AContexte.Emetteur);
    AContexte.BlobSujet = blob(AContexte.Sujet);
    AContexte.BlobSerie = blob(AContexte.Serie);
}

// The downcast holds only for contexts made by ContexteDepuisX509; a CERT_CONTEXT filled in by
// hand has none of the fields behind it. The const is dropped because the reference count, key and
// properties change through const pointers.
TContexteCertificat* Interne(PCCERT_CONTEXT AContexte) {
    return static_cast<TContexteCertificat*>(const_cast<CERT_CONTEXT*>(AContexte));
}

// Takes ownership of ACertificat on every path: it is freed on the failures handled here and
// otherwise belongs to the context. Callers must not free it afterwards. The returned context
// carries one reference.
PCCERT_CONTEXT ContexteDepuisX509(X509* ACertificat) {
    // With a null output, i2d_X509 only returns the length, which sizes the buffer before the real
    // encoding.
    int taille = i2d_X509(ACertificat, nullptr);
    if (taille <= 0) {
        X509_free(ACertificat);
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return nullptr;
    }
    auto* contexte = new (std::nothrow) TContexteCertificat();
    if (contexte == nullptr) {
        X509_free(ACertificat);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    contexte->Der.resize(static_cast<size_t>(taille));
    // i2d_X509 advances the pointer it is given, so it gets a copy and Der keeps its start.
    BYTE* p = contexte->Der.data();
    i2d_X509(ACertificat, &p);
    contexte->Certificat = ACertificat;
    contexte->dwCertEncodingType = X509_ASN_ENCODING;
    contexte->pbCertEncoded = contexte->Der.data();
    contexte->cbCertEncoded = static_cast<DWORD>(contexte->Der.size());
    // The info pointer is the X509 itself, not a Windows CERT_INFO. CertGetIntendedKeyUsage relies
    // on this when it casts its argument back.
    contexte->pCertInfo = ACertificat;
    contexte->hCertStore = nullptr;
    Analyser(*contexte);
    return contexte;
}

} // namespace

PCCERT_CONTEXT CertCreateCertificateContext(DWORD, const BYTE* pbCertEncoded, DWORD cbCertEncoded) {
    if (pbCertEncoded == nullptr || cbCertEncoded == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BYTE* p = pbCertEncoded;
    X509* certificat = d2i_X509(nullptr, &p, static_cast<long>(cbCertEncoded));
    // d2i_X509 leaves p just after the certificate it read. Requiring p to be at the end refuses
    // input with trailing bytes, such as two certificates in a row.
    if (certificat == nullptr || p != pbCertEncoded + cbCertEncoded) {
        X509_free(certificat);
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return nullptr;
    }
    return ContexteDepuisX509(certificat);
}

PCCERT_CONTEXT CertDuplicateCertificateContext(PCCERT_CONTEXT pCertContext) {
    // Relaxed order is enough to add a reference, because the caller already holds one that keeps
    // the object alive. A null context passes through unchanged.
    if (pCertContext != nullptr)
        Interne(pCertContext)->Refs.fetch_add(1, std::memory_order_relaxed);
    return pCertContext;
}

BOOL CertFreeCertificateContext(PCCERT_CONTEXT pCertContext) {
    if (pCertContext == nullptr) return 1;
    TContexteCertificat* contexte = Interne(pCertContext);
    // The acquire-release order makes the writes of the other holders visible to the thread that
    // destroys the context. fetch_sub returns the previous value, so 1 means this was the last
    // reference.
    if (contexte->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        EVP_PKEY_free(contexte->ClePrivee);
        X509_free(contexte->Certificat);
        // The store and its release function are copied out first because they are needed after
        // the delete. The store is released last, once nothing of the context remains.
        HCERTSTORE magasin = contexte->hCertStore;
        void (*liberer)(HCERTSTORE) = contexte->LibererMagasin;
        delete contexte;
        if (liberer != nullptr) liberer(magasin);
    }
    return 1;
}

// A borrowed pointer: no reference is added, so the caller must not free it or use it beyond the
// context's life. ClePriveeDuContexte and InfoClePubliqueDuContexte lend theirs in the same way.
x509_st* X509DuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr : Interne(pCertContext)->Certificat;
}

CERT_PUBLIC_KEY_INFO* InfoClePubliqueDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr
                                   : X509_get_X509_PUBKEY(Interne(pCertContext)->Certificat);
}

evp_pkey_st* ClePriveeDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr : Interne(pCertContext)->ClePrivee;
}

// The context takes its own reference to the key, so the caller keeps and must release its own. On
// failure the key already associated stays in place.
bool AssocierClePrivee(PCCERT_CONTEXT pCertContext, evp_pkey_st* ACle) {
    if (pCertContext == nullptr || ACle == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    TContexteCertificat* contexte = Interne(pCertContext);
    // The key must match the certificate's public key; a mismatched pair would otherwise show up
    // only when a signature or decryption fails.
    if (X509_check_private_key(contexte->Certificat, ACle) != 1) {
        SetLastError(NTE_BAD_KEYSET);
        return false;
    }
    // The new reference is taken before the old key is released, so associating the same key again
    // cannot destroy it in between.
    EVP_PKEY_up_ref(ACle);
    EVP_PKEY_free(contexte->ClePrivee);
    contexte->ClePrivee = ACle;
    return true;
}

// Reads the first certificate block in the text; further blocks, such as the rest of a chain, are
// ignored.
PCCERT_CONTEXT ContexteDepuisPem(const std::string& APem) {
    BIO* bio = BIO_new_mem_buf(APem.data(), static_cast<int>(APem.size()));
    X509* certificat = bio == nullptr ? nullptr : PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (certificat == nullptr) {
        ERR_clear_error();
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return nullptr;
    }
    return ContexteDepuisX509(certificat);
}

namespace {

// Stored keys are not encrypted: an encrypted one is refused, never asked for on a terminal
// (OpenSSL's default callback would prompt on the controlling terminal).
int SansMotDePasse(char*, int, int, void*) {
    // A negative length tells OpenSSL that no password is available, so reading an encrypted key
    // fails and AssocierClePriveePem reports NTE_BAD_KEYSET.
    return -1;
}

} // namespace

bool AssocierClePriveePem(PCCERT_CONTEXT pCertContext, const std::string& APem) {
    BIO* bio = BIO_new_mem_buf(APem.data(), static_cast<int>(APem.size()));
    EVP_PKEY* cle =
        bio == nullptr ? nullptr : PEM_read_bio_PrivateKey(bio, nullptr, SansMotDePasse, nullptr);
    BIO_free(bio);
    if (cle == nullptr) {
        ERR_clear_error();
        SetLastError(NTE_BAD_KEYSET);
        return false;
    }
    bool associee = AssocierClePrivee(pCertContext, cle);
    // Releases the reading's own reference, whatever the outcome; an accepted key survives through
    // the one AssocierClePrivee added.
    EVP_PKEY_free(cle);
    return associee;
}

// Both a certificate and its private key are required: the context is returned only once they have
// been matched. Other certificates in the file are read and dropped.
PCCERT_CONTEXT ContexteDepuisPkcs12(const std::string& AOctets, const std::string& AMotDePasse) {
    const auto* p = reinterpret_cast<const unsigned char*>(AOctets.data());
    PKCS12* fichier =
        AOctets.empty() ? nullptr : d2i_PKCS12(nullptr, &p, static_cast<long>(AOctets.size()));
    if (fichier == nullptr) {
        ERR_clear_error();
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return nullptr;
    }
    // An empty password is written as none by some tools: the MAC says which one opens it.
    const char* motDePasse = AMotDePasse.c_str();
    const int taille = static_cast<int>(AMotDePasse.size());
    // A file without a MAC skips this check, and PKCS12_parse alone then decides whether the
    // password works.
    if (PKCS12_mac_present(fichier) == 1 && PKCS12_verify_mac(fichier, motDePasse, taille) != 1) {
        // PKCS#12 derives different keys from an empty password and from no password. For an empty
        // one both are tried, and motDePasse keeps the form that matched so that PKCS12_parse uses
        // the same one.
        if (taille == 0 && PKCS12_verify_mac(fichier, nullptr, 0) == 1) {
            motDePasse = nullptr;
        } else {
            PKCS12_free(fichier);
            ERR_clear_error();
            SetLastError(ERROR_INVALID_PASSWORD);
            return nullptr;
        }
    }
    EVP_PKEY* cle = nullptr;
    X509* certificat = nullptr;
    STACK_OF(X509)* autres = nullptr;
    const int lu = PKCS12_parse(fichier, motDePasse, &cle, &certificat, &autres);
    PKCS12_free(fichier);
    sk_X509_pop_free(autres, X509_free);
    ERR_clear_error();
    if (lu != 1 || certificat == nullptr || cle == nullptr) {
        X509_free(certificat);
        EVP_PKEY_free(cle);
        // A parse failure is reported as a wrong password; a file that opens but lacks the
        // certificate or the key gives NTE_BAD_KEYSET.
        SetLastError(lu != 1 ? ERROR_INVALID_PASSWORD : NTE_BAD_KEYSET);
        return nullptr;
    }
    PCCERT_CONTEXT contexte = ContexteDepuisX509(certificat);
    const bool associee = contexte != nullptr && AssocierClePrivee(contexte, cle);
    EVP_PKEY_free(cle);
    // Covers two failures: no context was made, where freeing null does nothing, or the key did
    // not match, where the free drops the sole reference and the certificate with it. The last
    // error set by the failing call is left as it is.
    if (!associee) {
        CertFreeCertificateContext(contexte);
        return nullptr;
    }
    return contexte;
}

namespace {

// One hook for the whole process, set by DefinirEnregistrementPropriete; while it is null,
// property changes stay in memory.
TypeEnregistrerPropriete gEnregistrerPropriete = nullptr;

// Writes a value to the caller's buffer with the platform's size protocol.
BOOL Rendre(const void* AValeur, DWORD ATaille, void* pvData, DWORD* pcbData) {
    // The size pointer is required even for a plain size query. A null buffer returns the size
    // with success; a short one returns the needed size with ERROR_MORE_DATA and nothing copied.
    // For a 20-byte SHA-1, a 16-byte buffer fails and sets the count to 20.
    if (pcbData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (pvData == nullptr) {
        *pcbData = ATaille;
        return 1;
    }
    if (*pcbData < ATaille) {
        *pcbData = ATaille;
        SetLastError(ERROR_MORE_DATA);
        return 0;
    }
    *pcbData = ATaille;
    if (ATaille != 0) std::memcpy(pvData, AValeur, ATaille);
    return 1;
}

// A block laid out in two passes: the first (no base) measures, the second writes.
class TDisposition {
public:
    // The base must itself be aligned for std::max_align_t, since Reserver aligns offsets from the
    // base and not addresses.
    explicit TDisposition(BYTE* ABase) : FBase(ABase) {}
    // Returns null while measuring, so each caller tests the pointer before writing. Both passes
    // must make the same reservations in the same order, or the measured size no longer fits the
    // written block.
    void* Reserver(size_t ATaille, size_t AAlignement = alignof(std::max_align_t)) {
        // Rounds the offset up to the next multiple of the alignment: from 33 with alignment 8,
        // (33 + 7) / 8 * 8 = 40.
        FTaille = (FTaille + AAlignement - 1) / AAlignement * AAlignement;
        void* p = FBase != nullptr ? FBase + FTaille : nullptr;
        FTaille += ATaille;
        return p;
    }
    char* Ansi(const std::string& ATexte) {
        auto* p = static_cast<char*>(Reserver(ATexte.size() + 1, 1));
        if (p != nullptr) std::memcpy(p, ATexte.c_str(), ATexte.size() + 1);
        return p;
    }
    // Sizes are in bytes, so the length plus terminator is multiplied by the character size. The
    // alignment matters because this text may follow an Ansi string or a blob of odd length.
    Char* Large(const String& ATexte) {
        auto* p = static_cast<Char*>(Reserver((ATexte.size() + 1) * sizeof(Char), alignof(Char)));
        if (p != nullptr) std::memcpy(p, ATexte.c_str(), (ATexte.size() + 1) * sizeof(Char));
        return p;
    }
    // The size is filled in even while measuring, when the data pointer is null. The bytes are
    // copied, so the source may be freed as soon as this returns.
    CRYPT_DATA_BLOB Blob(const unsigned char* AOctets, size_t ATaille) {
        auto* p = static_cast<BYTE*>(Reserver(ATaille, 1));
        if (p != nullptr && ATaille != 0) std::memcpy(p, AOctets, ATaille);
        return CRYPT_DATA_BLOB{static_cast<DWORD>(ATaille), p};
    }
    bool Ecrit() const { return FBase != nullptr; }
    size_t Taille() const { return FTaille; }

private:
    BYTE* FBase;
    size_t FTaille = 0;
};

std::string Oid(const ASN1_OBJECT* AObjet) {
    char texte[128];
    OBJ_obj2txt(texte, sizeof texte, AObjet, 1);
    return texte;
}

// Whatever the string's ASN.1 type, it goes through UTF-8. A string that cannot be converted gives
// an empty text, the same as an empty value.
String TexteAsn1(const ASN1_STRING* AChaine) {
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, AChaine);
    String texte = n >= 0 ? DeUtf8(std::string(reinterpret_cast<char*>(utf8), n)) : String();
    OPENSSL_free(utf8);
    return texte;
}

// The entry is returned by value, with its texts and bytes placed in the block; during the
// measuring pass its pointers are null. Kinds without a case below come out as OTHER_NAME with no
// value.
CERT_ALT_NAME_ENTRY EntreeNom(const GENERAL_NAME* ANom, TDisposition& AD) {
    CERT_ALT_NAME_ENTRY entree{};
    switch (ANom->type) {
    case GEN_DNS:
        entree.dwAltNameChoice = CERT_ALT_NAME_DNS_NAME;
        entree.pwszDNSName = AD.Large(TexteAsn1(ANom->d.dNSName));
        break;
    case GEN_URI:
        entree.dwAltNameChoice = CERT_ALT_NAME_URL;
        entree.pwszURL = AD.Large(TexteAsn1(ANom->d.uniformResourceIdentifier));
        break;
    case GEN_EMAIL:
        entree.dwAltNameChoice = CERT_ALT_NAME_RFC822_NAME;
        entree.pwszRfc822Name = AD.Large(TexteAsn1(ANom->d.rfc822Name));
        break;
    case GEN_IPADD:
        entree.dwAltNameChoice = CERT_ALT_NAME_IP_ADDRESS;
        entree.IPAddress = AD.Blob(ANom->d.iPAddress->data, ANom->d.iPAddress->length);
        break;
    case GEN_DIRNAME: {
        entree.dwAltNameChoice = CERT_ALT_NAME_DIRECTORY_NAME;
        // Encoded again to DER, so the blob has the form that CertNameToStrW and
        // CertCompareCertificateName read.
        const std::vector<BYTE> der = EnDer(ANom->d.directoryName);
        entree.DirectoryName = AD.Blob(der.data(), der.size());
        break;
    }
    case GEN_RID:
        entree.dwAltNameChoice = CERT_ALT_NAME_REGISTERED_ID;
        entree.pszRegisteredID = AD.Ansi(Oid(ANom->d.registeredID));
        break;
    default:
        entree.dwAltNameChoice = CERT_ALT_NAME_OTHER_NAME;
        break;
    }
    return entree;
}

CERT_ALT_NAME_INFO InfoNoms(const GENERAL_NAMES* ANoms, TDisposition& AD) {
    CERT_ALT_NAME_INFO info{};
    // Null is accepted for an absent list, as for an authority key identifier without issuer, and
    // gives a count of 0.
    const int n = ANoms != nullptr ? sk_GENERAL_NAME_num(ANoms) : 0;
    info.cAltEntry = static_cast<DWORD>(n);
    // The whole array is reserved before the entries' own data, so that it stays contiguous; each
    // entry's texts then follow it.
    info.rgAltEntry = static_cast<CERT_ALT_NAME_ENTRY*>(
        AD.Reserver(sizeof(CERT_ALT_NAME_ENTRY) * static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) {
        CERT_ALT_NAME_ENTRY e = EntreeNom(sk_GENERAL_NAME_value(ANoms, i), AD);
        if (AD.Ecrit()) info.rgAltEntry[i] = e;
    }
    return info;
}

// The extension structures Disposer can lay out. Aucune makes CryptDecodeObjectEx answer
// ERROR_NOT_SUPPORTED.
enum class TypeStructure : uint8_t {
    Aucune,
    NomsAlternatifs,
    IdCleSujet,
    IdCleAutorite,
    AccesInfo
};

TypeStructure StructureDeOid(LPCSTR AOid) {
    // Windows also lets a small integer stand in for the string pointer. Such values, below
    // 0x10000, must not be read as text, so they are turned away before the string comparison.
    if (AOid == nullptr || reinterpret_cast<uintptr_t>(AOid) < 0x10000)
        return TypeStructure::Aucune;
    const std::string_view oid(AOid);
    if (oid == szOID_SUBJECT_ALT_NAME2) return TypeStructure::NomsAlternatifs;
    if (oid == szOID_SUBJECT_KEY_IDENTIFIER) return TypeStructure::IdCleSujet;
    if (oid == szOID_AUTHORITY_KEY_IDENTIFIER2) return TypeStructure::IdCleAutorite;
    if (oid == szOID_AUTHORITY_INFO_ACCESS) return TypeStructure::AccesInfo;
    return TypeStructure::Aucune;
}

// Lays the decoded structure out (measure when the disposition has no base).
bool Disposer(TypeStructure AType, const BYTE* AOctets, DWORD ATaille, TDisposition& AD) {
    const unsigned char* p = AOctets;
    switch (AType) {
    case TypeStructure::NomsAlternatifs: {
        GENERAL_NAMES* noms = d2i_GENERAL_NAMES(nullptr, &p, ATaille);
        if (noms == nullptr) return false;
        // The top structure is reserved first in each case, so it lies at the start of the block,
        // where the caller expects it. Its value is built in a local because there is nowhere to
        // store it while measuring.
        auto* info = static_cast<CERT_ALT_NAME_INFO*>(AD.Reserver(sizeof(CERT_ALT_NAME_INFO)));
        CERT_ALT_NAME_INFO valeur = InfoNoms(noms, AD);
        if (info != nullptr) *info = valeur;
        GENERAL_NAMES_free(noms);
        return true;
    }
    case TypeStructure::IdCleSujet: {
        ASN1_OCTET_STRING* id = d2i_ASN1_OCTET_STRING(nullptr, &p, ATaille);
        if (id == nullptr) return false;
        auto* blob = static_cast<CRYPT_DATA_BLOB*>(AD.Reserver(sizeof(CRYPT_DATA_BLOB)));
        // The extension value is itself an encoded OCTET STRING; the blob gets its content,
        // without the tag and length.
        CRYPT_DATA_BLOB valeur = AD.Blob(id->data, static_cast<size_t>(id->length));
        if (blob != nullptr) *blob = valeur;
        ASN1_OCTET_STRING_free(id);
        return true;
    }
    case TypeStructure::IdCleAutorite: {
        AUTHORITY_KEYID* aki = d2i_AUTHORITY_KEYID(nullptr, &p, ATaille);
        if (aki == nullptr) return false;
        auto* info = static_cast<CERT_AUTHORITY_KEY_ID2_INFO*>(
            AD.Reserver(sizeof(CERT_AUTHORITY_KEY_ID2_INFO)));
        // All three parts of an authority key identifier are optional; those missing keep the
        // zeros set here.
        CERT_AUTHORITY_KEY_ID2_INFO valeur{};
        if (aki->keyid != nullptr)
            valeur.KeyId = AD.Blob(aki->keyid->data, static_cast<size_t>(aki->keyid->length));
        valeur.AuthorityCertIssuer = InfoNoms(aki->issuer, AD);
        if (aki->serial != nullptr) {
            std::vector<BYTE> serie(aki->serial->data, aki->serial->data + aki->serial->length);
            // ASN.1 holds the number with its most significant byte first, while a Windows integer
            // blob starts with the least significant: 01 02 03 becomes 03 02 01.
            std::reverse(serie.begin(), serie.end());
            valeur.AuthorityCertSerialNumber = AD.Blob(serie.data(), serie.size());
        }
        if (info != nullptr) *info = valeur;
        AUTHORITY_KEYID_free(aki);
        return true;
    }
    case TypeStructure::AccesInfo: {
        AUTHORITY_INFO_ACCESS* aia = d2i_AUTHORITY_INFO_ACCESS(nullptr, &p, ATaille);
        if (aia == nullptr) return false;
        auto* info = static_cast<CERT_AUTHORITY_INFO_ACCESS*>(
            AD.Reserver(sizeof(CERT_AUTHORITY_INFO_ACCESS)));
        const int n = sk_ACCESS_DESCRIPTION_num(aia);
        CERT_AUTHORITY_INFO_ACCESS valeur{};
        valeur.cAccDescr = static_cast<DWORD>(n);
        valeur.rgAccDescr = static_cast<CERT_ACCESS_DESCRIPTION*>(
            AD.Reserver(sizeof(CERT_ACCESS_DESCRIPTION) * static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i) {
            const ACCESS_DESCRIPTION* a = sk_ACCESS_DESCRIPTION_value(aia, i);
            CERT_ACCESS_DESCRIPTION d{};
            d.pszAccessMethod = AD.Ansi(Oid(a->method));
            d.AccessLocation = EntreeNom(a->location, AD);
            // While measuring, rgAccDescr is null, so entries are computed for the size they
            // reserve and then discarded.
            if (AD.Ecrit()) valeur.rgAccDescr[i] = d;
        }
        if (info != nullptr) *info = valeur;
        AUTHORITY_INFO_ACCESS_free(aia);
        return true;
    }
    case TypeStructure::Aucune:
        break;
    }
    return false;
}

// ---- Names in text form.

struct TPartieNom {
    const char* Court; // X.500 key
    int Nid;
};

// Searched from the top in both directions. State has two keys: S comes first and is the one
// written, while ST is accepted on reading. Swapping them would change the text produced for
// existing names.
constexpr TPartieNom kCles[] = {
    {"CN", NID_commonName},
    {"L", NID_localityName},
    {"O", NID_organizationName},
    {"OU", NID_organizationalUnitName},
    {"E", NID_pkcs9_emailAddress},
    {"C", NID_countryName},
    {"S", NID_stateOrProvinceName},
    {"ST", NID_stateOrProvinceName},
    {"STREET", NID_streetAddress},
    {"T", NID_title},
    {"G", NID_givenName},
    {"SN", NID_surname},
    {"DC", NID_domainComponent},
    {"SERIALNUMBER", NID_serialNumber},
    {"I", NID_initials},
};

// An empty value is quoted so that it stays visible as "". Outer spaces are quoted because
// LireParties strips them from an unquoted value, and separators because they would end it.
bool DoitEtreCite(const String& AValeur) {
    if (AValeur.empty()) return true;
    if (AValeur.front() == u' ' || AValeur.back() == u' ') return true;
    return AValeur.find_first_of(u",+=\"\n<>#;") != String::npos;
}

// Inner quotes are doubled, which LireParties undoes: a"b is written "a""b".
String Citer(const String& AValeur) {
    if (!DoitEtreCite(AValeur)) return AValeur;
    String texte = u"\"";
    for (Char c : AValeur) {
        if (c == u'"') texte += u'"';
        texte += c;
    }
    return texte + u"\"";
}

// Attributes absent from kCles fall back to their dotted number even in X.500 form; any other type
// that writes keys uses the number throughout.
String ClePartie(const ASN1_OBJECT* AObjet, DWORD AType) {
    const int nid = OBJ_obj2nid(AObjet);
    if (AType == CERT_X500_NAME_STR)
        for (const TPartieNom& c : kCles)
            if (c.Nid == nid) return DeUtf8(c.Court);
    return DeUtf8(Oid(AObjet));
}

// The low byte of AStrType picks the form and the higher bits are flags. CERT_SIMPLE_NAME_STR
// leaves the keys out and gives the values alone.
String NomEnChaine(X509_NAME* ANom, DWORD AStrType) {
    const DWORD type = AStrType & 0xFF;
    const bool inverse = (AStrType & CERT_NAME_STR_REVERSE_FLAG) != 0;
    const int n = X509_NAME_entry_count(ANom);
    // Relative names in encoded order, each a list of its parts.
    std::vector<std::vector<String>> rdns;
    int dernierSet = -1;
    for (int i = 0; i < n; ++i) {
        X509_NAME_ENTRY* e = X509_NAME_get_entry(ANom, i);
        String partie = Citer(TexteAsn1(X509_NAME_ENTRY_get_data(e)));
        if (type != CERT_SIMPLE_NAME_STR)
            partie = ClePartie(X509_NAME_ENTRY_get_object(e), type) + u"=" + partie;
        const int set = X509_NAME_ENTRY_set(e);
        // OpenSSL gives the parts of one relative name the same set number. A change of number
        // therefore opens a new group, and parts sharing it are joined with " + " below.
        if (set != dernierSet || rdns.empty()) rdns.emplace_back();
        rdns.back().push_back(partie);
        dernierSet = set;
    }
    if (!inverse) std::reverse(rdns.begin(), rdns.end());
    String texte;
    for (size_t i = 0; i < rdns.size(); ++i) {
        if (i != 0) texte += u", ";
        for (size_t j = 0; j < rdns[i].size(); ++j) {
            if (j != 0) texte += u" + ";
            texte += rdns[i][j];
        }
    }
    return texte;
}

// The caller frees the result. Null covers a missing blob as well as one that does not decode.
X509_NAME* NomDepuisBlob(const CERT_NAME_BLOB* ANom) {
    if (ANom == nullptr || ANom->pbData == nullptr) return nullptr;
    const unsigned char* p = ANom->pbData;
    return d2i_X509_NAME(nullptr, &p, static_cast<long>(ANom->cbData));
}

void Espaces(const String& ATexte, size_t& AI) {
    while (AI < ATexte.size() && (ATexte[AI] == u' ' || ATexte[AI] == u'\t' ||
                                  ATexte[AI] == u'\r' || ATexte[AI] == u'\n'))
        ++AI;
}

// One key and its value as read. NouveauRdn is false when the part followed a plus sign and so
// belongs to the same relative name as the one before.
struct TPartieLue {
    std::string Cle;
    String Valeur;
    bool NouveauRdn;
};

// Reads "key=value" parts; false with the position of the fault.
bool LireParties(const String& ATexte, std::vector<TPartieLue>& AParties, size_t& AErreur) {
    size_t i = 0;
    bool nouveau = true;
    Espaces(ATexte, i);
    // A blank text is a valid, empty name and yields no parts. A trailing separator is not: in
    // "CN=a," the loop looks for another key and faults at position 5, the end of the text.
    if (i == ATexte.size()) return true;
    for (;;) {
        Espaces(ATexte, i);
        const size_t debutCle = i;
        while (i < ATexte.size() && ATexte[i] != u'=' && ATexte[i] != u',' && ATexte[i] != u';' &&
               ATexte[i] != u'+')
            ++i;
        // A separator or the end of the text before the equals sign means a key without a value;
        // the fault is placed at the start of that key.
        if (i == ATexte.size() || ATexte[i] != u'=') {
            AErreur = debutCle;
            return false;
        }
        String cle = ATexte.substr(debutCle, i - debutCle);
        while (!cle.empty() && cle.back() == u' ')
            cle.pop_back();
        if (cle.empty()) {
            AErreur = debutCle;
            return false;
        }
        ++i;
        Espaces(ATexte, i);
        String valeur;
        if (i < ATexte.size() && ATexte[i] == u'"') {
            ++i;
            for (;;) {
                // The quote was never closed, so the fault is at the end of the text.
                if (i == ATexte.size()) {
                    AErreur = i;
                    return false;
                }
                if (ATexte[i] == u'"') {
                    // Two quotes in a row stand for one literal quote and the value goes on; a
                    // single one closes it.
                    if (i + 1 < ATexte.size() && ATexte[i + 1] == u'"') {
                        valeur += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                valeur += ATexte[i++];
            }
            // Only blanks may stand between the closing quote and the next separator; any other
            // character is caught by the test after the part is stored.
            Espaces(ATexte, i);
        } else {
            const size_t debut = i;
            while (i < ATexte.size() && ATexte[i] != u',' && ATexte[i] != u';' && ATexte[i] != u'+')
                ++i;
            valeur = ATexte.substr(debut, i - debut);
            while (!valeur.empty() && valeur.back() == u' ')
                valeur.pop_back();
        }
        AParties.push_back({EnUtf8(cle), valeur, nouveau});
        if (i == ATexte.size()) return true;
        if (ATexte[i] != u',' && ATexte[i] != u';' && ATexte[i] != u'+') {
            AErreur = i;
            return false;
        }
        // The separator just read decides how the next part is grouped: in "CN=a+OU=b,O=c", OU
        // joins CN and O starts a new relative name.
        nouveau = ATexte[i] != u'+';
        ++i;
    }
}

// Keys are matched without regard to case; anything else must be a dotted number, with or without
// the "OID." prefix. Null means the key is unknown. The result goes to ASN1_OBJECT_free, which
// leaves OpenSSL's built-in objects alone.
ASN1_OBJECT* ObjetDeCle(const std::string& ACle) {
    std::string cle = ACle;
    for (char& c : cle)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const TPartieNom& c : kCles)
        if (cle == c.Court) return OBJ_nid2obj(c.Nid);
    std::string oid = ACle;
    // The prefix is tested on the upper-case copy, so "oid.2.5.4.3" works too; its four characters
    // are then cut from the original.
    if (cle.rfind("OID.", 0) == 0) oid = ACle.substr(4);
    if (oid.empty() || !std::isdigit(static_cast<unsigned char>(oid[0]))) return nullptr;
    return OBJ_txt2obj(oid.c_str(), 1);
}

} // namespace

BOOL CertStrToNameW(DWORD, const Char* pszX500, DWORD dwStrType, void*, BYTE* pbEncoded,
                    DWORD* pcbEncoded, const Char** ppszError) {
    if (ppszError != nullptr) *ppszError = nullptr;
    if (pszX500 == nullptr || pcbEncoded == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const String texte(pszX500);
    std::vector<TPartieLue> parties;
    size_t erreur = 0;
    const DWORD type = dwStrType & 0xFF;
    // The form without keys cannot be read back into attributes, so only the OID and X.500 forms
    // are accepted.
    bool ok = type == CERT_OID_NAME_STR || type == CERT_X500_NAME_STR;
    if (ok && !LireParties(texte, parties, erreur)) ok = false;
    // Relative names in text order, each with its parts.
    std::vector<std::vector<std::pair<ASN1_OBJECT*, String>>> rdns;
    for (size_t i = 0; ok && i < parties.size(); ++i) {
        ASN1_OBJECT* objet = ObjetDeCle(parties[i].Cle);
        if (objet == nullptr) {
            ok = false;
            // The parts do not record where they stood in the text, so an unknown key is reported
            // at its start rather than at the key.
            erreur = 0;
            break;
        }
        if (parties[i].NouveauRdn || rdns.empty()) rdns.emplace_back();
        rdns.back().emplace_back(objet, parties[i].Valeur);
    }
    if ((dwStrType & CERT_NAME_STR_REVERSE_FLAG) == 0) std::reverse(rdns.begin(), rdns.end());
    X509_NAME* nom = ok ? X509_NAME_new() : nullptr;
    // Runs even after a failure, when nom is null and nothing is added. OpenSSL's own limits apply
    // here: a C value that is not two characters long is refused and fails the whole conversion.
    for (auto& rdn : rdns) {
        bool premier = true;
        for (auto& [objet, valeur] : rdn) {
            const std::string utf8 = EnUtf8(valeur);
            // Appended: the first part opens a relative name, the others join the last one.
            if (nom != nullptr &&
                X509_NAME_add_entry_by_OBJ(
                    nom, objet, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()), -1, premier ? 0 : -1) != 1)
                ok = false;
            premier = false;
        }
    }
    // X509_NAME_add_entry_by_OBJ copies the object, so the ones made by ObjetDeCle are released
    // here on success and failure alike.
    for (auto& rdn : rdns)
        for (auto& partie : rdn)
            ASN1_OBJECT_free(partie.first);
    std::vector<BYTE> der;
    if (ok && nom != nullptr) der = EnDer(nom);
    X509_NAME_free(nom);
    if (!ok || der.empty()) {
        ERR_clear_error();
        // The caller receives a pointer into its own string, clamped so that it goes no further
        // than the terminator.
        if (ppszError != nullptr) *ppszError = pszX500 + std::min(erreur, texte.size());
        SetLastError(CRYPT_E_INVALID_X500_STRING);
        return 0;
    }
    return Rendre(der.data(), static_cast<DWORD>(der.size()), pbEncoded, pcbEncoded);
}

// Returns a count of characters, terminator included. A missing or undecodable name gives an empty
// text and so 1, and without a buffer the full size needed is returned.
DWORD CertNameToStrW(DWORD, const CERT_NAME_BLOB* pName, DWORD dwStrType, Char* psz, DWORD csz) {
    X509_NAME* nom = NomDepuisBlob(pName);
    const String texte = nom != nullptr ? NomEnChaine(nom, dwStrType) : String();
    X509_NAME_free(nom);
    ERR_clear_error();
    const auto taille = static_cast<DWORD>(texte.size() + 1);
    if (psz == nullptr || csz == 0) return taille;
    // A short buffer truncates instead of failing: with 10 characters of text and csz 5, four are
    // copied, then the terminator, and 5 is returned.
    const DWORD copie = std::min<DWORD>(csz - 1, taille - 1);
    std::memcpy(psz, texte.data(), copie * sizeof(Char));
    psz[copie] = 0;
    return copie + 1;
}

// X509_NAME_cmp compares the canonical forms, so differences of case or repeated spaces do not
// separate two names. A name that cannot be decoded equals nothing, itself included.
BOOL CertCompareCertificateName(DWORD, const CERT_NAME_BLOB* pCertName1,
                                const CERT_NAME_BLOB* pCertName2) {
    X509_NAME* a = NomDepuisBlob(pCertName1);
    X509_NAME* b = NomDepuisBlob(pCertName2);
    const bool egaux = a != nullptr && b != nullptr && X509_NAME_cmp(a, b) == 0;
    X509_NAME_free(a);
    X509_NAME_free(b);
    ERR_clear_error();
    return egaux ? 1 : 0;
}

BOOL CryptDecodeObjectEx(DWORD, LPCSTR lpszStructType, const BYTE* pbEncoded, DWORD cbEncoded,
                         DWORD dwFlags, CRYPT_DECODE_PARA* pDecodePara, void* pvStructInfo,
                         DWORD* pcbStructInfo) {
    // The type is checked before the pointers, so an unsupported structure gives
    // ERROR_NOT_SUPPORTED even when other arguments are missing.
    const TypeStructure type = StructureDeOid(lpszStructType);
    if (type == TypeStructure::Aucune) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    if (pbEncoded == nullptr || pcbStructInfo == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The measuring pass also validates: input that does not decode is refused before anything is
    // allocated or written.
    TDisposition mesure(nullptr);
    if (!Disposer(type, pbEncoded, cbEncoded, mesure)) {
        ERR_clear_error();
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return 0;
    }
    const auto taille = static_cast<DWORD>(mesure.Taille());
    BYTE* bloc = nullptr;
    // With this flag pvStructInfo is the address of a pointer that receives the new block, not a
    // buffer. Strings and arrays lie in that same block, so the caller releases everything with
    // one free that matches the allocator used.
    if ((dwFlags & CRYPT_DECODE_ALLOC_FLAG) != 0) {
        if (pvStructInfo == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        void* (*allouer)(size_t) = pDecodePara != nullptr && pDecodePara->pfnAlloc != nullptr
                                       ? pDecodePara->pfnAlloc
                                       : std::malloc;
        bloc = static_cast<BYTE*>(allouer(taille));
        if (bloc == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        *static_cast<void**>(pvStructInfo) = bloc;
    } else {
        if (pvStructInfo == nullptr) {
            *pcbStructInfo = taille;
            return 1;
        }
        if (*pcbStructInfo < taille) {
            *pcbStructInfo = taille;
            SetLastError(ERROR_MORE_DATA);
            return 0;
        }
        bloc = static_cast<BYTE*>(pvStructInfo);
    }
    // Clears the alignment gaps and the fields a given entry leaves unset before the structures
    // are written.
    std::memset(bloc, 0, taille);
    TDisposition ecriture(bloc);
    Disposer(type, pbEncoded, cbEncoded, ecriture);
    *pcbStructInfo = taille;
    return 1;
}

BOOL CertGetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, void* pvData,
                                       DWORD* pcbData) {
    if (pCertContext == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TContexteCertificat* contexte = Interne(pCertContext);
    const char* condensat = dwPropId == CERT_MD5_HASH_PROP_ID      ? "MD5"
                            : dwPropId == CERT_SHA1_HASH_PROP_ID   ? "SHA1"
                            : dwPropId == CERT_SHA256_HASH_PROP_ID ? "SHA256"
                                                                   : nullptr;
    // Digests are computed from the kept DER at each call and never stored, so they need no lock;
    // CertSetCertificateContextProperty refuses these identifiers for the same reason.
    if (condensat != nullptr) {
        unsigned char empreinte[EVP_MAX_MD_SIZE];
        unsigned int taille = 0;
        if (EVP_Digest(contexte->Der.data(), contexte->Der.size(), empreinte, &taille,
                       EVP_get_digestbyname(condensat), nullptr) != 1) {
            ERR_clear_error();
            SetLastError(NTE_BAD_KEYSET);
            return 0;
        }
        return Rendre(empreinte, taille, pvData, pcbData);
    }
    // Held until Rendre has copied the bytes, since another thread could replace or erase the
    // property meanwhile.
    std::lock_guard verrou(contexte->VerrouProprietes);
    auto it = contexte->Proprietes.find(dwPropId);
    if (it == contexte->Proprietes.end()) {
        SetLastError(CRYPT_E_NOT_FOUND);
        return 0;
    }
    return Rendre(it->second.data(), static_cast<DWORD>(it->second.size()), pvData, pcbData);
}

BOOL CertSetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, DWORD,
                                       const void* pvData) {
    if (pCertContext == nullptr || dwPropId == CERT_MD5_HASH_PROP_ID ||
        dwPropId == CERT_SHA1_HASH_PROP_ID || dwPropId == CERT_SHA256_HASH_PROP_ID) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TContexteCertificat* contexte = Interne(pCertContext);
    {
        std::lock_guard verrou(contexte->VerrouProprietes);
        const auto* blob = static_cast<const CRYPT_DATA_BLOB*>(pvData);
        // A null value erases the property. Any other is read as a CRYPT_DATA_BLOB, whatever the
        // identifier, and its bytes are copied, so the caller keeps its own buffer.
        if (blob == nullptr)
            contexte->Proprietes.erase(dwPropId);
        else
            contexte->Proprietes[dwPropId].assign(blob->pbData, blob->pbData + blob->cbData);
    }
    // Called outside the block that holds the lock: the mutex is not recursive, so a hook that
    // read the property back through CertGetCertificateContextProperty would otherwise deadlock.
    // It runs only for a context attached to a store.
    if (contexte->hCertStore != nullptr && gEnregistrerPropriete != nullptr)
        gEnregistrerPropriete(pCertContext, dwPropId);
    return 1;
}

BOOL CertGetEnhancedKeyUsage(PCCERT_CONTEXT pCertContext, DWORD dwFlags, CERT_ENHKEY_USAGE* pUsage,
                             DWORD* pcbUsage) {
    if (pCertContext == nullptr || pcbUsage == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The context keeps no usage properties: only the extension is read.
    auto* eku = (dwFlags & CERT_FIND_PROP_ONLY_ENHKEY_USAGE_FLAG) != 0
                    ? nullptr
                    : static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(
                          Interne(pCertContext)->Certificat, NID_ext_key_usage, nullptr, nullptr));
    if (eku == nullptr) {
        ERR_clear_error();
        SetLastError(CRYPT_E_NOT_FOUND);
        return 0;
    }
    std::vector<std::string> oids;
    // The identifiers are copied as text so that the decoded extension can be freed before the two
    // layout passes.
    for (int i = 0; i < sk_ASN1_OBJECT_num(eku); ++i)
        oids.push_back(Oid(sk_ASN1_OBJECT_value(eku, i)));
    sk_ASN1_OBJECT_pop_free(eku, ASN1_OBJECT_free);
    // One function serves both passes, which keeps their reservations identical. The usage
    // structure comes first, so it lands exactly at pUsage, followed by the pointer array and then
    // the strings.
    auto disposer = [&oids](TDisposition& AD) {
        auto* usage = static_cast<CERT_ENHKEY_USAGE*>(AD.Reserver(sizeof(CERT_ENHKEY_USAGE)));
        auto* tableau = static_cast<LPSTR*>(AD.Reserver(sizeof(LPSTR) * oids.size()));
        if (usage != nullptr) *usage = CERT_ENHKEY_USAGE{static_cast<DWORD>(oids.size()), tableau};
        for (size_t i = 0; i < oids.size(); ++i) {
            char* p = AD.Ansi(oids[i]);
            if (tableau != nullptr) tableau[i] = p;
        }
    };
    TDisposition mesure(nullptr);
    disposer(mesure);
    const auto taille = static_cast<DWORD>(mesure.Taille());
    if (pUsage == nullptr) {
        *pcbUsage = taille;
        return 1;
    }
    if (*pcbUsage < taille) {
        *pcbUsage = taille;
        SetLastError(ERROR_MORE_DATA);
        return 0;
    }
    TDisposition ecriture(reinterpret_cast<BYTE*>(pUsage));
    disposer(ecriture);
    *pcbUsage = taille;
    return 1;
}

BOOL CertGetIntendedKeyUsage(DWORD, void* pCertInfo, BYTE* pbKeyUsage, DWORD cbKeyUsage) {
    // The argument is the pCertInfo of a context made here, which is an X509; a real CERT_INFO
    // must not be passed.
    auto* x = static_cast<X509*>(pCertInfo);
    if (x == nullptr || pbKeyUsage == nullptr || cbKeyUsage == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::memset(pbKeyUsage, 0, cbKeyUsage);
    auto* bits =
        static_cast<ASN1_BIT_STRING*>(X509_get_ext_d2i(x, NID_key_usage, nullptr, nullptr));
    if (bits == nullptr) {
        ERR_clear_error();
        // A zero last error tells a certificate without the extension from a bad call, since both
        // return 0.
        SetLastError(0);
        return 0;
    }
    // Copies as many bytes as both sides have; the rest of the buffer stays zero from the memset.
    // Digital signature with key encipherment is 0x80 | 0x20, so the first byte reads 0xA0.
    for (DWORD i = 0; i < cbKeyUsage && static_cast<int>(i) < bits->length; ++i)
        pbKeyUsage[i] = bits->data[i];
    ASN1_BIT_STRING_free(bits);
    return 1;
}

void ExtensionsDuContexte(PCCERT_CONTEXT pCertContext, DWORD* pcExtension,
                          CERT_EXTENSION** prgExtension) {
    // Either output may be null to skip it. A null context and a certificate without extensions
    // both give a count of 0 and a null array. The array belongs to the context.
    TContexteCertificat* c = pCertContext != nullptr ? Interne(pCertContext) : nullptr;
    if (pcExtension != nullptr)
        *pcExtension = c != nullptr ? static_cast<DWORD>(c->Extensions.size()) : 0;
    if (prgExtension != nullptr)
        *prgExtension = c != nullptr && !c->Extensions.empty() ? c->Extensions.data() : nullptr;
}

PCERT_EXTENSION CertFindExtension(LPCSTR pszObjId, DWORD cExtensions,
                                  CERT_EXTENSION rgExtensions[]) {
    if (pszObjId != nullptr && rgExtensions != nullptr)
        for (DWORD i = 0; i < cExtensions; ++i)
            if (std::strcmp(rgExtensions[i].pszObjId, pszObjId) == 0) return &rgExtensions[i];
    // Reached for null arguments as well as for an absent identifier. When an identifier occurs
    // twice, the first entry is the one returned.
    SetLastError(CRYPT_E_NOT_FOUND);
    return nullptr;
}

// The blob belongs to the context and is not to be freed. The subject and serial number accessors
// below follow the same rule.
const CERT_NAME_BLOB* NomEmetteurDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr : &Interne(pCertContext)->BlobEmetteur;
}

const CERT_NAME_BLOB* NomSujetDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr : &Interne(pCertContext)->BlobSujet;
}

const CRYPT_INTEGER_BLOB* NumeroSerieDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? nullptr : &Interne(pCertContext)->BlobSerie;
}

void ValiditeDuContexte(PCCERT_CONTEXT pCertContext, FILETIME* ADebut, FILETIME* AFin) {
    // Converts to 100-nanosecond units since 1601 and splits them in two halves. A missing or
    // unreadable date counts as 0 seconds, thus 1970-01-01: 11644473600 * 10000000 =
    // 116444736000000000.
    auto enFileTime = [](const ASN1_TIME* ATemps, FILETIME* AResultat) {
        if (AResultat == nullptr) return;
        struct tm t {};
        int64_t secondes = 0;
        // timegm reads the broken-down time as UTC, which is what ASN1_TIME_to_tm produces; mktime
        // would shift it by the local time zone.
        if (ATemps != nullptr && ASN1_TIME_to_tm(ATemps, &t) == 1) secondes = timegm(&t);
        // 1601-01-01 to 1970-01-01: 11644473600 s.
        const uint64_t ft = static_cast<uint64_t>(secondes + 11644473600LL) * 10000000ULL;
        AResultat->dwLowDateTime = static_cast<DWORD>(ft & 0xFFFFFFFFu);
        AResultat->dwHighDateTime = static_cast<DWORD>(ft >> 32);
    };
    X509* x = X509DuContexte(pCertContext);
    enFileTime(x != nullptr ? X509_get0_notBefore(x) : nullptr, ADebut);
    enFileTime(x != nullptr ? X509_get0_notAfter(x) : nullptr, AFin);
}

BOOL CryptImportPublicKeyInfoEx2(DWORD, CERT_PUBLIC_KEY_INFO* pInfo, DWORD dwFlags, void* pvAuxInfo,
                                 void** phKey) {
    if (pInfo == nullptr || phKey == nullptr || dwFlags != 0 || pvAuxInfo != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Returns a new reference, released below once the key has been encoded.
    EVP_PKEY* cle = X509_PUBKEY_get(pInfo);
    if (cle == nullptr) {
        ERR_clear_error();
        SetLastError(NTE_BAD_KEYSET);
        return 0;
    }
    // Only the public part goes into the handle.
    EVP_PKEY* publique = nullptr;
    unsigned char* der = nullptr;
    // Encoding as a public key and decoding again yields a separate key object without any private
    // component the first might hold.
    const int n = i2d_PUBKEY(cle, &der);
    if (n > 0) {
        const unsigned char* p = der;
        publique = d2i_PUBKEY(nullptr, &p, n);
    }
    OPENSSL_free(der);
    EVP_PKEY_free(cle);
    *phKey = publique != nullptr ? CleAsymetriqueDepuisEvp(publique) : nullptr;
    EVP_PKEY_free(publique);
    if (*phKey == nullptr) {
        ERR_clear_error();
        SetLastError(NTE_BAD_KEYSET);
        return 0;
    }
    return 1;
}

BOOL CryptAcquireCertificatePrivateKey(PCCERT_CONTEXT pCert, DWORD, void*,
                                       HCRYPTPROV_OR_NCRYPT_KEY_HANDLE* phCryptProvOrNCryptKey,
                                       DWORD* pdwKeySpec, BOOL* pfCallerFreeProvOrNCryptKey) {
    if (pCert == nullptr || phCryptProvOrNCryptKey == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    *phCryptProvOrNCryptKey = 0;
    EVP_PKEY* cle = ClePriveeDuContexte(pCert);
    if (cle == nullptr) {
        SetLastError(NTE_BAD_KEYSET);
        return 0;
    }
    // A new handle each time, the cache flag notwithstanding: the caller always frees it.
    *phCryptProvOrNCryptKey = CleNCryptDepuisEvp(cle, Interne(pCert)->FichierCle);
    if (*phCryptProvOrNCryptKey == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    if (pdwKeySpec != nullptr) *pdwKeySpec = CERT_NCRYPT_KEY_SPEC;
    // Tells the caller that it owns the handle, in line with a new one being made at each call.
    if (pfCallerFreeProvOrNCryptKey != nullptr) *pfCallerFreeProvOrNCryptKey = 1;
    return 1;
}

// Requires a non-null context. The store passes to the context, which gives it to ALiberer when
// its last reference goes. No lock covers these fields, so they should be set before the context
// is shared between threads.
void AttacherMagasin(PCCERT_CONTEXT pCertContext, HCERTSTORE AMagasin, void (*ALiberer)(HCERTSTORE),
                     const String& AFichierCle) {
    TContexteCertificat* c = Interne(pCertContext);
    c->hCertStore = AMagasin;
    c->LibererMagasin = ALiberer;
    c->FichierCle = AFichierCle;
}

// Returns a copy, which outlives the context; empty when there is no context or no key file was
// recorded.
String FichierCleDuContexte(PCCERT_CONTEXT pCertContext) {
    return pCertContext == nullptr ? String() : Interne(pCertContext)->FichierCle;
}

// Replaces the hook for all contexts at once, and null removes it. The variable is a plain global,
// so it should be set before other threads change properties.
void DefinirEnregistrementPropriete(TypeEnregistrerPropriete AFonction) {
    gEnregistrerPropriete = AFonction;
}

} // namespace plateforme

/*
 * Wraps certificate contexts and system stores of the Windows crypto API in reference-counted
 * objects that own their handles. The functions of the Certificat namespace build these objects
 * from encoded bytes, a raw context or a store name, and stores hand out their certificates
 * through the same CreerCertificat. A TCertificat reads its data through Ctx(), which throws once
 * the context has been detached, and it looks up keys and several extensions on first use, keeping
 * the outcome in its fields. Key operations prefer a CNG handle and otherwise use the older CAPI
 * one, reversing bytes there so that callers see a single byte order.
 */
#include "windows/Certificat.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/system/PseudoHandlesBCrypt.h"
#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "windows/I_DroitsWindows.h"
#include "windows/KtCryptXmlExcept.h"
#include "windows/KtNCryptExcept.h"
#include "windows/KtWinCryptExcept.h"
#include "windows/MessageProtectionPolicy.h"
#include "windows/SingletonFournisseurCryptoMS.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace plateforme;

KT_DEFINIR_CLASSE(TCertificat, TObjetInterfacable, ICertificat)
KT_DEFINIR_CLASSE(TMagasinCertificats, TObjetInterfacable, IMagasinCertificats)

namespace {

// The placeholders are indexed: argument 0 is the error code and 1 its text, the order
// LeverDerniereErreur passes. Code 5 prints as 0x00000005.
KT_CHAINE_RESSOURCE(RS_ChargementCertificat,
                    u"Impossible de charger le certificat [0x%0:.8x] : %1:s");
KT_CHAINE_RESSOURCE(RS_HorsValidite,
                    u"Le certificat ne peut pas être utilisé hors de sa période de validité.");
KT_CHAINE_RESSOURCE(RS_NonImplemente, u"Fonctionnalité non implémentée");
KT_CHAINE_RESSOURCE(
    RS_EvaluationEmpreinte,
    u"Erreur d'évaluation de l'empreinte numérique d'un certificat [0x%0:.8x] : %1:s");
KT_CHAINE_RESSOURCE(RS_ClePubliqueInaccessible,
                    u"Impossible d'accéder à la clé publique du certificat.");
KT_CHAINE_RESSOURCE(RS_ClePriveeInaccessible,
                    u"Impossible d'accéder à la clé privée du certificat.");
KT_CHAINE_RESSOURCE(
    RS_HachageAncienneApi,
    u"L'algorithme de hachage 0x%.8x n'est pas géré par l'ancienne API cryptographque.");
KT_CHAINE_RESSOURCE(RS_DroitsClePrivee, u"Impossible de modifier les droits du conteneur de la clé "
                                        u"privée du certificat importé [0x%0:.8x] : %1:s");
// Here the store name is argument 0 and the code moves to 1, so LeverDerniereErreur cannot be used
// with this text.
KT_CHAINE_RESSOURCE(RS_OuvertureMagasin,
                    u"Impossible d'ouvrir le magasin de certificats \"%0:s\" [0x%1:.8x] : %2:s");
KT_CHAINE_RESSOURCE(
    RS_AjoutMagasin,
    u"Échec de l'ajout d'un certificat dans un magasin de certificats [0x%0:.8x] : %1:s");
KT_CHAINE_RESSOURCE(
    RS_SuppressionMagasin,
    u"Échec de la suppression d'un certificat d'un magasin de certificats [0x%0:.8x] : %1:s");

constexpr DWORD kEncodage = X509_ASN_ENCODING;
constexpr DWORD kEncodageMagasin = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

// Call it straight after the failing API: another system call in between could replace the
// thread's last error, which is read here first.
[[noreturn]] void LeverDerniereErreur(const String& AFormat) {
    const uint32_t code = GetLastError();
    throw Exception(Format(AFormat, {code, SysErrorMessage(code)}));
}

[[noreturn]] void LeverChiffrement(const String& AMessage) {
    throw EExceptionChiffrement(AMessage);
}

[[noreturn]] void LeverEchec() {
    // The exception comes as a heap object; the unique_ptr deletes it while the stack unwinds from
    // Lever, which must not return.
    std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerEchec());
    e->Lever();
    __builtin_unreachable();
}

// Compares against the pseudo-handles themselves, so a real provider handle for SHA-1 or SHA-256
// is refused like any other algorithm.
ALG_ID AlgoCapi(BCRYPT_ALG_HANDLE AAlgo) {
    if (AAlgo == BCRYPT_SHA1_ALG_HANDLE) return CALG_SHA1;
    if (AAlgo == BCRYPT_SHA256_ALG_HANDLE) return CALG_SHA_256;
    throw Exception(
        Format(RS_HachageAncienneApi, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(AAlgo))}));
}

// Allouer and Liberer form a pair handed to CryptDecodeObjectEx, and TDecode frees with the same
// one. Changing one alone would mismatch allocator and release.
void* Allouer(size_t ATaille) {
    return std::malloc(ATaille);
}
void Liberer(void* p) {
    std::free(p);
}

// The decoded extension, released through the run time's memory manager.
struct TDecode {
    // Stays null when decoding fails, which free accepts. A TDecode must not be copied, since both
    // copies would free the block.
    void* Bloc = nullptr;
    ~TDecode() { Liberer(Bloc); }
};

// Allocates the whole decoded structure as one block in ADecode. With the NOCOPY flag its pointers
// may lead into the extension's own bytes, so the certificate context must stay alive while the
// result is read; the callers copy out what they keep.
void Decoder(PCERT_EXTENSION AExtension, TDecode& ADecode) {
    CRYPT_DECODE_PARA para{sizeof(CRYPT_DECODE_PARA), Allouer, Liberer};
    DWORD taille = 0;
    KtWinCryptExcept::CryptDecodeObjectEx(
        kEncodage, AExtension->pszObjId, AExtension->Value.pbData, AExtension->Value.cbData,
        CRYPT_DECODE_ALLOC_FLAG | CRYPT_DECODE_NOCOPY_FLAG, &para, &ADecode.Bloc, &taille);
}

// A valid address even for an empty array.
uint8_t* Debut(const TBytes& AOctets) {
    // Some APIs treat a null pointer as a size query or an error, and data() of an empty vector
    // may be null. The const_cast serves API parameters that are not declared const.
    static uint8_t vide = 0;
    return AOctets.empty() ? &vide : const_cast<uint8_t*>(AOctets.data());
}

} // namespace

// ---- TCertificat

TCertificat::TCertificat(PCCERT_CONTEXT AContexte)
    : TObjetInterfacable(true), FContexte(AContexte) {}

TCertificat::~TCertificat() {
    // Key handles go before the provider context they came from, and the certificate context goes
    // last because a cached private key handle belongs to it. The FLiberer flags are false when
    // the handle is not this object's to release.
    if (FClePriveeNCrypt != 0 && FLibererClePriveeNCrypt) NCryptFreeObject(FClePriveeNCrypt);
    if (FClePriveeCapi != 0) CryptDestroyKey(FClePriveeCapi);
    if (FContexteClePriveeCapi != 0 && FLibererContexteClePrivee)
        CryptReleaseContext(FContexteClePriveeCapi, 0);
    if (FClePubliqueCng != nullptr) BCryptDestroyKey(FClePubliqueCng);
    if (FClePubliqueCapi != 0) CryptDestroyKey(FClePubliqueCapi);
    // After Contexte(true) the pointer is null, which this call accepts.
    CertFreeCertificateContext(FContexte);
}

PCCERT_CONTEXT TCertificat::Ctx() {
    // The context is null after Contexte(true). Setting the last error by hand gives
    // LeverDerniereErreur a meaningful code to report.
    if (FContexte == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        LeverDerniereErreur(RS_ChargementCertificat);
    }
    return FContexte;
}

String TCertificat::NomEmetteur(uint32_t ATypeChaine) {
    const CERT_NAME_BLOB* b = NomEmetteurDuContexte(Ctx());
    return Certificat::NomEnTexte(kEncodage, TBytes(b->pbData, b->pbData + b->cbData), ATypeChaine);
}

String TCertificat::NomSujet(uint32_t ATypeChaine) {
    const CERT_NAME_BLOB* b = NomSujetDuContexte(Ctx());
    return Certificat::NomEnTexte(kEncodage, TBytes(b->pbData, b->pbData + b->cbData), ATypeChaine);
}

// Returns the known roles from the enhanced key usage extension; other identifiers are ignored. A
// leaf issued with clientAuth alone gives just rcAuthentificationClient.
TypeRolesCertificat TCertificat::Roles() {
    // Aligned because the structure is placed at its start. The identifier strings it points to
    // lie in the same buffer, so it must outlive the loop.
    alignas(std::max_align_t) uint8_t tampon[4096];
    DWORD taille = sizeof tampon;
    auto* usage = reinterpret_cast<CERT_ENHKEY_USAGE*>(tampon);
    TypeRolesCertificat roles;
    // The flag restricts the reading to the extension, leaving out usages set as a property in the
    // store. A failure, including data larger than the buffer, gives an empty set.
    if (!CertGetEnhancedKeyUsage(Ctx(), CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG, usage, &taille))
        return roles;
    for (DWORD i = 0; i < usage->cUsageIdentifier; ++i) {
        const std::string_view oid(usage->rgpszUsageIdentifier[i]);
        if (oid == "1.3.6.1.5.5.7.3.2") roles.Inclure(rcAuthentificationClient);
        if (oid == "1.3.6.1.5.5.7.3.1") roles.Inclure(rcAuthentificationServeur);
        if (oid == "1.3.6.1.4.1.311.20.2.2") roles.Inclure(rcConnexionCarteAPuce);
    }
    return roles;
}

// Reads only the first byte of the key usage bits. A value of 0xA0, for example, is 0x80 plus 0x20
// and gives ucSignatureNumerique and ucChiffrementCle. A missing extension gives an empty set.
TypeUsagesCle TCertificat::UsagesCle() {
    BYTE bits = 0;
    TypeUsagesCle usages;
    if (!CertGetIntendedKeyUsage(kEncodage, Ctx()->pCertInfo, &bits, 1)) return usages;
    if (bits & 0x01) usages.Inclure(ucChiffrementSeul);
    // One bit stands for both CRL signing usages, so the two are set together.
    if (bits & 0x02) {
        usages.Inclure(ucSignatureCrlHorsLigne);
        usages.Inclure(ucSignatureCrl);
    }
    if (bits & 0x04) usages.Inclure(ucSignatureCertificat);
    if (bits & 0x08) usages.Inclure(ucAccordCle);
    if (bits & 0x10) usages.Inclure(ucChiffrementDonnees);
    if (bits & 0x20) usages.Inclure(ucChiffrementCle);
    if (bits & 0x40) usages.Inclure(ucNonRepudiation);
    if (bits & 0x80) usages.Inclure(ucSignatureNumerique);
    return usages;
}

int64_t TCertificat::DebutValidite() {
    FILETIME debut{};
    ValiditeDuContexte(Ctx(), &debut, nullptr);
    return KtTickCount::FileTimeEnHeureSysteme(&debut);
}

int64_t TCertificat::FinValidite() {
    FILETIME fin{};
    ValiditeDuContexte(Ctx(), nullptr, &fin);
    return KtTickCount::FileTimeEnHeureSysteme(&fin);
}

bool TCertificat::EstValideA(int64_t AHeureSysteme) {
    // The start is included and the end excluded: a certificate is no longer valid at the exact
    // instant FinValidite() returns.
    return DebutValidite() <= AHeureSysteme && AHeureSysteme < FinValidite();
}

// Never returns false: outside the validity period it throws.
bool TCertificat::VerifierValidite() {
    if (!EstValideA(KtTickCount::HeureSysteme())) throw Exception(RS_HorsValidite);
    return true;
}

// Reads the fingerprint as a context property rather than hashing here. The algorithm must be one
// of the three pseudo-handles below, which also sets the expected length: 16, 20 or 32 bytes.
TBytes TCertificat::Empreinte(BCRYPT_ALG_HANDLE AAlgoHachage) {
    DWORD id = 0;
    DWORD attendu = 0;
    if (AAlgoHachage == BCRYPT_MD5_ALG_HANDLE) {
        id = CERT_MD5_HASH_PROP_ID;
        attendu = 16;
    } else if (AAlgoHachage == BCRYPT_SHA1_ALG_HANDLE) {
        id = CERT_SHA1_HASH_PROP_ID;
        attendu = 20;
    } else if (AAlgoHachage == BCRYPT_SHA256_ALG_HANDLE) {
        id = CERT_SHA256_HASH_PROP_ID;
        attendu = 32;
    } else {
        throw Exception(RS_NonImplemente);
    }
    TBytes empreinte(attendu);
    DWORD taille = attendu;
    if (!CertGetCertificateContextProperty(Ctx(), id, empreinte.data(), &taille))
        LeverDerniereErreur(RS_EvaluationEmpreinte);
    // The API writes back the real length; a shorter value would leave trailing zeros that look
    // like part of the fingerprint.
    if (taille != attendu) {
        std::unique_ptr<Exception> e(Hachage::ErreurTaille());
        e->Lever();
    }
    return empreinte;
}

// The first call obtains the size, the second the data. An absent property gives an empty array,
// while any other failure throws, so callers can tell the two apart.
TBytes TCertificat::Propriete(uint32_t AIdPropriete) {
    DWORD taille = 0;
    if (!CertGetCertificateContextProperty(Ctx(), AIdPropriete, nullptr, &taille)) {
        if (GetLastError() == CRYPT_E_NOT_FOUND) return {};
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"CertGetCertificateContextProperty");
    }
    TBytes valeur(taille);
    if (!CertGetCertificateContextProperty(Ctx(), AIdPropriete, Debut(valeur), &taille))
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"CertGetCertificateContextProperty");
    // The second call may report fewer bytes than the first; the unused end is dropped.
    valeur.resize(taille);
    return valeur;
}

String TCertificat::NomConvivial() {
    const TBytes octets = Propriete(CERT_FRIENDLY_NAME_PROP_ID);
    // The property is UTF-16 text in bytes, normally with its terminator. Ten bytes holding "Test"
    // and a null make five characters, cut to four below. An absent property gives an empty name.
    String nom(octets.size() / sizeof(Char), u'\0');
    if (!nom.empty()) std::memcpy(nom.data(), octets.data(), nom.size() * sizeof(Char));
    const size_t fin = nom.find(u'\0');
    if (fin != String::npos) nom.resize(fin);
    return nom;
}

// The result points into the context, so it is valid only as long as the context; it is null when
// the extension is absent.
PCERT_EXTENSION TCertificat::Extension(const char* AOid) {
    DWORD n = 0;
    CERT_EXTENSION* extensions = nullptr;
    ExtensionsDuContexte(Ctx(), &n, &extensions);
    return CertFindExtension(AOid, n, extensions);
}

std::vector<String> TCertificat::NomsDns() {
    if (!FNomsDnsLus) {
        // Set before decoding, so the extension is examined once and a certificate without it is
        // remembered as having an empty list.
        FNomsDnsLus = true;
        if (PCERT_EXTENSION e = Extension(szOID_SUBJECT_ALT_NAME2)) {
            TDecode d;
            Decoder(e, d);
            const auto* info = static_cast<const CERT_ALT_NAME_INFO*>(d.Bloc);
            // Alternative names of other kinds, such as IP addresses or e-mail, are skipped; the
            // order of the certificate is kept.
            for (DWORD i = 0; i < info->cAltEntry; ++i)
                if (info->rgAltEntry[i].dwAltNameChoice == CERT_ALT_NAME_DNS_NAME)
                    FNomsDns.emplace_back(info->rgAltEntry[i].pwszDNSName);
        }
    }
    return FNomsDns;
}

TBytes TCertificat::IdentifiantCleSujet() {
    if (!FIdentifiantCleSujetLu) {
        FIdentifiantCleSujetLu = true;
        if (PCERT_EXTENSION e = Extension(szOID_SUBJECT_KEY_IDENTIFIER)) {
            TDecode d;
            Decoder(e, d);
            const auto* blob = static_cast<const CRYPT_DATA_BLOB*>(d.Bloc);
            // Copied out before d releases the decoded block at the end of this scope.
            FIdentifiantCleSujet.assign(blob->pbData, blob->pbData + blob->cbData);
        }
    }
    return FIdentifiantCleSujet;
}

TBytes TCertificat::IdentifiantCleAutorite() {
    if (!FIdentifiantCleAutoriteLu) {
        FIdentifiantCleAutoriteLu = true;
        if (PCERT_EXTENSION e = Extension(szOID_AUTHORITY_KEY_IDENTIFIER2)) {
            TDecode d;
            Decoder(e, d);
            // This extension can also carry the issuer's name and serial number; only the key
            // identifier is kept, and it is empty when the extension omits it.
            const auto* info = static_cast<const CERT_AUTHORITY_KEY_ID2_INFO*>(d.Bloc);
            FIdentifiantCleAutorite.assign(info->KeyId.pbData,
                                           info->KeyId.pbData + info->KeyId.cbData);
        }
    }
    return FIdentifiantCleAutorite;
}

String TCertificat::UrlCertificatEmetteur() {
    if (!FUrlEmetteurLue) {
        FUrlEmetteurLue = true;
        if (PCERT_EXTENSION e = Extension(szOID_AUTHORITY_INFO_ACCESS)) {
            TDecode d;
            Decoder(e, d);
            const auto* info = static_cast<const CERT_AUTHORITY_INFO_ACCESS*>(d.Bloc);
            for (DWORD i = 0; i < info->cAccDescr; ++i) {
                const CERT_ACCESS_DESCRIPTION& a = info->rgAccDescr[i];
                // An access description may also point to an OCSP responder, hence the test on the
                // method. The first issuer URL wins.
                if (std::strcmp(a.pszAccessMethod, szOID_PKIX_CA_ISSUERS) == 0 &&
                    a.AccessLocation.dwAltNameChoice == CERT_ALT_NAME_URL) {
                    FUrlEmetteur = a.AccessLocation.pwszURL;
                    break;
                }
            }
        }
    }
    return FUrlEmetteur;
}

// With ADetacher the caller becomes the owner and must free the context; this object then throws
// from Ctx(). Otherwise the pointer is only lent and must not be freed. It may be null if the
// context was detached earlier.
PCCERT_CONTEXT TCertificat::Contexte(bool ADetacher) {
    PCCERT_CONTEXT contexte = FContexte;
    if (ADetacher) FContexte = nullptr;
    return contexte;
}

Ref<ICertificat> TCertificat::Dupliquer() {
    // The new object shares the same context through its reference count but starts with empty
    // caches, so it looks up its keys itself.
    return Certificat::CreerCertificat(Ctx(), true);
}

// Leaves exactly one of the two public key handles set, or throws. The import is attempted once,
// but the check at the end runs on each call, so a failed import throws again every time.
void TCertificat::ImporterClePublique() {
    if (!FClePubliqueImportee) {
        FClePubliqueImportee = true;
        void* cle = nullptr;
        if (CryptImportPublicKeyInfoEx2(kEncodage, InfoClePubliqueDuContexte(Ctx()), 0, nullptr,
                                        &cle)) {
            FClePubliqueCng = cle;
        } else {
            // The legacy path, in the calling thread's provider context.
            FContexteClePubliqueCapi = TSingletonFournisseurCryptoMS::GetContexte();
            if (!CryptImportPublicKeyInfo(FContexteClePubliqueCapi, kEncodage,
                                          InfoClePubliqueDuContexte(Ctx()), &FClePubliqueCapi))
                FClePubliqueCapi = 0;
        }
    }
    if (FClePubliqueCng == nullptr && FClePubliqueCapi == 0)
        LeverChiffrement(RS_ClePubliqueInaccessible);
}

// Looks for the private key once and stays silent on failure; PossedeClePrivee then reports false.
// A key linked to the context after this first search is not noticed by this object.
void TCertificat::AcquerirClePrivee() {
    if (FClePriveeAcquise) return;
    FClePriveeAcquise = true;
    HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle = 0;
    DWORD typeCle = 0;
    BOOL liberer = 0;
    // With the cache flag the handle can remain the property of the certificate context. liberer
    // tells whether this object must release it, and the destructor obeys that.
    if (!CryptAcquireCertificatePrivateKey(
            Ctx(), CRYPT_ACQUIRE_PREFER_NCRYPT_KEY_FLAG | CRYPT_ACQUIRE_CACHE_FLAG, nullptr,
            &handle, &typeCle, &liberer))
        return;
    // The returned handle is either an NCrypt key or a CAPI provider context; only typeCle tells
    // which, and releasing it with the wrong API would be an error.
    if (typeCle == CERT_NCRYPT_KEY_SPEC) {
        FClePriveeNCrypt = handle;
        FLibererClePriveeNCrypt = liberer != 0;
        FSpecificationCle = CERT_NCRYPT_KEY_SPEC;
        return;
    }
    FContexteClePriveeCapi = handle;
    FLibererContexteClePrivee = liberer != 0;
    FSpecificationCle = typeCle == AT_SIGNATURE ? AT_SIGNATURE : AT_KEYEXCHANGE;
    // The provider context alone is not enough: without a user key FClePriveeCapi stays 0 and the
    // certificate counts as having no private key.
    if (!CryptGetUserKey(FContexteClePriveeCapi, FSpecificationCle, &FClePriveeCapi))
        FClePriveeCapi = 0;
}

bool TCertificat::PossedeClePrivee() {
    AcquerirClePrivee();
    return FClePriveeNCrypt != 0 || FClePriveeCapi != 0;
}

void TCertificat::VerifierClePrivee() {
    if (!PossedeClePrivee())
        LeverChiffrement(String(RS_ClePriveeInaccessible) +
                         MessageProtectionPolicy::MessageControleurLectureSeule());
}

// ASddl is a security descriptor in text form. Only its DACL is applied, so the owner and audit
// settings of the key container stay as they are.
void TCertificat::DefinirDroitsClePrivee(const String& ASddl) {
    VerifierClePrivee();
    const Ref<IDroitsWindows> droits = CreerDroitsWindows(ASddl, false);
    auto* descripteur = static_cast<BYTE*>(droits->DescripteurSecurite());
    const DWORD taille = droits->TailleDescripteurSecurite();
    if (FClePriveeNCrypt != 0) {
        const SECURITY_STATUS statut =
            NCryptSetProperty(FClePriveeNCrypt, NCRYPT_SECURITY_DESCR_PROPERTY, descripteur, taille,
                              DACL_SECURITY_INFORMATION);
        // NCrypt returns its error as the status and does not use the last error, so the message
        // is built here instead of in LeverDerniereErreur.
        if (statut != 0) {
            const auto code = static_cast<uint32_t>(statut);
            throw Exception(Format(RS_DroitsClePrivee, {code, TexteStatut(code)}));
        }
        return;
    }
    if (!CryptSetProvParam(FContexteClePriveeCapi, PP_KEYSET_SEC_DESCR, descripteur,
                           DACL_SECURITY_INFORMATION))
        LeverDerniereErreur(RS_DroitsClePrivee);
}

// Signs the hash of ADonnees with PKCS #1 padding. Both branches return the signature most
// significant byte first, so VerifierSignature accepts it whichever API produced it. Throws when
// there is no private key.
TBytes TCertificat::Signer(const TBytes& ADonnees, BCRYPT_ALG_HANDLE AAlgoHachage) {
    VerifierClePrivee();
    if (FClePriveeNCrypt != 0) {
        // The algorithm's name is needed for the padding, so the pseudo-handle is first resolved
        // to one whose properties can be read. nom must live as long as info, which keeps only its
        // pointer.
        const BCRYPT_ALG_HANDLE algo = PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgoHachage);
        TBytes condensat;
        Hachage::Hacher(condensat, algo, ADonnees);
        const String nom = Certificat::NomAlgorithme(algo);
        BCRYPT_PKCS1_PADDING_INFO info{nom.c_str()};
        DWORD taille = 0;
        // A null output buffer asks for the signature length only.
        KtNCryptExcept::NCryptSignHash(FClePriveeNCrypt, &info, Debut(condensat),
                                       static_cast<DWORD>(condensat.size()), nullptr, 0, &taille,
                                       BCRYPT_PAD_PKCS1);
        TBytes signature(taille);
        DWORD taille2 = 0;
        KtNCryptExcept::NCryptSignHash(FClePriveeNCrypt, &info, Debut(condensat),
                                       static_cast<DWORD>(condensat.size()), Debut(signature),
                                       taille, &taille2, BCRYPT_PAD_PKCS1);
        // The signature must fill the announced size exactly; a shorter one would be returned with
        // stray zeros at its end.
        if (taille2 != taille) LeverEchec();
        return signature;
    }
    HCRYPTHASH hachage = 0;
    KtWinCryptExcept::CryptCreateHash(FContexteClePriveeCapi, AlgoCapi(AAlgoHachage), 0, 0,
                                      &hachage);
    try {
        KtWinCryptExcept::CryptHashData(hachage, Debut(ADonnees),
                                        static_cast<DWORD>(ADonnees.size()), 0);
        DWORD taille = 0;
        KtWinCryptExcept::CryptSignHashW(hachage, FSpecificationCle, nullptr, 0, nullptr, &taille);
        TBytes signature(taille);
        DWORD taille2 = taille;
        KtWinCryptExcept::CryptSignHashW(hachage, FSpecificationCle, nullptr, 0, Debut(signature),
                                         &taille2);
        // Checked before the hash is destroyed, so that the exception reaches the catch block with
        // the handle still open and it is destroyed once.
        if (taille2 != taille) LeverEchec();
        CryptDestroyHash(hachage);
        // CAPI gives the least significant byte first, the reverse of CNG: 03 02 01 becomes 01 02
        // 03.
        std::reverse(signature.begin(), signature.end());
        return signature;
    } catch (...) {
        CryptDestroyHash(hachage);
        throw;
    }
}

void TCertificat::SignerXml(HCRYPTXML ASignature, const CRYPT_XML_ALGORITHM* AMethodeSignature,
                            const CRYPT_XML_ALGORITHM* AMethodeCondensat) {
    VerifierClePrivee();
    PCCERT_CONTEXT c = Ctx();
    // Points at the context's encoded bytes without copying them. The certificate goes into the
    // signature's key information, so that a recipient can find the public key there.
    CERT_BLOB certificat{c->cbCertEncoded, c->pbCertEncoded};
    CRYPT_XML_KEYINFO_PARAM info{};
    info.cCertificate = 1;
    info.rgCertificate = &certificat;
    KtCryptXmlExcept::CryptXmlSign(ASignature, FClePriveeNCrypt, FSpecificationCle, 0,
                                   CRYPT_XML_KEYINFO_SPEC_PARAM, &info, AMethodeSignature,
                                   AMethodeCondensat);
}

// Returns normally when the signature matches; a mismatch is reported by an exception from the
// verification wrapper. The data are hashed here, so callers pass the original data, not a digest.
void TCertificat::VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                    BCRYPT_ALG_HANDLE AAlgoHachage) {
    ImporterClePublique();
    if (FClePubliqueCng != nullptr) {
        const BCRYPT_ALG_HANDLE algo = PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgoHachage);
        TBytes condensat;
        Hachage::Hacher(condensat, algo, ADonnees);
        const String nom = Certificat::NomAlgorithme(algo);
        BCRYPT_PKCS1_PADDING_INFO info{nom.c_str()};
        KtBCryptExcept::BCryptVerifySignature(
            FClePubliqueCng, &info, Debut(condensat), static_cast<ULONG>(condensat.size()),
            Debut(ASignature), static_cast<ULONG>(ASignature.size()), BCRYPT_PAD_PKCS1);
        return;
    }
    // The mirror of the reversal in Signer: CAPI expects the least significant byte first.
    TBytes inverse(ASignature.rbegin(), ASignature.rend());
    HCRYPTHASH hachage = 0;
    KtWinCryptExcept::CryptCreateHash(FContexteClePubliqueCapi, AlgoCapi(AAlgoHachage), 0, 0,
                                      &hachage);
    try {
        KtWinCryptExcept::CryptHashData(hachage, Debut(ADonnees),
                                        static_cast<DWORD>(ADonnees.size()), 0);
        KtWinCryptExcept::CryptVerifySignatureW(hachage, Debut(inverse),
                                                static_cast<DWORD>(inverse.size()),
                                                FClePubliqueCapi, nullptr, 0);
    } catch (...) {
        CryptDestroyHash(hachage);
        throw;
    }
    CryptDestroyHash(hachage);
}

// AInfosRemplissage and AFlagsCng serve only the CNG branch, AFlagsCapi only the other, so callers
// must supply matching padding in both forms. The result is most significant byte first in either
// case.
TBytes TCertificat::ChiffrerAvecClePublique(const void* ATampon, uint32_t ATaille,
                                            void* AInfosRemplissage, uint32_t AFlagsCng,
                                            uint32_t AFlagsCapi) {
    ImporterClePublique();
    auto* entree = static_cast<PUCHAR>(const_cast<void*>(ATampon));
    if (FClePubliqueCng != nullptr) {
        ULONG taille = 0;
        KtBCryptExcept::BCryptEncrypt(FClePubliqueCng, entree, ATaille, AInfosRemplissage, nullptr,
                                      0, nullptr, 0, &taille, AFlagsCng);
        TBytes resultat(taille);
        ULONG taille2 = 0;
        KtBCryptExcept::BCryptEncrypt(FClePubliqueCng, entree, ATaille, AInfosRemplissage, nullptr,
                                      0, Debut(resultat), taille, &taille2, AFlagsCng);
        if (taille2 != taille) LeverEchec();
        return resultat;
    }
    DWORD taille = ATaille;
    KtWinCryptExcept::CryptEncrypt(FClePubliqueCapi, 0, 1, AFlagsCapi, nullptr, &taille, 0);
    // CryptEncrypt works in place, so the buffer must hold the input as well as the output. With a
    // 2048-bit RSA key, 32 bytes of input need 256.
    TBytes resultat(std::max<DWORD>(taille, ATaille));
    if (ATaille != 0) std::memcpy(resultat.data(), ATampon, ATaille);
    // Goes in as the length of the plain text and comes back as the length of the encrypted one.
    DWORD taille2 = ATaille;
    KtWinCryptExcept::CryptEncrypt(FClePubliqueCapi, 0, 1, AFlagsCapi, Debut(resultat), &taille2,
                                   static_cast<DWORD>(resultat.size()));
    if (taille2 != taille) LeverEchec();
    resultat.resize(taille2);
    std::reverse(resultat.begin(), resultat.end());
    return resultat;
}

// Returns false with an empty AResultat when decryption fails, but still throws when there is no
// private key. Input is expected most significant byte first, as ChiffrerAvecClePublique returns
// it.
bool TCertificat::EssayerDechiffrerAvecClePrivee(const void* ATampon, uint32_t ATaille,
                                                 void* AInfosRemplissage, uint32_t AFlagsNCrypt,
                                                 uint32_t AFlagsCapi, TBytes& AResultat) {
    VerifierClePrivee();
    // The plain text is never longer than the encrypted block, so the input size is enough and no
    // size query is made.
    AResultat.assign(ATaille, 0);
    bool reussi = false;
    DWORD taille = ATaille;
    if (FClePriveeNCrypt != 0) {
        const SECURITY_STATUS statut =
            NCryptDecrypt(FClePriveeNCrypt, static_cast<BYTE*>(const_cast<void*>(ATampon)), ATaille,
                          AInfosRemplissage, Debut(AResultat), ATaille, &taille, AFlagsNCrypt);
        // Failure statuses are negative, because their highest bit is set.
        reussi = statut >= 0;
    } else {
        const auto* source = static_cast<const uint8_t*>(ATampon);
        // Reverses the block into the output buffer, which CryptDecrypt then overwrites with the
        // plain text; ATampon itself is not modified.
        for (uint32_t i = 0; i < ATaille; ++i)
            AResultat[i] = source[ATaille - 1 - i];
        reussi = CryptDecrypt(FClePriveeCapi, 0, 0, AFlagsCapi, Debut(AResultat), &taille) != 0;
    }
    if (!reussi) {
        AResultat.clear();
        return false;
    }
    AResultat.resize(std::min<size_t>(taille, AResultat.size()));
    return true;
}

// True when both the issuer and the serial number match. The serial number is compared first,
// which avoids encoding names for most candidates.
bool TCertificat::CorrespondA(const String& AEmetteur, const TBytes& ANumeroSerie) {
    const CRYPT_INTEGER_BLOB* serie = NumeroSerieDuContexte(Ctx());
    if (ANumeroSerie.size() > serie->cbData) return false;
    TBytes complete = ANumeroSerie;
    // Serial numbers are stored least significant byte first, so zeros added at the end do not
    // change the value: a given 05 matches a stored 05 00. A given number longer than the stored
    // one is refused above, even if its extra bytes are zero.
    complete.resize(serie->cbData, 0);
    if (!std::equal(complete.begin(), complete.end(), serie->pbData)) return false;
    TBytes donne = Certificat::EncoderNom(kEncodage, AEmetteur, CERT_OID_NAME_STR);
    // The certificate's own issuer goes through text and back, so that both names are encoded by
    // the same conversion before they are compared.
    TBytes propre =
        Certificat::EncoderNom(kEncodage, NomEmetteur(CERT_X500_NAME_STR), CERT_OID_NAME_STR);
    CERT_NAME_BLOB a{static_cast<DWORD>(donne.size()), donne.data()};
    CERT_NAME_BLOB b{static_cast<DWORD>(propre.size()), propre.data()};
    return CertCompareCertificateName(kEncodage, &a, &b) != 0;
}

// ---- TMagasinCertificats

TMagasinCertificats::TMagasinCertificats(HCERTSTORE AHandle)
    : TObjetInterfacable(true), FHandle(AHandle) {}

TMagasinCertificats::~TMagasinCertificats() {
    // Certificates already handed out hold their own references and may outlive the store object.
    CertCloseStore(FHandle, 0);
}

std::vector<Ref<ICertificat>> TMagasinCertificats::Certificats() {
    std::vector<Ref<ICertificat>> liste;
    PCCERT_CONTEXT c = nullptr;
    // Each call frees the context passed to it, so the objects in the list must take their own
    // reference. The loop ends on null with nothing left to free.
    while ((c = CertEnumCertificatesInStore(FHandle, c)) != nullptr)
        liste.push_back(Certificat::CreerCertificat(c, true));
    return liste;
}

// Returns the store's own copy, not ACertificat, which keeps its context. A certificate already
// present is replaced.
Ref<ICertificat> TMagasinCertificats::Ajouter(const Ref<ICertificat>& ACertificat,
                                              const String& ASddl) {
    PCCERT_CONTEXT ajoute = nullptr;
    if (!CertAddCertificateContextToStore(FHandle, ACertificat->Contexte(false),
                                          CERT_STORE_ADD_REPLACE_EXISTING, &ajoute))
        LeverDerniereErreur(RS_AjoutMagasin);
    Ref<ICertificat> resultat = Certificat::CreerCertificat(ajoute, false);
    // Runs after the addition: if setting the rights throws, the certificate is already in the
    // store. An empty ASddl leaves the rights untouched.
    if (!ASddl.empty() && resultat->PossedeClePrivee()) resultat->DefinirDroitsClePrivee(ASddl);
    return resultat;
}

void TMagasinCertificats::Supprimer(const Ref<ICertificat>& ACertificat) {
    // The API frees the context even when it fails, so ownership is given up first to prevent a
    // second release by the destructor. Afterwards ACertificat can no longer be used; the object
    // must come from the store to be deleted there.
    if (!CertDeleteCertificateFromStore(ACertificat->Contexte(true)))
        LeverDerniereErreur(RS_SuppressionMagasin);
}

// The length of the fingerprint selects the algorithm: 20 bytes means SHA-1. Other lengths,
// including an empty array, throw, whereas an unknown fingerprint gives nil.
Ref<ICertificat> TMagasinCertificats::ParEmpreinte(const TBytes& AEmpreinte) {
    DWORD type = 0;
    switch (AEmpreinte.size()) {
    case 16:
        type = CERT_FIND_MD5_HASH;
        break;
    case 20:
        type = CERT_FIND_SHA1_HASH;
        break;
    case 32:
        type = CERT_FIND_SHA256_HASH;
        break;
    default: {
        std::unique_ptr<Exception> e(Hachage::ErreurTaille());
        e->Lever();
    }
    }
    CRYPT_HASH_BLOB blob{static_cast<DWORD>(AEmpreinte.size()), Debut(AEmpreinte)};
    PCCERT_CONTEXT c =
        CertFindCertificateInStore(FHandle, kEncodageMagasin, 0, type, &blob, nullptr);
    return c != nullptr ? Certificat::CreerCertificat(c, false) : Ref<ICertificat>();
}

// Matches any certificate whose subject contains ASujet, ignoring case, and returns the first one
// found, so a short text may select an unexpected one.
Ref<ICertificat> TMagasinCertificats::ParSujet(const String& ASujet) {
    PCCERT_CONTEXT c = CertFindCertificateInStore(FHandle, kEncodageMagasin, 0,
                                                  CERT_FIND_SUBJECT_STR_W, ASujet.c_str(), nullptr);
    return c != nullptr ? Certificat::CreerCertificat(c, false) : Ref<ICertificat>();
}

Ref<ICertificat> TMagasinCertificats::ChercherParEmetteur(const TBytes& AEmetteur,
                                                          const TBytes& ANumeroSerie) {
    CERT_NAME_BLOB nom{static_cast<DWORD>(AEmetteur.size()), Debut(AEmetteur)};
    PCCERT_CONTEXT c = nullptr;
    // The search resumes after c and frees it, which is why it is not released when a candidate is
    // passed over.
    while ((c = CertFindCertificateInStore(FHandle, kEncodageMagasin, 0, CERT_FIND_ISSUER_NAME,
                                           &nom, c)) != nullptr) {
        const CRYPT_INTEGER_BLOB* serie = NumeroSerieDuContexte(c);
        if (serie->cbData < ANumeroSerie.size()) continue;
        TBytes complete = ANumeroSerie;
        complete.resize(serie->cbData, 0);
        // Returning early hands the current context to the new object; nothing else would free it.
        // The zero padding follows the same rule as in CorrespondA.
        if (std::equal(complete.begin(), complete.end(), serie->pbData))
            return Certificat::CreerCertificat(c, false);
    }
    return {};
}

Ref<ICertificat> TMagasinCertificats::ParEmetteurEtNumeroSerie(const String& AEmetteur,
                                                               const TBytes& ANumeroSerie) {
    Ref<ICertificat> trouve = ChercherParEmetteur(
        Certificat::EncoderNom(kEncodage, AEmetteur, CERT_OID_NAME_STR), ANumeroSerie);
    if (trouve) return trouve;
    // The components of a name may be written in either direction, "CN=..., O=..." or "O=...,
    // CN=...". As the encoded order matters to the search, the reverse order is tried second.
    return ChercherParEmetteur(
        Certificat::EncoderNom(kEncodage, AEmetteur,
                               CERT_OID_NAME_STR | CERT_NAME_STR_REVERSE_FLAG),
        ANumeroSerie);
}

// ---- THlpCertificat

TBytes THlpCertificat::EmpreinteDeCertificat(const Ref<ICertificat>& ACertificat,
                                             BCRYPT_ALG_HANDLE AAlgoHachage) {
    return ACertificat ? ACertificat->Empreinte(AAlgoHachage) : TBytes();
}

String THlpCertificat::ObjetDeCertificat(const Ref<ICertificat>& ACertificat) {
    return ACertificat ? ACertificat->NomSujet(CERT_SIMPLE_NAME_STR) : String();
}

Ref<ICertificat> THlpCertificat::CertificatParEmpreinte(const TBytes& AEmpreinte) {
    // An empty fingerprint means no certificate; ParEmpreinte would throw on it.
    if (AEmpreinte.empty()) return {};
    return Certificat::OuvrirMagasinSysteme(u"MY", true)->ParEmpreinte(AEmpreinte);
}

// ---- Functions

namespace Certificat {

// With ADupliquer false the object takes over the caller's reference, which must not be freed
// again. With true it adds its own and the caller keeps his.
Ref<ICertificat> CreerCertificat(PCCERT_CONTEXT AContexte, bool ADupliquer) {
    return Ref<ICertificat>(
        Creer<TCertificat>(ADupliquer ? CertDuplicateCertificateContext(AContexte) : AContexte));
}

Ref<ICertificat> ChargerCertificat(const TBytes& AEncode) {
    // The context holds its own copy of the bytes, so AEncode may be released afterwards. Only
    // binary encoding is accepted here, not PEM text.
    PCCERT_CONTEXT c = CertCreateCertificateContext(kEncodageMagasin, AEncode.data(),
                                                    static_cast<DWORD>(AEncode.size()));
    if (c == nullptr) LeverDerniereErreur(RS_ChargementCertificat);
    return CreerCertificat(c, false);
}

String NomAlgorithme(BCRYPT_HANDLE AAlgorithme) {
    ULONG taille = 0;
    KtBCryptExcept::BCryptGetProperty(AAlgorithme, BCRYPT_ALGORITHM_NAME, nullptr, 0, &taille, 0);
    // The size is in bytes and includes the terminator: "SHA256" takes 14, giving seven characters
    // that are cut to six below.
    String nom(taille / sizeof(Char), u'\0');
    KtBCryptExcept::BCryptGetProperty(AAlgorithme, BCRYPT_ALGORITHM_NAME,
                                      reinterpret_cast<PUCHAR>(nom.data()), taille, &taille, 0);
    const size_t fin = nom.find(u'\0');
    if (fin != String::npos) nom.resize(fin);
    return nom;
}

// Converts a textual name to its encoded form, first asking for the size. Text that cannot be
// parsed makes the wrapper throw.
TBytes EncoderNom(uint32_t AEncodage, const String& ATexte, uint32_t ATypeChaine) {
    DWORD taille = 0;
    KtWinCryptExcept::CertStrToNameW(AEncodage, ATexte.c_str(), ATypeChaine, nullptr, nullptr,
                                     &taille, nullptr);
    TBytes nom(taille);
    KtWinCryptExcept::CertStrToNameW(AEncodage, ATexte.c_str(), ATypeChaine, nullptr, Debut(nom),
                                     &taille, nullptr);
    nom.resize(taille);
    return nom;
}

String NomEnTexte(uint32_t AEncodage, const TBytes& ANom, uint32_t ATypeChaine) {
    CERT_NAME_BLOB blob{static_cast<DWORD>(ANom.size()), Debut(ANom)};
    const DWORD n = CertNameToStrW(AEncodage, &blob, ATypeChaine, nullptr, 0);
    String texte(n, u'\0');
    const DWORD ecrits = CertNameToStrW(AEncodage, &blob, ATypeChaine, texte.data(), n);
    // The count returned includes the terminating null: "CN=localhost" gives 13, reduced to 12.
    texte.resize(ecrits > 0 ? ecrits - 1 : 0);
    return texte;
}

// The tests run in this order so that a folder or a file above the limit is refused before its
// content is read. A file of exactly KTailleMaxFichierImport bytes is accepted; failure gives
// false, not an exception.
bool LireFichierImport(const String& AChemin, TBytes& AOctets) {
    plateforme::TInfosFichier infos;
    return plateforme::LireInfosFichier(AChemin, infos) && infos.EstFichier &&
           infos.Taille <= KTailleMaxFichierImport && plateforme::LireFichier(AChemin, AOctets);
}

Ref<IMagasinCertificats> OuvrirMagasinSysteme(const String& ANom, bool AMachineLocale) {
    // The OPEN_EXISTING flag makes a mistyped store name fail instead of creating an empty store.
    HCERTSTORE h = CertOpenStore(
        CERT_STORE_PROV_SYSTEM_W, 0, 0,
        (AMachineLocale ? CERT_SYSTEM_STORE_LOCAL_MACHINE : CERT_SYSTEM_STORE_CURRENT_USER) |
            CERT_STORE_OPEN_EXISTING_FLAG,
        ANom.c_str());
    if (h == nullptr) {
        // Saved before the message is built, since formatting could change the last error.
        const uint32_t code = GetLastError();
        throw Exception(Format(RS_OuvertureMagasin, {ANom, code, SysErrorMessage(code)}));
    }
    return Ref<IMagasinCertificats>(Creer<TMagasinCertificats>(h));
}

} // namespace Certificat

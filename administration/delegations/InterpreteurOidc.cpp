/*
 * Turns the JSON copies of an OpenID Connect provider's documents into plain values and key
 * objects that verify signatures. InterpreterWellKnown fills its result first and gives it back
 * only if the issuer and the addresses pass their checks, while InterpreterJwks checks the
 * addresses before it hands the file's text to ChercherCles. There ConstruireCle picks either the
 * certificate or the bare RSA numbers of an entry, and both ways go through CleAcceptable before a
 * key object is built. The two key classes differ in what verifies: the certificate object, or CNG
 * on a handle the object owns.
 */
#include "administration/delegations/InterpreteurOidc.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/PseudoHandlesBCrypt.h"
#include "platform/crypto/Certificats.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/json/JSONUtilitaire.h"
#include "windows/Certificat.h"

#include <cstring>

KT_DEFINIR_CLASSE(TJwkCertificat, TObjetInterfacable, IJwk)
KT_DEFINIR_CLASSE(TJwkKeyHandle, TObjetInterfacable, IJwk)

using namespace plateforme;

namespace {

constexpr const Char* kSuffixeDecouverte = u"/.well-known/openid-configuration";

// An absent member reads as empty text, so the callers treat missing and empty alike. The clear
// drops whatever a failed read may have left.
String LireMembre(const TJSONValue* AObjet, const Char* ANom) {
    String texte;
    if (!TJSONUtilitaire::GetString(AObjet, ANom, texte, -1)) texte.clear();
    return texte;
}

// The whole file as text: UTF-8 unless a byte-order mark says otherwise. Other readers
// allowed, writers refused.
String LireTexte(const String& ANomFichier) {
    TFileStream flux(ANomFichier, fmOpenRead | fmShareDenyWrite);
    TBytes octets(static_cast<size_t>(flux.Size()));
    if (!octets.empty()) flux.ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    // Receives the size of the byte-order mark, so that decoding starts after it: a UTF-8 mark
    // takes three bytes and the text then begins at offset 3.
    size_t longueur = 0;
    const TEncoding* codage = TEncoding::DetecterPreambule(octets.data(), octets.size(), longueur);
    if (codage == nullptr) codage = TEncoding::UTF8();
    return codage->GetString(octets.data() + longueur, octets.size() - longueur);
}

// The strict size comparison refuses the bare scheme: its eight characters alone name no host.
bool EstHttps(const String& AUrl) {
    constexpr std::u16string_view schema = u"https://";
    return AUrl.size() > schema.size() &&
           EgalSansCasseAscii(std::u16string_view(AUrl).substr(0, schema.size()), schema);
}

// Scheme and host compared without regard to case, the path exactly.
String NormaliserOrigine(const String& AUrl) {
    String resultat = AUrl;
    const size_t debutHote = resultat.find(u"://");
    if (debutHote == String::npos) return resultat;
    // The search starts three characters further on, past "://", or it would stop at the scheme's
    // own slashes. Only what comes before the path is lowered, A to Z alone: Host/Tenant becomes
    // host/Tenant.
    const size_t finHote = resultat.find(u'/', debutHote + 3);
    const size_t fin = finHote == String::npos ? resultat.size() : finHote;
    for (size_t i = 0; i < fin; ++i)
        if (resultat[i] >= u'A' && resultat[i] <= u'Z') resultat[i] = resultat[i] - u'A' + u'a';
    return resultat;
}

// Rewrites the URL alphabet into the standard one and leaves the decoding to DecoderBase64. The
// characters "+", "/" and "=" are refused, since they do not belong to the unpadded URL form;
// false means that the number cannot be used.
bool DecoderBase64Url(const String& ATexte, TBytes& AOctets) {
    String standard;
    standard.reserve(ATexte.size() + 3);
    for (Char c : ATexte) {
        if (c == u'-')
            standard += u'+';
        else if (c == u'_')
            standard += u'/';
        else if (c == u'+' || c == u'/' || c == u'=')
            return false;
        else
            standard += c;
    }
    // Restores the padding that the URL form leaves out. A 256-byte modulus is written in 342
    // characters; 342 % 4 is 2, so two "=" bring it to 344. The usual exponent "AQAB" needs none.
    while (standard.size() % 4 != 0)
        standard += u'=';
    return DecoderBase64(standard, AOctets);
}

// RSA keys under the minimum size are refused: a token signed with one can be forged.
bool CleAcceptable(BCRYPT_KEY_HANDLE ACle) {
    Char nom[32] = {};
    ULONG taille = 0;
    // The size passed leaves out the last Char, 62 bytes of 64, so the zero-filled buffer keeps a
    // terminator when it is read as a string below.
    if (!NT_SUCCESS(BCryptGetProperty(ACle, BCRYPT_ALGORITHM_NAME, reinterpret_cast<PUCHAR>(nom),
                                      sizeof nom - sizeof(Char), &taille, 0)))
        return false;
    // The minimum concerns RSA alone: a key of another algorithm, such as that of an
    // elliptic-curve certificate, is accepted whatever its length.
    if (std::u16string_view(nom) != BCRYPT_RSA_ALGORITHM) return true;
    ULONG bits = 0;
    return NT_SUCCESS(BCryptGetProperty(ACle, BCRYPT_KEY_LENGTH, reinterpret_cast<PUCHAR>(&bits),
                                        sizeof bits, &taille, 0)) &&
           bits >= TInterpreteurOidc::TailleMinimaleCleRsa;
}

// Gives null when a number is missing, badly encoded or empty, when the import fails, or when the
// key is too short. Otherwise the caller owns the handle and has to destroy it or hand it over.
BCRYPT_KEY_HANDLE ImporterCleRsa(const TJSONValue& AElement) {
    String n;
    String e;
    if (!TJSONUtilitaire::GetStringNative(&AElement, u"n", n) ||
        !TJSONUtilitaire::GetStringNative(&AElement, u"e", e))
        return nullptr;
    TBytes modulus;
    TBytes exposant;
    if (!DecoderBase64Url(n, modulus) || !DecoderBase64Url(e, exposant) || modulus.empty() ||
        exposant.empty())
        return nullptr;
    BCRYPT_RSAKEY_BLOB entete{};
    entete.Magic = BCRYPT_RSAPUBLIC_MAGIC;
    // Counted in whole bytes: 256 bytes give 2048 bits, which CleAcceptable keeps, and 128 give
    // 1024, which it refuses.
    entete.BitLength = static_cast<ULONG>(modulus.size() * 8);
    entete.cbPublicExp = static_cast<ULONG>(exposant.size());
    entete.cbModulus = static_cast<ULONG>(modulus.size());
    // The import wants the header, the exponent and the modulus back to back, in that order, as
    // the header gives only lengths. Both numbers are big-endian in the key set and in the blob,
    // so no byte is reversed.
    TBytes blob(sizeof entete);
    std::memcpy(blob.data(), &entete, sizeof entete);
    blob.insert(blob.end(), exposant.begin(), exposant.end());
    blob.insert(blob.end(), modulus.begin(), modulus.end());
    BCRYPT_KEY_HANDLE cle = nullptr;
    if (!NT_SUCCESS(BCryptImportKeyPair(BCRYPT_RSA_ALG_HANDLE, nullptr, BCRYPT_RSAPUBLIC_BLOB, &cle,
                                        blob.data(), static_cast<ULONG>(blob.size()), 0)))
        return nullptr;
    // No object owns the handle yet, so a refused key has to be destroyed here or it would leak.
    if (!CleAcceptable(cle)) {
        BCryptDestroyKey(cle);
        return nullptr;
    }
    return cle;
}

// The handle imported here serves the check alone and is destroyed before the return; signatures
// are verified later through the certificate itself. A certificate whose public key cannot be
// imported is refused.
bool CertificatAcceptable(const Ref<ICertificat>& ACertificat) {
    void* cle = nullptr;
    PCCERT_CONTEXT contexte = ACertificat->Contexte(false);
    if (contexte == nullptr ||
        !CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, InfoClePubliqueDuContexte(contexte), 0,
                                     nullptr, &cle))
        return false;
    const bool acceptable = CleAcceptable(cle);
    BCryptDestroyKey(cle);
    return acceptable;
}

// An empty reference means that the key is refused. A non-empty "x5c" array decides alone: when
// its certificate is not acceptable, there is no falling back on "n" and "e".
Ref<IJwk> ConstruireCle(const TJSONValue& AElement, const String& AKid, uint8_t AUsage,
                        const String& AEmetteur) {
    const auto x5c = AElement.find("x5c");
    if (x5c != AElement.end() && x5c->is_array() && !x5c->empty()) {
        // In a JWK the first certificate is the one that holds the key; any others are its chain
        // and are not read.
        const TJSONValue& premier = x5c->front();
        if (!premier.is_string()) throw EInvalidCast(RS_TranstypageIncorrect);
        TBytes der;
        // A text that is not Base64 gives no bytes, which do not load as a certificate.
        if (!DecoderBase64(DeUtf8(premier.get_ref<const std::string&>()), der)) der.clear();
        Ref<ICertificat> certificat = Certificat::ChargerCertificat(der);
        if (!CertificatAcceptable(certificat)) return Ref<IJwk>();
        return Ref<IJwk>(Creer<TJwkCertificat>(AKid, AUsage, certificat, AEmetteur));
    }
    // A bare key has to announce RS256, because TJwkKeyHandle verifies with PKCS #1 v1.5 padding;
    // a key without "alg" is refused too. Keys given by certificate do not reach this test.
    String alg;
    if (!TJSONUtilitaire::GetStringNative(&AElement, u"alg", alg) || alg != u"RS256")
        return Ref<IJwk>();
    BCRYPT_KEY_HANDLE cle = ImporterCleRsa(AElement);
    if (cle == nullptr) return Ref<IJwk>();
    // From here on the handle belongs to the new object, whose destructor destroys it.
    return Ref<IJwk>(Creer<TJwkKeyHandle>(AKid, AUsage, cle, AEmetteur));
}

} // namespace

TJwkCertificat::TJwkCertificat(const String& AKid, uint8_t AUsage,
                               const Ref<ICertificat>& ACertificat, const String& AEmetteur)
    : TObjetInterfacable(true), FKid(AKid), FUsage(AUsage), FCertificat(ACertificat),
      FEmetteur(AEmetteur) {}

// Defined here, where ICertificat is a complete type; the header only declares its name.
TJwkCertificat::~TJwkCertificat() = default;

void TJwkCertificat::VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                       BCRYPT_ALG_HANDLE AAlgoHachage) {
    FCertificat->VerifierSignature(ADonnees, ASignature, AAlgoHachage);
}

TJwkKeyHandle::TJwkKeyHandle(const String& AKid, uint8_t AUsage, BCRYPT_KEY_HANDLE ACle,
                             const String& AEmetteur)
    : TObjetInterfacable(true), FKid(AKid), FUsage(AUsage), FCle(ACle), FEmetteur(AEmetteur) {}

TJwkKeyHandle::~TJwkKeyHandle() {
    if (FCle != nullptr) BCryptDestroyKey(FCle);
}

void TJwkKeyHandle::VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                      BCRYPT_ALG_HANDLE AAlgoHachage) {
    const BCRYPT_ALG_HANDLE algo = PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgoHachage);
    TBytes condensat;
    Hachage::Hacher(condensat, algo, ADonnees);
    // The padding structure below keeps a pointer into this string, so it has to live until the
    // verification returns.
    const String nom = Certificat::NomAlgorithme(algo);
    BCRYPT_PKCS1_PADDING_INFO info{nom.c_str()};
    TBytes signature = ASignature;
    // The platform wants a buffer even for an empty signature, which then fails as any other.
    if (signature.empty()) signature.push_back(0);
    // The length is that of ASignature, not of the local copy: an empty signature is passed as
    // length 0 with a valid pointer.
    KtBCryptExcept::BCryptVerifySignature(FCle, &info, condensat.data(),
                                          static_cast<ULONG>(condensat.size()), signature.data(),
                                          static_cast<ULONG>(ASignature.size()), BCRYPT_PAD_PKCS1);
}

bool TInterpreteurOidc::EmetteurDeDecouverte(const String& AEmetteur,
                                             const String& AUrlDecouverte) {
    if (!EstHttps(AEmetteur) || !EstHttps(AUrlDecouverte)) return false;
    String base = AEmetteur;
    // Each trailing slash goes, because the suffix begins with one: an issuer ending in "/" and
    // the same issuer without it give the same address.
    while (!base.empty() && base.back() == u'/')
        base.pop_back();
    return NormaliserOrigine(base + kSuffixeDecouverte) == NormaliserOrigine(AUrlDecouverte);
}

TypeResultatInterpretationWellKnown
TInterpreteurOidc::InterpreterWellKnown(const String& ANomFichier, const String& AUrlDecouverte) {
    TypeResultatInterpretationWellKnown resultat;
    // With neither a file nor an address there is nothing to read, and the status stays
    // scs_Inconnu. An address without an existing file is an error instead.
    if (ANomFichier.empty() && AUrlDecouverte.empty()) return resultat;
    if (ANomFichier.empty() || !EntreeExiste(ANomFichier)) {
        resultat.ServeurContacte = scs_Erreur;
        return resultat;
    }
    String texte;
    try {
        texte = LireTexte(ANomFichier);
    } catch (const EFOpenError&) {
        // A file that exists but cannot be opened leaves the method as an exception; another
        // Exception during the reading becomes scs_Erreur. This handler has to stay first, or the
        // general one would catch both.
        throw;
    } catch (const Exception&) {
        resultat.ServeurContacte = scs_Erreur;
        return resultat;
    }
    std::unique_ptr<TJSONValue> document = TJSONUtilitaire::Parse(texte);
    const TJSONValue* racine = document.get();
    resultat.Issuer = LireMembre(racine, u"issuer");
    resultat.JwksUri = LireMembre(racine, u"jwks_uri");
    resultat.UrlLogout = LireMembre(racine, u"end_session_endpoint");
    resultat.UserInfoEndPoint = LireMembre(racine, u"userinfo_endpoint");
    const TJSONValue* claims = nullptr;
    // A missing array leaves the list empty, but an entry that is not a string raises rather than
    // being skipped. Only the Uri of each claim is filled in.
    if (TJSONUtilitaire::GetTableau(racine, u"claims_supported", claims)) {
        for (const TJSONValue& claim : *claims) {
            if (!claim.is_string()) throw EInvalidCast(RS_TranstypageIncorrect);
            TypeClaim c;
            c.Uri = DeUtf8(claim.get_ref<const std::string&>());
            resultat.Claims.push_back(c);
        }
    }
    // A document is only trusted for the issuer whose address it was fetched from, and its
    // keys only from https.
    if (!EmetteurDeDecouverte(resultat.Issuer, AUrlDecouverte) ||
        (!resultat.JwksUri.empty() && !EstHttps(resultat.JwksUri))) {
        // The fields are already filled at this point, so the whole result is replaced: a caller
        // that overlooks the status finds no address of a refused document. An absent "jwks_uri"
        // does not cause a refusal by itself.
        resultat = TypeResultatInterpretationWellKnown();
        resultat.ServeurContacte = scs_Erreur;
        return resultat;
    }
    resultat.ServeurContacte = scs_Contacte;
    return resultat;
}

std::vector<Ref<IJwk>> TInterpreteurOidc::InterpreterJwks(const String& ANomFichier,
                                                          const String& AUrlJwks) {
    return InterpreterJwks(ANomFichier, AUrlJwks, String());
}

std::vector<Ref<IJwk>> TInterpreteurOidc::InterpreterJwks(const String& ANomFichier,
                                                          const String& AUrlJwks,
                                                          const String& AEmetteur) {
    if (ANomFichier.empty() && AUrlJwks.empty()) return {};
    if (ANomFichier.empty() || !EntreeExiste(ANomFichier)) return {};
    // An empty issuer is allowed and gives keys tied to none; one that is given has to be https
    // like the key set's address.
    if (!EstHttps(AUrlJwks) || (!AEmetteur.empty() && !EstHttps(AEmetteur))) return {};
    return ChercherCles(LireTexte(ANomFichier), String(), kUsageJwkSignature, AEmetteur);
}

std::vector<Ref<IJwk>> TInterpreteurOidc::ChercherCles(const String& ATexte,
                                                       const String& AKidVoulu, uint8_t AUsageVoulu,
                                                       const String& AEmetteur) {
    std::vector<Ref<IJwk>> cles;
    std::unique_ptr<TJSONValue> document = TJSONUtilitaire::Parse(ATexte);
    const TJSONValue* tableau = nullptr;
    if (!TJSONUtilitaire::GetTableau(document.get(), u"keys", tableau)) return cles;
    for (const TJSONValue& element : *tableau) {
        if (!element.is_object()) throw EInvalidCast(RS_TranstypageIncorrect);
        const String kid = LireMembre(&element, u"kid");
        const bool trouve = EgalSansCasseAscii(kid, AKidVoulu);
        // With a wanted kid, the other entries are passed over; the comparison ignores ASCII case,
        // so "K1" finds "k1".
        if (!AKidVoulu.empty() && !trouve) continue;
        const String usage = LireMembre(&element, u"use");
        uint8_t u = 0;
        // An entry whose "use" is absent or unknown is skipped before any key is built, so its
        // content cannot raise.
        if (usage == u"sig")
            u = kUsageJwkSignature;
        else if (usage == u"enc")
            u = kUsageJwkChiffrement;
        else
            continue;
        // A wanted kid found with the other use ends the search: asking for "k1" to verify when
        // "k1" is an "enc" key gives an empty list.
        if (trouve && u != AUsageVoulu) break;
        Ref<IJwk> cle = ConstruireCle(element, kid, u, AEmetteur);
        if (cle) cles.push_back(cle);
        if (trouve) break;
    }
    return cles;
}

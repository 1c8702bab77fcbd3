#include "platform/crypto/MagasinsCertificats.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/TableHandles.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace plateforme {

namespace {

namespace fs = std::filesystem;

// The handle stays valid while it is open or a context of the store is alive, as on the
// platform: contexts name their store by its handle.
struct TMagasin {
    std::atomic<int> Refs{1}; // the open handle, and one per context given
    std::string Dossier;
};

using Magasins = THandlesDe<TMagasin, GenreHandle::MagasinCertificats, HCERTSTORE>;

std::shared_ptr<TMagasin> Magasin(HCERTSTORE AHandle) {
    return Magasins::Trouver(AHandle);
}

void Relacher(HCERTSTORE AHandle) {
    const std::shared_ptr<TMagasin> m = Magasin(AHandle);
    if (m && m->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Magasins::Retirer(AHandle);
}

std::string Sha1Hex(PCCERT_CONTEXT AContexte) {
    BYTE empreinte[20];
    DWORD taille = sizeof empreinte;
    if (!CertGetCertificateContextProperty(AContexte, CERT_SHA1_HASH_PROP_ID, empreinte, &taille))
        return {};
    return OctetsEnHexaAscii(empreinte, taille, false);
}

// A stored private key is its owner's alone until the key is given other rights ("Security
// Descr" of its NCrypt key).
mode_t ModeClePriveeStockee() {
    TDescripteurSddl descripteur;
    descripteur.Dacl.Presente = true;
    descripteur.Dacl.Protegee = true;
    DefinirAcces(descripteur.Dacl, SidUtilisateurUnix(static_cast<uint32_t>(::geteuid())),
                 GENERIC_ALL, 0);
    return static_cast<mode_t>(ModeDepuisDescripteur(descripteur));
}

bool LireFichier(const std::string& AChemin, std::string& AContenu) {
    std::ifstream f(AChemin, std::ios::binary);
    if (!f) return false;
    std::ostringstream o;
    o << f.rdbuf();
    AContenu = o.str();
    return true;
}

// Written to a temporary file of the given mode in the same folder, then renamed over.
bool EcrireAtomique(const std::string& AChemin, const std::string& AContenu, mode_t AMode) {
    // A fresh file (O_EXCL) per write, so two writers never share one and a leftover of
    // another mode is never reused; the mode is set before the first byte, whatever the umask.
    TFichierProvisoire provisoire(AChemin);
    if (!provisoire.Creer(AMode) || ::fchmod(provisoire.Descripteur(), AMode) != 0) {
        MemoriserErrno();
        return false;
    }
    const int fd = provisoire.Descripteur();
    size_t ecrits = 0;
    bool ok = true;
    while (ok && ecrits < AContenu.size()) {
        const ssize_t n = ::write(fd, AContenu.data() + ecrits, AContenu.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) ecrits += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0 && provisoire.Remplacer();
    if (!ok) MemoriserErrno();
    return ok;
}

std::string Pem(PCCERT_CONTEXT AContexte) {
    BIO* bio = BIO_new(BIO_s_mem());
    std::string texte;
    if (bio != nullptr && PEM_write_bio_X509(bio, X509DuContexte(AContexte)) == 1) {
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        texte.assign(p, static_cast<size_t>(n));
    }
    BIO_free(bio);
    return texte;
}

std::string PemCle(EVP_PKEY* ACle) {
    BIO* bio = BIO_new(BIO_s_secmem());
    if (bio == nullptr) bio = BIO_new(BIO_s_mem());
    std::string texte;
    if (bio != nullptr &&
        PEM_write_bio_PrivateKey(bio, ACle, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        texte.assign(p, static_cast<size_t>(n));
    }
    BIO_free(bio);
    return texte;
}

// The context of a store's file, knowing its store, with its key and friendly name.
PCCERT_CONTEXT ChargerContexte(HCERTSTORE AHandle, TMagasin& AMagasin, const std::string& ABase) {
    std::string pem;
    if (!LireFichier(ABase + ".pem", pem)) return nullptr;
    PCCERT_CONTEXT contexte = ContexteDepuisPem(pem);
    if (contexte == nullptr) return nullptr;
    std::string cle;
    String fichierCle;
    if (LireFichier(ABase + ".cle.pem", cle)) {
        if (AssocierClePriveePem(contexte, cle)) fichierCle = DeUtf8(ABase + ".cle.pem");
        OPENSSL_cleanse(cle.data(), cle.size());
    }
    std::string nom;
    if (LireFichier(ABase + ".nom", nom)) {
        String large = DeUtf8(nom);
        large.push_back(u'\0');
        CRYPT_DATA_BLOB blob{static_cast<DWORD>(large.size() * sizeof(Char)),
                             reinterpret_cast<BYTE*>(large.data())};
        CertSetCertificateContextProperty(contexte, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob);
    }
    AMagasin.Refs.fetch_add(1, std::memory_order_relaxed);
    AttacherMagasin(contexte, AHandle, Relacher, fichierCle);
    ERR_clear_error();
    return contexte;
}

std::vector<std::string> Bases(const TMagasin& AMagasin) {
    std::vector<std::string> bases;
    std::error_code ec;
    for (const auto& entree : fs::directory_iterator(AMagasin.Dossier, ec)) {
        const std::string nom = entree.path().filename().string();
        if (nom.size() == 44 && nom.compare(40, 4, ".pem") == 0)
            bases.push_back(AMagasin.Dossier + "/" + nom.substr(0, 40));
    }
    std::sort(bases.begin(), bases.end());
    return bases;
}

void EnregistrerPropriete(PCCERT_CONTEXT AContexte, DWORD AIdPropriete) {
    const std::shared_ptr<TMagasin> m = Magasin(AContexte->hCertStore);
    if (!m || AIdPropriete != CERT_FRIENDLY_NAME_PROP_ID) return;
    const std::string base = m->Dossier + "/" + Sha1Hex(AContexte);
    DWORD taille = 0;
    if (!CertGetCertificateContextProperty(AContexte, CERT_FRIENDLY_NAME_PROP_ID, nullptr,
                                           &taille)) {
        ::unlink((base + ".nom").c_str());
        return;
    }
    String nom(taille / sizeof(Char), u'\0');
    CertGetCertificateContextProperty(AContexte, CERT_FRIENDLY_NAME_PROP_ID, nom.data(), &taille);
    while (!nom.empty() && nom.back() == u'\0')
        nom.pop_back();
    EcrireAtomique(base + ".nom", EnUtf8(nom), 0644);
}

bool EstNomSimple(const String& ANom) {
    return !ANom.empty() && ANom != u"." && ANom != u".." &&
           ANom.find_first_of(std::u16string_view(u"/\\\0", 3)) == String::npos;
}

String MajusculesAscii(String ANom) {
    for (Char& c : ANom)
        if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - u'a' + u'A');
    return ANom;
}

std::string DossierUtilisateur() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

bool Correspond(PCCERT_CONTEXT AContexte, DWORD AType, const void* APara) {
    switch (AType) {
    case CERT_FIND_MD5_HASH:
    case CERT_FIND_SHA1_HASH:
    case CERT_FIND_SHA256_HASH: {
        const auto* blob = static_cast<const CRYPT_HASH_BLOB*>(APara);
        const DWORD id = AType == CERT_FIND_MD5_HASH    ? CERT_MD5_HASH_PROP_ID
                         : AType == CERT_FIND_SHA1_HASH ? CERT_SHA1_HASH_PROP_ID
                                                        : CERT_SHA256_HASH_PROP_ID;
        BYTE empreinte[32];
        DWORD taille = sizeof empreinte;
        return CertGetCertificateContextProperty(AContexte, id, empreinte, &taille) &&
               blob->cbData == taille && std::memcmp(blob->pbData, empreinte, taille) == 0;
    }
    case CERT_FIND_ISSUER_NAME:
        return CertCompareCertificateName(X509_ASN_ENCODING, NomEmetteurDuContexte(AContexte),
                                          static_cast<const CERT_NAME_BLOB*>(APara)) != 0;
    case CERT_FIND_SUBJECT_STR_W: {
        const DWORD n = CertNameToStrW(X509_ASN_ENCODING, NomSujetDuContexte(AContexte),
                                       CERT_X500_NAME_STR, nullptr, 0);
        String sujet(n, u'\0');
        CertNameToStrW(X509_ASN_ENCODING, NomSujetDuContexte(AContexte), CERT_X500_NAME_STR,
                       sujet.data(), n);
        sujet.resize(n - 1);
        return MajusculesAscii(sujet).find(MajusculesAscii(static_cast<const Char*>(APara))) !=
               String::npos;
    }
    default:
        return false;
    }
}

} // namespace

HCERTSTORE CertOpenStore(LPCSTR lpszStoreProvider, DWORD, uintptr_t, DWORD dwFlags,
                         const void* pvPara) {
    DefinirEnregistrementPropriete(EnregistrerPropriete);
    const DWORD emplacement = dwFlags & 0x00FF0000;
    if (lpszStoreProvider != CERT_STORE_PROV_SYSTEM_W || pvPara == nullptr ||
        (emplacement != CERT_SYSTEM_STORE_LOCAL_MACHINE &&
         emplacement != CERT_SYSTEM_STORE_CURRENT_USER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const String nom(static_cast<const Char*>(pvPara));
    if (!EstNomSimple(nom)) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    // Store names are case-insensitive, as the platform's.
    const String majuscules = MajusculesAscii(nom);
    const std::string racine = emplacement == CERT_SYSTEM_STORE_LOCAL_MACHINE
                                   ? EnUtf8(RacineMachine()) + "/certificats"
                                   : DossierUtilisateur() + "/vellary/certificats";
    const std::string dossier = racine + "/" + EnUtf8(majuscules);
    const bool standard = majuscules == u"MY" || majuscules == u"ROOT" || majuscules == u"CA";
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) {
        if (!standard && (dwFlags & CERT_STORE_OPEN_EXISTING_FLAG) != 0) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        // The machine's stores are the suite's; a user's are his alone.
        const uint32_t droits = emplacement == CERT_SYSTEM_STORE_LOCAL_MACHINE
                                    ? kDroitsDossierPartageSuite
                                    : kDroitsDossierProprietaire;
        if (!CreerDossiers(DeUtf8(dossier), droits, droits)) return nullptr;
    }
    auto magasin = std::make_shared<TMagasin>();
    magasin->Dossier = dossier;
    const HCERTSTORE handle = Magasins::Ajouter(std::move(magasin));
    if (handle == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

BOOL CertCloseStore(HCERTSTORE hCertStore, DWORD) {
    if (hCertStore == nullptr) return 1;
    if (!Magasin(hCertStore)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    Relacher(hCertStore);
    return 1;
}

PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pPrevCertContext) {
    const std::shared_ptr<TMagasin> m = Magasin(hCertStore);
    if (!m) {
        CertFreeCertificateContext(pPrevCertContext);
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::string precedent =
        pPrevCertContext != nullptr ? m->Dossier + "/" + Sha1Hex(pPrevCertContext) : std::string();
    CertFreeCertificateContext(pPrevCertContext);
    for (const std::string& base : Bases(*m)) {
        if (!precedent.empty() && base <= precedent) continue;
        if (PCCERT_CONTEXT c = ChargerContexte(hCertStore, *m, base)) return c;
    }
    SetLastError(CRYPT_E_NOT_FOUND);
    return nullptr;
}

BOOL CertAddCertificateContextToStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pCertContext,
                                      DWORD dwAddDisposition, PCCERT_CONTEXT* ppStoreContext) {
    if (ppStoreContext != nullptr) *ppStoreContext = nullptr;
    const std::shared_ptr<TMagasin> m = Magasin(hCertStore);
    if (!m || pCertContext == nullptr) {
        SetLastError(!m ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (dwAddDisposition != CERT_STORE_ADD_REPLACE_EXISTING) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    const std::string base = m->Dossier + "/" + Sha1Hex(pCertContext);
    if (EVP_PKEY* cle = ClePriveeDuContexte(pCertContext)) {
        std::string pem = PemCle(cle);
        const bool ok =
            !pem.empty() && EcrireAtomique(base + ".cle.pem", pem, ModeClePriveeStockee());
        OPENSSL_cleanse(pem.data(), pem.size());
        if (!ok) return 0;
    }
    if (!EcrireAtomique(base + ".pem", Pem(pCertContext), 0644)) return 0;
    DWORD taille = 0;
    if (CertGetCertificateContextProperty(pCertContext, CERT_FRIENDLY_NAME_PROP_ID, nullptr,
                                          &taille)) {
        String nom(taille / sizeof(Char), u'\0');
        CertGetCertificateContextProperty(pCertContext, CERT_FRIENDLY_NAME_PROP_ID, nom.data(),
                                          &taille);
        while (!nom.empty() && nom.back() == u'\0')
            nom.pop_back();
        EcrireAtomique(base + ".nom", EnUtf8(nom), 0644);
    }
    PCCERT_CONTEXT copie = ChargerContexte(hCertStore, *m, base);
    if (copie == nullptr) return 0;
    if (ppStoreContext != nullptr)
        *ppStoreContext = copie;
    else
        CertFreeCertificateContext(copie);
    return 1;
}

BOOL CertDeleteCertificateFromStore(PCCERT_CONTEXT pCertContext) {
    if (pCertContext == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::shared_ptr<TMagasin> m = Magasin(pCertContext->hCertStore);
    if (!m) {
        CertFreeCertificateContext(pCertContext);
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string base = m->Dossier + "/" + Sha1Hex(pCertContext);
    CertFreeCertificateContext(pCertContext);
    if (::unlink((base + ".pem").c_str()) != 0) {
        MemoriserErrno();
        return 0;
    }
    ::unlink((base + ".cle.pem").c_str());
    ::unlink((base + ".nom").c_str());
    return 1;
}

PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE hCertStore, DWORD, DWORD, DWORD dwFindType,
                                          const void* pvFindPara, PCCERT_CONTEXT pPrevCertContext) {
    if (pvFindPara == nullptr) {
        CertFreeCertificateContext(pPrevCertContext);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PCCERT_CONTEXT c = pPrevCertContext;
    while ((c = CertEnumCertificatesInStore(hCertStore, c)) != nullptr)
        if (Correspond(c, dwFindType, pvFindPara)) return c;
    SetLastError(CRYPT_E_NOT_FOUND);
    return nullptr;
}

namespace {

struct TChaine {
    CERT_CHAIN_CONTEXT Chaine{};
    CERT_SIMPLE_CHAIN Simple{};
    CERT_SIMPLE_CHAIN* Simples[1]{};
    std::vector<CERT_CHAIN_ELEMENT> Elements;
    std::vector<CERT_CHAIN_ELEMENT*> PointeursElements;
    PCCERT_CONTEXT Fin = nullptr; // the end context, found by the next search
};

// The first certificate of the store with that subject (to be freed), null when none.
PCCERT_CONTEXT ChercherParSujet(HCERTSTORE AMagasin, const CERT_NAME_BLOB& ASujet) {
    PCCERT_CONTEXT e = nullptr;
    while ((e = CertEnumCertificatesInStore(AMagasin, e)) != nullptr)
        if (CertCompareCertificateName(X509_ASN_ENCODING, NomSujetDuContexte(e), &ASujet)) return e;
    return nullptr;
}

// The chain from the certificate up, each issuer looked for in the stores in turn: at most 8
// links, the last one self-signed or the last found. Every link is to be freed.
std::vector<PCCERT_CONTEXT> Maillons(PCCERT_CONTEXT ADepart,
                                     const std::vector<HCERTSTORE>& AMagasins) {
    std::vector<PCCERT_CONTEXT> maillons{CertDuplicateCertificateContext(ADepart)};
    while (maillons.size() < 8) {
        const PCCERT_CONTEXT dernier = maillons.back();
        if (CertCompareCertificateName(X509_ASN_ENCODING, NomEmetteurDuContexte(dernier),
                                       NomSujetDuContexte(dernier)))
            break;
        const CERT_NAME_BLOB emetteur = *NomEmetteurDuContexte(dernier);
        PCCERT_CONTEXT parent = nullptr;
        for (HCERTSTORE m : AMagasins)
            if ((parent = ChercherParSujet(m, emetteur)) != nullptr) break;
        if (parent == nullptr) break;
        maillons.push_back(parent);
    }
    return maillons;
}

// A simple chain of the links, the first one the certificate's own.
TChaine* NouvelleChaine(std::vector<PCCERT_CONTEXT> AMaillons) {
    auto* chaine = new TChaine();
    for (PCCERT_CONTEXT maillon : AMaillons)
        chaine->Elements.push_back(CERT_CHAIN_ELEMENT{sizeof(CERT_CHAIN_ELEMENT), maillon, {}});
    for (CERT_CHAIN_ELEMENT& e : chaine->Elements)
        chaine->PointeursElements.push_back(&e);
    chaine->Simple = CERT_SIMPLE_CHAIN{sizeof(CERT_SIMPLE_CHAIN),
                                       {},
                                       static_cast<DWORD>(chaine->Elements.size()),
                                       chaine->PointeursElements.data()};
    chaine->Simples[0] = &chaine->Simple;
    chaine->Chaine = CERT_CHAIN_CONTEXT{sizeof(CERT_CHAIN_CONTEXT), {}, 1, chaine->Simples};
    return chaine;
}

bool UsageAdmis(PCCERT_CONTEXT AContexte, LPCSTR AUsage) {
    if (AUsage == nullptr) return true;
    DWORD taille = 0;
    if (!CertGetEnhancedKeyUsage(AContexte, CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG, nullptr, &taille))
        return GetLastError() == CRYPT_E_NOT_FOUND;
    std::vector<std::max_align_t> tampon(taille / sizeof(std::max_align_t) + 1);
    auto* usage = reinterpret_cast<CERT_ENHKEY_USAGE*>(tampon.data());
    if (!CertGetEnhancedKeyUsage(AContexte, CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG, usage, &taille))
        return false;
    for (DWORD i = 0; i < usage->cUsageIdentifier; ++i)
        if (std::strcmp(usage->rgpszUsageIdentifier[i], AUsage) == 0) return true;
    return false;
}

} // namespace

PCCERT_CHAIN_CONTEXT CertFindChainInStore(HCERTSTORE hCertStore, DWORD, DWORD, DWORD dwFindType,
                                          const void* pvFindPara,
                                          PCCERT_CHAIN_CONTEXT pPrevChainContext) {
    PCCERT_CONTEXT depart = nullptr;
    if (pPrevChainContext != nullptr) {
        const auto* precedente = reinterpret_cast<const TChaine*>(pPrevChainContext);
        depart = CertDuplicateCertificateContext(precedente->Fin);
        CertFreeCertificateChain(pPrevChainContext);
    }
    const auto* para = static_cast<const CERT_CHAIN_FIND_BY_ISSUER_PARA*>(pvFindPara);
    if (dwFindType != CERT_CHAIN_FIND_BY_ISSUER || para == nullptr || !Magasin(hCertStore)) {
        CertFreeCertificateContext(depart);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PCCERT_CONTEXT c = depart;
    while ((c = CertEnumCertificatesInStore(hCertStore, c)) != nullptr) {
        if (ClePriveeDuContexte(c) == nullptr || !UsageAdmis(c, para->pszUsageIdentifier)) continue;
        // The chain within the store, from the end certificate up (at most 8 links).
        std::vector<PCCERT_CONTEXT> maillons = Maillons(c, {hCertStore});
        bool accepte = para->cIssuer == 0;
        for (DWORD i = 0; !accepte && i < para->cIssuer; ++i)
            for (PCCERT_CONTEXT maillon : maillons)
                if (CertCompareCertificateName(X509_ASN_ENCODING, NomEmetteurDuContexte(maillon),
                                               &para->rgIssuer[i]))
                    accepte = true;
        if (!accepte) {
            for (PCCERT_CONTEXT maillon : maillons)
                CertFreeCertificateContext(maillon);
            continue;
        }
        TChaine* chaine = NouvelleChaine(std::move(maillons));
        chaine->Fin = c;
        return &chaine->Chaine;
    }
    SetLastError(CRYPT_E_NOT_FOUND);
    return nullptr;
}

void CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT pChainContext) {
    if (pChainContext == nullptr) return;
    // The chain context is the first member of its holder.
    auto* chaine = reinterpret_cast<TChaine*>(const_cast<CERT_CHAIN_CONTEXT*>(pChainContext));
    for (CERT_CHAIN_ELEMENT& e : chaine->Elements)
        CertFreeCertificateContext(e.pCertContext);
    CertFreeCertificateContext(chaine->Fin);
    delete chaine;
}

namespace {

HCERTSTORE OuvrirMagasinMachine(const Char* ANom) {
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, ANom);
}

} // namespace

BOOL CertGetCertificateChain(HCERTCHAINENGINE hChainEngine, PCCERT_CONTEXT pCertContext,
                             const void*, HCERTSTORE hAdditionalStore,
                             const CERT_CHAIN_PARA* pChainPara, DWORD, void*,
                             PCCERT_CHAIN_CONTEXT* ppChainContext) {
    if (ppChainContext != nullptr) *ppChainContext = nullptr;
    if (hChainEngine != HCCE_LOCAL_MACHINE || pCertContext == nullptr || pChainPara == nullptr ||
        ppChainContext == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<HCERTSTORE> magasins;
    for (const Char* nom : {u"ROOT", u"CA", u"MY"})
        if (HCERTSTORE m = OuvrirMagasinMachine(nom)) magasins.push_back(m);
    if (hAdditionalStore != nullptr) magasins.push_back(hAdditionalStore);
    std::vector<PCCERT_CONTEXT> maillons = Maillons(pCertContext, magasins);
    for (HCERTSTORE m : magasins)
        if (m != hAdditionalStore) CertCloseStore(m, 0);
    *ppChainContext = &NouvelleChaine(std::move(maillons))->Chaine;
    return 1;
}

BOOL CertVerifyCertificateChainPolicy(LPCSTR pszPolicyOID, PCCERT_CHAIN_CONTEXT pChainContext,
                                      const CERT_CHAIN_POLICY_PARA* pPolicyPara,
                                      CERT_CHAIN_POLICY_STATUS* pPolicyStatus) {
    if (pszPolicyOID != CERT_CHAIN_POLICY_BASE || pChainContext == nullptr ||
        pPolicyPara == nullptr || pPolicyStatus == nullptr || pChainContext->cChain == 0 ||
        pChainContext->rgpChain[0]->cElement == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const CERT_SIMPLE_CHAIN* simple = pChainContext->rgpChain[0];
    const PCCERT_CONTEXT racine = simple->rgpElement[simple->cElement - 1]->pCertContext;
    bool approuvee = false;
    if (HCERTSTORE m = OuvrirMagasinMachine(u"ROOT")) {
        const std::string empreinte = Sha1Hex(racine);
        PCCERT_CONTEXT e = nullptr;
        while (!approuvee && (e = CertEnumCertificatesInStore(m, e)) != nullptr)
            approuvee = Sha1Hex(e) == empreinte;
        CertFreeCertificateContext(e);
        CertCloseStore(m, 0);
    }
    pPolicyStatus->dwError = approuvee ? 0 : CERT_E_UNTRUSTEDROOT;
    pPolicyStatus->lChainIndex = approuvee ? -1 : 0;
    pPolicyStatus->lElementIndex = approuvee ? -1 : static_cast<int32_t>(simple->cElement - 1);
    return 1;
}

} // namespace plateforme

/*
 * Reads and changes the configuration of the Windows HTTP server service: reserved URL prefixes
 * with their access rights, and certificates bound to addresses or host names. A TAdminConfigHttp
 * object starts Winsock and then the HTTP API, and releases them in reverse order. Records read
 * from the service pass through DepuisConfig, which leads to the cut URL used for sorting, while
 * bindings get their display texts from MajChampsCalcules; VersConfig gives back the stored part
 * alone. Error codes become exceptions through Lever, except that a refused access at startup just
 * sets a flag.
 */
#include "http/serveur/AdminConfigHttp.h"

#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/ComptesSid.h"
#include "platform/system/ConfigServeurHttp.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

#include <algorithm>
#include <cstring>

// The letters that end these names follow the arguments: D for a number, S for a text. The code is
// written with eight hexadecimal digits, so 5 reads 0x00000005.
KT_CHAINE_RESSOURCE(RS_EchecInitialisation_DS,
                    u"La connexion au service de configuration du serveur HTTP a échoué "
                    u"(0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_EchecFinalisation_DS,
                    u"La déconnexion du service de configuration du serveur HTTP a échoué "
                    u"(0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_Doublon_S, u"Le préfixe d'URL %s est déjà réservé.");
// %0:s is the prefix asked for and %1:s the same prefix under the other scheme, which is the one
// found reserved.
KT_CHAINE_RESSOURCE(RS_Conflit_SS, u"Le prefixe d'URL %0:s ne peut pas être réservé car le "
                                   u"préfixe %1:s est déjà réservé.");
KT_CHAINE_RESSOURCE(RS_EchecCreationReservation_SDS,
                    u"La réservation du préfixe d'URL %0:s a échoué (0x%1:.8x) : %2:s");
KT_CHAINE_RESSOURCE(RS_EchecSuppressionReservation_SDS,
                    u"La suppression de la réservation du préfixe d'URL %0:s a échoué "
                    u"(0x%1:.8x) : %2:s");
KT_CHAINE_RESSOURCE(RS_EchecInterrogation_DS,
                    u"L'interrogation du service de configuration du serveur HTTP a échoué "
                    u"(0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_EchecCreationLiaison_SDS,
                    u"La création de la liaison avec le certificat %0:s a échoué (0x%1:.8x) : "
                    u"%2:s");
KT_CHAINE_RESSOURCE(RS_EchecSuppressionLiaison_SDS,
                    u"La suppression de la liaison avec le certificat %0:s a échoué "
                    u"(0x%1:.8x) : %2:s");
KT_CHAINE_RESSOURCE(RS_MasqueReseauIpV4, u"Masque réseau IP v4 :");
KT_CHAINE_RESSOURCE(RS_DefautIpV4, u"Hôte par défaut pour IP v4");
KT_CHAINE_RESSOURCE(RS_MasqueReseauIpV6, u"Masque réseau IP v6 :");
KT_CHAINE_RESSOURCE(RS_DefautIpV6, u"Hôte par défaut pour IP v6");
KT_CHAINE_RESSOURCE(RS_MasqueReseauAutre, u"Masque réseau :");
KT_CHAINE_RESSOURCE(RS_MasqueReseauInvalide, u"Masque réseau invalide");
KT_CHAINE_RESSOURCE(RS_CertificatIntrouvable_S, u"Certificat introuvable %s");
KT_CHAINE_RESSOURCE(RS_LiaisonIncorrecte_SSS, u"La liaison pour %0:s:%1:s est invalide : %2:s");
KT_CHAINE_RESSOURCE(RS_LiaisonNonTrouvee_D,
                    u"Aucune liaison avec un certificat n'a été définie pour le port %d.");
KT_CHAINE_RESSOURCE(RS_DaclVide, u"Aucun droit");
KT_CHAINE_RESSOURCE(RS_DaclNulle, u"Droits illimités");
// These texts go in pairs, allowed and denied, for one access mask of a reservation: write is the
// right to delegate the prefix and execute the right to listen on it.
KT_CHAINE_RESSOURCE(RS_AccepteRead_S, u"%s peut lire");
KT_CHAINE_RESSOURCE(RS_AccepteWrite_S, u"%s peut déléguer");
KT_CHAINE_RESSOURCE(RS_AccepteExecute_S, u"%s peut écouter");
KT_CHAINE_RESSOURCE(RS_AccepteAll_S, u"%s peut écouter et déléguer");
KT_CHAINE_RESSOURCE(RS_RefuseRead_S, u"%s ne peut pas lire");
KT_CHAINE_RESSOURCE(RS_RefuseWrite_S, u"%s ne peut pas déléguer");
KT_CHAINE_RESSOURCE(RS_RefuseExecute_S, u"%s ne peut pas écouter");
KT_CHAINE_RESSOURCE(RS_RefuseAll_S, u"%s ne peut ni écouter, ni déléguer");
KT_CHAINE_RESSOURCE(RS_Sddl_S, u"SDDL : %s");

KT_DEFINIR_CLASSE(TAdminConfigHttp, TObject)

namespace {

// Asking for the highest version makes WSAStartup settle on the newest one that the system's
// library offers.
constexpr uint16_t kVersionWinsockLaPlusHaute = 0xFFFF;
constexpr uint32_t kAccesRefuse = 5;     // ERROR_ACCESS_DENIED
constexpr uint32_t kDejaExistant = 183;  // ERROR_ALREADY_EXISTS
// The normal end of an enumeration, not a failure.
constexpr uint32_t kPlusDElements = 259; // ERROR_NO_MORE_ITEMS
// 160 bits, in bytes.
constexpr size_t kTailleEmpreinteSha1 = 20;
constexpr const Char* kHoteJoker = u"joker"; // stands for "+" or "*" while the URL is cut

// Never returning lets callers end a branch here without a return value.
[[noreturn]] void Lever(const TChaineRessource& ATexte, uint32_t ACode) {
    throw Exception(Format(ATexte, {ACode, plateforme::SysErrorMessage(ACode)}));
}

[[noreturn]] void Lever(const TChaineRessource& ATexte, const String& AObjet, uint32_t ACode) {
    throw Exception(Format(ATexte, {AObjet, ACode, plateforme::SysErrorMessage(ACode)}));
}

// The prefix with its first AAvant (ignoring case) replaced by AApres.
String RemplacerPremier(const String& APrefixe, std::u16string_view AAvant,
                        std::u16string_view AApres) {
    // The search runs on a copy in ASCII lower case, which has the same length, so the position
    // found is valid in APrefixe. AAvant itself must be given in lower case, or it never matches.
    const size_t position = plateforme::MinusculesAscii(APrefixe).find(AAvant);
    // An unchanged result tells CreerReservation that this scheme was not there.
    if (position == String::npos) return APrefixe;
    String resultat = APrefixe;
    resultat.replace(position, AAvant.size(), AApres);
    return resultat;
}

// Socket addresses hold the port in network byte order, hence ntohs. Another address family gives
// 0.
uint16_t PortDe(const plateforme::SOCKADDR_STORAGE& AAdresse) {
    if (AAdresse.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const plateforme::SOCKADDR_IN&>(AAdresse).sin_port);
    if (AAdresse.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const plateforme::SOCKADDR_IN6&>(AAdresse).sin6_port);
    return 0;
}

// Gives the order "+", then named hosts, then "*", which is also the order in which the HTTP
// service tries them. The equality test comes first so that two equal wildcards compare as 0;
// without it "+" would sort before itself and break the sort.
int ComparerHotes(const String& AGauche, const String& ADroite) {
    if (AGauche == ADroite) return 0;
    if (AGauche == u"+") return -1;
    if (ADroite == u"+") return 1;
    if (AGauche == u"*") return 1;
    if (ADroite == u"*") return -1;
    return plateforme::ComparerChainesLocale(AGauche, ADroite);
}

// The line of one entry; false when it is neither allowed nor denied, or has another mask.
bool LigneEntree(const plateforme::TAceSddl& AEntree, String& ALigne) {
    struct TTexte {
        plateforme::ACCESS_MASK Masque;
        const TChaineRessource* Accepte;
        const TChaineRessource* Refuse;
    };
    // The masks are compared whole: an entry that combines GENERIC_WRITE and GENERIC_EXECUTE bits
    // matches no row, and LigneEntree returns false for it.
    static const TTexte kTextes[] = {
        {plateforme::GENERIC_READ, &RS_AccepteRead_S, &RS_RefuseRead_S},
        {plateforme::GENERIC_WRITE, &RS_AccepteWrite_S, &RS_RefuseWrite_S},
        {plateforme::GENERIC_EXECUTE, &RS_AccepteExecute_S, &RS_RefuseExecute_S},
        {plateforme::GENERIC_ALL, &RS_AccepteAll_S, &RS_RefuseAll_S},
    };
    if (AEntree.Type != plateforme::ACCESS_ALLOWED_ACE_TYPE &&
        AEntree.Type != plateforme::ACCESS_DENIED_ACE_TYPE)
        return false;
    const TTexte* texte = nullptr;
    for (const TTexte& t : kTextes)
        if (t.Masque == AEntree.Droits) texte = &t;
    if (texte == nullptr) return false;
    String domaine, nom, compte;
    // An account that cannot be named, such as a deleted one, still gets its line, with the text
    // of its SID instead of "domain\name".
    if (plateforme::NommerCompteSid(AEntree.Sid, domaine, nom))
        compte = domaine.empty() ? nom : domaine + u"\\" + nom;
    else
        compte = plateforme::TexteDuSid(AEntree.Sid);
    const TChaineRessource& format =
        AEntree.Type == plateforme::ACCESS_ALLOWED_ACE_TYPE ? *texte->Accepte : *texte->Refuse;
    ALigne = Format(format, {compte});
    return true;
}

} // namespace

// --- TypeReservationUrl ------------------------------------------------------------------

TypeReservationUrl TypeReservationUrl::Create(const String& APrefixeUrl, const String& ASddl) {
    TypeReservationUrl r;
    r.PrefixeUrl = APrefixeUrl;
    r.Sddl = ASddl;
    // The cut URL is derived from PrefixeUrl, so it has to be renewed whenever the prefix changes;
    // the sort reads nothing but the cut parts.
    r.Decomposer();
    return r;
}

TypeReservationUrl
TypeReservationUrl::DepuisConfig(const plateforme::TReservationUrlHttp& AConfig) {
    return Create(AConfig.Prefixe, AConfig.Sddl);
}

// The cut URL is left out, since it can be rebuilt from the prefix.
plateforme::TReservationUrlHttp TypeReservationUrl::VersConfig() const {
    return plateforme::TReservationUrlHttp{PrefixeUrl, Sddl};
}

void TypeReservationUrl::Decomposer() {
    // The URL parser takes no wildcard for a host: a name stands in for it meanwhile.
    String url = PrefixeUrl;
    // Stays empty unless the host is a wildcard, and so tells the end of the method whether to put
    // one back.
    String joker;
    if (const size_t schema = url.find(u"://"); schema != String::npos) {
        const size_t hote = schema + 3;
        if (hote < url.size() && (url[hote] == u'+' || url[hote] == u'*') &&
            (hote + 1 == url.size() || url[hote + 1] == u':' || url[hote + 1] == u'/')) {
            joker = url.substr(hote, 1);
            url.replace(hote, 1, kHoteJoker);
        }
    }
    TypeUrlDecomposee decompose;
    if (!decompose.TrySetUrlComplete(url)) {
        // A prefix that cannot be cut gets empty parts rather than stale ones. It then sorts with
        // the http entries, as Https is false, and PrefixeUrl still holds its text.
        PrefixeUrlDecompose = TypeUrlDecomposee();
        return;
    }
    if (!joker.empty()) decompose.NomServeur = joker;
    PrefixeUrlDecompose = decompose;
}

// --- TypeLiaisonCertificat ---------------------------------------------------------------

TypeLiaisonCertificat
TypeLiaisonCertificat::DepuisConfig(const plateforme::TLiaisonCertificatHttp& AConfig) {
    // With a host name the address is taken whole. Otherwise just the bytes that belong to the
    // IPv4 or IPv6 structure are copied, and for another family nothing is, which leaves
    // MasqueReseau at its initial value.
    TypeLiaisonCertificat l;
    if (!AConfig.Hote.empty())
        l.MasqueReseau = AConfig.Adresse;
    else if (AConfig.Adresse.ss_family == AF_INET)
        std::memcpy(&l.MasqueReseau, &AConfig.Adresse, sizeof(plateforme::SOCKADDR_IN));
    else if (AConfig.Adresse.ss_family == AF_INET6)
        std::memcpy(&l.MasqueReseau, &AConfig.Adresse, sizeof(plateforme::SOCKADDR_IN6));
    l.Hote = AConfig.Hote;
    l.EmpreinteCertificat = AConfig.Empreinte;
    l.AppId = AConfig.AppId;
    l.NomMagasin = AConfig.NomMagasin;
    return l;
}

// The texts made by MajChampsCalcules are for display and do not go to the service.
plateforme::TLiaisonCertificatHttp TypeLiaisonCertificat::VersConfig() const {
    plateforme::TLiaisonCertificatHttp c;
    c.Adresse = MasqueReseau;
    c.Hote = Hote;
    c.Empreinte = EmpreinteCertificat;
    c.AppId = AppId;
    c.NomMagasin = NomMagasin;
    return c;
}

// Fills StrPortTcp, StrHote and ObjetCertificat from the stored fields. It must run again after
// any of those fields changes: the port check compares StrPortTcp, and the errors on creating or
// deleting a binding quote ObjetCertificat.
void TypeLiaisonCertificat::MajChampsCalcules() {
    const int famille = MasqueReseau.ss_family;
    const bool ip = famille == AF_INET || famille == AF_INET6;
    StrPortTcp = ip ? UIntToStr(PortDe(MasqueReseau)) : String();
    // A host name takes precedence over the address, which then supplies the port alone.
    if (!Hote.empty()) {
        StrHote = Hote;
    } else {
        // The port is cleared in a copy, because WSAAddressToStringW would add it to the text and
        // MasqueReseau must keep it for VersConfig.
        plateforme::SOCKADDR_STORAGE copie = MasqueReseau;
        uint32_t taille = sizeof(copie);
        bool nulle = false;
        if (famille == AF_INET) {
            auto& v4 = reinterpret_cast<plateforme::SOCKADDR_IN&>(copie);
            v4.sin_port = 0;
            nulle = v4.sin_addr.s_addr == 0;
            taille = sizeof(v4);
        } else if (famille == AF_INET6) {
            auto& v6 = reinterpret_cast<plateforme::SOCKADDR_IN6&>(copie);
            v6.sin6_port = 0;
            const in6_addr zero{};
            // An all-zero address stands for every local address, which is shown as the default
            // host.
            nulle = std::memcmp(&v6.sin6_addr, &zero, sizeof(zero)) == 0;
            taille = sizeof(v6);
        }
        Char tampon[128] = {};
        // Counts characters, not bytes, and is also where the call writes the length it used.
        uint32_t longueur = 128;
        // The call needs Winsock to be started; when it is not, the conversion fails and the host
        // reads as an invalid mask, unless the address is all zero.
        const bool lisible =
            plateforme::WSAAddressToStringW(reinterpret_cast<plateforme::SOCKADDR*>(&copie), taille,
                                            nullptr, tampon, &longueur) == 0;
        const String texte = lisible ? String(tampon) : String();
        // The all-zero cases come before the test of lisible, as they need no converted text.
        if (famille == AF_INET && nulle)
            StrHote = RS_DefautIpV4;
        else if (famille == AF_INET6 && nulle)
            StrHote = RS_DefautIpV6;
        else if (!lisible)
            StrHote = RS_MasqueReseauInvalide;
        else if (famille == AF_INET)
            StrHote = String(RS_MasqueReseauIpV4) + u" " + texte;
        else if (famille == AF_INET6)
            StrHote = String(RS_MasqueReseauIpV6) + u" " + texte;
        else
            StrHote = String(RS_MasqueReseauAutre) + u" " + texte;
    }
    // When no certificate is found, its thumbprint in hexadecimal takes the place of the subject,
    // so the binding can still be recognised.
    const Ref<ICertificat> certificat = GetCertificat();
    ObjetCertificat = certificat
                          ? THlpCertificat::ObjetDeCertificat(certificat)
                          : Format(RS_CertificatIntrouvable_S,
                                   {plateforme::OctetsEnHexa(EmpreinteCertificat.data(),
                                                             EmpreinteCertificat.size(), true)});
}

// Looks the certificate up by thumbprint in the binding's store, or in "MY" when the binding names
// none. The result can be an empty reference, which callers must expect.
Ref<ICertificat> TypeLiaisonCertificat::GetCertificat() const {
    // Thumbprints are SHA-1 hashes: no certificate has a hash of another size.
    if (EmpreinteCertificat.size() != kTailleEmpreinteSha1) return {};
    Ref<IMagasinCertificats> magasin;
    try {
        magasin =
            Certificat::OuvrirMagasinSysteme(NomMagasin.empty() ? String(u"MY") : NomMagasin, true);
    } catch (const Exception&) {
        // A store that cannot be opened counts as a missing certificate, so one bad binding does
        // not stop the listing of the others.
        return {};
    }
    return magasin->ParEmpreinte(EmpreinteCertificat);
}

// --- TComparateurReservationsUrl ---------------------------------------------------------

int32_t TComparateurReservationsUrl::Compare(const TypeReservationUrl& AGauche,
                                             const TypeReservationUrl& ADroite) {
    const TypeUrlDecomposee& g = AGauche.PrefixeUrlDecompose;
    const TypeUrlDecomposee& d = ADroite.PrefixeUrlDecompose;
    if (g.Https != d.Https) return g.Https ? -1 : 1;
    if (const int c = ComparerHotes(g.NomServeur, d.NomServeur); c != 0) return c;
    if (g.PortTcp != d.PortTcp) return g.PortTcp < d.PortTcp ? -1 : 1;
    if (const int c = plateforme::ComparerChainesLocale(g.ParamUrl, d.ParamUrl); c != 0) return c;
    return plateforme::ComparerChainesLocale(g.ExtraInfo, d.ExtraInfo);
}

// --- TAdminConfigHttp --------------------------------------------------------------------

TAdminConfigHttp::TAdminConfigHttp() {
    plateforme::WSADATA donnees;
    // A refused access is kept as a flag and the object is still built; another error is raised
    // here, when nothing has been acquired yet.
    if (const int code = plateforme::WSAStartup(kVersionWinsockLaPlusHaute, &donnees); code == 0)
        FWSAStartupOk = true;
    else if (static_cast<uint32_t>(code) == kAccesRefuse)
        FAccesRefuse = true;
    else
        Lever(RS_EchecInitialisation_DS, static_cast<uint32_t>(code));
    const TypeRestrictionsApiWindows restrictions = RestrictionsApiWindows::Restrictions();
    FSupporteSni = !restrictions.SansSupportSni;
    // The address families are queried through Winsock, so this waits for a successful start.
    if (FWSAStartupOk) {
        // What an enumeration of the protocols would list.
        FIpV4Actif = plateforme::FamilleDisponible(AF_INET);
        FIpV6Actif = plateforme::FamilleDisponible(AF_INET6);
    }
    // Leaves FHttpInitializeOk unset, so Terminer will not end an API that was never started, and
    // both listing methods return empty lists.
    if (restrictions.SansSupportHttpApi) {
        FSansSupportHttpApi = true;
        return;
    }
    const uint32_t code = plateforme::HttpInitialize(plateforme::HTTPAPI_VERSION{2, 0},
                                                     plateforme::HTTP_INITIALIZE_CONFIG, nullptr);
    if (code == 0)
        FHttpInitializeOk = true;
    else if (code == kAccesRefuse)
        FAccesRefuse = true;
    else {
        // The destructor does not run for an object whose constructor throws, so Winsock has to be
        // released by hand before the error is raised.
        Terminer();
        Lever(RS_EchecInitialisation_DS, code);
    }
}

TAdminConfigHttp::~TAdminConfigHttp() {
    // An exception leaving a destructor would end the program, so a failed shutdown is dropped
    // here. A caller that wants the error calls Terminer first.
    try {
        Terminer();
    } catch (const Exception&) {
    }
}

// Releases what the constructor started, last one first. Each flag is cleared before its call, so
// a second run, such as the destructor's, does nothing even if the first one failed.
void TAdminConfigHttp::Terminer() {
    uint32_t erreur = 0;
    if (FHttpInitializeOk) {
        FHttpInitializeOk = false;
        erreur = plateforme::HttpTerminate(plateforme::HTTP_INITIALIZE_CONFIG, nullptr);
    }
    if (FWSAStartupOk) {
        FWSAStartupOk = false;
        // WSACleanup runs even when HttpTerminate failed, and the earlier error is the one kept.
        if (plateforme::WSACleanup() != 0 && erreur == 0)
            erreur = static_cast<uint32_t>(plateforme::WSAGetLastError());
    }
    // Raised last, so that an error in one part does not leave the other part open.
    if (erreur != 0) Lever(RS_EchecFinalisation_DS, erreur);
}

void TAdminConfigHttp::CreerReservation(const TypeReservationUrl& AReservation) {
    const uint32_t code = plateforme::AjouterReservationUrlHttp(AReservation.VersConfig());
    if (code == 0) return;
    if (code == kDejaExistant) {
        String prefixe = AReservation.PrefixeUrl;
        // The empty test comes first because back() on an empty string is undefined.
        if (prefixe.empty() || prefixe.back() != u'/') prefixe += u'/';
        if (PrefixeUrlDejaReserve(prefixe)) throw Exception(Format(RS_Doublon_S, {prefixe}));
        // One of the two replacements changes nothing, as "http:" does not occur in "https:"; the
        // comparison with prefixe skips that one.
        for (const String& autre : {RemplacerPremier(prefixe, u"http:", u"https:"),
                                    RemplacerPremier(prefixe, u"https:", u"http:")})
            if (autre != prefixe && PrefixeUrlDejaReserve(autre))
                throw Exception(Format(RS_Conflit_SS, {prefixe, autre}));
    }
    Lever(RS_EchecCreationReservation_SDS, AReservation.PrefixeUrl, code);
}

void TAdminConfigHttp::SupprimerReservation(const TypeReservationUrl& AReservation) {
    if (const uint32_t code = plateforme::SupprimerReservationUrlHttp(AReservation.PrefixeUrl))
        Lever(RS_EchecSuppressionReservation_SDS, AReservation.PrefixeUrl, code);
}

std::vector<TypeReservationUrl> TAdminConfigHttp::ListerReservationsUrl() {
    std::vector<TypeReservationUrl> liste;
    if (FSansSupportHttpApi) return liste;
    // The service is asked for entry 0, 1, 2 and so on until it reports that there are no more.
    // Any other error is raised, and the entries read so far are lost with the list.
    for (uint32_t jeton = 0;; ++jeton) {
        plateforme::TReservationUrlHttp reponse;
        const uint32_t code = plateforme::LireReservationUrlHttp(jeton, reponse);
        if (code == kPlusDElements) return liste;
        if (code != 0) Lever(RS_EchecInterrogation_DS, code);
        liste.push_back(TypeReservationUrl::DepuisConfig(reponse));
    }
}

void TAdminConfigHttp::TrierListeReservationsUrl(std::vector<TypeReservationUrl>& AReservations) {
    // A stable sort keeps the service's order for prefixes that compare equal, among them those
    // that could not be cut.
    std::stable_sort(AReservations.begin(), AReservations.end(), TComparateurReservationsUrl());
}

void TAdminConfigHttp::CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison) {
    // The binding goes out as stored; ObjetCertificat serves the error text and is useful there
    // once MajChampsCalcules has run.
    if (const uint32_t code = plateforme::AjouterLiaisonCertificatHttp(ALiaison.VersConfig()))
        Lever(RS_EchecCreationLiaison_SDS, ALiaison.ObjetCertificat, code);
}

void TAdminConfigHttp::SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison) {
    if (const uint32_t code = plateforme::SupprimerLiaisonCertificatHttp(ALiaison.VersConfig()))
        Lever(RS_EchecSuppressionLiaison_SDS, ALiaison.ObjetCertificat, code);
}

std::vector<TypeLiaisonCertificat> TAdminConfigHttp::ListerLiaisonsCertificats() {
    std::vector<TypeLiaisonCertificat> liste;
    if (FSansSupportHttpApi) return liste;
    // Bindings by host name and bindings by address are two separate enumerations, each counting
    // from 0, and both add to the same list.
    auto enumerer = [&](bool AParHote) {
        for (uint32_t jeton = 0;; ++jeton) {
            plateforme::TLiaisonCertificatHttp reponse;
            const uint32_t code = plateforme::LireLiaisonCertificatHttp(AParHote, jeton, reponse);
            if (code == kPlusDElements) return;
            if (code != 0) Lever(RS_EchecInterrogation_DS, code);
            TypeLiaisonCertificat liaison = TypeLiaisonCertificat::DepuisConfig(reponse);
            // Done while listing, because VerifierLiaisonsCertificatsAveclePort selects by
            // StrPortTcp, which DepuisConfig leaves unset.
            liaison.MajChampsCalcules();
            liste.push_back(std::move(liaison));
        }
    };
    // Bindings by host name depend on SNI, so they are asked for where the system supports it;
    // they come first in the list.
    if (FSupporteSni) enumerer(true);
    enumerer(false);
    return liste;
}

// Checks the bindings of one port in list order and stops at the first bad one. Having no binding
// for the port is an error as well.
void TAdminConfigHttp::VerifierLiaisonsCertificatsAveclePort(uint16_t APortTcp) {
    const String port = UIntToStr(APortTcp);
    bool trouvee = false;
    for (const TypeLiaisonCertificat& liaison : ListerLiaisonsCertificats()) {
        // The ports are compared as text. A binding without an IP address has an empty StrPortTcp
        // and therefore matches no port.
        if (liaison.StrPortTcp != port) continue;
        trouvee = true;
        try {
            TestCertificatServeur::VerifierCertificatServeur(liaison.GetCertificat());
        } catch (Exception& e) {
            // The message is changed in the caught object itself and "throw;" sends that object
            // on, so the exception keeps its type while gaining the host and port.
            e.Message =
                Format(RS_LiaisonIncorrecte_SSS, {liaison.StrHote, liaison.StrPortTcp, e.Message});
            throw;
        }
    }
    if (!trouvee) throw Exception(Format(RS_LiaisonNonTrouvee_D, {static_cast<int32_t>(APortTcp)}));
}

String TAdminConfigHttp::SddlEnClair(const String& ASddl, bool AInclureSddl) {
    String texte;
    plateforme::TDescripteurSddl descripteur;
    if (plateforme::LireSddl(ASddl, descripteur)) {
        const plateforme::TAclSddl& dacl = descripteur.Dacl;
        if (!dacl.Presente) {
            texte = RS_DaclVide;
        } else if (dacl.Nulle) {
            texte = RS_DaclNulle;
        } else if (!dacl.Entrees.empty()) {
            for (const plateforme::TAceSddl& entree : dacl.Entrees) {
                String ligne;
                if (!LigneEntree(entree, ligne)) {
                    // One entry that cannot be put into words discards the lines already made,
                    // since a partial list would pass for the complete rights.
                    texte.clear();
                    break;
                }
                if (!texte.empty()) texte += u"\r\n";
                texte += ligne;
            }
        }
    }
    // The raw SDDL is added even when no text could be made from it, so the rights can still be
    // read there.
    if (AInclureSddl) texte += u"\r\n\r\n" + Format(RS_Sddl_S, {ASddl});
    return texte;
}

std::vector<String>
TAdminConfigHttp::DroitsEnClair(const std::vector<TypeReservationUrl>& AReservations,
                                bool AInclureSddl) {
    // One text for each reservation, in the same order, so an index is valid in both lists.
    std::vector<String> droits;
    droits.reserve(AReservations.size());
    for (const TypeReservationUrl& r : AReservations)
        droits.push_back(SddlEnClair(r.Sddl, AInclureSddl));
    return droits;
}

bool TAdminConfigHttp::ChercherReservationParPrefixe(TypeReservationUrl& AReservation) {
    plateforme::TReservationUrlHttp reponse;
    // Any code but 0 counts as not found, and AReservation is then left as it was. On success it
    // is replaced whole, rights included.
    if (plateforme::ChercherReservationUrlHttp(AReservation.PrefixeUrl, reponse) != 0) return false;
    AReservation = TypeReservationUrl::DepuisConfig(reponse);
    return true;
}

bool TAdminConfigHttp::PrefixeUrlDejaReserve(const String& APrefixe) {
    TypeReservationUrl reservation;
    // The prefix is set without cutting it, as the search reads nothing else from the reservation.
    reservation.PrefixeUrl = APrefixe;
    return ChercherReservationParPrefixe(reservation);
}

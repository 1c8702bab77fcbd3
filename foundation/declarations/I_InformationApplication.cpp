/*
 * Turns application kinds, deployment environments and platforms into identifiers and display
 * labels, and identifiers back into values. The lookups rest on constant tables indexed by enum
 * ordinal, so a value is converted by indexing and a text by scanning for its position. Texts
 * asked for an ordinal beyond a table come back empty, except the kind label, which falls back to
 * the product name. The last functions compare two application descriptions, fetch the registered
 * one from the extension registry and build a documentation link from it.
 */
#include "foundation/declarations/I_InformationApplication.h"

#include "foundation/declarations/LienDocumentation.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <array>

KT_CHAINE_RESSOURCE(RS_Monoposte, u"Monoposte");
KT_CHAINE_RESSOURCE(RS_Client, u"Client");
KT_CHAINE_RESSOURCE(RS_Serveur, u"Serveur");
KT_CHAINE_RESSOURCE(RS_Relais, u"Relais");
KT_CHAINE_RESSOURCE(RS_Controleur, u"Contrôleur");
KT_CHAINE_RESSOURCE(RS_ServiceWeb, u"Service web");
KT_CHAINE_RESSOURCE(RS_AdministrationServeur, u"Administration Serveur");
KT_CHAINE_RESSOURCE(RS_AdministrationRelais, u"Administration Relais");
KT_CHAINE_RESSOURCE(RS_AdministrationSS, u"Administration %s%s");
KT_CHAINE_RESSOURCE(RS_AdministrationControleur, u"Administration Contrôleur");
KT_CHAINE_RESSOURCE(RS_AdministrationS_S, u"Administration %s %s");
KT_CHAINE_RESSOURCE(RS_Application, u"Application");
KT_CHAINE_RESSOURCE(RS_Surveillant, u"Surveillant");
KT_CHAINE_RESSOURCE(
    RS_EnvironnementDeploiementInconnu_S,
    u"Environnement de déploiement inconnu : « %s » (production, staging ou development "
    u"attendu).");

namespace {

// Row i is the identifier of the kind with ordinal i, so the rows must follow the order of
// TypeGenreApplicationKorva. For example row 9, "DARUDERERADUHTTP", belongs to
// GAI_DarudEreraduHttp. The size is written out: with a row removed and 17 kept, the last entry
// would be a null pointer.
constexpr std::array<const Char*, 17> kIdentifiantsGenre = {
    u"MONOPOSTE",        u"CLIENT",           u"SERVEUR",         u"RELAIS",
    u"POINTNET",         u"CONTROLEUR",       u"SERVICEWEB",      u"DARUDERERADU",
    u"ADMINRELAIS",      u"DARUDERERADUHTTP", u"ADMINCONTROLEUR", u"ADMINSERVICEWEB",
    u"TAVISK",           u"INDEFINI",         u"SURVEILLANT",     u"ADMINCLIENTECHANGEDATA",
    u"CLIENTECHANGEDATA"};
// Stops the build when a kind is added after the last one without resizing the table: ordinals 0
// to 16 need 17 rows. It checks the size only, not the order.
static_assert(kIdentifiantsGenre.size() == GAI_ClientEchangeData + 1);

// Identifiant is the text that is parsed and matched; Libelle is for display only.
struct TDescriptionEnvironnement {
    const Char* Identifiant;
    const Char* Libelle;
};
// Indexed by TypeEnvironnementDeploiement, so "staging" at row 1 is ED_PreProduction.
constexpr std::array<TDescriptionEnvironnement, 3> kEnvironnements = {{
    {u"production", u"Environnement Production"},
    {u"staging", u"Environnement PréProduction"},
    {u"development", u"Environnement Développement"},
}};
static_assert(kEnvironnements.size() == ED_Developpement + 1);

// Two platforms share "64bit", so a label cannot be turned back into a platform.
constexpr std::array<const Char*, 3> kLibellesPlateforme = {u"32bit", u"64bit", u"64bit"};
static_assert(kLibellesPlateforme.size() == osx64 + 1);

// The space is added here, so the resource texts passed in carry no trailing one.
String Blanc(const String& AMot, const String& ANom) {
    return AMot + u" " + ANom;
}

} // namespace

namespace Type_GenreApplicationKorva {

String GetIdentifiantGenre(TypeGenreApplicationKorva AGenre) {
    // The enum's underlying type is unsigned, so the upper bound is the only check a byte received
    // from a peer needs.
    return AGenre < kIdentifiantsGenre.size() ? String(kIdentifiantsGenre[AGenre]) : String();
}

// The inverse of GetIdentifiantGenre. AGenre is written only on a match, so the caller's value
// survives a failure.
bool TryDepuisIdentifiant(const String& AIdentifiant, TypeGenreApplicationKorva& AGenre) {
    for (size_t i = 0; i < kIdentifiantsGenre.size(); ++i) {
        if (AIdentifiant == kIdentifiantsGenre[i]) {
            AGenre = static_cast<TypeGenreApplicationKorva>(i);
            return true;
        }
    }
    return false;
}

// Most labels put the role before the product name; GAI_Monoposte puts it after, and the ".net"
// and ".data" suffixes are joined to the name without a space.
String Libelle(TypeGenreApplicationKorva AGenre, const String& ANomProduit) {
    const String& n = ANomProduit;
    switch (AGenre) {
    case GAI_Monoposte:
        return n + u" " + RS_Monoposte;
    case GAI_Client:
        return Blanc(RS_Client, n);
    case GAI_ServeurDonnees:
        return Blanc(RS_Serveur, n);
    case GAI_Relais:
        return Blanc(RS_Relais, n);
    case GAI_ServeurHttp:
        return n + u".net";
    case GAI_Controleur:
        return Blanc(RS_Controleur, n);
    case GAI_ServiceWeb:
        return Blanc(RS_ServiceWeb, n);
    case GAI_DarudEreraduDonnees:
        return Blanc(RS_AdministrationServeur, n);
    case GAI_AdminRelais:
        return Blanc(RS_AdministrationRelais, n);
    case GAI_DarudEreraduHttp:
        // The format has no space between its two arguments: "Vellary" and ".net" give
        // "Administration Vellary.net".
        return Format(RS_AdministrationSS, {n, u".net"});
    case GAI_AdminControleur:
        return Blanc(RS_AdministrationControleur, n);
    case GAI_AdminServiceWeb:
        // Here the format separates its arguments: "Service web" and "Vellary" give
        // "Administration Service web Vellary".
        return Format(RS_AdministrationS_S, {RS_ServiceWeb, n});
    case GAI_Tavisk:
    case GAI_Indefini:
        return Blanc(RS_Application, n);
    case GAI_Surveillant:
        return Blanc(RS_Surveillant, n);
    case GAI_AdminClientEchangeData:
        return Format(RS_AdministrationSS, {n, u".data"});
    case GAI_ClientEchangeData:
        return n + u".data";
    }
    // A kind from a newer peer.
    return n;
}

} // namespace Type_GenreApplicationKorva

namespace Type_EnvironnementDeploiement {

String Identifiant(TypeEnvironnementDeploiement AEnvironnement) {
    return AEnvironnement < kEnvironnements.size()
               ? String(kEnvironnements[AEnvironnement].Identifiant)
               : String();
}

String Libelle(TypeEnvironnementDeploiement AEnvironnement) {
    return AEnvironnement < kEnvironnements.size() ? String(kEnvironnements[AEnvironnement].Libelle)
                                                   : String();
}

// Unlike the kind lookup, this ignores ASCII case: "Staging" matches row 1 and gives
// ED_PreProduction. AValeur is left alone when nothing matches.
bool TryDepuisIdentifiant(const String& AIdentifiant, TypeEnvironnementDeploiement& AValeur) {
    for (size_t i = 0; i < kEnvironnements.size(); ++i) {
        if (plateforme::EgalSansCasseAscii(AIdentifiant, kEnvironnements[i].Identifiant)) {
            AValeur = static_cast<TypeEnvironnementDeploiement>(i);
            return true;
        }
    }
    return false;
}

TypeEnvironnementDeploiement DepuisIdentifiant(const String& AIdentifiant) {
    // This initial value is no fallback: an unknown identifier, the empty text included, throws
    // before it could be returned.
    TypeEnvironnementDeploiement valeur = ED_Production;
    if (!TryDepuisIdentifiant(AIdentifiant, valeur))
        throw Exception(Format(RS_EnvironnementDeploiementInconnu_S, {AIdentifiant}));
    return valeur;
}

} // namespace Type_EnvironnementDeploiement

namespace Type_Plateforme {

String Libelle(TypePlateforme APlateforme) {
    return APlateforme < kLibellesPlateforme.size() ? String(kLibellesPlateforme[APlateforme])
                                                    : String();
}

} // namespace Type_Plateforme

namespace InformationApplication {

bool ApplicationsCompatibles(IInformationApplication* A, IInformationApplication* B,
                             Integer ANombreNumeros) {
    // Tested before any call through the pointers; two null descriptions are not compatible
    // either.
    if (A == nullptr || B == nullptr) return false;
    // Identity is settled first, so versions are compared only between descriptions of the same
    // application.
    if (A->GetNomModule() != B->GetNomModule() || A->GetProduit() != B->GetProduit() ||
        A->GetGenre() != B->GetGenre() || A->GetPays() != B->GetPays())
        return false;
    // A negative count is treated as 0.
    const Integer n = ANombreNumeros < 0 ? 0 : ANombreNumeros;
    // Both versions are brought to n numbers before comparing. With n = 2, 24.1.5 and 24.1.9
    // agree; with n = 3 they differ, while 24.1 and 24.1.0 agree because the missing number counts
    // as zero.
    return TypeVersion::Create(A->GetVersion(), n, true).Numeros ==
           TypeVersion::Create(B->GetVersion(), n, true).Numeros;
}

Ref<IInformationApplication> Get(bool AAutoriserNil) {
    return TSingletonDictionnaireExtensions::Get<IInformationApplication>(AAutoriserNil);
}

bool TryGet(Ref<IInformationApplication>& AInformation) {
    // The type of AInformation selects the extension that is looked up.
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AInformation);
}

// Both overloads name the same page, so a change of page name has to be made in each.
String LienDocRenforcerSecurite(IInformationApplication* AInformation) {
    return LienDocumentation::LienDocumentationProduit(AInformation, u"comment-renforcer-securite");
}

String LienDocRenforcerSecurite(IInformationApplication* AInformation, const String& ALangue,
                                const String& AFlag) {
    return LienDocumentation::LienDocumentationPage(AInformation, u"comment-renforcer-securite",
                                                    ALangue, AFlag);
}

} // namespace InformationApplication

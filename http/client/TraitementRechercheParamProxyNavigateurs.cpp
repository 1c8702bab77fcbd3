#include "http/client/TraitementRechercheParamProxyNavigateurs.h"

#include "foundation/text/FluxTexte.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_ProxiesHttp.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/ParametresProxyBureau.h"

namespace {

using plateforme::DeUtf8;

// The parts of a text cut at any of the separators, empty ones left out.
std::vector<String> Decouper(const String& ATexte, std::u16string_view ASeparateurs) {
    std::vector<String> parties;
    size_t debut = 0;
    while (debut <= ATexte.size()) {
        size_t fin = ATexte.find_first_of(ASeparateurs, debut);
        if (fin == String::npos) fin = ATexte.size();
        if (fin > debut) parties.push_back(ATexte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return parties;
}

void AjouterParametresBureau(TypeConfigClientsHttp& AConfig) {
    plateforme::TParametresProxyBureau parametres;
    if (!plateforme::LireParametresProxyBureau(parametres)) return;
    if (!parametres.UrlConfig.empty())
        AConfig.AjouterUrlConfigProxiesConnue(DeUtf8(parametres.UrlConfig));
    if (!parametres.Proxies.empty())
        for (const TypeProxyHttp& proxy :
             Type_ProxiesHttp::ProxiesDepuisChaine(DeUtf8(parametres.Proxies)))
            AConfig.AjouterProxyConnu(proxy.Adresse);
    if (!parametres.Exceptions.empty())
        for (const String& exception : Decouper(DeUtf8(parametres.Exceptions), u"; "))
            AConfig.AjouterExceptionProxiesConnue(exception);
}

// One preference's value from the running position: the text between the opening marker
// (and a double quotation mark for a text) and the closing mark, the position moved past
// that mark; empty, the position kept, when either is missing.
String ExtraireValeur(const String& ATexte, size_t& APosition, const String& ACle, bool ANombre) {
    const String ouverture = u"user_pref(\"" + ACle + u"\", " + (ANombre ? u"" : u"\"");
    const size_t debut = ATexte.find(ouverture, APosition);
    if (debut == String::npos) return String();
    const size_t valeur = debut + ouverture.size();
    const size_t fin = ATexte.find(ANombre ? u')' : u'"', valeur);
    if (fin == String::npos) return String();
    APosition = fin + 1;
    return ATexte.substr(valeur, fin - valeur);
}

void AjouterProxyFirefox(const String& ATexte, size_t& APosition, const String& ACleHote,
                         TypeConfigClientsHttp& AConfig) {
    const String hote = ExtraireValeur(ATexte, APosition, ACleHote, false);
    if (hote.empty()) return;
    const String port = ExtraireValeur(ATexte, APosition, ACleHote + u"_port", true);
    if (port.empty()) return;
    AConfig.AjouterProxyConnu(hote + u":" + port);
}

// The profile folders of Firefox under the home folder: the packaged one's and the snap's.
const char16_t* const kDossiersProfils[] = {u"/.mozilla/firefox/",
                                            u"/snap/firefox/common/.mozilla/firefox/"};

void AjouterProfilsFirefox(const String& ADossierPersonnel, TypeConfigClientsHttp& AConfig) {
    for (const char16_t* sousDossier : kDossiersProfils) {
        const String dossier = ADossierPersonnel + sousDossier;
        for (const String& nom : plateforme::NomsDansDossier(dossier, u"*.*")) {
            const String prefs = dossier + nom + u"/prefs.js";
            try {
                if (!plateforme::EntreeExiste(prefs)) continue;
                String texte;
                TFichierTexte fichier(prefs, fmOpenRead | fmShareDenyNone);
                fichier.LireContenu(texte, TEncoding::UTF8());
                TraitementRechercheParamProxyNavigateurs::AjouterPreferencesFirefox(texte, AConfig);
            } catch (const Exception&) {
                // This profile cannot be read: the next one may.
            }
        }
    }
}

} // namespace

void TraitementRechercheParamProxyNavigateurs::AjouterPreferencesFirefox(
    const String& ATexte, TypeConfigClientsHttp& AConfig) {
    size_t position = 0;
    const String urlConfig =
        ExtraireValeur(ATexte, position, u"network.proxy.autoconfig_url", false);
    if (!urlConfig.empty()) AConfig.AjouterUrlConfigProxiesConnue(urlConfig);
    AjouterProxyFirefox(ATexte, position, u"network.proxy.http", AConfig);
    const String exceptions =
        ExtraireValeur(ATexte, position, u"network.proxy.no_proxies_on", false);
    for (const String& exception : Decouper(exceptions, u","))
        AConfig.AjouterExceptionProxiesConnue(exception);
    AjouterProxyFirefox(ATexte, position, u"network.proxy.ssl", AConfig);
}

KT_DEFINIR_CLASSE(TTraitementRechercheParamProxyNavigateurs, TTraitementConfigClientsHttp)

TTraitementRechercheParamProxyNavigateurs::TTraitementRechercheParamProxyNavigateurs(
    IReveilThread* AReveilThread, const String& ADossierPersonnel)
    : TTraitementConfigClientsHttp(AReveilThread), FDossierPersonnel(ADossierPersonnel) {}

void TTraitementRechercheParamProxyNavigateurs::Traiter(TypeConfigClientsHttp& AConfig) {
    if (GetAcheve()) return;
    try {
        AjouterParametresBureau(AConfig);
    } catch (...) {
        // What was found before stays.
    }
    try {
        String dossier = FDossierPersonnel;
        if (dossier.empty()) plateforme::LireVariableEnvironnement(u"HOME", dossier);
        if (!dossier.empty()) AjouterProfilsFirefox(dossier, AConfig);
    } catch (...) {
        // An error of the enumeration ends the phase.
    }
    Achever();
}

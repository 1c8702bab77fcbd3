#include "http/client/Type_InfoProxyHttp.h"

#include "foundation/system/KtPath.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/RacineMachine.h"

#include <string>

namespace {

constexpr const Char* kAppelLecture = u"WinHttpGetDefaultProxyConfiguration";
constexpr const Char* kAppelEcriture = u"WinHttpSetDefaultProxyConfiguration";
constexpr uint32_t kSansProxy = 1;
constexpr uint32_t kProxyNomme = 3;
constexpr uint32_t kErreurDonneesInvalides = 13; // ERROR_INVALID_DATA

// The store's lines: "name=value", one field each.
constexpr const Char* kCleGenre = u"GenreConfig";
constexpr const Char* kCleServeur = u"ServeurProxy";
constexpr const Char* kClePasDeProxy = u"PasDeProxyPour";

String Variable(const Char* ANom, const Char* ANomMajuscules) {
    String valeur;
    if (plateforme::LireVariableEnvironnement(ANom, valeur) && !Trim(valeur).empty())
        return String(Trim(valeur));
    if (plateforme::LireVariableEnvironnement(ANomMajuscules, valeur)) return String(Trim(valeur));
    return String();
}

// "scheme://user:secret@host:port/path" → "host:port". The credentials never reach the
// machine-wide store.
String HoteEtPort(String AValeur) {
    if (const size_t schema = AValeur.find(u"://"); schema != String::npos)
        AValeur.erase(0, schema + 3);
    if (const size_t fin = AValeur.find_first_of(u"/?#"); fin != String::npos) AValeur.resize(fin);
    if (const size_t arobase = AValeur.rfind(u'@'); arobase != String::npos)
        AValeur.erase(0, arobase + 1);
    return AValeur;
}

bool TexteSurUneLigne(const String& ATexte) {
    for (Char c : ATexte)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

[[noreturn]] void Echec(uint32_t ACode, const Char* AAppel) {
    throw EExceptionWinhttp(ACode, AAppel);
}

// False when the text is not a store's content.
bool Decoder(const String& ATexte, TypeInfoProxyHttp& AInfo) {
    bool genreLu = false;
    size_t debut = 0;
    while (debut < ATexte.size()) {
        size_t fin = ATexte.find(u'\n', debut);
        if (fin == String::npos) fin = ATexte.size();
        String ligne = ATexte.substr(debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == u'\r') ligne.pop_back();
        if (ligne.empty()) continue;
        const size_t egal = ligne.find(u'=');
        if (egal == String::npos) return false;
        const String cle = ligne.substr(0, egal);
        const String valeur = ligne.substr(egal + 1);
        if (cle == kCleGenre) {
            int32_t genre = 0;
            if (!TryStrToInt(valeur, genre) || (genre != kSansProxy && genre != kProxyNomme))
                return false;
            AInfo.GenreConfig = static_cast<uint32_t>(genre);
            genreLu = true;
        } else if (cle == kCleServeur) {
            AInfo.ServeurProxy = valeur;
        } else if (cle == kClePasDeProxy) {
            AInfo.PasDeProxyPour = valeur;
        }
    }
    return genreLu && (AInfo.GenreConfig != kProxyNomme || !AInfo.ServeurProxy.empty());
}

void Ecrire(const TypeInfoProxyHttp& AInfo, const Char* AAppel) {
    const String fichier = TypeInfoProxyHttp::FichierConfigProxyParDefaut();
    if (!plateforme::CreerDossiers(KtPath::DossierDe(fichier)))
        Echec(plateforme::GetLastError(), AAppel);
    const std::string octets = plateforme::EnUtf8(
        String(kCleGenre) + u"=" + UIntToStr(AInfo.GenreConfig) + u"\n" + kCleServeur + u"=" +
        AInfo.ServeurProxy + u"\n" + kClePasDeProxy + u"=" + AInfo.PasDeProxyPour + u"\n");
    try {
        plateforme::EcrireFichierAtomique(fichier, reinterpret_cast<const uint8_t*>(octets.data()),
                                          octets.size());
    } catch (const EFichierXml& e) {
        Echec(e.ErrorCode != 0 ? e.ErrorCode : plateforme::ERROR_CANTWRITE, AAppel);
    }
}

} // namespace

String TypeInfoProxyHttp::FichierConfigProxyParDefaut() {
    return plateforme::RacineMachine() + u"/http/ProxyParDefaut.cfg";
}

TypeInfoProxyHttp TypeInfoProxyHttp::ConfigProxyDeLEnvironnement() {
    const String http = HoteEtPort(Variable(u"http_proxy", u"HTTP_PROXY"));
    const String https = HoteEtPort(Variable(u"https_proxy", u"HTTPS_PROXY"));
    TypeInfoProxyHttp info;
    info.GenreConfig = kSansProxy;
    if (http.empty() && https.empty()) return info;
    info.GenreConfig = kProxyNomme;
    if (http == https)
        info.ServeurProxy = http;
    else if (https.empty())
        info.ServeurProxy = u"http=" + http;
    else if (http.empty())
        info.ServeurProxy = u"https=" + https;
    else
        info.ServeurProxy = u"http=" + http + u";https=" + https;
    // no_proxy separates by commas; blanks around the entries are dropped.
    const String exceptions = Variable(u"no_proxy", u"NO_PROXY");
    size_t debut = 0;
    while (debut <= exceptions.size()) {
        size_t fin = exceptions.find_first_of(u",;", debut);
        if (fin == String::npos) fin = exceptions.size();
        const String entree(Trim(std::u16string_view(exceptions).substr(debut, fin - debut)));
        if (!entree.empty()) {
            if (!info.PasDeProxyPour.empty()) info.PasDeProxyPour += u';';
            info.PasDeProxyPour += entree;
        }
        debut = fin + 1;
    }
    return info;
}

TypeInfoProxyHttp TypeInfoProxyHttp::GetConfigProxyParDefaut() {
    TBytes octets;
    if (!plateforme::LireFichier(FichierConfigProxyParDefaut(), octets)) {
        const uint32_t code = plateforme::GetLastError();
        if (code != plateforme::ERROR_FILE_NOT_FOUND && code != plateforme::ERROR_PATH_NOT_FOUND)
            Echec(code, kAppelLecture);
        // A machine without a setting yet: the environment's becomes the machine's.
        const TypeInfoProxyHttp info = ConfigProxyDeLEnvironnement();
        if (TexteSurUneLigne(info.ServeurProxy) && TexteSurUneLigne(info.PasDeProxyPour)) {
            try {
                Ecrire(info, kAppelLecture);
            } catch (const EExceptionWinhttp&) {
                // A machine root this account cannot write: the setting read stays right.
            }
        }
        return info;
    }
    TypeInfoProxyHttp info;
    const std::string texte(reinterpret_cast<const char*>(octets.data()), octets.size());
    if (!Decoder(plateforme::DeUtf8(texte), info)) Echec(kErreurDonneesInvalides, kAppelLecture);
    return info;
}

void TypeInfoProxyHttp::SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy) {
    if ((AInfoProxy.GenreConfig != kSansProxy && AInfoProxy.GenreConfig != kProxyNomme) ||
        (AInfoProxy.GenreConfig == kProxyNomme && AInfoProxy.ServeurProxy.empty()) ||
        !TexteSurUneLigne(AInfoProxy.ServeurProxy) || !TexteSurUneLigne(AInfoProxy.PasDeProxyPour))
        Echec(plateforme::ERROR_INVALID_PARAMETER, kAppelEcriture);
    Ecrire(AInfoProxy, kAppelEcriture);
}

/*
 * Works out folders from overrides kept in one machine registry key. EnregistrerSurcharges writes
 * the values that LireSurcharges looks up. DossierInterneApplication builds on that reading: it
 * takes the overridden data folder, or the machine's own when there is none, and adds a folder
 * name made from the executable's path. Nothing is cached here, so a change in the registry counts
 * from the next call.
 */
#include "foundation/system/CalculDossierSpecial.h"

#include "foundation/system/ImplSurchargeRepertoiresWindows.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Registre.h"

namespace CalculDossierSpecial {

const Char* const CleSurchargeRepertoires =
    u"SOFTWARE\\Korva Tessaline\\SurchargeRepertoiresWindows";
const Char* const NomSurchargeDonneesCommunes = u"CSIDL_COMMON_APPDATA";
const Char* const NomSurchargeDocuments = u"CSIDL_MYDOCUMENTS";

namespace {

// Closes the key on every path.
class TCleOuverte {
public:
    TCleOuverte() = default;
    ~TCleOuverte() {
        if (FCle) plateforme::RegCloseKey(FCle);
    }
    // A copy would close the same handle a second time.
    TCleOuverte(const TCleOuverte&) = delete;
    TCleOuverte& operator=(const TCleOuverte&) = delete;

    plateforme::HKEY* Adresse() { return &FCle; }
    plateforme::HKEY Cle() const { return FCle; }

private:
    plateforme::HKEY FCle = nullptr;
};

// The folder of a path, without its final delimiter.
String DossierDe(const String& AChemin) {
    const size_t barre = AChemin.find_last_of(u"/\\");
    if (barre == String::npos) return String();
    // "/opt/app/prog" gives "/opt/app"; "/prog" has its delimiter at 0 and gives "/", since an
    // empty result means that the path has no folder.
    return AChemin.substr(0, barre == 0 ? 1 : barre);
}

// A missing value, or one of another type, reads as empty.
String LireValeur(plateforme::HKEY ACle, const String& ANom) {
    String valeur;
    if (plateforme::LireChaineRegistre(ACle, ANom, valeur) != plateforme::ERROR_SUCCESS)
        valeur.clear();
    return valeur;
}

String SansDelimiteurFinal(String ADossier) {
    while (ADossier.size() > 1 && (ADossier.back() == u'/' || ADossier.back() == u'\\'))
        ADossier.pop_back();
    return ADossier;
}

} // namespace

void EnregistrerSurcharges(ISurchargeRepertoiresWindows* ASurcharges) {
    if (!ASurcharges) return;
    const std::vector<String> noms = ASurcharges->NomsSurcharges();
    if (noms.empty()) return;
    TCleOuverte cle;
    if (plateforme::RegCreateKeyExW(plateforme::HKEY_LOCAL_MACHINE, CleSurchargeRepertoires, 0,
                                    plateforme::KEY_WRITE,
                                    cle.Adresse()) != plateforme::ERROR_SUCCESS)
        return;
    for (const String& nom : noms) {
        const uint32_t code =
            plateforme::EcrireChaineRegistre(cle.Cle(), nom, ASurcharges->DossierSurcharge(nom));
        // The first refused value stops the loop; those written before it stay in the registry,
        // and unwinding closes the key.
        if (code != plateforme::ERROR_SUCCESS) {
            ERegistryException erreur(Format(RS_EcritureRegistreImpossible_S, {nom}));
            erreur.ErrorCode = code;
            throw erreur;
        }
    }
}

void LireSurcharges(String& ADossierDonneesCommunes, String& ADossierDocuments) {
    ADossierDonneesCommunes.clear();
    ADossierDocuments.clear();
    TCleOuverte cle;
    if (plateforme::RegOpenKeyExW(plateforme::HKEY_LOCAL_MACHINE, CleSurchargeRepertoires, 0,
                                  plateforme::KEY_READ, cle.Adresse()) != plateforme::ERROR_SUCCESS)
        return;
    const String dossierExe = DossierDe(plateforme::ParamStr(0));
    // An empty name would address the key's default value, so it is not looked up. A value found
    // for the folder wins over the common one, which is read only when this one is empty.
    if (!dossierExe.empty()) ADossierDonneesCommunes = LireValeur(cle.Cle(), dossierExe);
    if (ADossierDonneesCommunes.empty())
        ADossierDonneesCommunes = LireValeur(cle.Cle(), NomSurchargeDonneesCommunes);
    ADossierDocuments = LireValeur(cle.Cle(), NomSurchargeDocuments);
}

String DossierDonneesCommunesMachine() {
    return plateforme::RacineMachine();
}

String DossierDocumentsUtilisateur() {
    // The qualifier is needed: without it the name would find this very function, which would call
    // itself without end.
    return plateforme::DossierDocumentsUtilisateur();
}

String DossierInterneApplication(const String& AExe) {
    String base, documents;
    LireSurcharges(base, documents);
    base = base.empty() ? DossierDonneesCommunesMachine() : SansDelimiteurFinal(base);

    String nom = AExe.empty() ? plateforme::ParamStr(0) : AExe;
    // The extension is the part after the last dot of the last component.
    const size_t barre = nom.find_last_of(u"/\\");
    const size_t point = nom.find_last_of(u'.');
    // The dot must lie after the last delimiter: "/opt/v1.2/prog" keeps its full length, while
    // "/opt/app/prog.exe" is cut to "/opt/app/prog".
    if (point != String::npos && (barre == String::npos || point > barre)) nom.resize(point);
    String propre;
    propre.reserve(nom.size());
    // Flattens the path into a single folder name: "C:\Outils\prog" gives "C#Outils#prog" and
    // "/opt/app/prog" gives "#opt#app#prog".
    for (Char c : nom) {
        if (c == u':') continue;
        propre.push_back(c == u'/' || c == u'\\' ? u'#' : c);
    }
    // SansDelimiteurFinal keeps a lone "/"; clearing it here makes the result start with
    // "/KorvaTessaline" and not "//KorvaTessaline".
    if (base == u"/") base.clear();
    return base + u"/KorvaTessaline/_Interne/Applications/" + propre + u"/";
}

} // namespace CalculDossierSpecial

#include "foundation/system/KtPath.h"

#include "platform/system/BibliothequesDynamiques.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/SectionVersion.h"

#include <vector>

namespace {

bool FinitParSansCasse(const String& ATexte, std::u16string_view AFin) {
    return ATexte.size() >= AFin.size() &&
           plateforme::EgalSansCasseAscii(
               std::u16string_view(ATexte).substr(ATexte.size() - AFin.size()), AFin);
}

} // namespace

namespace KtPath {

namespace {

String AvecDelimiteurFinal(String AChemin) {
    if (AChemin.empty() || AChemin.back() != DelimiteurChemin) AChemin += DelimiteurChemin;
    return AChemin;
}

} // namespace

String CheminComplet(const String& AChemin) {
    String chemin = AChemin;
    if (chemin.empty() || chemin[0] != DelimiteurChemin)
        chemin = plateforme::DossierCourant() + u"/" + chemin;
    std::vector<String> composants;
    size_t debut = 0;
    while (debut <= chemin.size()) {
        size_t fin = chemin.find(DelimiteurChemin, debut);
        if (fin == String::npos) fin = chemin.size();
        String c = chemin.substr(debut, fin - debut);
        if (c == u"..") {
            if (!composants.empty()) composants.pop_back();
        } else if (!c.empty() && c != u".") {
            composants.push_back(std::move(c));
        }
        debut = fin + 1;
    }
    String resultat;
    for (const auto& c : composants)
        resultat += u"/" + c;
    if (resultat.empty()) resultat = u"/";
    // A final delimiter names a folder: keep it.
    if (chemin.size() > 1 && chemin.back() == DelimiteurChemin && resultat != u"/")
        resultat += DelimiteurChemin;
    return resultat;
}

String CombinerChemin(const String& ADossier, const String& ANom, bool AEtendre) {
    String resultat;
    // An absolute name stands where Windows has a name with a drive or a UNC server.
    if (ADossier.empty() || (!ANom.empty() && ANom[0] == DelimiteurChemin)) {
        resultat = ANom;
    } else {
        resultat = AvecDelimiteurFinal(ADossier) + ANom;
    }
    return AEtendre ? CheminComplet(resultat) : resultat;
}

String DossierDe(const String& AChemin) {
    const size_t p = AChemin.rfind(DelimiteurChemin);
    if (p == String::npos) return String();
    if (p == 0) return u"/";
    return AChemin.substr(0, p);
}

String DossierCommun(const String& AChemin1, const String& AChemin2) {
    const String a = AvecDelimiteurFinal(AChemin1);
    const String b = AvecDelimiteurFinal(AChemin2);
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    const size_t dernier = a.rfind(DelimiteurChemin, n == 0 ? 0 : n - 1);
    if (n == 0 || dernier == String::npos) return String();
    return a.substr(0, dernier + 1);
}

String DevelopperVariablesEnvironnement(const String& ATexte) {
    // The environment may grow between the two calls: ask again while it does.
    uint32_t taille = plateforme::ExpandEnvironmentStrings(ATexte.c_str(), nullptr, 0);
    for (int essai = 0; taille != 0 && essai < 4; ++essai) {
        String resultat(taille, u'\0');
        const uint32_t requis =
            plateforme::ExpandEnvironmentStrings(ATexte.c_str(), resultat.data(), taille);
        if (requis == 0) break;
        if (requis <= taille) {
            const size_t nul = resultat.find(u'\0');
            if (nul != String::npos) resultat.resize(nul);
            return resultat;
        }
        taille = requis;
    }
    return String();
}

namespace {

TypeNomEtPlateformeDossierBin Calculer(bool AExePrincipal) {
    TypeNomEtPlateformeDossierBin d;
    d.Init(AExePrincipal);
    return d;
}

} // namespace

TypeNomEtPlateformeDossierBin NomEtPlateformeDossierBin(bool AExePrincipal) {
    // Filled on first use; the run time guards that first use.
    static const TypeNomEtPlateformeDossierBin principal = Calculer(true);
    static const TypeNomEtPlateformeDossierBin module = Calculer(false);
    return AExePrincipal ? principal : module;
}

String DossierBinaire(bool AExePrincipal) {
    return NomEtPlateformeDossierBin(AExePrincipal).Nom;
}

String DossierAnnexeBinaire(const String& ASousDossier, bool AExePrincipal) {
    return NomEtPlateformeDossierBin(AExePrincipal).DossierAnnexe(ASousDossier);
}

} // namespace KtPath

void TypeNomEtPlateformeDossierBin::Init(bool AExePrincipal) {
    if (!Nom.empty()) return;
    String fichier;
    if (AExePrincipal) {
        fichier = plateforme::CheminExecutable();
    } else {
        static const int kRepere = 0;
        fichier = plateforme::DeUtf8(plateforme::FichierContenant(&kRepere));
        if (fichier.empty()) fichier = plateforme::CheminExecutable();
    }
    InitDepuisFichier(fichier);
}

void TypeNomEtPlateformeDossierBin::InitDepuisFichier(const String& AFichierModule) {
    if (!Nom.empty()) return;
    const size_t barre = AFichierModule.rfind(KtPath::DelimiteurChemin);
    Nom = barre == String::npos ? String() : AFichierModule.substr(0, barre + 1);
    Plateforme.clear();
    Configuration.clear();
    // <root>/bin/<configuration>/win64/ gives <root>/bin/; the folder names of the layout
    // are matched ignoring case.
    constexpr std::u16string_view kPlateforme = u"/win64/";
    if (!FinitParSansCasse(Nom, kPlateforme)) return;
    const String p = Nom.substr(0, Nom.size() - kPlateforme.size());
    const size_t fin = p.rfind(KtPath::DelimiteurChemin);
    if (fin == String::npos) return;
    const String dossier = p.substr(0, fin + 1);
    if (!FinitParSansCasse(dossier, u"/bin/")) return;
    Nom = dossier;
    Plateforme = u"win64";
    Configuration = p.substr(fin + 1);
}

String TypeNomEtPlateformeDossierBin::DossierAnnexe(const String& ASousDossier) const {
    String r = Nom;
    if (!ASousDossier.empty()) r += ASousDossier + KtPath::DelimiteurChemin;
    if (!Configuration.empty()) r += Configuration + KtPath::DelimiteurChemin;
    return r;
}

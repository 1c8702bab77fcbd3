#include "platform/system/CorrecteursOrthographe.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/ObjetsNommes.h"

#include <hunspell.hxx>
#include <unicode/uloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

namespace plateforme {

namespace {

constexpr std::u16string_view kFichierDictionnaire = u"default.dic";
constexpr std::u16string_view kMarqueEnTete = u"#LID";
constexpr std::u16string_view kSuffixeACote = u".ajouts";
constexpr uint32_t kErreurDonneesInvalides = 13; // ERROR_INVALID_DATA
// As long as a parameter file waits for its own lock.
constexpr uint32_t kDelaiVerrouDictionnaire = 30000;

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

bool EstCaractereMot(Char c) {
    return EstLettre(c) || EstChiffre(c);
}

// Inside a word only: "aujourd'hui", "peut-être", "l’homme".
bool EstLiaison(Char c) {
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

bool EstBlanc(Char c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0' || c == u'\u202F';
}

String Minuscules(std::u16string_view ATexte) {
    return MinusculesUtilisateur(ATexte);
}

struct TMot {
    size_t Debut;
    size_t Fin;
};

// The words of a text: runs of letters and digits, joined by an apostrophe or a hyphen
// between two of them; a run without letter (a number) is no word.
std::vector<TMot> DecouperMots(std::u16string_view ATexte) {
    std::vector<TMot> mots;
    size_t i = 0;
    const size_t n = ATexte.size();
    while (i < n) {
        if (!EstCaractereMot(ATexte[i])) {
            ++i;
            continue;
        }
        const size_t debut = i;
        bool lettre = false;
        while (i < n) {
            if (EstCaractereMot(ATexte[i])) {
                lettre = lettre || EstLettre(ATexte[i]);
                ++i;
            } else if (EstLiaison(ATexte[i]) && i + 1 < n && EstCaractereMot(ATexte[i + 1])) {
                ++i;
            } else {
                break;
            }
        }
        if (lettre) mots.push_back({debut, i});
    }
    return mots;
}

bool QueDesBlancs(std::u16string_view ATexte) {
    return std::all_of(ATexte.begin(), ATexte.end(), EstBlanc);
}

// "fr-FR" and "FR_fr" give "fr_FR": the file names of the dictionaries.
std::string NomFichierBalise(std::u16string_view ABalise) {
    std::string nom = EnUtf8(ABalise);
    std::replace(nom.begin(), nom.end(), '-', '_');
    const size_t tiret = nom.find('_');
    for (size_t i = 0; i < nom.size(); ++i) {
        const char c = nom[i];
        nom[i] = static_cast<char>(i < tiret ? std::tolower(static_cast<unsigned char>(c))
                                             : std::toupper(static_cast<unsigned char>(c)));
    }
    return nom;
}

std::vector<std::string> DossiersDictionnaires() {
    std::vector<std::string> dossiers;
    if (const char* chemin = std::getenv("DICPATH"); chemin && *chemin) {
        std::string liste(chemin);
        size_t debut = 0;
        while (debut <= liste.size()) {
            const size_t fin = std::min(liste.find(':', debut), liste.size());
            if (fin > debut) dossiers.push_back(liste.substr(debut, fin - debut));
            debut = fin + 1;
        }
    }
    dossiers.push_back("/usr/share/hunspell");
    return dossiers;
}

bool FichierExiste(const std::string& AChemin) {
    TInfosFichier infos;
    return LireInfosFichier(DeUtf8(AChemin), infos) && infos.EstFichier;
}

// The affix file's path without its extension ("/usr/share/hunspell/fr_FR"); empty when no
// dictionary serves the tag. A bare language ("fr", "en") takes its own dictionary, else the
// first of its countries in name order.
std::string TrouverDictionnaire(std::u16string_view ABalise) {
    if (!BaliseLangueValide(ABalise)) return {};
    const std::string nom = NomFichierBalise(ABalise);
    const auto complet = [](const std::string& ABase) {
        return FichierExiste(ABase + ".aff") && FichierExiste(ABase + ".dic");
    };
    for (const std::string& dossier : DossiersDictionnaires()) {
        if (complet(dossier + "/" + nom)) return dossier + "/" + nom;
    }
    if (nom.find('_') != std::string::npos) return {};
    for (const std::string& dossier : DossiersDictionnaires()) {
        std::vector<String> noms = NomsDansDossier(DeUtf8(dossier), DeUtf8(nom + "_*.aff"));
        std::sort(noms.begin(), noms.end());
        for (const String& aff : noms) {
            const std::string base = dossier + "/" + EnUtf8(aff.substr(0, aff.size() - 4));
            if (complet(base)) return base;
        }
    }
    return {};
}

// The user's folder of a tag: the existing one whose name is the tag in any case, else the
// tag as written.
String DossierUtilisateurBalise(const String& ABalise) {
    const String racine = DossierDictionnairesUtilisateur();
    const String cle = MajusculesAscii(ABalise);
    for (const String& nom : NomsDansDossier(racine, u"*")) {
        TInfosFichier infos;
        if (MajusculesAscii(nom) == cle && LireInfosFichier(racine + nom, infos) &&
            infos.EstDossier)
            return racine + nom + u"/";
    }
    return racine + ABalise + u"/";
}

std::vector<String> Lignes(std::u16string_view ATexte) {
    std::vector<String> lignes;
    size_t debut = 0;
    while (debut < ATexte.size()) {
        size_t fin = ATexte.find_first_of(u"\r\n", debut);
        if (fin == std::u16string_view::npos) fin = ATexte.size();
        lignes.emplace_back(ATexte.substr(debut, fin - debut));
        if (fin + 1 < ATexte.size() && ATexte[fin] == u'\r' && ATexte[fin + 1] == u'\n') ++fin;
        debut = fin + 1;
    }
    return lignes;
}

enum class TLectureDictionnaire : uint8_t { Absent, Lu, Illisible };

// The text of a dictionary file. Illisible when something is there that cannot be read, or
// whose bytes are no text of their encoding (written back, they would change); the text
// then holds what could be decoded.
TLectureDictionnaire LireDictionnaire(const String& AChemin, String& ATexte,
                                      const TEncoding*& AEncodage) {
    ATexte.clear();
    AEncodage = nullptr;
    TBytes octets;
    if (!LireFichier(AChemin, octets)) {
        const uint32_t erreur = GetLastError();
        TInfosFichier infos;
        // A link to nowhere is something there too: it is no place to write a new file.
        const bool absent = (erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND) &&
                            !LireInfosFichier(AChemin, infos, false);
        SetLastError(erreur);
        return absent ? TLectureDictionnaire::Absent : TLectureDictionnaire::Illisible;
    }
    size_t marque = 0;
    AEncodage = TEncoding::DetecterPreambule(octets.data(), octets.size(), marque);
    if (!AEncodage) AEncodage = TEncoding::ANSI();
    ATexte = AEncodage->GetString(octets.data() + marque, octets.size() - marque);
    const std::vector<uint8_t> relu = AEncodage->GetBytes(ATexte);
    if (!std::equal(relu.begin(), relu.end(), octets.begin() + static_cast<ptrdiff_t>(marque),
                    octets.end())) {
        SetLastError(kErreurDonneesInvalides);
        return TLectureDictionnaire::Illisible;
    }
    return TLectureDictionnaire::Lu;
}

enum class TAjoutFichier : uint8_t { Ecrit, Illisible, Echec };

// The word appended to the file in its own encoding (a new file in UTF-16), the whole file
// replaced atomically; a file that could not be read is never written over.
TAjoutFichier AjouterAuFichier(const String& AChemin, const String& AMot) {
    String texte;
    const TEncoding* encodage = nullptr;
    switch (LireDictionnaire(AChemin, texte, encodage)) {
    case TLectureDictionnaire::Illisible:
        return TAjoutFichier::Illisible;
    case TLectureDictionnaire::Absent:
        encodage = TEncoding::Unicode();
        if (!CreerDossiers(AChemin.substr(0, AChemin.rfind(u'/')))) return TAjoutFichier::Echec;
        break;
    case TLectureDictionnaire::Lu:
        break;
    }
    const String cle = Minuscules(AMot);
    for (const String& ligne : Lignes(texte))
        if (Minuscules(ligne) == cle) return TAjoutFichier::Ecrit;
    if (!texte.empty() && texte.back() != u'\n') texte += u"\r\n";
    texte += AMot + u"\r\n";
    try {
        EcrireTexteDictionnaire(AChemin, texte, encodage);
    } catch (const Exception&) {
        return TAjoutFichier::Echec;
    }
    return TAjoutFichier::Ecrit;
}

std::atomic<uint64_t> gChargements{0};
thread_local int tGardes = 0;

// The dictionaries a closing program left to the process's end: reachable from here, so that
// a leak checker does not count them.
std::mutex gMutexGardes;
std::vector<std::unique_ptr<Hunspell>>* gGardes = nullptr;

void GarderJusquALaFin(std::unique_ptr<Hunspell> ADictionnaire) {
    const std::lock_guard verrou(gMutexGardes);
    if (!gGardes) gGardes = new std::vector<std::unique_ptr<Hunspell>>;
    gGardes->push_back(std::move(ADictionnaire));
}

class TCorrecteurHunspell final : public TCorrecteurOrthographe {
public:
    // The dictionary is read at the first word to look at: a program that never checks one
    // does not pay for it.
    TCorrecteurHunspell(const std::string& ABase, const String& ABalise)
        : FBase(ABase),
          FFichierUtilisateur(DossierUtilisateurBalise(ABalise) + String(kFichierDictionnaire)) {}

    ~TCorrecteurHunspell() override {
        if (FHunspell && tGardes > 0) GarderJusquALaFin(std::move(FHunspell));
    }

    bool Verifier(std::u16string_view ATexte, std::vector<TErreurOrthographe>& AErreurs) override {
        const std::lock_guard verrou(FMutex);
        AErreurs.clear();
        String precedent;
        size_t finPrecedent = 0;
        bool avecPrecedent = false;
        for (const TMot& mot : DecouperMots(ATexte)) {
            const std::u16string_view texte = ATexte.substr(mot.Debut, mot.Fin - mot.Debut);
            const String minuscules = Minuscules(texte);
            const uint32_t debut = static_cast<uint32_t>(mot.Debut);
            const uint32_t longueur = static_cast<uint32_t>(texte.size());
            if (!Accepte(texte, minuscules)) {
                AErreurs.push_back({debut, longueur, kActionSuggestions});
            } else if (avecPrecedent && minuscules == precedent &&
                       QueDesBlancs(ATexte.substr(finPrecedent, mot.Debut - finPrecedent))) {
                AErreurs.push_back({debut, longueur, kActionSupprimer});
            }
            precedent = minuscules;
            finPrecedent = mot.Fin;
            avecPrecedent = true;
        }
        return true;
    }

    bool Suggerer(const String& AMot, std::vector<String>& ASuggestions) override {
        const std::lock_guard verrou(FMutex);
        ASuggestions.clear();
        // A word spelled right is its own one proposal, as the system's checker gives it.
        if (Accepte(AMot, Minuscules(AMot))) {
            ASuggestions.push_back(AMot);
            return true;
        }
        std::string mot;
        if (!Encoder(AMot, mot)) return false;
        for (const std::string& s : Charger().suggest(mot))
            ASuggestions.push_back(Decoder(s));
        return true;
    }

    bool Ajouter(const String& AMot) override {
        if (AMot.empty() || AMot.find_first_of(u"\r\n") != String::npos) return false;
        const std::lock_guard verrou(FMutex);
        Hunspell& dictionnaire = Charger();
        std::string mot;
        if (Encoder(AMot, mot)) dictionnaire.add(mot);
        FAjoutes.insert(Minuscules(AMot));
        return EcrireMotUtilisateur(AMot);
    }

    bool Ignorer(const String& AMot) override {
        if (AMot.empty()) return false;
        const std::lock_guard verrou(FMutex);
        FIgnores.insert(Minuscules(AMot));
        return true;
    }

    String DictionnaireIllisible() override {
        const std::lock_guard verrou(FMutex);
        return FDictionnaireIllisible;
    }

private:
    // Under FMutex: the thread that asks first reads it, another one asking meanwhile waits.
    Hunspell& Charger() {
        if (!FHunspell) {
            FHunspell =
                std::make_unique<Hunspell>((FBase + ".aff").c_str(), (FBase + ".dic").c_str());
            FUtf8 = FHunspell->get_dict_encoding() == "UTF-8";
            ChargerMotsUtilisateur();
            gChargements.fetch_add(1, std::memory_order_relaxed);
        }
        return *FHunspell;
    }

    // The user's words come with the dictionary: it is read before they are looked at.
    bool Accepte(std::u16string_view AMot, const String& AMinuscules) {
        Hunspell& dictionnaire = Charger();
        if (FIgnores.count(AMinuscules) || FAjoutes.count(AMinuscules)) return true;
        std::string mot;
        return Encoder(AMot, mot) && dictionnaire.spell(mot);
    }

    bool Encoder(std::u16string_view AMot, std::string& AOctets) const {
        if (FUtf8) {
            AOctets = EnUtf8(AMot);
            return true;
        }
        AOctets.clear();
        for (Char c : AMot) {
            if (c > 0xFF) return false;
            AOctets.push_back(static_cast<char>(c));
        }
        return true;
    }

    String Decoder(const std::string& AOctets) const {
        if (FUtf8) return DeUtf8(AOctets);
        String texte;
        for (char c : AOctets)
            texte.push_back(static_cast<unsigned char>(c));
        return texte;
    }

    // The words the user added before, read with the dictionary: those of a file that
    // could not be read whole count as far as they could be read, with those written beside.
    void ChargerMotsUtilisateur() {
        for (const String& chemin :
             {FFichierUtilisateur, NomDictionnaireACote(FFichierUtilisateur)}) {
            String texte;
            const TEncoding* encodage = nullptr;
            if (LireDictionnaire(chemin, texte, encodage) == TLectureDictionnaire::Absent) continue;
            std::vector<String> lignes = Lignes(texte);
            for (size_t i = 0; i < lignes.size(); ++i) {
                if (i == 0 && lignes[0].find(kMarqueEnTete) != String::npos) continue;
                if (lignes[i].empty()) continue;
                FAjoutes.insert(Minuscules(lignes[i]));
                std::string mot;
                if (Encoder(lignes[i], mot)) FHunspell->add(mot);
            }
        }
    }

    // Under the file's own lock, read again and written: another process adding words at the
    // same time loses none. A file that could not be read stays as it is, the word going to
    // the file beside it.
    bool EcrireMotUtilisateur(const String& AMot) {
        FDictionnaireIllisible.clear();
        // The account's own lock (owner only). Where none can be made, the word is still
        // written, read again just before: losing it would be worse.
        if (!FVerrouFichier)
            FVerrouFichier =
                TMutexNomme::Ouvrir(u"DictionnaireUtilisateur_" + FFichierUtilisateur, u"", false);
        if (FVerrouFichier && FVerrouFichier->Attendre(kDelaiVerrouDictionnaire) != WAIT_OBJECT_0)
            return false;
        struct TLiberation {
            TMutexNomme* Verrou;
            ~TLiberation() {
                if (Verrou) Verrou->Liberer();
            }
        } liberation{FVerrouFichier.get()};
        switch (AjouterAuFichier(FFichierUtilisateur, AMot)) {
        case TAjoutFichier::Ecrit:
            return true;
        case TAjoutFichier::Echec:
            return false;
        case TAjoutFichier::Illisible:
            break;
        }
        FDictionnaireIllisible = FFichierUtilisateur;
        return AjouterAuFichier(NomDictionnaireACote(FFichierUtilisateur), AMot) ==
               TAjoutFichier::Ecrit;
    }

    std::string FBase;
    // Hunspell is not made for calls from several threads at once.
    std::mutex FMutex;
    std::unique_ptr<Hunspell> FHunspell;
    bool FUtf8 = false;
    String FFichierUtilisateur;
    std::unique_ptr<TMutexNomme> FVerrouFichier;
    String FDictionnaireIllisible;
    std::set<String> FAjoutes;
    std::set<String> FIgnores;
};

class TFabriqueHunspell final : public TFabriqueCorrecteurs {
public:
    bool EstPrisEnCharge(const String& ABalise) override {
        return !TrouverDictionnaire(ABalise).empty();
    }
    std::unique_ptr<TCorrecteurOrthographe> CreerCorrecteur(const String& ABalise) override {
        const std::string base = TrouverDictionnaire(ABalise);
        if (base.empty()) return nullptr;
        return std::make_unique<TCorrecteurHunspell>(base, ABalise);
    }
};

String DossierDonnees() {
    if (const char* donnees = std::getenv("XDG_DATA_HOME"); donnees && donnees[0] == '/')
        return DeUtf8(donnees);
    const char* maison = std::getenv("HOME");
    String base = maison && maison[0] == '/' ? DeUtf8(maison) : DossierPersonnel();
    return base + u"/.local/share";
}

} // namespace

uint64_t NombreChargementsDictionnaires() noexcept {
    return gChargements.load(std::memory_order_relaxed);
}

uint64_t NombreDictionnairesGardesJusquALaFin() noexcept {
    const std::lock_guard verrou(gMutexGardes);
    return gGardes ? gGardes->size() : 0;
}

TDictionnairesGardesJusquALaFin::TDictionnairesGardesJusquALaFin() noexcept {
    ++tGardes;
}

TDictionnairesGardesJusquALaFin::~TDictionnairesGardesJusquALaFin() {
    --tGardes;
}

std::unique_ptr<TFabriqueCorrecteurs> CreerFabriqueCorrecteurs() {
    return std::make_unique<TFabriqueHunspell>();
}

bool BaliseLangueValide(std::u16string_view ABalise) {
    return !ABalise.empty() && std::all_of(ABalise.begin(), ABalise.end(), [](Char c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || EstChiffre(c) || c == u'-' ||
               c == u'_';
    });
}

String NomAfficheLangue(const String& ABalise) {
    if (!BaliseLangueValide(ABalise)) return {};
    std::string balise = EnUtf8(ABalise);
    std::replace(balise.begin(), balise.end(), '_', '-');
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    int32_t lus = 0;
    UErrorCode e = U_ZERO_ERROR;
    uloc_forLanguageTag(balise.c_str(), locale, sizeof locale, &lus, &e);
    if (U_FAILURE(e) || lus != static_cast<int32_t>(balise.size())) return {};
    char langue[ULOC_LANG_CAPACITY] = {};
    uloc_getLanguage(locale, langue, sizeof langue, &e);
    if (U_FAILURE(e) || !langue[0]) return {};
    // ICU names an unknown language by its code: Windows knows no such tag.
    UChar nomLangue[128];
    const int32_t n = uloc_getDisplayLanguage(locale, "fr", nomLangue, 128, &e);
    if (U_FAILURE(e) || n <= 0 ||
        EnUtf8(String(reinterpret_cast<const Char*>(nomLangue),
                      static_cast<size_t>(std::min(n, 127)))) == langue)
        return {};
    UChar texte[256];
    const int32_t t = uloc_getDisplayName(locale, "fr", texte, 256, &e);
    if (U_FAILURE(e) || t <= 0) return {};
    String nom(reinterpret_cast<const Char*>(texte), static_cast<size_t>(std::min(t, 255)));
    nom[0] = MajusculeCaractere(nom[0]);
    return nom;
}

String DossierDictionnairesUtilisateur() {
    return DossierDonnees() + u"/vellary/Spelling/";
}

bool LireTexteDictionnaire(const String& AChemin, String& ATexte, const TEncoding*& AEncodage) {
    return LireDictionnaire(AChemin, ATexte, AEncodage) == TLectureDictionnaire::Lu;
}

String NomDictionnaireACote(const String& AFichier) {
    const size_t point = AFichier.rfind(u'.');
    const size_t separateur = AFichier.rfind(u'/');
    if (point == String::npos || (separateur != String::npos && point < separateur))
        return AFichier + String(kSuffixeACote);
    return AFichier.substr(0, point) + String(kSuffixeACote) + AFichier.substr(point);
}

void EcrireTexteDictionnaire(const String& AChemin, std::u16string_view ATexte,
                             const TEncoding* AEncodage) {
    std::vector<uint8_t> octets = AEncodage->GetPreamble();
    const std::vector<uint8_t> corps = AEncodage->GetBytes(ATexte);
    octets.insert(octets.end(), corps.begin(), corps.end());
    try {
        EcrireFichierAtomique(AChemin, octets.data(), octets.size());
    } catch (const Exception& e) {
        throw EWriteError(e.Message);
    }
}

} // namespace plateforme

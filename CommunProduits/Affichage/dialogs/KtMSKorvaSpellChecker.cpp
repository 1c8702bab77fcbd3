/*
 * Checks spelling in one current language at a time through checkers made by the platform's
 * factory. Scanner turns the user's dictionary folders into the language list,
 * ChoisirLangueParDefaut or ChoisirLangue picks an entry, and Activer makes the checker that
 * Verifier, Suggerer, AjouterMot and IgnorerMots then use. DictionnaireCourant points at an object
 * owned by the list, so a language whose folder is gone is marked and not erased. Ignored words
 * are kept in MotsIgnores, outside the checker, and Activer hands them to each new one. FEtatMots
 * grows with word changes and activations, so a caller can tell that earlier results are stale.
 */
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"

#include "application/ChangementDeLangue.h"
#include "application/I_MessageSimple.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/system/InfosFichier.h"

#include <algorithm>
#include <set>

// The first placeholder takes the unreadable file, the second the file beside it; AjouterMot
// passes them in that order.
KT_CHAINE_RESSOURCE(RS_DictionnairePersonnelIllisible_SS,
                    u"Le dictionnaire personnel « %s » ne peut pas être lu : il est conservé tel "
                    u"quel, et les mots ajoutés sont enregistrés à côté, dans « %s ».");

KT_DEFINIR_CLASSE(TMSKorvaSpellChecker, TObjetInterfacable, IKorvaSpellChecker)

namespace {

constexpr std::u16string_view kFichierDictionnaire = u"default.dic";

// The user's first preferred interface language, in upper case; empty when none.
String LanguePrefereeMajuscules() {
    const std::vector<String> langues = GetNomsLanguesPrefereesThread();
    return langues.empty() ? String() : plateforme::MajusculesAscii(langues.front());
}

// A path whose information cannot be read counts as no folder.
bool EstDossier(const String& AChemin) {
    plateforme::TInfosFichier infos;
    return plateforme::LireInfosFichier(AChemin, infos) && infos.EstDossier;
}

// A file that cannot be read leaves the language without words rather than the checker
// without languages.
void LireSansEchec(TFileDicObj& ALangue) {
    try {
        ALangue.LoadDic();
    } catch (const Exception&) {
    }
}

} // namespace

TMSKorvaSpellChecker::TMSKorvaSpellChecker() : TMSKorvaSpellChecker(nullptr) {}

// The scan and the factory both come before ChoisirLangueParDefaut, which searches the list and
// asks the factory for a checker. A null factory means the platform's own.
TMSKorvaSpellChecker::TMSKorvaSpellChecker(
    std::unique_ptr<plateforme::TFabriqueCorrecteurs> AFabrique)
    : TObjetInterfacable(true) {
    Scanner({}, kDefautEnTete);
    Fabrique = AFabrique ? std::move(AFabrique) : plateforme::CreerFabriqueCorrecteurs();
    Actif = true;
    ChoisirLangueParDefaut();
}

// Members are destroyed in reverse order of declaration, which would release the factory before
// the checker it made; the explicit resets keep the checker first.
TMSKorvaSpellChecker::~TMSKorvaSpellChecker() {
    Correcteur.reset();
    Fabrique.reset();
}

bool TMSKorvaSpellChecker::SansFabrique() const {
    return RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense;
}

// The flag is stored before the listener is told, so a listener that calls GetActif back reads the
// new state. Verifier and Suggerer do not consult it.
void TMSKorvaSpellChecker::SetActif(bool AActif) {
    Actif = AActif;
    if (Ecouteur) Ecouteur->ActifChange(AActif);
}

String TMSKorvaSpellChecker::GetNomLangueAffiche() {
    if (!DictionnaireCourant || SansFabrique()) return String();
    return DictionnaireCourant->UIName;
}

String TMSKorvaSpellChecker::GetLangue() {
    if (!DictionnaireCourant || SansFabrique()) return String();
    return DictionnaireCourant->DictLangName;
}

// The tag must match exactly, case included. An unknown tag, or one the factory does not support,
// leaves the current language and its checker in place.
void TMSKorvaSpellChecker::ChoisirLangue(const String& ALangue) {
    for (const auto& langue : Dictionnaires) {
        if (langue->DictLangName == ALangue) {
            Activer(langue.get());
            return;
        }
    }
}

// Lends the checker's own list: the caller must not free it, and Recharger may change it later.
bool TMSKorvaSpellChecker::GetDictionnaires(const TListeFileDicObj*& AListe) {
    AListe = &Dictionnaires;
    return true;
}

void TMSKorvaSpellChecker::AjouterMot(const String& AMot) {
    // Counted even when there is no checker to receive the word.
    ++FEtatMots;
    if (!Correcteur) return;
    Correcteur->Ajouter(AMot);
    // The user's file was kept, not lost: the user learns where the words went, once.
    const String illisible = Correcteur->DictionnaireIllisible();
    if (!illisible.empty() && IllisiblesSignales.Ajouter(illisible))
        I_MessageSimple::MessageInformation(
            Format(RS_DictionnairePersonnelIllisible_SS,
                   {illisible, plateforme::NomDictionnaireACote(illisible)}),
            String());
}

bool TMSKorvaSpellChecker::Suggerer(const String& AMot, std::vector<String>& ASuggestions) {
    ASuggestions.clear();
    // A failed request may leave partial suggestions, so the list is emptied again; false always
    // comes with an empty list.
    if (!Correcteur || !Correcteur->Suggerer(AMot, ASuggestions)) {
        ASuggestions.clear();
        return false;
    }
    return !ASuggestions.empty();
}

// False means that no check took place; a text without errors gives true and an empty list.
bool TMSKorvaSpellChecker::Verifier(const String& ATexte,
                                    std::vector<TSpellingErrorRec>& AErreurs) {
    AErreurs.clear();
    if (!Correcteur) return false;
    // A line break counts as one character, as in the rich edit.
    String texte;
    texte.reserve(ATexte.size());
    // Error positions refer to this shortened text: in "a", CR, LF, "b" the b moves from index 3
    // to index 2. A lone CR or LF is copied unchanged.
    for (size_t i = 0; i < ATexte.size(); ++i) {
        if (ATexte[i] == u'\r' && i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') {
            texte.push_back(u' ');
            ++i;
        } else {
            texte.push_back(ATexte[i]);
        }
    }
    std::vector<plateforme::TErreurOrthographe> erreurs;
    if (!Correcteur->Verifier(texte, erreurs)) return false;
    for (const plateforme::TErreurOrthographe& e : erreurs) {
        // A range reported past the end is cut to the text.
        const size_t debut = std::min<size_t>(e.Debut, texte.size());
        // Bounding the start first keeps this subtraction from wrapping and substr from raising:
        // in a text of 5 characters, an error at 3 with length 4 yields a word of 2. The record
        // itself keeps the reported range.
        const size_t longueur = std::min<size_t>(e.Longueur, texte.size() - debut);
        AErreurs.push_back({e.Debut, e.Longueur, e.Action,
                            plateforme::MinusculesUtilisateur(
                                std::u16string_view(texte).substr(debut, longueur))});
    }
    return true;
}

void TMSKorvaSpellChecker::IgnorerMots(const std::vector<String>& AMots) {
    ++FEtatMots;
    // Words are remembered even without a checker; Activer passes them on when one is made.
    for (const String& mot : AMots)
        MotsIgnores.Ajouter(mot);
    if (!Correcteur) return;
    for (const String& mot : MotsIgnores)
        Correcteur->Ignorer(mot);
}

// Mode 0 looks at the folders again, mode 1 also rereads the word files, and mode 2 forgets the
// ignored words. Another value only advances the counter.
void TMSKorvaSpellChecker::Recharger(uint8_t AMode) {
    ++FEtatMots;
    if (AMode == 0 || AMode == 1) {
        std::vector<String> balises;
        for (const auto& langue : Dictionnaires) {
            if (AMode == 1) LireSansEchec(*langue);
            balises.push_back(plateforme::MajusculesAscii(langue->DictLangName));
        }
        // The known tags are given in upper case, the form in which Scanner compares them. The
        // options are 1 in mode 0 and 1 | 2 = 3 in mode 1.
        Scanner(balises, kDefautEnTete | (AMode == 1 ? kRelireFichiers : 0));
        // The pointer is cleared first, since ChoisirLangueParDefaut would otherwise just activate
        // the vanished language again.
        if (DictionnaireCourant && !DictionnaireCourant->RepertoireDicoIdentifie) {
            DictionnaireCourant = nullptr;
            ChoisirLangueParDefaut();
        }
    } else if (AMode == 2) {
        MotsIgnores.Vider();
        // The words already given to the old checker go away with it; the new one receives none,
        // the set being empty by now.
        if (DictionnaireCourant) Activer(DictionnaireCourant);
    }
}

void TMSKorvaSpellChecker::SetEcouteur(IEcouteurSpellKorva* AEcouteur) {
    Ecouteur = Ref<IEcouteurSpellKorva>(AEcouteur);
    // The listener's initial state replaces the current one without an ActifChange call. A null
    // listener detaches the old one and leaves the state alone.
    if (Ecouteur) Actif = Ecouteur->ActifInitial();
}

// An unsupported language returns before anything is touched, so the previous checker stays. If
// creation fails after that, there is no checker, and DictionnaireCourant still names the previous
// language.
bool TMSKorvaSpellChecker::Activer(TFileDicObj* ALangue) {
    if (!Fabrique->EstPrisEnCharge(ALangue->DictLangName)) return false;
    Correcteur.reset();
    ++FEtatMots;
    Correcteur = Fabrique->CreerCorrecteur(ALangue->DictLangName);
    if (!Correcteur) return false;
    DictionnaireCourant = ALangue;
    for (const String& mot : MotsIgnores)
        Correcteur->Ignorer(mot);
    return true;
}

// Tries the current language, or else the entries marked as default. Only when no language is
// current does it make an entry from the user's preferred interface language, which needs no
// folder.
void TMSKorvaSpellChecker::ChoisirLangueParDefaut() {
    Correcteur.reset();
    if (DictionnaireCourant) {
        Activer(DictionnaireCourant);
    } else {
        for (const auto& langue : Dictionnaires)
            if (langue->Default) Activer(langue.get());
    }
    if (DictionnaireCourant) return;
    const String preferee = LanguePrefereeMajuscules();
    if (preferee.empty()) return;
    auto langue = std::make_unique<TFileDicObj>();
    langue->Default = true;
    langue->DictLangName = preferee;
    langue->UIName = plateforme::NomAfficheLangue(preferee);
    if (langue->UIName.empty()) langue->UIName = preferee;
    // Activer has stored the raw pointer by now; moving the unique_ptr into the list leaves the
    // object where it is, so the pointer stays valid. A refused language is freed here and was
    // never made current.
    if (Activer(langue.get())) Dictionnaires.push_back(std::move(langue));
}

// ABalisesConnues holds the upper-case tags of languages already listed: those are updated in
// place, the others are added. Without the user's root folder, the list and its marks stay as they
// were.
void TMSKorvaSpellChecker::Scanner(const std::vector<String>& ABalisesConnues, uint8_t AOptions) {
    const String racine = plateforme::DossierDictionnairesUtilisateur();
    if (!EstDossier(racine)) return;
    const String preferee = LanguePrefereeMajuscules();
    std::set<String> connues(ABalisesConnues.begin(), ABalisesConnues.end());
    std::set<String> vues;
    std::vector<String> noms = plateforme::NomsDansDossier(racine, u"*");
    // Sorting makes the order of the languages independent of the order in which the system lists
    // the folders.
    std::sort(noms.begin(), noms.end());
    for (const String& nom : noms) {
        // The folder's name becomes a path and a tag: nothing but a tag's characters.
        if (!plateforme::BaliseLangueValide(nom)) continue;
        // The name is appended directly, so the root must already end with a separator.
        const String dossier = racine + nom + u"/";
        if (!EstDossier(dossier)) continue;
        const String nomAffiche = plateforme::NomAfficheLangue(nom);
        const String fichier = dossier + String(kFichierDictionnaire);
        const String majuscules = plateforme::MajusculesAscii(nom);
        // A folder counts if its name is a language the platform can name or if it holds a
        // dictionary file.
        if (!nomAffiche.empty() || plateforme::EntreeExiste(fichier)) {
            if (connues.count(majuscules)) {
                TFileDicObj* connue = nullptr;
                for (const auto& langue : Dictionnaires)
                    if (plateforme::MajusculesAscii(langue->DictLangName) == majuscules)
                        connue = langue.get();
                // A language marked as gone has its folder back; its words are read again only if
                // the path differs.
                if (connue && !connue->RepertoireDicoIdentifie) {
                    if (connue->FilePath != fichier) {
                        connue->FilePath = fichier;
                        LireSansEchec(*connue);
                    }
                    connue->RepertoireDicoIdentifie = true;
                } else if (connue && (AOptions & kRelireFichiers)) {
                    LireSansEchec(*connue);
                }
            } else {
                auto langue = std::make_unique<TFileDicObj>();
                langue->FilePath = fichier;
                LireSansEchec(*langue);
                langue->DictLangName = nom;
                langue->UIName = nomAffiche;
                langue->Default = majuscules == preferee;
                if (langue->Default && (AOptions & kDefautEnTete))
                    Dictionnaires.insert(Dictionnaires.begin(), std::move(langue));
                else
                    Dictionnaires.push_back(std::move(langue));
                // Two folders differing only by case are one language.
                connues.insert(majuscules);
            }
        }
        // Any valid folder counts as seen, even one that was not listed above, so the loop below
        // does not mark its language as gone.
        vues.insert(majuscules);
    }
    for (const auto& langue : Dictionnaires) {
        const String majuscules = plateforme::MajusculesAscii(langue->DictLangName);
        if (connues.count(majuscules) && !vues.count(majuscules))
            langue->RepertoireDicoIdentifie = false;
    }
    RendreNomsUniques();
}

void TMSKorvaSpellChecker::RendreNomsUniques() {
    const auto distinguer = [](TFileDicObj& ALangue) {
        ALangue.UIName = Format(u"%s (%s)", {ALangue.UIName, ALangue.DictLangName});
    };
    // The entry's own name changes only after the inner loop, which still compares against the old
    // one. Two entries "X" tagged a and b become "X (a)" and "X (b)".
    for (size_t i = 0; i < Dictionnaires.size(); ++i) {
        TFileDicObj& langue = *Dictionnaires[i];
        // A folder that names no language stays nameless, hence out of the language menu.
        if (langue.UIName.empty()) continue;
        bool change = false;
        for (size_t j = 0; j < Dictionnaires.size(); ++j) {
            if (j == i || Dictionnaires[j]->UIName != langue.UIName) continue;
            distinguer(*Dictionnaires[j]);
            change = true;
        }
        if (change) distinguer(langue);
    }
}

namespace KtMSKorvaSpellChecker {

// The factory made here is discarded at once: only whether its creation raises matters. Nothing is
// tried when the factory is already marked missing.
void SonderFabrique() {
    if (RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense) return;
    try {
        plateforme::CreerFabriqueCorrecteurs();
    } catch (...) {
        RestrictionsApiWindows::SignalerEchecFabriqueCorrecteur();
    }
}

} // namespace KtMSKorvaSpellChecker

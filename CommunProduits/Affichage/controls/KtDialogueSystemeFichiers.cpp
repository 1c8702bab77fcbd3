/*
 * Shows the system's open and save dialogs and hands the user's choice back through the caller's
 * own arguments, which also supply the starting folder and name. Both choosing methods build a
 * dialog that lives for one call, set it up through the same preparation step, and write to their
 * arguments only once the user confirms. Saving under a new name wraps the save dialog: it makes
 * the target folder ready first and removes it afterwards if it was created for nothing. No state
 * is kept between calls. The last two methods stand apart: one deletes a single file, the other
 * opens a folder in Explorer.
 */
#include "CommunProduits/Affichage/controls/KtDialogueSystemeFichiers.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "application/Registre.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/system/KtPath.h"
#include "foundation/text/Encodage.h"
#include "foundation/text/KtFile.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/InfosFichier.h"
#include "platform/vcl/Fiches.h"
#include "windows/ProcessusExterne.h"

#include <array>
#include <utility>

KT_CHAINE_RESSOURCE(RS_EnregistrerFichiers, u"Enregistrer les fichiers");
KT_CHAINE_RESSOURCE(RS_Fichiers, u"Fichiers");
KT_CHAINE_RESSOURCE(RS_Sous, u"sous");

namespace KtDialogueSystemeFichiers {

namespace {

// Options without a pair here are dropped silently by OptionsDialogue, such as ofHideReadOnly and
// ofEnableSizing, which EnregistrerLeFichierSous passes.
constexpr std::array<std::pair<TOpenOption, TFileDialogOption>, 14> kOptions{{
    {ofOverwritePrompt, fdoOverWritePrompt},
    {ofNoChangeDir, fdoNoChangeDir},
    {ofNoValidate, fdoNoValidate},
    {ofAllowMultiSelect, fdoAllowMultiSelect},
    {ofExtensionDifferent, fdoStrictFileTypes},
    {ofPathMustExist, fdoPathMustExist},
    {ofFileMustExist, fdoFileMustExist},
    {ofCreatePrompt, fdoCreatePrompt},
    {ofShareAware, fdoShareAware},
    {ofNoReadOnlyReturn, fdoNoReadOnlyReturn},
    {ofNoTestFileCreate, fdoNoTestFileCreate},
    {ofNoDereferenceLinks, fdoNoDereferenceLinks},
    {ofDontAddToRecent, fdoDontAddToRecent},
    {ofForceShowHidden, fdoForceShowHidden},
}};

// The folder's path without its trailing delimiters ("/" stays "/").
String SansDelimiteurFinal(String ADossier) {
    while (ADossier.size() > 1 && ADossier.back() == KtPath::DelimiteurChemin)
        ADossier.pop_back();
    return ADossier;
}

} // namespace

// DecouperFiltre does the splitting; only on Far East systems may one more type be added, for a
// last name that has no mask.
std::vector<TFileTypeItem> TypesDuFiltre(const String& AFilter) {
    std::vector<TFileTypeItem> types = DecouperFiltre(AFilter);
    if (!SysLocale.FarEast) return types;
    size_t barres = 0;
    for (Char c : AFilter)
        if (c == u'|') ++barres;
    // An even count of "|" leaves a display name without its mask at the end.
    if (barres % 2 != 0) return types;
    // For "Ab|*.a|Cd" there are two bars, so "Cd" is added with an empty mask. A filter without a
    // bar counts zero, also even, and the whole text is the name. Fewer than two characters add
    // nothing.
    const size_t derniere = AFilter.find_last_of(u'|');
    const String nom = derniere == String::npos ? AFilter : AFilter.substr(derniere + 1);
    if (nom.size() >= 2) types.push_back({nom, String()});
    return types;
}

TFileDialogOptions OptionsDialogue(TOpenOptions AOptions) {
    TFileDialogOptions r;
    for (const auto& [ouverture, dialogue] : kOptions)
        if (AOptions.Contient(ouverture)) r.Inclure(dialogue);
    return r;
}

// A result that is empty or made of dots alone becomes empty, so neither "." nor ".." can come out
// as a file name or as the folder name of a type.
String NomSansChemin(const String& ANom) {
    const String nom = Encodage::NomFichierAsciiSansEspaces(ANom);
    return nom.find_first_not_of(u'.') == String::npos ? String() : nom;
}

// Compares text, character for character, without looking at the disk. An empty reference contains
// nothing, and a folder counts as being inside itself.
bool DossierDansDossier(const String& ADossier, const String& AReference) {
    const String dossier = SansDelimiteurFinal(ADossier);
    const String reference = SansDelimiteurFinal(AReference);
    if (reference.empty() || dossier.compare(0, reference.size(), reference) != 0) return false;
    // A common prefix is not enough: "/a/bc" starts with "/a/b" but the next character is "c", so
    // it is outside, whereas "/a/b/c" is inside. Equal lengths are tested first, so the index is
    // read only when the folder is longer than the reference.
    return dossier.size() == reference.size() || reference.back() == KtPath::DelimiteurChemin ||
           dossier[reference.size()] == KtPath::DelimiteurChemin;
}

} // namespace KtDialogueSystemeFichiers

namespace {

using namespace KtDialogueSystemeFichiers;

// The dialog of one call, freed with it.
template <class D>
struct TDialogueLocal {
    D* Dialogue;
    explicit TDialogueLocal(TComponent* AOwner) : Dialogue(Creer<D>(AOwner)) {}
    // Runs on every way out of the calling method, including a cancelled dialog and an exception.
    ~TDialogueLocal() { Dialogue->Free(); }
    // A copy would free the same dialog twice.
    TDialogueLocal(const TDialogueLocal&) = delete;
    TDialogueLocal& operator=(const TDialogueLocal&) = delete;
};

// An empty label or title leaves the dialog's own text in place, and the options are added to
// those the dialog already has instead of replacing them.
void Preparer(TCustomFileDialog& ADialogue, const String& AFilter, const String& ATitre,
              const String& ALabelButton, TOpenOptions AOptions) {
    if (!ALabelButton.empty()) ADialogue.OkButtonLabel = ALabelButton;
    ADialogue.FileTypes() = TypesDuFiltre(AFilter);
    if (!ATitre.empty()) ADialogue.Title = ATitre;
    // fdoShareAware asks to accept a file another program holds: no file is locked here.
    ADialogue.Options = ADialogue.Options + OptionsDialogue(AOptions);
}

// Without a reference form the dialog is given a null window handle. False means that nothing was
// chosen.
bool Executer(TCustomFileDialog& ADialogue) {
    TCustomForm* reference = TrouverFormeReference(nullptr);
    TCommonDialog& dialogue = ADialogue;
    return dialogue.Execute(reference ? reference->Handle() : nullptr);
}

String MajusculesLocale(String ATexte) {
    for (Char& c : ATexte)
        c = plateforme::MajusculeCaractere(c);
    return ATexte;
}

// The name without its extension (the dot of the last name only).
String SansExtension(const String& ANom) {
    // The folder part is kept: "/a/x.tar.gz" gives "/a/x.tar". In "/a.b/c" the last dot comes
    // before the last delimiter, so it belongs to a folder and the name is returned whole.
    const size_t point = ANom.find_last_of(u'.');
    const size_t barre = ANom.find_last_of(KtPath::DelimiteurChemin);
    if (point == String::npos || (barre != String::npos && point < barre)) return ANom;
    return ANom.substr(0, point);
}

// Removes the folder only when it is a real one (no link) and empty; the failure is ignored.
void SupprimerDossierVide(const String& ADossier) {
    plateforme::TInfosFichier infos;
    // Nothing here checks that the folder is empty; that rule rests on SupprimerEntree refusing
    // one that still has content.
    if (plateforme::LireInfosFichier(ADossier, infos, false) && infos.EstDossier)
        plateforme::SupprimerEntree(ADossier);
}

// Empty when the service is not registered, which PreparerDossier takes as having no replacement
// folder.
String DossierSpecialDuType(const String& ATypeFichier) {
    Ref<IDossierSpecial> service = Registre::GetDossierSpecial(true);
    if (!service) return String();
    return service->GetDossier(kBaseDonneesCommunes, NDS_AppliVersionnee,
                               kOptionCreerDossier | kOptionDossierPays,
                               NomSansChemin(ATypeFichier));
}

// Prepares ADossier for a file of type ATypeFichier; true when this call created it. A
// folder that cannot be made is replaced once by the special folder of the type, which
// counts as created only when it was empty.
bool PreparerDossier(String& ADossier, const String& ATypeFichier) {
    // Set once the special folder has been tried, so the loop makes two passes at most.
    bool dossierSpecial = false;
    for (;;) {
        if (plateforme::EntreeExiste(ADossier)) return false;
        if (KtFile::CreerRepertoire(ADossier)) return true;
        if (dossierSpecial) return false;
        dossierSpecial = true;
        ADossier = DossierSpecialDuType(ATypeFichier);
        if (ADossier.empty() || !KtFile::CreerRepertoire(ADossier)) {
            ADossier.clear();
            return false;
        }
        ADossier = SansDelimiteurFinal(ADossier);
        // Removing the folder if it is empty lets the second pass decide: if it still exists it
        // had content and the result is false; if it is gone it is created again and the result is
        // true. ADossier then names the replacement, which the caller sees.
        SupprimerDossierVide(ADossier);
    }
}

} // namespace

// AFiles must not be null. Its first entry gives the starting folder, with AInitialRep as the
// fallback; on confirmation its content is replaced by the chosen files, and on cancellation it is
// left as it was.
bool TKtDialogueFichiers::ChoisirFichiers(TStrings* AFiles, const String& AFilter,
                                          const String& AExtension, const String& AInitialRep,
                                          const String& ATitre, const String& ALabelButton,
                                          TOpenOptions AOptions, TComponent* AOwner) {
    TDialogueLocal<TFileOpenDialog> local(AOwner);
    TFileOpenDialog& d = *local.Dialogue;
    Preparer(d, AFilter, ATitre, ALabelButton, AOptions);
    d.DefaultExtension = AExtension;
    if (AFiles->Count() > 0) d.DefaultFolder = KtPath::DossierDe(AFiles->Strings(0));
    if (d.DefaultFolder.empty() && !AInitialRep.empty()) d.DefaultFolder = AInitialRep;
    if (!Executer(d)) return false;
    AFiles->Assign(d.Files());
    return true;
}

bool TKtDialogueFichiers::ChoisirFichierPourSauvegarde(
    String& ANomFile, const String& AFilter, const String& AExtension, const String& AInitialRep,
    const String& ATitre, const String& ALabelButton, TOpenOptions AOptions, TComponent* AOwner) {
    TDialogueLocal<TFileSaveDialog> local(AOwner);
    TFileSaveDialog& d = *local.Dialogue;
    Preparer(d, AFilter, ATitre, ALabelButton, AOptions);
    String extension = AExtension;
    // Only the first dot goes: ".txt" becomes "txt" and ".tar.gz" becomes "tar.gz".
    if (const size_t point = extension.find(u'.'); point != String::npos) extension.erase(point, 1);
    d.DefaultExtension = extension;
    d.DefaultFolder = KtPath::DossierDe(ANomFile);
    if (d.DefaultFolder.empty()) d.DefaultFolder = AInitialRep;
    const size_t barre = ANomFile.find_last_of(KtPath::DelimiteurChemin);
    const String nom = barre == String::npos ? ANomFile : ANomFile.substr(barre + 1);
    // "." or ".." would propose a folder, not a file.
    if (nom.find_first_not_of(u'.') != String::npos) d.SetFileName(nom);
    if (!Executer(d)) return false;
    ANomFile = d.FileName();
    return true;
}

// On confirmation ANomRepertoire receives the chosen folder and ANomFichier the full chosen path
// without its extension. On cancellation the result is false, ANomRepertoire is emptied and
// ANomFichier keeps its cleaned name. An Exception raised on the way also gives false.
bool TKtDialogueFichiers::EnregistrerLeFichierSous(String& ANomRepertoire, String& ANomFichier,
                                                   bool AConfirmationEcrasement,
                                                   const String& ATypeFichier,
                                                   const String& AExtension) {
    ANomFichier = NomSansChemin(ANomFichier);
    try {
        const bool cree = PreparerDossier(ANomRepertoire, ATypeFichier);
        TOpenOptions options{ofHideReadOnly, ofEnableSizing};
        if (AConfirmationEcrasement) options.Inclure(ofOverwritePrompt);
        String nom = ANomFichier;
        // AExtension must carry its dot, since only "*" is put before it. With type "pdf" and
        // extension ".pdf" the filter is "Fichiers PDF|*.pdf" and the title "Enregistrer les
        // fichiers *.pdf sous :". The type itself serves as the default extension.
        const bool confirme = ChoisirFichierPourSauvegarde(
            nom, RS_Fichiers + u" " + MajusculesLocale(ATypeFichier) + u"|*" + AExtension,
            ATypeFichier, ANomRepertoire + KtPath::DelimiteurChemin,
            RS_EnregistrerFichiers + u" *" + AExtension + u" " + RS_Sous + u" :", String(), options,
            nullptr);
        // Stays empty when the user cancels.
        String dossierChoisi;
        if (confirme) {
            dossierChoisi = KtPath::DossierDe(nom);
            ANomFichier = SansExtension(nom);
        }
        // The folder made here goes again unless the file was saved in it or below it.
        if (cree && !(confirme && DossierDansDossier(dossierChoisi, ANomRepertoire)))
            SupprimerDossierVide(ANomRepertoire);
        // Assigned only after the cleanup above, which still needs the path of the folder that was
        // prepared.
        ANomRepertoire = dossierChoisi;
        return confirme;
    } catch (const Exception&) {
        return false;
    }
}

// False when there is no such entry, when it is a folder, or when the deletion fails.
bool TKtDialogueFichiers::SupprimerFichierExistant(const String& ANomFichier) {
    plateforme::TInfosFichier infos;
    if (!plateforme::LireInfosFichier(ANomFichier, infos, false) || infos.EstDossier) return false;
    return plateforme::SupprimerEntree(ANomFichier);
}

// The "explore" verb opens the folder in an Explorer window; the caller gets no result.
void TKtDialogueFichiers::OuvertureExplorateur(const String& ARepertoire) {
    constexpr int32_t kAffichageNormal = 1; // SW_SHOWNORMAL
    ProcessusExterne::LancerShellExecute(ARepertoire, String(), String(), u"explore", false,
                                         kAffichageNormal, true, nullptr, nullptr);
}

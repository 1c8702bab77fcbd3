/*
 * Both dialog families translate their properties into one TDemandeFichiers, pass it through
 * DemanderFichiers, and copy the outcome back into their own fields. The request travels by
 * reference because it also carries the chosen type index back. An empty result means cancelled
 * and leaves the dialog's file name, list and index as they were. The responder is a plain static
 * without a lock, so installing it and running dialogs belong on the same thread.
 */
#include "platform/vcl/DialoguesFichiers.h"

#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Dialogues.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <utility>

KT_DEFINIR_CLASSE(TCommonDialog, TComponent)
KT_DEFINIR_CLASSE(TOpenDialog, TCommonDialog)
KT_DEFINIR_CLASSE(TSaveDialog, TOpenDialog)
KT_DEFINIR_CLASSE(TCustomFileDialog, TCommonDialog)
KT_DEFINIR_CLASSE(TFileOpenDialog, TCustomFileDialog)
KT_DEFINIR_CLASSE(TFileSaveDialog, TCustomFileDialog)

std::vector<TFileTypeItem> DecouperFiltre(const String& AFilter) {
    std::vector<TFileTypeItem> types;
    size_t debut = 0;
    while (debut < AFilter.size()) {
        const size_t barre = AFilter.find(u'|', debut);
        if (barre == String::npos) break; // a last name without its mask
        // For "Texte|*.txt|Tous|*.*" the first pass finds bars at 5 and 11 and takes the mask from
        // 6 to 10. The second starts at 12, finds a bar at 16 and no other, so its mask runs to
        // the end and the loop stops.
        const size_t fin = AFilter.find(u'|', barre + 1);
        const size_t finMasque = fin == String::npos ? AFilter.size() : fin;
        types.push_back({AFilter.substr(debut, barre - debut),
                         AFilter.substr(barre + 1, finMasque - barre - 1)});
        if (fin == String::npos) break;
        debut = fin + 1;
    }
    return types;
}

namespace plateforme {

namespace {

// Process-wide on purpose: the responder a test installs in place of the file dialogs.
TRepondeurFichiers& Repondeur() {
    static TRepondeurFichiers repondeur;
    return repondeur;
}

// "Texte (*.txt *.log)": Qt's masks are separated by spaces, the system's by ";".
QString FiltreQt(const TFileTypeItem& AType) {
    QString masques = VersQString(AType.FileMask);
    // The later simplified() call collapses doubled spaces, so "*.txt; *.log" also becomes "*.txt
    // *.log".
    masques.replace(QLatin1Char(';'), QLatin1Char(' '));
    return VersQString(AType.DisplayName) + QStringLiteral(" (") + masques.simplified() +
           QLatin1Char(')');
}

String AvecExtension(const String& ANom, const String& AExtension) {
    if (AExtension.empty()) return ANom;
    const size_t barre = ANom.find_last_of(u'/');
    const size_t point = ANom.find_last_of(u'.');
    // A dot counts only after the last slash: with "txt", "/tmp/v1.2/notes" becomes
    // "/tmp/v1.2/notes.txt", while "notes.log" is kept. A leading dot counts too, so
    // "/home/.profile" is unchanged.
    if (point != String::npos && (barre == String::npos || point > barre)) return ANom;
    return ANom + u"." + AExtension;
}

std::vector<String> MontrerDialogue(TDemandeFichiers& ADemande) {
    QFileDialog dialogue(QApplication::activeWindow(), VersQString(ADemande.Titre),
                         VersQString(ADemande.Dossier));
    // Qt's own dialog: the same under every desktop, and drivable by Qt's test input.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(ADemande.Sauvegarde ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving wins over the other flags, since a new file's name must be accepted; multiple
    // selection then wins over the single existing file.
    dialogue.setFileMode(ADemande.Sauvegarde           ? QFileDialog::AnyFile
                         : ADemande.Multiple           ? QFileDialog::ExistingFiles
                         : ADemande.FichierDoitExister ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so only the refusal has to be set.
    if (!ADemande.ConfirmerEcrasement) dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filtres;
    for (const TFileTypeItem& t : ADemande.Types)
        filtres << FiltreQt(t);
    if (!filtres.isEmpty()) {
        dialogue.setNameFilters(filtres);
        // The type is 1-based and Qt's list is 0-based. With two types, 2 selects the second,
        // while 0 or 3 selects nothing and leaves Qt's own initial choice.
        const int rang = ADemande.TypeChoisi - 1;
        if (rang >= 0 && rang < filtres.size()) dialogue.selectNameFilter(filtres[rang]);
    }
    if (!ADemande.ExtensionParDefaut.empty())
        dialogue.setDefaultSuffix(VersQString(ADemande.ExtensionParDefaut));
    if (!ADemande.LibelleBouton.empty())
        dialogue.setLabelText(QFileDialog::Accept, VersQString(ADemande.LibelleBouton));
    dialogue.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    if (!ADemande.NomPropose.empty()) dialogue.selectFile(VersQString(ADemande.NomPropose));
    if (dialogue.exec() != QDialog::Accepted) return {};
    // Written only after acceptance. A filter not found in the list, as when no types were given,
    // yields -1 + 1 = 0; types with identical text report the first one's index.
    ADemande.TypeChoisi = static_cast<int32_t>(filtres.indexOf(dialogue.selectedNameFilter())) + 1;
    std::vector<String> fichiers;
    for (const QString& f : dialogue.selectedFiles())
        fichiers.push_back(DeQString(f));
    return fichiers;
}

} // namespace

TRepondeurFichiers InstallerRepondeurFichiers(TRepondeurFichiers ARepondeur) {
    return std::exchange(Repondeur(), std::move(ARepondeur));
}

std::vector<String> DemanderFichiers(TDemandeFichiers& ADemande) {
    std::vector<String> fichiers;
    // An installed responder settles the request even when it returns nothing: its empty answer is
    // a cancel and no real dialog follows.
    if (Repondeur())
        fichiers = Repondeur()(ADemande);
    else if (BoitesVisibles())
        fichiers = MontrerDialogue(ADemande);
    // Applied to both routes, so a responder's bare name is completed like a user's. Names chosen
    // for opening are not touched by this step.
    if (ADemande.Sauvegarde)
        for (String& f : fichiers)
            f = AvecExtension(f, ADemande.ExtensionParDefaut);
    return fichiers;
}

} // namespace plateforme

namespace {

// Serves as the unique_ptr deleter in both families, because the list is released through Free()
// rather than a plain delete.
void LibererListe(TStrings* AListe) {
    if (AListe) AListe->Free();
}

// Both dialog families keep the chosen files the same way: the first as the file name, all in
// the list. False when the user cancelled.
bool DemanderEtRetenir(plateforme::TDemandeFichiers& ADemande, String& AFileName,
                       TStrings* AFiles) {
    const std::vector<String> fichiers = plateforme::DemanderFichiers(ADemande);
    // Returns before anything is written, so a cancel keeps the earlier selection.
    if (fichiers.empty()) return false;
    AFileName = fichiers.front();
    AFiles->Clear();
    for (const String& f : fichiers)
        AFiles->Add(f);
    return true;
}

String SansPoint(const String& AExtension) {
    // AvecExtension adds its own dot, so ".txt" must become "txt" or a saved name would end in
    // "..txt". Only one leading dot is removed.
    return !AExtension.empty() && AExtension[0] == u'.' ? AExtension.substr(1) : AExtension;
}

} // namespace

// --- TOpenDialog -----------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(Creer<TStringList>(), &LibererListe) {}

TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const {
    // The dialog keeps ownership; the list is refilled by each confirmed Execute and dies with the
    // dialog.
    return FFiles.get();
}

bool TOpenDialog::Execute() {
    plateforme::TDemandeFichiers demande;
    demande.Sauvegarde = Sauvegarde();
    demande.Titre = Title;
    demande.Types = DecouperFiltre(Filter);
    demande.TypeChoisi = FilterIndex;
    demande.ExtensionParDefaut = SansPoint(DefaultExt);
    demande.Multiple = Options.Contient(ofAllowMultiSelect);
    demande.FichierDoitExister = Options.Contient(ofFileMustExist);
    demande.ConfirmerEcrasement = Options.Contient(ofOverwritePrompt);
    // The file name's folder first, as the class library's dialog opens there.
    const size_t barre = FFileName.find_last_of(u'/');
    // "/data/in/a.txt" opens "/data/in" with "a.txt" proposed, and InitialDir is ignored. A bare
    // "a.txt" falls back to InitialDir.
    if (barre != String::npos) {
        demande.Dossier = FFileName.substr(0, barre);
        demande.NomPropose = FFileName.substr(barre + 1);
    } else {
        demande.Dossier = InitialDir;
        demande.NomPropose = FFileName;
    }
    if (!DemanderEtRetenir(demande, FFileName, FFiles.get())) return false;
    // Kept for the next Execute, which starts from the type chosen last.
    FilterIndex = demande.TypeChoisi;
    return true;
}

// --- TCustomFileDialog -----------------------------------------------------------------------

TCustomFileDialog::TCustomFileDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(Creer<TStringList>(), &LibererListe) {}

TCustomFileDialog::~TCustomFileDialog() = default;

TStrings* TCustomFileDialog::Files() const {
    return FFiles.get();
}

bool TCustomFileDialog::Execute() {
    plateforme::TDemandeFichiers demande;
    demande.Sauvegarde = Sauvegarde();
    demande.Titre = Title;
    demande.Types = FFileTypes;
    demande.TypeChoisi = FileTypeIndex;
    demande.ExtensionParDefaut = SansPoint(DefaultExtension);
    demande.LibelleBouton = OkButtonLabel;
    demande.Dossier = DefaultFolder;
    // Unlike the classic dialog, the name is passed whole, and the folder comes from DefaultFolder
    // even if the name holds a path.
    demande.NomPropose = FFileName;
    demande.Multiple = Options.Contient(fdoAllowMultiSelect);
    demande.FichierDoitExister = Options.Contient(fdoFileMustExist);
    demande.ConfirmerEcrasement = Options.Contient(fdoOverWritePrompt);
    if (!DemanderEtRetenir(demande, FFileName, FFiles.get())) return false;
    FileTypeIndex = demande.TypeChoisi;
    return true;
}

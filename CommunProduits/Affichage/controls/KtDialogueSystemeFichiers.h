#pragma once
// One place for the screens to ask the user for files: the class library's Vista-style open
// and save dialogs over the reference form, a typed file saved under a chosen name in a
// prepared folder, the deletion of a file and the opening of a folder in the file manager.
//
// Names given here are made safe before they reach the file system: a proposed file name
// and a file type never carry a folder ("/", "\\") nor stand for one ("." or ".."), and the
// folder this unit creates is removed only while it is empty, never with its content.

#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/DialoguesFichiers.h"

#include <vector>

class TComponent;
class TStrings;

extern const TChaineRessource RS_EnregistrerFichiers; // "Enregistrer les fichiers"
extern const TChaineRessource RS_Fichiers;            // "Fichiers"
extern const TChaineRessource RS_Sous;                // "sous"

class TKtDialogueFichiers {
public:
    TKtDialogueFichiers() = delete;

    // An open dialog; AFiles receives the chosen files when the user confirms.
    static bool ChoisirFichiers(TStrings* AFiles, const String& AFilter, const String& AExtension,
                                const String& AInitialRep, const String& ATitre,
                                const String& ALabelButton, TOpenOptions AOptions,
                                TComponent* AOwner);
    // A save dialog proposing ANomFile; ANomFile receives the chosen full name.
    static bool ChoisirFichierPourSauvegarde(String& ANomFile, const String& AFilter,
                                             const String& AExtension, const String& AInitialRep,
                                             const String& ATitre, const String& ALabelButton,
                                             TOpenOptions AOptions, TComponent* AOwner);
    // The file of type ATypeFichier saved as ANomFichier in ANomRepertoire (made when
    // missing); on return ANomRepertoire is the chosen folder ("" when cancelled) and
    // ANomFichier the chosen full name without its extension.
    static bool EnregistrerLeFichierSous(String& ANomRepertoire, String& ANomFichier,
                                         bool AConfirmationEcrasement, const String& ATypeFichier,
                                         const String& AExtension);
    // False when the file is missing; else whether it was deleted.
    static bool SupprimerFichierExistant(const String& ANomFichier);
    // Raises "Impossible de lancer %0:s (%1:d - %2:s)." on failure.
    static void OuvertureExplorateur(const String& ARepertoire);
};

namespace KtDialogueSystemeFichiers {

// The filter's file types: DecouperFiltre, and under an East Asian system locale a last
// display name of at least two characters without its mask as one more type, mask empty.
std::vector<TFileTypeItem> TypesDuFiltre(const String& AFilter);

// The file-dialog options of the class library's open options.
TFileDialogOptions OptionsDialogue(TOpenOptions AOptions);

// One name for the file system, never a path: the file-name-safe ASCII form of the text
// (no "/" nor "\\"); a name made only of dots, which would stand for a folder, gives "".
String NomSansChemin(const String& ANom);

// Whether ADossier is AReference or lies below it, compared folder by folder (a trailing
// delimiter counts for nothing): /a/bc is not below /a/b.
bool DossierDansDossier(const String& ADossier, const String& AReference);

} // namespace KtDialogueSystemeFichiers

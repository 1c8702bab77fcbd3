#pragma once
// Folder operations shared by the subsystems, and the opening of a document or program
// through the desktop (the Windows shell's part).

#include "platform/rtl/Chaines.h"

namespace KtFile {

// Creates the folder and its missing parents; true when the folder exists afterwards.
// Never raises: an empty path or any failure gives false.
bool CreerRepertoire(const String& ARepertoire);

// Removes the folder, first its whole content when asked; true when the content went
// (when asked) and the folder itself was removed.
bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu);

// Deletes every entry of the folder that matches the mask ("*" and "?"; "*.*" matches every
// name), hidden and read-only ones included, folders with their content. Symbolic links are
// deleted as links, never followed. True when every matching entry is gone. Raises
// Exception "Le chemin n'est ni un fichier ni un dossier : " + path for an entry that is
// gone when it is reached.
bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque);

// True when a new file can be created in the folder (one named by a new GUID is created,
// closed and deleted). Never raises.
bool RepertoireAccessibleEnEcriture(const String& ARepertoire);

} // namespace KtFile

// Opens the file with the verb: an empty verb or "open" runs an executable file with the
// parameters (split by the command-line rules of plateforme::DecouperLigneDeCommande) in the
// working folder, and gives any other document, folder or URL to the desktop's opener
// (plateforme::ProgrammeOuvreurBureau); "explore"
// opens a folder. Hidden: the program's output goes nowhere. True when the program was
// started; never raises (an unknown verb, a missing file or a failed start give false).
bool ExecuterShell(const String& AFichier, const String& AVerbe, const String& AParametres,
                   const String& ARepertoire, bool ACache);

#pragma once
// The windows the application has open besides its main form (its forms, its other
// top-level windows and the windows they own), and their closing: the console lock and the
// deferred treatments that wait for the input to end close them. Only the process's own
// windows are listed and closed. Main thread only.

#include "application/GestionSaisies.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Messages.h"

#include <vector>

class TControl;
class TCustomForm;

struct TypeInfosFenetre {
    HWND Handle = nullptr;
    // A form's class name, else the window's class name.
    String NomClasse;
    // A form's caption, else the window's text.
    String Titre;
    // The form; null for a window that is not one of the application's forms.
    TCustomForm* CustomForm = nullptr;
};

struct TypeParametreConstructionListeFenetres {
    HWND HandleFichePrincipale = nullptr;
    HWND HandleExclu = nullptr;
    std::vector<TypeInfosFenetre> Liste;
};

namespace Fiche {

std::vector<TypeInfosFenetre> ListerFenetresOuvertes(TControl* AFicheExclue);
// Closes the listed windows; True when the list was not empty.
bool FermerFenetresOuvertes(TControl* AFicheExclue);
// Closes the windows, then abandons the input in progress; True when either did something.
bool SortirSaisieEtFermerFenetres(TControl* AFicheExclue);

// The steps of those three.
bool FenetreDansListe(HWND AHandle, const std::vector<TypeInfosFenetre>& AListe);
// False for the windows that other software puts into every process.
bool EstClasseFenetreRetenue(const String& ANomClasse);
// The enumeration callback: always goes on.
bool EnumererFenetre(HWND AHandle, TypeParametreConstructionListeFenetres& AParametre);
// Appends, pass after pass, the windows of AFenetresBureau whose owner is listed.
void AjouterFenetresPossedees(std::vector<TypeInfosFenetre>& AListe,
                              const std::vector<TypeInfosFenetre>& AFenetresBureau);
void FermerFiche(TCustomForm* AFiche);
void FermerFenetre(HWND AHandle, const String& ANomClasse);
// The system's EndDialog; 0 when it fails.
int32_t TerminerDialogue(HWND AHandle, int32_t AResultat);

// Unit start and end: SortirSaisieEtFermerFenetres, with the control's own form kept open,
// becomes the application floor's closing routine, and is taken back.
void Initialiser();
void Finaliser();

} // namespace Fiche

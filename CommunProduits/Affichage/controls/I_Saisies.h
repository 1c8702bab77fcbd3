#pragma once
// The one input in progress of the application. An in-place field (a one-line edit opened
// over a list cell or a control, run modally until validated or cancelled) registers itself
// with TSingletonGestionSaisies while it is shown; code that must act on the data asks
// EstEnSaisie and ends it with SortirSiEnSaisie. While a field is registered, a mouse hook
// ends the input on a click outside it and swallows that click. Main thread only.

#include "application/GestionSaisies.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/CrochetsSysteme.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>

class TComponent;
class TControl;

enum TEtatSaisie : uint8_t {
    // An input runs; its modal loop goes on while the state stays so.
    esInit,
    esAnnulation,
    esError,
    esValidationParClavier,
    esValidationParClickAilleurs,
    esValidationParSortirSiEnSaisie
};

// The key that ended an input.
enum TypeToucheDeValidation : uint8_t {
    tvAucune,
    tvRetour,
    tvTabulationAvant,
    tvTabulationArriere,
    tvFlecheHaut,
    tvFlecheBas,
    tvDebut,
    tvFin,
    tvPageHaut,
    tvPageBas,
    tvFlecheGauche,
    tvFlecheDroite
};
KT_INFOS_ENUMERATION(TypeToucheDeValidation, tvAucune, tvRetour, tvTabulationAvant,
                     tvTabulationArriere, tvFlecheHaut, tvFlecheBas, tvDebut, tvFin, tvPageHaut,
                     tvPageBas, tvFlecheGauche, tvFlecheDroite)

using TypeFonctionTestEnSaisie = std::function<bool()>;
// Lets an in-place field replace a typed character, or refuse it with 0.
using TypeProcKeyOverride = std::function<void(Char& AKey)>;

// Implemented by the in-place fields.
class IControleDynamiqueSaisie : public virtual IInterface {
    KT_INTERFACE(IControleDynamiqueSaisie, "{58366D2B-98DB-4F02-993B-22A3F5383FA0}")
public:
    virtual bool EstAffiche() = 0;
    virtual HWND GetHandleSaisie() = 0;
    virtual bool EstVide() = 0;
};

// Implemented by the controls that host in-place inputs and shape them (the list grid, the
// selection list).
class ISaisieCustomEdition : public virtual IInterface {
    KT_INTERFACE(ISaisieCustomEdition, "{41E52FF7-B0B9-4F26-8C85-4F2ED0BA151D}")
public:
    virtual void GetRectSaisie(TRect& ARect, const TRect& ARectCellule) = 0;
    virtual int32_t GetTaillePoliceSaisie() = 0;
};

struct TypeGestionSaisieEnCours {
    Ref<IControleDynamiqueSaisie> ControleDynamiqueSaisie;
    HHOOK Hook = nullptr;
};

namespace I_Saisies {

// The state of the input in progress, read directly by the in-place fields' modal loops;
// esInit at start. After unregistration the last ending state stays until the next field.
extern TEtatSaisie EtatSaisie;
// The test behind EstEnSaisie; TestEnSaisieParDefaut once the unit has started.
extern TypeFonctionTestEnSaisie FonctionTestEnSaisie;

// The registered field and the hook (null and none when no field is registered).
const TypeGestionSaisieEnCours& GestionSaisieEnCours();

// The mouse hook: a press outside the field (see FenetreAppartientASaisie) on a visible,
// enabled window of ours validates the input and is swallowed (answer 1).
LRESULT ProcedureCrochetSouris(int32_t ACode, WPARAM AWParam, LPARAM ALParam);
// True when a click on AFenetre belongs to the input or must not end it.
bool FenetreAppartientASaisie(HWND AFenetre, HWND AFenetreSaisie);

// The host's ISaisieCustomEdition rectangle for the cell; else the cell rectangle.
TRect RectSaisiePourControle(TControl* AControle, const TRect& ARectCellule);
// The host's ISaisieCustomEdition font size; else ATailleDefaut.
int32_t TaillePoliceSaisiePourControle(TComponent* AControle, int32_t ATailleDefaut);

// Unit start and end: the default test and the routines handed to the application's floor;
// at the end, both references to the field released, the hook removed, the routines taken
// back.
void Initialiser();
void Finaliser();

} // namespace I_Saisies

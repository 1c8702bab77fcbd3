#pragma once
// In-place input of a duration or a time of day (days in a double; a time of day is a
// fraction of one day), typed in hours and minutes (1h05), in hundredths of an hour (7,5) or
// as a number of steps, and checked against a minimum, a maximum and a step.

#include "CommunProduits/Affichage/controls/KtChampsSaisie.h"
#include "foundation/declarations/Type_OptionSaisieDuree.h"
#include "foundation/values/SaisieHoraire.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

// "La valeur saisie n'a pas le format attendu", "L'heure doit être comprise entre %s et %s",
// "La durée doit être comprise entre %s et %s."
extern const TChaineRessource RS_FormatDureeInvalide;
extern const TChaineRessource RS_HeureHorsBornes;
extern const TChaineRessource RS_DureeHorsBornes;

class TChampsSaisieDuree : public TKtEdit,
                           public TInterfacesComposant,
                           public virtual IControleDynamiqueSaisie {
    KT_CLASSE(TChampsSaisieDuree, TKtEdit)
    KT_TABLE_MESSAGES(TChampsSaisieDuree)
public:
    TChampsSaisieDuree(TWinControl* AHote, const TRect& ARect, double AMin, double AMax,
                       double ASequence, TypeOptionsSaisieDuree AOptions);

    bool EstAffiche() override { return Visible(); }
    HWND GetHandleSaisie() override { return Handle(); }
    bool EstVide() override { return Text().empty(); }

    // An empty text is valid when AutoriserVide (ADuree untouched); otherwise the text read
    // against the bounds and the step, into ADuree.
    TSaisieHoraire::TypeErreurSaisieHoraire Valider(double& ADuree);
    // The error of the code in a box; the bounds written in the input's notation.
    void MessageErreur(TSaisieHoraire::TypeErreurSaisieHoraire ACode);
    // A bound as the input writes it.
    String TexteBorne(double ABorne) const;

    bool ModeHeure = false;
    bool AutoriserVide = false;
    double DureeMax = 0;
    double DureeMin = 0;
    double DureeSequence = 0;
    TypeToucheDeValidation Touche = tvAucune;
    TypeOptionsSaisieDuree Options;

protected:
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void WMKillFocus(TMessage& AMessage);
    void CMExit(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMWantSpecialKey(TMessage& AMessage);
};

namespace SaisieDuree {

// True when validated; ADuree then holds the value (NaN for an emptied field with
// SD_AutoriserValeurIndefinie, 0 with SD_AutoriserValeurVide). A cancelled input leaves
// ADuree as it was. Bounds are clamped to +-20000 days.
bool SaisirDuree(TWinControl* AHote, const TRect& ARect, double AMin, double AMax, double ASequence,
                 TypeToucheDeValidation& ATouche, double& ADuree, TypeOptionsSaisieDuree AOptions);
// A time of day from 0h00 to before 24h00; ATexte its "hh:nn" form (with 'h') whatever the
// answer. The field validates with Enter or Tab: AValidation is not used.
bool SaisirHeure(TWinControl* AHote, const TRect& ARect, const TypeValidationSaisie& AValidation,
                 TypeToucheDeValidation& ATouche, double& AHeure, String& ATexte);
// Over the control's IControleFacadeEdition rectangle (kind 2).
bool SaisirHeureSurFacade(TWinControl* AControle, const TypeValidationSaisie& AValidation,
                          TypeToucheDeValidation& ATouche, double& AHeure, String& ATexte);

} // namespace SaisieDuree

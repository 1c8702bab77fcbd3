#pragma once
// In-place inputs: a borderless field opened over a rectangle of a control, run in a nested
// message loop until the user validates or cancels, then removed. The caller gets the value
// and the key that ended the input (so that a list can move to the next cell).

#include "CommunProduits/Affichage/controls/KtChampsSaisie.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class Exception;
class TCustomForm;
class TObject;

// "Saisie incorrecte", "Le nombre saisi doit être compris entre %d et %d."
extern const TChaineRessource RS_SaisieIncorrecte;
extern const TChaineRessource RS_NombreHorsBornes;

namespace SaisieEnPlace {

// True when Key is among ATouches and validates: see the table in the source.
bool ValiderParTouches(std::initializer_list<uint16_t> ATouches, uint16_t Key, TShiftState Shift,
                       bool AuDebut, bool AFin, TypeToucheDeValidation& ATouche);
// Enter; the default validator.
bool ValiderParEntree(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                      TypeToucheDeValidation& ATouche);
// Enter or Tab.
bool ValiderParEntreeOuTab(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                           TypeToucheDeValidation& ATouche);

// An untitled information with a single "&Fermer", modal, shown at once.
void MessageSaisieIncorrecte(const String& ATitre, const String& ATexte);

// True when validated; ATexte then holds the text typed (unchanged otherwise).
bool SaisirTexte(TWinControl* AControle, const TRect& ARect, int32_t AMaxLength, bool AAutoSelect,
                 bool ARefuserVide, const TypeValidationSaisie& AValidation,
                 TypeToucheDeValidation& ATouche, String& ATexte,
                 const TypeProcKeyOverride& AFiltre, bool AAnnulerSiInchange);
// Over the control's IControleFacadeEdition rectangle; when another input was in progress it
// only ends that one and answers False. Leaving without a change cancels.
bool SaisirTexteSurFacade(TWinControl* AControle, int32_t AMaxLength, bool AAutoSelect,
                          bool ARefuserVide, const TypeValidationSaisie& AValidation,
                          TypeToucheDeValidation& ATouche, String& ATexte,
                          const TypeProcKeyOverride& AFiltre);

// True when validated; AValeur then holds the number and AIndefini whether the text was left
// empty. A number out of [AMin, AMax] (bounds only when they differ) shows AMessage, or the
// bounds, and the input goes on from its first text.
bool SaisirEntier(TWinControl* AControle, const TRect& ARect, bool AAutoriserNegatif, int32_t AMin,
                  int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                  const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                  int32_t& AValeur, bool& AIndefini, bool AAutoriserVide, bool AAfficherIndefini,
                  const String& AMessage, bool AAnnulerSiInchange);
bool SaisirEntier(TWinControl* AControle, const TRect& ARect, bool AAutoriserNegatif, int32_t AMin,
                  int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                  const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                  int32_t& AValeur, bool AAfficherIndefini, const String& AMessage,
                  bool AAnnulerSiInchange);
bool SaisirEntierSurFacade(TWinControl* AControle, bool AAutoriserNegatif, int32_t AMin,
                           int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                           const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                           int32_t& AValeur, bool AAfficherIndefini, const String& AMessage);

// What an in-place input takes over while it runs, given back on every path (a box or a
// handler that raises included): the host form's key preview (cleared), the application's
// exception handler (replaced by one that ends the input in error), the registered field,
// which it frees.
class TCadreSaisie {
public:
    explicit TCadreSaisie(TWinControl* AHote);
    ~TCadreSaisie();
    TCadreSaisie(const TCadreSaisie&) = delete;
    TCadreSaisie& operator=(const TCadreSaisie&) = delete;

    // The field (owned by the host, answering IControleDynamiqueSaisie) becomes the input in
    // progress.
    void Inscrire(TWinControl* AChamp);
    void RemplacerGestionnaireExceptions();
    void RestaurerGestionnaireExceptions();
    // One message of the application; false, with the input cancelled, once the
    // application is ending (the loop must not outlive it).
    static bool TraiterMessage();

private:
    TCustomForm* FForme = nullptr;
    bool FKeyPreview = false;
    TWinControl* FChamp = nullptr;
    bool FRemplace = false;
    std::function<void(TObject*, const Exception&)> FAncienGestionnaire;
};

} // namespace SaisieEnPlace

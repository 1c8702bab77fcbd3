#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_ControleFacadeEdition.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_SaisieIncorrecte, u"Saisie incorrecte");
KT_CHAINE_RESSOURCE(RS_NombreHorsBornes, u"Le nombre saisi doit être compris entre %d et %d.");

namespace SaisieEnPlace {

namespace {

// The key's answer, or tvAucune when the key does not validate with these modifiers.
TypeToucheDeValidation ToucheValidante(uint16_t AKey, bool AShift, bool ACtrl, bool AuDebut,
                                       bool AFin) {
    switch (AKey) {
    case VK_TAB:
        return AShift ? tvTabulationArriere : tvTabulationAvant;
    case VK_RETURN:
        return AShift ? tvAucune : tvRetour;
    case VK_PRIOR:
        return tvPageHaut;
    case VK_NEXT:
        return tvPageBas;
    case VK_END:
        return ACtrl ? tvFin : tvAucune;
    case VK_HOME:
        return ACtrl ? tvDebut : tvAucune;
    case VK_LEFT:
        return AuDebut || ACtrl ? tvFlecheGauche : tvAucune;
    case VK_UP:
        return AShift ? tvAucune : tvFlecheHaut;
    case VK_RIGHT:
        return AFin || ACtrl ? tvFlecheDroite : tvAucune;
    case VK_DOWN:
        return AShift ? tvAucune : tvFlecheBas;
    default:
        return tvAucune;
    }
}

void SetEtat(TEtatSaisie AEtat) {
    TSingletonGestionSaisies::SetEtatSaisie(AEtat);
}

bool ValideeAilleurs() {
    return I_Saisies::EtatSaisie == esValidationParClickAilleurs ||
           I_Saisies::EtatSaisie == esValidationParSortirSiEnSaisie;
}

bool Abandonnee() {
    return I_Saisies::EtatSaisie == esAnnulation || I_Saisies::EtatSaisie == esError;
}

template <class TChamp>
void PreparerSurHote(TChamp* AChamp, TWinControl* AHote, const TRect& ARect, bool AAutoSelect,
                     bool ARefuserVide) {
    AChamp->SetHeight(ARect.Height());
    AChamp->SetParent(AHote);
    AChamp->AutoSelect = AAutoSelect;
    AChamp->RefuserVide = ARefuserVide;
}

// The facade's rectangle; a control without the interface has none.
bool RectFacade(TWinControl* AControle, int32_t AGenre, TRect& AR) {
    auto* facade = plateforme::InterfaceDeclaree<IControleFacadeEdition>(AControle);
    if (!facade) return false;
    facade->GetRectEdition(AR, AGenre);
    return true;
}

} // namespace

bool ValiderParTouches(std::initializer_list<uint16_t> ATouches, uint16_t Key, TShiftState Shift,
                       bool AuDebut, bool AFin, TypeToucheDeValidation& ATouche) {
    if (std::find(ATouches.begin(), ATouches.end(), Key) == ATouches.end()) return false;
    const TypeToucheDeValidation touche =
        ToucheValidante(Key, Shift.Contient(ssShift), Shift.Contient(ssCtrl), AuDebut, AFin);
    if (touche == tvAucune) return false;
    ATouche = touche;
    return true;
}

bool ValiderParEntree(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                      TypeToucheDeValidation& ATouche) {
    return ValiderParTouches({VK_RETURN}, Key, Shift, AuDebut, AFin, ATouche);
}

bool ValiderParEntreeOuTab(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                           TypeToucheDeValidation& ATouche) {
    return ValiderParTouches({VK_RETURN, VK_TAB}, Key, Shift, AuDebut, AFin, ATouche);
}

void MessageSaisieIncorrecte(const String& ATitre, const String& ATexte) {
    I_MessageSimple::AfficherMessageSimple(true, ATexte, ATitre, tmsInformationSimple, bmsValider,
                                           nullptr, false, true, 1, 0);
}

// --- TCadreSaisie --------------------------------------------------------------------------

TCadreSaisie::TCadreSaisie(TWinControl* AHote)
    : FForme(dynamic_cast<TCustomForm*>(GetParentForm(AHote))) {
    if (FForme) FKeyPreview = std::exchange(FForme->KeyPreview, false);
}

TCadreSaisie::~TCadreSaisie() {
    RestaurerGestionnaireExceptions();
    if (FForme) FForme->KeyPreview = FKeyPreview;
    if (FChamp) {
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        FChamp->Free();
    }
}

void TCadreSaisie::Inscrire(TWinControl* AChamp) {
    FChamp = AChamp;
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(Ref<IControleDynamiqueSaisie>(
        plateforme::InterfaceDeclaree<IControleDynamiqueSaisie>(AChamp)));
}

void TCadreSaisie::RemplacerGestionnaireExceptions() {
    if (!Application || FRemplace) return;
    FAncienGestionnaire = Application->OnException;
    Application->OnException = [](TObject*, const Exception& E) {
        SetEtat(esError);
        Application->ShowException(E);
    };
    FRemplace = true;
}

void TCadreSaisie::RestaurerGestionnaireExceptions() {
    if (!FRemplace) return;
    FRemplace = false;
    if (Application) Application->OnException = std::move(FAncienGestionnaire);
    FAncienGestionnaire = nullptr;
}

bool TCadreSaisie::TraiterMessage() {
    if (Application && !Application->Terminated()) Application->HandleMessage();
    if (Application && !Application->Terminated()) return true;
    SetEtat(esAnnulation);
    return false;
}

// --- text ----------------------------------------------------------------------------------

bool SaisirTexte(TWinControl* AControle, const TRect& ARect, int32_t AMaxLength, bool AAutoSelect,
                 bool ARefuserVide, const TypeValidationSaisie& AValidation,
                 TypeToucheDeValidation& ATouche, String& ATexte,
                 const TypeProcKeyOverride& AFiltre, bool AAnnulerSiInchange) {
    TCadreSaisie cadre(AControle);
    auto* champ = Creer<TChampsSaisieSimple>(AControle);
    cadre.Inscrire(champ);
    PreparerSurHote(champ, AControle, ARect, AAutoSelect, ARefuserVide);
    champ->SetMaxLength(AMaxLength);
    champ->SetText(ATexte);
    cadre.RemplacerGestionnaireExceptions();
    champ->Validation = AValidation ? AValidation : TypeValidationSaisie(&ValiderParEntree);
    champ->Filtre = AFiltre;
    champ->SetBoundsRect(I_Saisies::RectSaisiePourControle(AControle, ARect));
    champ->SetVisible(true);
    // The focus goes only to a window that exists.
    champ->Handle();
    DonnerFocusSiPossible(champ);

    while (I_Saisies::EtatSaisie == esInit && TCadreSaisie::TraiterMessage()) {
    }

    champ->SetVisible(false);
    cadre.RestaurerGestionnaireExceptions();
    ATouche = champ->Touche;
    const String texte = champ->Text();
    if (ValideeAilleurs() &&
        ((ARefuserVide && texte.empty()) || (AAnnulerSiInchange && texte == ATexte)))
        SetEtat(esAnnulation);
    if (Abandonnee()) return false;
    ATexte = texte;
    return true;
}

bool SaisirTexteSurFacade(TWinControl* AControle, int32_t AMaxLength, bool AAutoSelect,
                          bool ARefuserVide, const TypeValidationSaisie& AValidation,
                          TypeToucheDeValidation& ATouche, String& ATexte,
                          const TypeProcKeyOverride& AFiltre) {
    ATouche = tvAucune;
    TRect r;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || !RectFacade(AControle, 0, r))
        return false;
    return SaisirTexte(AControle, r, AMaxLength, AAutoSelect, ARefuserVide, AValidation, ATouche,
                       ATexte, AFiltre, true);
}

// --- integer -------------------------------------------------------------------------------

bool SaisirEntier(TWinControl* AControle, const TRect& ARect, bool AAutoriserNegatif, int32_t AMin,
                  int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                  const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                  int32_t& AValeur, bool& AIndefini, bool AAutoriserVide, bool AAfficherIndefini,
                  const String& AMessage, bool AAnnulerSiInchange) {
    TCadreSaisie cadre(AControle);
    auto* champ = Creer<TChampsSaisieEntier>(AControle);
    cadre.Inscrire(champ);
    PreparerSurHote(champ, AControle, ARect, AAutoSelect, ARefuserVide);
    champ->SetBornes(AAutoriserNegatif, AMin, AMax);
    champ->SetVideAutorise(AAutoriserVide);
    const auto poserTexteInitial = [&] {
        if (AAfficherIndefini)
            champ->AfficherIndetermine(String());
        else if (AAutoriserVide && AIndefini)
            champ->SetText(String());
        else
            champ->SetValeur(AValeur);
    };
    poserTexteInitial();
    cadre.RemplacerGestionnaireExceptions();
    champ->Validation = AValidation ? AValidation : TypeValidationSaisie(&ValiderParEntree);
    champ->PlacerSur(I_Saisies::RectSaisiePourControle(AControle, ARect), true);

    while (TCadreSaisie::TraiterMessage()) {
        const TEtatSaisie etat = I_Saisies::EtatSaisie;
        if (etat == esInit) continue;
        // An input ended in error gives no value: nothing to check.
        if (etat == esAnnulation || etat == esError) break;
        if (champ->EstIndetermine()) {
            SetEtat(esAnnulation);
            break;
        }
        if (champ->DansLesBornes()) break;
        if (etat != esValidationParSortirSiEnSaisie) {
            MessageSaisieIncorrecte(RS_SaisieIncorrecte,
                                    AMessage.empty() ? Format(RS_NombreHorsBornes, {AMin, AMax})
                                                     : AMessage);
            if (champ->CanFocus()) {
                poserTexteInitial();
                SetEtat(esInit);
                DonnerFocusSiPossible(champ);
                champ->SelectAll();
                continue;
            }
        }
        SetEtat(esAnnulation);
        break;
    }

    champ->SetVisible(false);
    cadre.RestaurerGestionnaireExceptions();
    ATouche = champ->Touche;
    if (ValideeAilleurs() &&
        ((ARefuserVide && champ->EstVide()) || (AAnnulerSiInchange && champ->Valeur() == AValeur)))
        SetEtat(esAnnulation);
    if (Abandonnee()) return false;
    AValeur = champ->Valeur();
    AIndefini = champ->EstVide();
    return true;
}

bool SaisirEntier(TWinControl* AControle, const TRect& ARect, bool AAutoriserNegatif, int32_t AMin,
                  int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                  const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                  int32_t& AValeur, bool AAfficherIndefini, const String& AMessage,
                  bool AAnnulerSiInchange) {
    bool indefini = false;
    return SaisirEntier(AControle, ARect, AAutoriserNegatif, AMin, AMax, AAutoSelect, ARefuserVide,
                        AValidation, ATouche, AValeur, indefini, false, AAfficherIndefini, AMessage,
                        AAnnulerSiInchange);
}

bool SaisirEntierSurFacade(TWinControl* AControle, bool AAutoriserNegatif, int32_t AMin,
                           int32_t AMax, bool AAutoSelect, bool ARefuserVide,
                           const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                           int32_t& AValeur, bool AAfficherIndefini, const String& AMessage) {
    ATouche = tvAucune;
    TRect r;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || !RectFacade(AControle, 2, r))
        return false;
    return SaisirEntier(AControle, r, AAutoriserNegatif, AMin, AMax, AAutoSelect, ARefuserVide,
                        AValidation, ATouche, AValeur, AAfficherIndefini, AMessage, true);
}

} // namespace SaisieEnPlace

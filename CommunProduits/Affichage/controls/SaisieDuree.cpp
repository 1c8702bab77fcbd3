#include "CommunProduits/Affichage/controls/SaisieDuree.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_ControleFacadeEdition.h"
#include "foundation/values/Duree.h"
#include "foundation/values/Times.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>

KT_CHAINE_RESSOURCE(RS_FormatDureeInvalide, u"La valeur saisie n'a pas le format attendu");
KT_CHAINE_RESSOURCE(RS_HeureHorsBornes, u"L'heure doit être comprise entre %s et %s");
KT_CHAINE_RESSOURCE(RS_DureeHorsBornes, u"La durée doit être comprise entre %s et %s.");

KT_DEFINIR_CLASSE(TChampsSaisieDuree, TKtEditEnPlace, IControleDynamiqueSaisie)
KT_DEFINIR_MESSAGES(TChampsSaisieDuree, KT_MESSAGE(WM_KILLFOCUS, WMKillFocus),
                    KT_MESSAGE(CM_EXIT, CMExit), KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey))

namespace {

// The bounds the field takes, in days.
constexpr double BorneMaximale = 20000;

int32_t EnMinutes(double ADuree) {
    return static_cast<int32_t>(Duree::DureeEnUnites(ADuree, Duree::FacteurMinutes));
}

bool CaractereDecimalPermis(Char AKey) {
    return (AKey >= u'0' && AKey <= u'9') || AKey == u'\b' || AKey == u'.' || AKey == u',' ||
           AKey == FormatSettings.DecimalSeparator || AKey == u'-' || AKey == u'+';
}

void QuitterSiEnSaisie() {
    if (I_Saisies::EtatSaisie == esInit)
        TSingletonGestionSaisies::SetEtatSaisie(esValidationParClickAilleurs);
}

String TexteInitial(double ADuree, double ASequence, TypeOptionsSaisieDuree AOptions,
                    bool AModeHeure) {
    if (AOptions.Contient(SD_AutoriserValeurIndefinie) && Duree::EstIndefinie(ADuree))
        return String();
    if (AOptions.Contient(SD_EnSequence) && EnMinutes(ASequence) != 0)
        return Format(u"%.2f", {ADuree / ASequence});
    if (AOptions.Contient(SD_EnCentieme))
        return TCustomTime::HeureEnChaine(TCustomTime::MinuteToCentihour(EnMinutes(ADuree)), true,
                                          true, String());
    if (AModeHeure) return TCustomTime::FormatHeure(ADuree);
    return TCustomTime::MinuteToString(EnMinutes(ADuree), false);
}

} // namespace

TChampsSaisieDuree::TChampsSaisieDuree(TWinControl* AHote, const TRect& ARect, double AMin,
                                       double AMax, double ASequence,
                                       TypeOptionsSaisieDuree AOptions)
    : TKtEditEnPlace(AHote) {
    ModeHeure = AOptions.Contient(SD_TraitementHeure);
    SetVisible(false);
    TSingletonGestionSaisies::SetEtatSaisie(esInit);
    SetBorderStyle(bsNone);
    DureeMin = AMin;
    DureeMax = AMax;
    SetHeight(ARect.Height());
    DureeSequence = ASequence;
    AutoriserVide =
        AOptions.Contient(SD_AutoriserValeurVide) || AOptions.Contient(SD_AutoriserValeurIndefinie);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    Options = AOptions;
    SetTabStop(false);
}

TSaisieHoraire::TypeErreurSaisieHoraire TChampsSaisieDuree::Valider(double& ADuree) {
    const String texte = Text();
    if (texte.empty() && AutoriserVide) return TSaisieHoraire::esAucune;
    return TSaisieHoraire::ValiderSaisie(texte, Options, DureeMin, DureeMax, DureeSequence, ADuree);
}

String TChampsSaisieDuree::TexteBorne(double ABorne) const {
    if (Options.Contient(SD_EnSequence)) return Format(u"%n", {ABorne / DureeSequence});
    if (Options.Contient(SD_EnCentieme))
        return TCustomTime::CentihourToString(TCustomTime::MinuteToCentihour(EnMinutes(ABorne)),
                                              false);
    return TCustomTime::MinuteToString(EnMinutes(ABorne), false);
}

void TChampsSaisieDuree::MessageErreur(TSaisieHoraire::TypeErreurSaisieHoraire ACode) {
    String texte;
    if (ACode == TSaisieHoraire::esFormatInvalide)
        texte = RS_FormatDureeInvalide;
    else if (ACode == TSaisieHoraire::esDureeHorsLimite)
        texte = Format(ModeHeure ? RS_HeureHorsBornes : RS_DureeHorsBornes,
                       {TexteBorne(DureeMin), TexteBorne(DureeMax)});
    else
        return;
    I_MessageSimple::AfficherMessageSimple(true, texte, String(), tmsInformation, bmsValider,
                                           nullptr, false, true, 1, 0);
}

void TChampsSaisieDuree::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (!KtChampsSaisie::TraiterTouche(this, AKey, AShift, false,
                                       &SaisieEnPlace::ValiderParEntreeOuTab, Touche)) {
        TKtEditEnPlace::KeyDown(AKey, AShift);
        return;
    }
    if (I_Saisies::EtatSaisie == esValidationParClavier) Perform(CM_EXIT, 0, 0);
}

void TChampsSaisieDuree::KeyPress(Char& AKey) {
    if (!(Options.Contient(SD_EnCentieme) && Options.Contient(SD_EnSequence))) {
        TKtEditEnPlace::KeyPress(AKey);
        return;
    }
    constexpr Char CtrlC = 3, CtrlV = 22, CtrlX = 24;
    if (AKey == 0 || AKey == CtrlC || AKey == CtrlV || AKey == CtrlX ||
        CaractereDecimalPermis(AKey))
        TCustomEdit::KeyPress(AKey);
    else
        AKey = 0;
}

void TChampsSaisieDuree::WMKillFocus(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieDuree::ClassInfo(), AMessage);
    QuitterSiEnSaisie();
}

void TChampsSaisieDuree::CMExit(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieDuree::ClassInfo(), AMessage);
    QuitterSiEnSaisie();
}

void TChampsSaisieDuree::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieDuree::ClassInfo(), AMessage);
    KtChampsSaisie::AdapterPolice(this);
}

void TChampsSaisieDuree::CMWantSpecialKey(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieDuree::ClassInfo(), AMessage);
    if (KtChampsSaisie::EstToucheSpecialeTexte(AMessage.WParam)) AMessage.Result = 1;
}

namespace SaisieDuree {

bool SaisirDuree(TWinControl* AHote, const TRect& ARect, double AMin, double AMax, double ASequence,
                 TypeToucheDeValidation& ATouche, double& ADuree, TypeOptionsSaisieDuree AOptions) {
    ATouche = tvAucune;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    AMax = std::min(AMax, BorneMaximale);
    AMin = std::max(AMin, -BorneMaximale);

    SaisieEnPlace::TCadreSaisie cadre(AHote);
    auto* champ = Creer<TChampsSaisieDuree>(AHote, ARect, AMin, AMax, ASequence, AOptions);
    cadre.Inscrire(champ);
    champ->SetAlignment(champ->ModeHeure ? taLeftJustify : taRightJustify);
    champ->SetParent(AHote);
    champ->SetMaxLength(12);
    const String initial = TexteInitial(ADuree, ASequence, AOptions, champ->ModeHeure);
    champ->SetText(initial);
    champ->AutoSelect = true;
    cadre.RemplacerGestionnaireExceptions();
    champ->Handle();
    champ->SetBoundsRect(I_Saisies::RectSaisiePourControle(AHote, ARect));
    champ->SetVisible(true);
    DonnerFocusSiPossible(champ);

    // Read into a copy: a refused text must not reach the caller's value.
    double lue = ADuree;
    while (SaisieEnPlace::TCadreSaisie::TraiterMessage()) {
        const TEtatSaisie etat = I_Saisies::EtatSaisie;
        if (etat == esInit) continue;
        if (etat == esAnnulation || etat == esError) break;
        const auto code = champ->Valider(lue);
        if (code == TSaisieHoraire::esAucune) break;
        if (etat != esValidationParSortirSiEnSaisie) {
            champ->MessageErreur(code);
            if (champ->CanFocus()) {
                champ->SetText(initial);
                TSingletonGestionSaisies::SetEtatSaisie(esInit);
                DonnerFocusSiPossible(champ);
                champ->SelectAll();
                continue;
            }
        }
        TSingletonGestionSaisies::SetEtatSaisie(esAnnulation);
        break;
    }

    champ->SetVisible(false);
    cadre.RestaurerGestionnaireExceptions();
    ATouche = champ->Touche;
    if (I_Saisies::EtatSaisie == esAnnulation || I_Saisies::EtatSaisie == esError) return false;
    if (champ->EstVide())
        ADuree = AOptions.Contient(SD_AutoriserValeurIndefinie) ? Duree::DureeIndefinie : 0.0;
    else
        ADuree = lue;
    return true;
}

bool SaisirHeure(TWinControl* AHote, const TRect& ARect, const TypeValidationSaisie&,
                 TypeToucheDeValidation& ATouche, double& AHeure, String& ATexte) {
    const bool r = SaisirDuree(AHote, ARect, 0, 1, 0, ATouche, AHeure,
                               TypeOptionsSaisieDuree{SD_TraitementHeure});
    ATexte = TCustomTime::FormatHeure(AHeure);
    return r;
}

bool SaisirHeureSurFacade(TWinControl* AControle, const TypeValidationSaisie& AValidation,
                          TypeToucheDeValidation& ATouche, double& AHeure, String& ATexte) {
    ATexte.clear();
    ATouche = tvAucune;
    auto* facade = plateforme::InterfaceDeclaree<IControleFacadeEdition>(AControle);
    if (!facade) return false;
    TRect r;
    facade->GetRectEdition(r, 2);
    return SaisirHeure(AControle, r, AValidation, ATouche, AHeure, ATexte);
}

} // namespace SaisieDuree

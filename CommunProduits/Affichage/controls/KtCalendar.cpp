#include "CommunProduits/Affichage/controls/KtCalendar.h"

#include "foundation/values/DateFormat.h"
#include "platform/rtl/Format.h"

#include <utility>

KT_DEFINIR_CLASSE(TKtEditDateCalendar, TCustomMaskEdit)

TKtEditDateCalendar::TKtEditDateCalendar(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    String masque;
    DateFormat::FormatsDateCourte(FFormat, masque, FTexteVide);
    SetEditMask(masque);
    SetDate(plateforme::MaintenantLocal());
}

void TKtEditDateCalendar::SetDate(TDateTime AValue) {
    FDate = AValue;
    const String texte =
        AValue == 0 ? FTexteVide : DateFormat::FormaterDateHeure(FFormat, AValue, FormatSettings);
    FEnCours = true;
    if (texte != Text()) SetText(texte);
    FEnCours = false;
}

void TKtEditDateCalendar::SetTodayDefault(bool AValue) {
    FTodayDefault = AValue;
    if (AValue) SetDate(plateforme::MaintenantLocal());
}

void TKtEditDateCalendar::Change() {
    Word annee = 0, mois = 0, jour = 0;
    // Only a whole date is taken: a day alone leaves the others at 0.
    if (!FEnCours && DateFormat::DecomposerDateSaisie(Text(), annee, mois, jour) && annee != 0 &&
        mois != 0 && jour != 0)
        FDate = plateforme::DateTimeDepuisElements(annee, mois, jour, 0, 0, 0, 0);
    TCustomMaskEdit::Change();
}

#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"

KT_DEFINIR_CLASSE(TFormEditCustomDicts, TKtSkinForm)

TFormEditCustomDicts::TFormEditCustomDicts(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

void TFormEditCustomDicts::KtSkinFormCreate(TObject* /*Sender*/) {}
void TFormEditCustomDicts::FormKeyUp(TObject* /*Sender*/, uint16_t& /*Key*/,
                                     TShiftState /*Shift*/) {}
void TFormEditCustomDicts::CBDictNamesChange(TObject* /*Sender*/) {}
void TFormEditCustomDicts::LBWordsClick(TObject* /*Sender*/) {}
void TFormEditCustomDicts::BtnAddClick(TObject* /*Sender*/) {}
void TFormEditCustomDicts::BtnModClick(TObject* /*Sender*/) {}
void TFormEditCustomDicts::BtnDelClick(TObject* /*Sender*/) {}
void TFormEditCustomDicts::BtnOKClick(TObject* /*Sender*/) {}
void TFormEditCustomDicts::MettreAJourBoutons() {}

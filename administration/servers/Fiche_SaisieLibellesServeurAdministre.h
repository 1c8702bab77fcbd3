#pragma once
// The dialog where the user edits the name and the description of an administered server;
// the entity's label action opens it with the current labels and sends the two texts on
// "Valider" (modal result 1).

#include "CommunProduits/Affichage/base/KtSkinForm.h"

class TEdit;
class TKtButton;
class TLabel;

class TFicheSaisieLibellesServeurAdministre : public TKtSkinForm {
    KT_CLASSE(TFicheSaisieLibellesServeurAdministre, TKtSkinForm)
public:
    explicit TFicheSaisieLibellesServeurAdministre(TComponent* AOwner);
    ~TFicheSaisieLibellesServeurAdministre() override;

    TLabel* LabelNom = nullptr;
    TLabel* LabelDescription = nullptr;
    TEdit* EditNom = nullptr;
    TEdit* EditDescription = nullptr;
    TKtButton* BtnAnnuler = nullptr;
    TKtButton* BtnValider = nullptr;

    void KtSkinFormArrondieCreate(TObject* Sender);
    // "Valider" only while the name is not empty.
    void EditNomChange(TObject* Sender);

    void SetLibelles(const String& ANom, const String& ADescription);
    String GetNom() const;
    String GetDescriptif() const;

    // Shown modally above the main form, prefilled; True on "Valider" with the new labels.
    static bool Saisir(String& ANom, String& ADescriptif);
};

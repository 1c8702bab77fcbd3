#pragma once
// The choice of a certificate of a store: its certificates listed with their subject, issuer
// and end of validity, the expired ones marked; "Valider" or a double click chooses the
// selected one, "Annuler" none. An empty store says so, and nothing can be chosen.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/DessinElements.h"

#include <cstdint>
#include <vector>

class ICertificat;
class IMagasinCertificats;
class TCanvas;
class TKtButton;
class TKtLabel;
class TKtListBox;
class TKtSkinPanel;

// One line of the list.
struct TypeLigneCertificat {
    String Sujet;
    String Emetteur;
    // The short date of the end of validity, followed by the expiry mark when past.
    String Expiration;
    bool Expire = false;
};

namespace FicheChoixCertificat {

// The line of a certificate at AHeureSysteme (milliseconds since 1601, UTC).
TypeLigneCertificat Ligne(const Ref<ICertificat>& ACertificat, int64_t AHeureSysteme);
// Draws a line in its columns (left edges relative to ARect); an expired one in the
// inactive text colour unless selected.
void DessinerLigne(TCanvas& ACanvas, const TRect& ARect, const TypeLigneCertificat& ALigne,
                   TOwnerDrawState AEtat, int32_t AColonneEmetteur, int32_t AColonneExpiration);

// The dialog, modal, over the form of AParent (or the main form); nil when cancelled.
Ref<ICertificat> Choisir(const Ref<IMagasinCertificats>& AMagasin, HWND AParent);

} // namespace FicheChoixCertificat

class TFicheChoixCertificat : public TKtSkinForm {
    KT_CLASSE(TFicheChoixCertificat, TKtSkinForm)
public:
    explicit TFicheChoixCertificat(TComponent* AOwner);
    ~TFicheChoixCertificat() override;

    // --- published, as the form lays them out ---
    TKtLabel* LabelInvite = nullptr;
    TKtSkinPanel* PanelEntetes = nullptr;
    TKtLabel* LabelSujet = nullptr;
    TKtLabel* LabelEmetteur = nullptr;
    TKtLabel* LabelExpiration = nullptr;
    TKtListBox* ListeCertificats = nullptr;
    TKtLabel* LabelAucun = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnValider = nullptr;
    TKtButton* BtnAnnuler = nullptr;

    void FormCreate(TObject* Sender);
    void ListeCertificatsClick(TObject* Sender);
    void ListeCertificatsDblClick(TObject* Sender);
    void ListeCertificatsDrawItem(TWinControl* Control, int32_t Index, const TRect& Rect,
                                  TOwnerDrawState State);

    // Lists the store's certificates, the first one selected.
    void Remplir(const Ref<IMagasinCertificats>& AMagasin);
    const std::vector<TypeLigneCertificat>& Lignes() const { return FLignes; }
    // The selected certificate, or nil.
    Ref<ICertificat> Selection();

private:
    void MettreAJourBoutons();

    std::vector<Ref<ICertificat>> FCertificats;
    std::vector<TypeLigneCertificat> FLignes;
};

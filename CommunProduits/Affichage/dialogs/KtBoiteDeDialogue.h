#pragma once
// The form every message box and small dialog is made of: a content control at the top (not
// owned), a bottom row of standard buttons chosen from a fixed set, a size fitted around the
// content, and an answer that depends only on the button that closed the box.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <cstdint>

class TKtButton;
class TKtSkinPanel;

enum TKtBDBouton : uint8_t {
    KtBAucun,
    KtBYes,
    KtBYesToAll,
    KtBNo,
    KtBNoToAll,
    KtBCancel,
    KtBOK,
    KtBRetry,
    KtBVoirDonnees,
    KtBExtraireDonnees,
    KtBFermer,
    KtBCreer,
    KtBInterrompre,
    KtBExporter,
    KtBRappErr,
    KtBSuppression,
    KtBInfo
};
KT_INFOS_ENUMERATION(TKtBDBouton, KtBAucun, KtBYes, KtBYesToAll, KtBNo, KtBNoToAll, KtBCancel,
                     KtBOK, KtBRetry, KtBVoirDonnees, KtBExtraireDonnees, KtBFermer, KtBCreer,
                     KtBInterrompre, KtBExporter, KtBRappErr, KtBSuppression, KtBInfo)
using TKtBDBoutons = Ensemble<TKtBDBouton>;

namespace KtBoiteDeDialogue {

constexpr int32_t NombreBoutons = KtBInfo + 1;
// Pixels between two buttons and from the right edge (not scaled).
constexpr int32_t EcartBoutons = 6;
constexpr int32_t HauteurPanneauBoutons = 32;
constexpr int32_t LargeurFrame96 = 3;
// The answers of Créer and Interrompre: their own, never the 0 of a box closed without a
// button. Interrompre takes the standard abort result; Créer 11, which no other button and
// no box answers.
constexpr int32_t ResultatCreer = 11;
constexpr int32_t ResultatInterrompre = 3;

// The caption of a button (empty for KtBAucun and KtBInfo).
String LibelleBouton(TKtBDBouton ABouton);

} // namespace KtBoiteDeDialogue

class TKtCustomBoiteDeDialogue : public TKtSkinForm {
    KT_CLASSE(TKtCustomBoiteDeDialogue, TKtSkinForm)
public:
    // A skinned window of skin kind 1 built in code, captioned ATitre. The content (may be
    // null) is put on the box with no alignment; the header, the caption and the buttons are
    // made once the object is built (ApresCreation).
    TKtCustomBoiteDeDialogue(TComponent* AOwner, TKtBDBoutons ABoutons, const String& ATitre,
                             TControl* AContenu);
    ~TKtCustomBoiteDeDialogue() override;

    // Yes and Suppression 6, YesToAll 14, No 7, NoToAll 13, Cancel 2, OK, VoirDonnees,
    // ExtraireDonnees, Fermer, Exporter and RappErr 1, Retry 4, Créer 11, Interrompre 3,
    // KtBAucun and KtBInfo 0.
    static int32_t ResultatModal(TKtBDBouton ABouton);
    // The nearest box up the parent chain; null when none (or for null).
    static TKtCustomBoiteDeDialogue* TrouverBoiteDeDialogue(TControl* AControle);

    TKtBDBoutons Boutons() const { return FBoutons; }
    // Replaces the buttons (KtBAucun dropped) and rebuilds them; no button hides the row.
    void SetBoutons(TKtBDBoutons AValeur);
    // Imposes the content size (the automatic fit goes off), then fits the box.
    void SetTailleContenu(int32_t AWidth, int32_t AHeight);
    // Fits the box around its content; with AAvecMinimum at least 450 x 80 at 96 dpi.
    void AjusterTaille(bool AAvecMinimum);
    void SetEvenementBouton(TKtBDBouton ABouton, TNotifyEvent AEvenement);
    // The focus to that button, or to the button row when it is absent, when it can take it;
    // called while the box is being shown (its show event), the focus is set once it shows.
    void DonnerFocusBouton(TKtBDBouton ABouton);
    // Presses a button as a click would (an absent one is not pressed).
    void AppuyerBouton(TKtBDBouton ABouton);
    TKtBDBouton BoutonPresse() const { return FBoutonPresse; }
    // The button's control; null when absent.
    TKtButton* ControleBouton(TKtBDBouton ABouton) const { return FControlesBoutons[ABouton]; }
    TKtSkinPanel* PanneauBoutons() const { return FPanneauBoutons; }
    TControl* Contenu() const { return FContenu; }
    int32_t LargeurFrame() const { return FLargeurFrame; }

    // Above the content; nothing here.
    virtual void CreerEntete() {}
    virtual int32_t HauteurEntete() { return 0; }
    virtual void MettreAJourAide() {}
    // The form's caption here.
    virtual void SetTitre(const String& ATitre);
    // Always modal here.
    virtual void Afficher(bool AModal);

    // The owner form becomes the popup parent; the answer is ResultatModal of the button
    // pressed (0 when closed without one).
    TModalResult ShowModal() override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    // Escape presses Cancel, else NoToAll, else No, else Fermer (even absent).
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

protected:
    void AvantPremierAffichage() override;
    // The header, the caption, the buttons, ApresConstructionBoite, then centred on the
    // owner and fitted.
    void ApresCreation() override;
    // What a descendant's creation adds once the box is built, before it is fitted.
    virtual void ApresConstructionBoite() {}
    int32_t HauteurPanneauBoutons() const;

private:
    void CreerBoutons();
    void PlacerBoutons();
    void CalculerLargeurMinimale();
    void ClicBouton(TKtBDBouton ABouton);
    void RetenirFocus(TWinControl* ACible);
    void Fermer();

    TControl* FContenu = nullptr;
    TKtBDBoutons FBoutons;
    TKtSkinPanel* FPanneauBoutons = nullptr;
    std::array<TKtButton*, KtBoiteDeDialogue::NombreBoutons> FControlesBoutons{};
    std::array<int32_t, KtBoiteDeDialogue::NombreBoutons> FLargeursBoutons{};
    std::array<TNotifyEvent, KtBoiteDeDialogue::NombreBoutons> FEvenementsBoutons;
    std::array<bool, KtBoiteDeDialogue::NombreBoutons> FBoutonsActifs{};
    TKtBDBouton FBoutonPresse = KtBAucun;
    int32_t FLargeurContenu = 0;
    int32_t FHauteurContenu = 0;
    bool FAjustementAuto = true;
    int32_t FLargeurFrame = KtBoiteDeDialogue::LargeurFrame96;
    // Kept from the constructor for ApresCreation.
    String FTitreCreation;
    TKtBDBoutons FBoutonsCreation;
};

// The general box: single border; a one-pixel frame when the border is removed.
class TKtBoiteDeDialogueGenerale : public TKtCustomBoiteDeDialogue {
    KT_CLASSE(TKtBoiteDeDialogueGenerale, TKtCustomBoiteDeDialogue)
public:
    TKtBoiteDeDialogueGenerale(TComponent* AOwner, TKtBDBoutons ABoutons, const String& ATitre,
                               TControl* AContenu);

protected:
    void Paint(TCanvas& ACanvas) override;
};

#pragma once
// The program's message boxes over the dialog box: a borderless window with a coloured title
// bar carrying an icon and the title, a frame in the title's colour, the content and the
// buttons. Three kinds: information, confirmation and form box. A box may wait in the queue of
// pending messages, so that two queued boxes are never on screen at once.

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "foundation/services/ServiceKorva.h"

#include <deque>
#include <vector>

class TKtPanelTitre;
class TPileMessagesEnAttente;
struct TypeInfoChar;

class IGestionEmpilable : public virtual IInterface {
    KT_INTERFACE(IGestionEmpilable, "{026E9895-F86C-4C04-83E3-C974CDAEFD62}")
public:
    virtual void SetMiseEnAttente(bool AValeur) = 0;
};

extern const TChaineRessource RS_KtMessageInformation;
extern const TChaineRessource RS_KtMessageConfiramtion;

namespace KtMessages {

// Title colours ($BBGGRR) of the kinds, and of a title before its kind sets it.
constexpr TColor CouleurInformation = 0x65941B;
constexpr TColor CouleurConfirmation = 0x5555E5;
constexpr TColor CouleurFiche = 0x198FF3;
constexpr TColor CouleurTitreInitiale = 0xA35588;

// AEntete + " - " + the application's display name, else the executable's name without its
// extension.
String CaptionAvecApplication(const String& AEntete);

} // namespace KtMessages

class TKtCustomMessage : public TKtCustomBoiteDeDialogue, public virtual IGestionEmpilable {
    KT_CLASSE(TKtCustomMessage, TKtCustomBoiteDeDialogue)
    KT_TABLE_MESSAGES(TKtCustomMessage)
public:
    using TKtCustomBoiteDeDialogue::TKtCustomBoiteDeDialogue;
    // Leaves the queue of pending messages, tells the main form.
    ~TKtCustomMessage() override;

    void SetMiseEnAttente(bool AValeur) override { FMiseEnAttente = AValeur; }
    bool MiseEnAttente() const { return FMiseEnAttente; }
    bool EstModale() override { return false; }
    // Unqueued: shown modally at once. Queued and not modal: queued, freed on close, returns at
    // once. Queued and modal: waits until no queued box is visible, then the queue is shown;
    // when the application terminates meanwhile, the box stays queued, unshown.
    void Afficher(bool AModal) override;

    void CreerEntete() override;
    int32_t HauteurEntete() override;
    void MettreAJourAide() override;
    void SetTitre(const String& ATitre) override;

    void SetCouleurTitre(TColor AColor);
    TColor CouleurTitre() const;
    void SetIconeTitre(const TypeInfoChar& AInfoChar);
    // The icon shown; empty before one is set.
    const TypeInfoChar& IconeTitre() const;
    const String& Titre() const;
    TKtPanelTitre* PanelTitre() const { return FPanelTitre; }
    // The title's help: the form's help sheet when named and the help-sheet service is
    // there, else OnAide.
    void ClicAide(TObject* Sender);
    TNotifyEvent OnAide;

protected:
    void ApresConstructionBoite() override;
    // Title colour, icon and queue switch of the kind; here only the queue switch, False.
    virtual void InitialiserApparence() { FMiseEnAttente = false; }
    virtual void SurAffichage(TObject* Sender);
    // Exactly {Fermer} focuses "&Fermer"; else Yes when present.
    virtual void DonnerFocusBoutonDefaut();

private:
    // Until no box of the queue's list is visible; False when the application terminates.
    bool AttendreSonTour(TPileMessagesEnAttente& APile);
    void WMNCPaint(TMessage& AMessage);
    void DeplacerSurClic(TControl* AControle);

    bool FMiseEnAttente = false;
    TKtPanelTitre* FPanelTitre = nullptr;
};

class TKtInformation : public TKtCustomMessage {
    KT_CLASSE(TKtInformation, TKtCustomMessage)
public:
    TKtInformation(TComponent* AOwner, TControl* AContenu);

protected:
    TKtInformation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu);
    void InitialiserApparence() override;
};

class TKtConfirmation : public TKtCustomMessage {
    KT_CLASSE(TKtConfirmation, TKtCustomMessage)
public:
    TKtConfirmation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu);

protected:
    void InitialiserApparence() override;
};

// A box around a form or control, with a Close button.
class TKtMrFiche : public TKtCustomMessage {
    KT_CLASSE(TKtMrFiche, TKtCustomMessage)
public:
    TKtMrFiche(TComponent* AOwner, const String& ATitre, TControl* AContenu);

protected:
    void InitialiserApparence() override;
};

// The first-in first-out queue of boxes waiting for their turn, and the boxes it shows; it
// owns neither. An idle service: when none of its boxes is visible, it shows the queue.
class TPileMessagesEnAttente : public TServiceKorvaNonReentrant {
    KT_CLASSE(TPileMessagesEnAttente, TServiceKorvaNonReentrant)
public:
    TPileMessagesEnAttente();
    ~TPileMessagesEnAttente() override;

    void Empiler(TKtCustomMessage* AMessage);
    // The oldest waiting box, taken out; null when none.
    TKtCustomMessage* Depiler();
    bool EstNonVide() const { return !FAttente.empty(); }
    // The last shown box that is visible.
    bool TrouverMessageVisible(TKtCustomMessage*& AMessage) const;
    // Shown modally, listed while shown.
    void MontrerMessage(TKtCustomMessage* AMessage);
    void AfficherTous();
    // A box that goes away leaves the queue and the list.
    void Retirer(TKtCustomMessage* AMessage);
    bool Executer() override;

private:
    std::deque<TKtCustomMessage*> FAttente;
    std::vector<TKtCustomMessage*> FAffiches;
};

class TSingletonPileMessagesEnAttente : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonPileMessagesEnAttente)
public:
    // Made on first use.
    static TPileMessagesEnAttente& Get();
    // Null before the first use and after the finalisation.
    static TPileMessagesEnAttente* Existante();
};

#pragma once
// The program's message boxes over the dialog box: information, confirmation and form box,
// borderless, with the frame width as border. A box may be asked to wait in the queue of
// pending messages (IGestionEmpilable); the switch is kept for that queue.

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"

class IGestionEmpilable : public virtual IInterface {
    KT_INTERFACE(IGestionEmpilable, "{026E9895-F86C-4C04-83E3-C974CDAEFD62}")
public:
    virtual void SetMiseEnAttente(bool AValeur) = 0;
};

extern const TChaineRessource RS_KtMessageInformation;
extern const TChaineRessource RS_KtMessageConfiramtion;

namespace KtMessages {

// AEntete + " - " + the executable's name without its extension.
String CaptionAvecApplication(const String& AEntete);

} // namespace KtMessages

class TKtCustomMessage : public TKtCustomBoiteDeDialogue, public virtual IGestionEmpilable {
    KT_CLASSE(TKtCustomMessage, TKtCustomBoiteDeDialogue)
public:
    using TKtCustomBoiteDeDialogue::TKtCustomBoiteDeDialogue;

    void SetMiseEnAttente(bool AValeur) override { FMiseEnAttente = AValeur; }
    bool MiseEnAttente() const { return FMiseEnAttente; }
    bool EstModale() override { return false; }
    // Shown modally at once; the pending queue is not there yet.
    void Afficher(bool AModal) override;

protected:
    void ApresConstructionBoite() override;
    // The queue switch of the kind; False here.
    virtual void InitialiserApparence() { FMiseEnAttente = false; }
    // Exactly {Fermer} focuses "&Fermer"; else Yes when present.
    virtual void DonnerFocusBoutonDefaut();

private:
    bool FMiseEnAttente = false;
};

class TKtInformation : public TKtCustomMessage {
    KT_CLASSE(TKtInformation, TKtCustomMessage)
public:
    TKtInformation(TComponent* AOwner, TControl* AContenu);

protected:
    TKtInformation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu);
    void InitialiserApparence() override { SetMiseEnAttente(true); }
};

class TKtConfirmation : public TKtCustomMessage {
    KT_CLASSE(TKtConfirmation, TKtCustomMessage)
public:
    TKtConfirmation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu);
};

// A box around a form or control, with a Close button.
class TKtMrFiche : public TKtCustomMessage {
    KT_CLASSE(TKtMrFiche, TKtCustomMessage)
public:
    TKtMrFiche(TComponent* AOwner, const String& ATitre, TControl* AContenu);
};

#pragma once
// The small borderless wait window of long operations: a title of one or two lines, the
// endless gauge, "Veuillez patienter." and, when asked, "&Interrompre". While it is shown the
// application's other windows are disabled. Screens never make one: the wait-form factory
// (KtFichePatience) makes one per progress object and drives it.
//
// Value changes and Interrompu may process the application's pending messages. What runs
// meanwhile may change or release this form: the messages are never processed again from
// inside that processing, and a release asked meanwhile (DemanderLiberation) frees the form
// only once the outermost of its operations has returned.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/controls/DesactivateurFenetres.h"
#include "foundation/declarations/KtPatience.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"

#include <cstdint>

class TKtButton;
class TKtGaugeInfinie;
class TKtLabel;
class TKtSkinPanel;

extern const TChaineRessource RS_KtPatienceTraitementEnCours; // "Traitement en cours..."
extern const TChaineRessource RS_KtPatienceVeuillezPatienter; // "Veuillez patienter."

// Told by a wait form that it goes, so that its factory forgets it.
class IFabriqueMerePatience : public virtual IInterface {
    KT_INTERFACE(IFabriqueMerePatience, "{5EFEF9F8-0B04-4E2B-94AD-B0E97A4BE0F4}")
public:
    virtual void OublierForme(const TGUID& AIdentifiant) = 0;
};

class TKtMerePatience : public TKtSkinForm,
                        public virtual IProgressable,
                        public virtual IRequeteFenetreDesactivable {
    KT_CLASSE(TKtMerePatience, TKtSkinForm)
public:
    // Hidden, of skin kind 1. ADesactivateur may be null: the form then makes its own and
    // disables the windows at its first show; one given is taken as already active.
    TKtMerePatience(TComponent* AOwner, IDesactivateurFenetres* ADesactivateur,
                    IFabriqueMerePatience* AFabrique, const TGUID& AIdentifiant,
                    const String& ATitre, TKtPatienceOptions AOptions);
    // The task bar told, then the factory.
    ~TKtMerePatience() override;

    void Afficher();
    void Masquer();

    void SetTitre(String ATitre) override;
    void SetTexteInfo(const String& ATexte);
    void SetOptions(TKtPatienceOptions AOptions);

    void SetValeur(int32_t AValeur) override;
    void SetValeurMin(int32_t AValeur);
    void SetValeurMax(int32_t AValeur);
    int32_t GetValeur() override { return FValeur; }
    void Incrementer(int32_t APas);

    // The pending messages are processed first while not interrupted, so that a click on
    // "&Interrompre" can land.
    bool Interrompu();
    void NettoyerInterruption() { FInterrompu = false; }

    // --- IProgressable ---
    void Initialiser(int32_t AMax) override;
    void Progresser(int32_t APas, int32_t AAjoutMax) override;
    void SetSablier(bool AActif) override;

    // --- IRequeteFenetreDesactivable: the window disabler leaves it enabled ---
    bool DoitResterActive() override { return true; }

    // Frees the form now, or, while one of its operations processes messages, once the
    // outermost of them returns (the form is hidden at once).
    void DemanderLiberation();
    bool EnTraitementMessages() const { return FProfondeur > 0; }

    TGUID Identifiant() const { return FIdentifiant; }
    TKtPatienceOptions Options() const { return FOptions; }
    int32_t ValeurMin() const { return FValeurMin; }
    int32_t ValeurMax() const { return FValeurMax; }
    const String& Titre() const { return FTitre; }
    const String& TexteInfo() const { return FTexteInfo; }
    const String& TexteTitre() const { return FTexteTitre; }
    bool EstInterrompu() const { return FInterrompu; }

    // --- from the form resource ---
    TKtLabel* FLabelTitre = nullptr;
    TKtGaugeInfinie* FJaugeInfinie = nullptr;
    TKtLabel* FLabelPatientez = nullptr;
    TKtSkinPanel* PanelPlaceBoutonStatique = nullptr;
    TKtButton* FBoutonInterrompre = nullptr;

    void KtSkinFormCreate(TObject* Sender);

protected:
    void DoCreate() override;
    void DoShow() override;
    void DoHide() override;
    bool CloseQuery() override;
    void AppliquerPosition() override;
    bool EstModale() override { return false; }
    void Paint(TCanvas& ACanvas) override;

private:
    class TGardeTraitement;

    void RafraichirMiseEnPage();
    void AppliquerMiseEnPageCompacte();
    void RafraichirJauge();
    void RafraichirEtTraiter();
    // Application.ProcessMessages, unless already inside it.
    void TraiterMessagesEnAttente();
    void DebutDeplacement(TObject* Sender, TMouseButton AButton, TShiftState AShift, int32_t AX,
                          int32_t AY);

    Ref<IDesactivateurFenetres> FDesactivateur;
    bool FDesactiverAAffichage = false;
    Ref<IFabriqueMerePatience> FFabrique;
    TGUID FIdentifiant{};
    String FTitreInitial;
    TKtPatienceOptions FOptions;
    bool FInterrompu = false;
    int32_t FValeurMin = 0;
    int32_t FValeurMax = 100;
    int32_t FValeur = 0;
    String FTitre;
    String FTexteInfo;
    // The title's lines as shown: the title, and the information text under it when asked.
    String FTexteTitre;
    // Operations under way (their messages processing included), and a release asked
    // meanwhile.
    int32_t FProfondeur = 0;
    bool FTraitementEnCours = false;
    bool FLiberationDemandee = false;
};

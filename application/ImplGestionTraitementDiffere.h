#pragma once
// The manager of deferred treatments: two queues, each run one treatment per pass by an
// application service of its own (the idle queue from the idle processing, also inside
// modal windows and waits; the main-loop queue only from the main loop itself), and a timer
// that wakes the loop every 500 ms while something waits.

#include "application/I_GestionTraitementDiffere.h"

#include <map>
#include <vector>

class IServiceKorva;
class TTimer;

class TGestionTraitementDiffere : public TObjetInterfacable,
                                  public virtual IGestionTraitementDiffere {
    KT_CLASSE(TGestionTraitementDiffere, TObjetInterfacable)
public:
    // Registers both services with the first priority, active.
    explicit TGestionTraitementDiffere(bool ALibererAZero = true);
    ~TGestionTraitementDiffere() override;

    void RecenserMenu(TMenu* AMenu) override;
    void RecenserElementMenu(TMenuItem* AElement) override;
    bool AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender,
                            bool ABouclePrincipale) override;
    bool ExecuterMenu(const String& ANomElement, TObject* ASender, bool AImmediat,
                      bool ABouclePrincipale) override;
    bool AjouterTraitement(ITraitementDiffere* ATraitement, bool ABouclePrincipale) override;
    bool AjouterCallback(TCallbackDiffere ACallback, bool ABouclePrincipale) override;
    bool TraitementsEnAttente() override;
    bool TraitementEnAttente(const String& ANom) override;
    void Arreter() override;

    // Whether the wake-up timer runs.
    bool ReveilActif() const;

private:
    friend class TServiceTraitementDiffere;
    using TFile = std::vector<Ref<ITraitementDiffere>>;

    // One step of a queue: at most one treatment runs; whether the queue is now done.
    bool ExecuterEtape(bool ABouclePrincipale);
    void ActualiserTimer();
    void RecenserNiveau(TMenuItem* AParent);

    int32_t FEntrees = 0;
    std::map<String, TMenuItem*> FMenus; // items not owned
    TFile FFileInactivite;
    TFile FFileBouclePrincipale;
    Ref<IServiceKorva> FServiceInactivite;
    Ref<IServiceKorva> FServiceBouclePrincipale;
    TTimer* FTimer = nullptr; // owned
};

// Clicks a menu item with a sender; False when the click raised.
class TTraitementDiffereMenu : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereMenu, TTraitementDiffere)
public:
    TTraitementDiffereMenu(TMenuItem* AElement, TObject* ASender);
    bool Executer() override;

private:
    TMenuItem* FElement; // not owned
    TObject* FSender;    // not owned
};

// Calls a notification event; False when it raised. With the flag, the sender is freed once
// the event ran, or with the treatment when it is dropped without running.
class TTraitementDiffereNotifyEvent : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereNotifyEvent, TTraitementDiffere)
public:
    TTraitementDiffereNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender);
    ~TTraitementDiffereNotifyEvent() override;
    bool Executer() override;

private:
    TNotifyEvent FEvenement;
    TObject* FSender;
    bool FLibererSender;
};

// Calls a parameterless method; False when it raised.
class TTraitementDiffereCallback : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereCallback, TTraitementDiffere)
public:
    explicit TTraitementDiffereCallback(TCallbackDiffere ACallback);
    bool Executer() override;

private:
    TCallbackDiffere FCallback;
};

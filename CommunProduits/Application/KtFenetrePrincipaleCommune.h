#pragma once
// The base of the suite's main windows: menu and action shortcuts held back while the user
// types in an input control or an input is in progress, a periodic task run at idle time at
// most every 500 ms, the end of the application when another process asks this executable
// to stop or the session ends, and the drag of a borderless window by its panels.

#include "foundation/services/ServiceKorva.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>

class TMenuItem;

class TKtFenetrePrincipaleCommune : public TForm, public virtual IServiceKorva {
    KT_CLASSE(TKtFenetrePrincipaleCommune, TForm)
    KT_TABLE_MESSAGES(TKtFenetrePrincipaleCommune)
public:
    // The periodic task runs again no sooner than this after its last run.
    static constexpr uint64_t kIntervalleTraitementMs = 500;

    explicit TKtFenetrePrincipaleCommune(TComponent* AOwner);
    TKtFenetrePrincipaleCommune(TComponent* AOwner, TCreationNouvelle, int32_t ADummy = 0);

    // Forms are owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- IServiceKorva ---
    bool EstActif() override { return FActif; }
    void SetActif(bool AActif) override { FActif = AActif; }
    bool Executer() override { return TraiterIdle(); }
    bool Entrer() override;
    void Sortir() override { --FCompteurEntree; }

    // Runs TraitementPeriodique when due; True.
    virtual bool TraiterIdle();
    // Called each time the hidden window is about to become visible.
    virtual void AvantAffichage() {}
    virtual void RestaurerApplication();
    // True: the key is a shortcut before any other test.
    virtual bool EstRaccourciTraite(const TMessage& AToucheMsg);
    // An edit, combo box, list box, date input or HTML viewer (descendants included).
    virtual bool EstControleSaisie(TControl* AControle);
    // True: the key is a shortcut, once the input tests let it through.
    virtual bool EstRaccourciSpecifique(const TMessage& AToucheMsg);
    virtual void TraitementPeriodique() = 0;

    // Whether the key (a WM_KEYDOWN: virtual key in wParam, key data in lParam) is a
    // shortcut of this window; the shortcut of a menu of the form runs then.
    bool IsShortCut(TMessage& AToucheMsg);
    // With the left button on a borderless form: the system command that drags the form.
    void DeplacerFenetre(TMouseButton AButton);

    // The registered message by which another process asks this executable to stop; 0 until
    // the creation step ran or when the platform refused it.
    uint32_t MessageArretDemande() const { return FMessageArretDemande; }

protected:
    void DoCreate() override;
    void VisibleChanging() override;
    void CreateHandle() override;
    void WndProc(TMessage& AMessage) override;
    // The class library's own test: an enabled item of a menu of the form with that
    // shortcut, clicked.
    virtual bool RaccourciMenus(uint16_t ARaccourci);
    // A key that reached a control of the form, before the control sees it.
    void CMChildKey(TMessage& AMessage);
    // The session may end when the form may close (the class library's answer).
    void WMQueryEndSession(TMessage& AMessage);

    bool FActif = false;
    int32_t FCompteurEntree = 0;
    uint64_t FProchainTraitement = 0;
    uint32_t FMessageArretDemande = 0;

private:
    void AutoriserMessageArret();
};

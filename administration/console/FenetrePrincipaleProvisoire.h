#pragma once
// The console's main window until its screens come: the common main-window base wearing the
// look of 2022 (border panel, dark tool bar, title panel with the application's name). The
// tool bar shows the menu "Configuration", built from structured sectors (the language
// choice, offered only when the language module has more than one language, then the end of
// the application), and the maker's internal-use menu on a marked machine.

#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"

#include <memory>

class IInformationApplication;
class TAction;
class TBorderPanel;
class TKtPanelTitre;
class TKtToolBar;
class TMainMenu;
class TMenuItem;
class TStructureMenu;

class TFenetrePrincipaleProvisoire : public TKtFenetrePrincipaleCommune {
    KT_CLASSE(TFenetrePrincipaleProvisoire, TKtFenetrePrincipaleCommune)
public:
    TFenetrePrincipaleProvisoire(TComponent* AOwner, IInformationApplication* AInformation);
    ~TFenetrePrincipaleProvisoire() override;

    void TraitementPeriodique() override {}

    TKtToolBar* Barre() const { return FBarre; }
    TMenuItem* MenuConfiguration() const { return FMenuConfiguration; }
    // Null on a machine without the internal-use mark.
    TMenuItem* MenuUsageInterne() const { return FMenuUsageInterne; }
    TAction* ActionLangues() const { return FActionLangues; }
    TAction* ActionQuitter() const { return FActionQuitter; }

protected:
    void WndProc(TMessage& AMessage) override;

private:
    void CreerBandeau(IInformationApplication* AInformation);
    void CreerMenus(IInformationApplication* AInformation);

    TBorderPanel* FBordure = nullptr;
    TKtToolBar* FBarre = nullptr;
    TKtPanelTitre* FTitre = nullptr;
    TMainMenu* FMenu = nullptr;
    TMenuItem* FMenuConfiguration = nullptr;
    TMenuItem* FMenuUsageInterne = nullptr;
    TAction* FActionLangues = nullptr;
    TAction* FActionQuitter = nullptr;
    std::unique_ptr<TStructureMenu> FStructure;
};

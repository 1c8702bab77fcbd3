/*
 * Builds the main window in code, without a form resource: first the border, tool bar and title,
 * then the menu shown by the bar, then the colours over the finished controls. The menu is
 * assembled from actions placed in named sectors, which the menu structure turns into items.
 * Window messages pass through the common base and then through the frame handling of the 2022
 * look, which also works on the tool bar.
 */
#include "administration/console/FenetrePrincipaleProvisoire.h"

#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "CommunProduits/Application/Fiche_ChoixLangue.h"
#include "CommunProduits/Application/TuningEcranPrincipaux2022.h"
#include "application/ChangementDeLangue.h"
#include "application/GestionStructureMenu.h"
#include "application/MenuKorva.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"

KT_DEFINIR_CLASSE(TFenetrePrincipaleProvisoire, TKtFenetrePrincipaleCommune)

KT_CHAINE_RESSOURCE(RS_MenuConfiguration, u"Configuration");
KT_CHAINE_RESSOURCE(RS_MenuUsageInterne, u"Usage interne");
KT_CHAINE_RESSOURCE(RS_ActionLangues, u"Langues ...");
KT_CHAINE_RESSOURCE(RS_ActionQuitter, u"Quitter");

namespace {

constexpr int32_t kHauteurTitre = 32;

// Keys that tie the structure calls of CreerMenus together: an action lands in the sector added
// under the same key. The menu's visible caption comes from the resource string instead.
const Char* const kSecteurConfiguration = u"Configuration";
const Char* const kSecteurLangues = u"Langues";
const Char* const kSecteurApplication = u"Application";

// A program given its translations without a language list (a test's module) offers none.
size_t LanguesOffertes() {
    try {
        return ChangementDeLangue::DefinitionsLangues().size();
    } catch (const Exception&) {
        // Zero fails the "more than one" test in CreerMenus, so the window still opens, with the
        // language action hidden.
        return 0;
    }
}

TAction* NouvelleAction(TComponent* AOwner, const String& ACaption, TNotifyEvent AExecution) {
    // The owner frees the action along with its other components, so the returned pointer must not
    // be deleted by the caller.
    auto* action = Creer<TAction>(AOwner);
    action->SetCaption(ACaption);
    action->OnExecute = std::move(AExecution);
    return action;
}

} // namespace

TFenetrePrincipaleProvisoire::TFenetrePrincipaleProvisoire(TComponent* AOwner,
                                                           IInformationApplication* AInformation)
    : TKtFenetrePrincipaleCommune(AOwner, CreateNew),
      FStructure(std::make_unique<TStructureMenu>()) {
    SetCaption(AInformation->GetLibelleApplication());
    // CreerBandeau has to run before CreerMenus, which hands the menu to FBarre, and both before
    // the colours, which need the bar, border and title.
    CreerBandeau(AInformation);
    CreerMenus(AInformation);
    TuningEcranPrincipaux2022::AppliquerCouleursEcranPrincipal(FBarre, {FBordure}, {FTitre}, {});
}

// The structure's items belong to the menu, which the form frees with its components.
TFenetrePrincipaleProvisoire::~TFenetrePrincipaleProvisoire() = default;

void TFenetrePrincipaleProvisoire::CreerBandeau(IInformationApplication* AInformation) {
    FBordure = Creer<TBorderPanel>(this);
    FBarre = Creer<TKtToolBar>(this);
    FBarre->SetParent(this);
    FBarre->SetTop(FBordure->BoundsRect().Bottom + 1);
    FTitre = Creer<TKtPanelTitre>(this);
    FTitre->SetParent(this);
    FTitre->SetNiveauTitre(TT_CommandesApplication);
    FTitre->SetAlign(alTop);
    // Controls aligned to the top stack by their Top value, so starting one pixel under the bar
    // keeps the title below it: a bar whose bottom is at 40 gives 41.
    FTitre->SetTop(FBarre->BoundsRect().Bottom + 1);
    FTitre->SetHeight(kHauteurTitre);
    FTitre->SetCaption(AInformation->GetLibelleApplication());
    // Light on the dark band, as the tool bar's texts.
    FTitre->SetCouleurPoliceTitre(TuningEcranPrincipaux2022::kTexteActif);
}

void TFenetrePrincipaleProvisoire::CreerMenus(IInformationApplication* AInformation) {
    FMenu = Creer<TMainMenu>(this);
    FMenuConfiguration = Creer<TMenuItem>(FMenu);
    FMenuConfiguration->Caption = RS_MenuConfiguration;
    FMenu->Items()->Add(FMenuConfiguration);

    FActionLangues = NouvelleAction(this, RS_ActionLangues,
                                    [](TObject*) { Fiche_ChoixLangue::AfficherChoixLangue(); });
    // The action is created and placed in its sector even when hidden, so ActionLangues() can be
    // used with a single language.
    FActionLangues->SetVisible(LanguesOffertes() > 1);
    FActionQuitter = NouvelleAction(this, RS_ActionQuitter, [this](TObject*) { Close(); });
    // Sectors come first, then their actions, and last the call that fills FMenuConfiguration from
    // the structure.
    FStructure->AjouterSecteurs(kSecteurConfiguration, {kSecteurLangues, kSecteurApplication});
    FStructure->SetSeparateur(kSecteurApplication, true);
    FStructure->AjouterActionMenu(kSecteurLangues, FActionLangues, aLaSuite);
    FStructure->AjouterActionMenu(kSecteurApplication, FActionQuitter, aLaSuite);
    FStructure->MettreAJourMenu(FMenuConfiguration, kSecteurConfiguration);

    auto* usageInterne = Creer<TMenuItem>(FMenu);
    usageInterne->Caption = RS_MenuUsageInterne;
    if (TMenuKorva::Configurer(usageInterne, AInformation, {})) {
        FMenu->Items()->Add(usageInterne);
        FMenuUsageInterne = usageInterne;
    } else {
        // The item was never added to the menu, so it is freed here and FMenuUsageInterne stays
        // null.
        usageInterne->Free();
    }
    FBarre->SetMenu(FMenu);
}

void TFenetrePrincipaleProvisoire::WndProc(TMessage& AMessage) {
    // The base goes first, so the frame handling sees the message as the base left it. FBarre is
    // still null for a message that arrives before CreerBandeau has created the bar.
    TKtFenetrePrincipaleCommune::WndProc(AMessage);
    TuningEcranPrincipaux2022::TraiterMessageCadre(this, AMessage, FBarre);
}

#pragma once
// The main window's Configuration menu: a module of actions (the application's settings, its
// Windows settings, its configuration files, the languages, the about boxes) laid out in the
// named sectors of a menu structure, so that other parts (the server banner) add their own
// actions to a sector without knowing the rest.

#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/GestionStructureMenu.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Composants.h"

#include <cstdint>
#include <functional>
#include <memory>

class IAttente;
class IDossierSpecial;
class IInformationApplication;
class ISessionsClientsHttpAppGraphique;
class TAction;
class TActionList;
class TBitmap;
class TCustomAction;
class TForm;
class TImageList;
class TMenuItem;

// The holidays-file updater the menu forwards to.
class IMiseAJourFichierVacances : public virtual IInterface {
    KT_INTERFACE(IMiseAJourFichierVacances, "{3F0C9E51-7A2B-4D6E-8C14-B2E59A07D3C6}")
public:
    // The update applies to this application (the action shows).
    virtual bool EstApplicable() = 0;
    virtual void MettreAJour() = 0;
};

// The mail settings behind the mail-profile management dialog.
class IFournisseurParametresMessagerie : public virtual IInterface {
    KT_INTERFACE(IFournisseurParametresMessagerie, "{8B2D4F60-1C3E-4A57-9E06-D71A5C3B2E94}")
public:
    // The profiles may be managed from this application.
    virtual bool GestionProfilsAutorisee() = 0;
    // The dialog "Gestion des profils de messagerie" over AOwner; raises on failure.
    virtual void GererProfilsMessagerie(TForm* AOwner, ISessionsClientsHttpAppGraphique* ASessions,
                                        IInformationApplication* AInformationApplication,
                                        IAttente* AAttente) = 0;
};

// The network-connection tester: the action's execute and update are its own.
class ITesteurConnexionReseau : public virtual IInterface {
    KT_INTERFACE(ITesteurConnexionReseau, "{D4A61B27-95C8-4F3E-A0D2-6E8B17C94F05}")
public:
    virtual void Executer(TCustomAction* AAction) = 0;
    virtual void Actualiser(TCustomAction* AAction) = 0;
};

// The collaborators received at creation; any may be null.
struct TypeCollaborateursMenuConfiguration {
    IMiseAJourFichierVacances* MiseAJourFichierVacances = nullptr;
    IFournisseurParametresMessagerie* ParametresMessagerie = nullptr;
    // The provider of the configuration folder (its instance folder).
    IDossierSpecial* DossierConfiguration = nullptr;
    IInformationApplication* InformationApplication = nullptr;
    ISessionsClientsHttpAppGraphique* Sessions = nullptr;
    IAttente* Attente = nullptr;
    ITesteurConnexionReseau* TesteurConnexion = nullptr;
};

// The sectors of the menu, in their order under the container.
inline constexpr const Char* KSecteurMenuConfiguration = u"SecteurMenuConfiguration";
inline constexpr const Char* KSecteurConfigurationKorva1 = u"SecteurConfigurationKorva1";
inline constexpr const Char* KSecteurConfigurationKorva2 = u"SecteurConfigurationKorva2";
inline constexpr const Char* KSecteurConfigurationTuto = u"SecteurConfigurationTuto";
inline constexpr const Char* KSecteurConfigurationConfig = u"SecteurConfigurationConfig";
inline constexpr const Char* KSecteurConfigurationAdmin = u"SecteurConfigurationAdmin";
inline constexpr const Char* KSecteurAPropos = u"SecteurAPropos";

class TGestionMenuConfiguration : public TComponent {
    KT_CLASSE(TGestionMenuConfiguration, TComponent)
public:
    // The module alone: the actions with their captions, no structure built.
    explicit TGestionMenuConfiguration(TComponent* AOwner);
    // The captions, the sectors and the actions in them, the image list, the shield on the
    // Windows-settings action for a user who is not an administrator (when the shield loads);
    // that action shows only with pages to show.
    TGestionMenuConfiguration(TForm* AOwner, bool AAvecProfilsMessagerie, bool AAvecAProposDeLaBase,
                              const TypeCollaborateursMenuConfiguration& ACollaborateurs,
                              TypeAffichagesConfigAdminWindows AAffichagesAdminWindows);
    ~TGestionMenuConfiguration() override;

    // Keeps the item, gives it the action list's pictures and builds its entries.
    void AttacherMenu(TMenuItem* AMenu);
    // Rebuilds the attached item's entries from the structure; nothing when none is attached.
    void MettreAJourMenu();
    // Moves AAction into the action list, adds it to the sector at APosition, then rebuilds.
    void AjouterActionMenu(const String& ASecteur, TAction* AAction,
                           TypePositionDansSecteur APosition);

    TypeAffichagesConfigAdminWindows AffichagesAdminWindows() const {
        return FAffichagesAdminWindows;
    }
    void SetAffichagesAdminWindows(TypeAffichagesConfigAdminWindows AValeur) {
        FAffichagesAdminWindows = AValeur;
    }
    bool AvecProfilsMessagerie() const { return FAvecProfilsMessagerie; }
    bool AvecAProposDeLaBase() const { return FAvecAProposDeLaBase; }
    TStructureMenu& StructureMenu() { return *FStructureMenu; }
    TMenuItem* MenuAttache() const { return FMenu; }
    TImageList* Images() const { return FImages; }
    // The shield's position in the image list, -1 when it is not there.
    int32_t ImageBouclier() const { return FImageBouclier; }
    const TypeCollaborateursMenuConfiguration& Collaborateurs() const { return FCollaborateurs; }

    // The loader of the shield picture (the toolkit's stock shield by default); a test sets
    // one, an empty one restores the default. Gives the former.
    using TChargeurBouclier = std::function<bool(TBitmap& ABitmap)>;
    static TChargeurBouclier DefinirChargeurBouclier(TChargeurBouclier AChargeur);
    // The number of languages the language action counts (the language change's defined
    // languages by default); the same for the tests.
    using TNombreLangues = std::function<size_t()>;
    static TNombreLangues DefinirNombreLangues(TNombreLangues ANombre);

    // --- published, as the module lays them out (owned by the module)
    TActionList* ActionsMenuConfiguration = nullptr;
    TAction* Action_GestionProfilMessagerie = nullptr;
    TAction* Action_ConfigClientsHttp = nullptr;
    TAction* Action_TesterPerformancesConnexion = nullptr;
    TAction* Action_MettreAJourFichierVacances = nullptr;
    TAction* Action_AdministrerParametresWindows = nullptr;
    TAction* Action_AccederFichiersConfiguration = nullptr;
    TAction* Action_ChoixLangues = nullptr;
    TAction* Action_APropos = nullptr;
    TAction* Action_AProposDeLaBase = nullptr;

    // --- the actions' handlers
    virtual void Action_GestionProfilMessagerieExecute(TObject* Sender);
    virtual void Action_GestionProfilMessagerieUpdate(TObject* Sender);
    virtual void Action_ConfigClientsHttpExecute(TObject* Sender);
    virtual void Action_TesterPerformancesConnexionExecute(TObject* Sender);
    virtual void Action_TesterPerformancesConnexionUpdate(TObject* Sender);
    virtual void Action_MettreAJourFichierVacancesExecute(TObject* Sender);
    virtual void Action_MettreAJourFichierVacancesUpdate(TObject* Sender);
    virtual void Action_AdministrerParametresWindowsExecute(TObject* Sender);
    virtual void Action_AdministrerParametresWindowsUpdate(TObject* Sender);
    virtual void Action_AccederFichiersConfigurationExecute(TObject* Sender);
    virtual void Action_AccederFichiersConfigurationUpdate(TObject* Sender);
    virtual void Action_ChoixLanguesExecute(TObject* Sender);
    virtual void Action_ChoixLanguesUpdate(TObject* Sender);
    virtual void Action_AProposExecute(TObject* Sender);
    virtual void Action_AProposUpdate(TObject* Sender);
    virtual void Action_AProposDeLaBaseExecute(TObject* Sender);
    virtual void Action_AProposDeLaBaseUpdate(TObject* Sender);

protected:
    TForm* FicheProprietaire() const { return FFiche; }
    // Forgets the attached item when it is freed first.
    void Notification(TComponent* AComponent, TOperation AOperation) override;

    bool FAvecProfilsMessagerie = false;
    bool FAvecAProposDeLaBase = false;
    TypeAffichagesConfigAdminWindows FAffichagesAdminWindows = 0;
    TypeCollaborateursMenuConfiguration FCollaborateurs;

private:
    void CreerActions();
    void ConstruireStructure();
    void ChargerBouclier();

    TForm* FFiche = nullptr;
    std::unique_ptr<TStructureMenu> FStructureMenu;
    TMenuItem* FMenu = nullptr;
    TImageList* FImages = nullptr; // owned by the module
    int32_t FImageBouclier = -1;
    // The collaborators held while the module lives.
    Ref<IInterface> FRefs[7];
};

namespace GestionMenuConfiguration {

// Shows the configuration files' path: a folder is opened in the file manager, a file is
// shown selected in its folder; nothing is ever run. False, with the message facade's
// "Cette action n'est pas réalisable pour le moment.", for a relative or missing path.
bool AfficherFichiersConfiguration(const String& AChemin);

} // namespace GestionMenuConfiguration

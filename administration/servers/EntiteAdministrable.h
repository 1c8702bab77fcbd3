#pragma once
// What the console shows in its server bar: an administrable entity (an administered server,
// the remote-server list). It holds the entity's labels and application description, its
// displays (tabs), a dictionary of auxiliary objects by class (the screens' managers), its
// own refresh service and the forced refreshes that screens ask for. Main thread only.
//
// Made with Creer<>: the displays are made once the whole constructor chain has run.

#include "administration/servers/I_EntiteAdministrable.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>

class IActualisable;
class IDossierSpecial;
class IGestionTraitementDiffere;
class IInformationApplication;
class IVerrouillageAdministrationAuthentification;
class TCollectionAffichage;
class TDictionnaireObjetParClasse;
class TServiceKorvaActualisation;
class TWinControl;
template <class T>
class IInvocateurMultiple;

extern const TChaineRessource RS_ServeurInaccessible;         // "Le serveur est inaccessible."
extern const TChaineRessource RS_VerifierServeurInaccessible; // "Veuillez vérifier :\r\n..."
extern const TChaineRessource RS_AucunMessageDisponible; // "Aucun message n'est actuellement ..."
// The element of the connection-error fragment whose hover shows the last error.
inline constexpr const Char* KIdErreurConnexion = u"IDErreurConnexion";

class TEntiteAdministrable : public TObjetInterfacable {
    KT_CLASSE(TEntiteAdministrable, TObjetInterfacable)
public:
    TEntiteAdministrable(IVerrouillageAdministrationAuthentification* AVerrouillage,
                         IGestionTraitementDiffere* AGestionTraitementDiffere,
                         const String& ANomIcone, const String& ANomIcone64);
    ~TEntiteAdministrable() override;

    // The subscribers before destruction are told here, before any member goes; then the
    // displays are freed.
    void BeforeDestruction() override;

    // --- virtual operations, in slot order
    // The entity's new displays (tabs).
    virtual std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() = 0;
    virtual void SetAuthentificationNecessaire(bool AValeur) = 0;
    // 1 the remote-server list, 2 a remote server, 3 a local server.
    virtual uint8_t GetGenreEntite() = 0;
    // Nom, then CR LF CR LF and Descriptif when there is one.
    virtual String GetIndication();
    // The main window's caption: the application's text with its four-part version.
    virtual String GetTitre();
    virtual bool EstEnCommunication() { return false; }
    virtual bool EstConnecte() = 0;
    // ForcerActualisation (True, 0, 0).
    virtual void Actualiser();
    virtual void GetDescriptionErreurConnexion(String& ATexte) = 0;
    // Makes sure the user is logged in; True when so.
    virtual bool Authentifier() = 0;
    // The main window shows the lock button for this entity.
    virtual bool AvecVerrouillage() { return EstConnecte(); }
    // Applies the displays' states (shown, enabled) to CollectionAffichage; True when one
    // changed. The entity's display refresh calls it while the entity is the current one.
    virtual bool MettreAJourAffichages() { return false; }

    // --- auxiliary objects
    // AObjet under AClasse, owned with ATenirObjet (freed with the dictionary, last
    // registered first). With AAbonnerActualisation, an object that is IActualisable joins
    // the refresh service (APassageComplet: the full-pass list, else every pass).
    void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool AAbonnerActualisation,
                          bool APassageComplet, bool ATenirObjet);
    // The object registered for T, or null.
    template <class T>
    T* GetObjet() const {
        return static_cast<T*>(GetObjetDeClasse(T::ClassInfo()));
    }
    TObject* GetObjetDeClasse(TClass AClasse) const;

    // --- refresh
    void AbonnerActualisation(IActualisable* AObjet, bool APassageComplet);
    void DesabonnerActualisation(IActualisable* AObjet, bool APassageComplet);
    void SetServiceActualisationActif(bool AActif);
    bool ServiceActualisationActif() const;
    // Queues a forced refresh on the main-loop queue: the refresh service's pass (ATous),
    // again every ADelai ms until the tick AJusqua when it is not 0.
    void ForcerActualisation(bool ATous, uint64_t AJusqua, uint64_t ADelai);
    // A refresh every ADelai ms during ADuree ms.
    void ForcerActualisationDans(uint64_t ADuree, uint64_t ADelai);

    // --- fields
    const String& Nom() const { return FNom; }
    const String& Descriptif() const { return FDescriptif; }
    const String& Identifiant() const { return FIdentifiant; }
    void SetIdentifiant(const String& AValeur) { FIdentifiant = AValeur; }
    // The labels as a file or a list gives them, without telling anyone (SetLibelles of the
    // server entities tells their subscribers).
    void DefinirLibellesSansNotification(const String& ANom, const String& ADescriptif) {
        FNom = ANom;
        FDescriptif = ADescriptif;
    }
    bool EstAdministrateurWindows() const { return FEstAdministrateurWindows; }
    IDossierSpecial* DossierSpecial() const { return FDossierSpecial.Get(); }
    IGestionTraitementDiffere* GestionTraitementDiffere() const {
        return FGestionTraitementDiffere.Get();
    }
    bool EstLocal() const { return FEstLocal; }
    IInformationApplication* InformationApplication() const {
        return FInformationApplication.Get();
    }
    const String& NomIcone() const { return FNomIcone; }
    const String& NomIcone64() const { return FNomIcone64; }
    TDictionnaireObjetParClasse* Objets() const { return FObjets.get(); }
    TServiceKorvaActualisation* ServiceActualisation() const { return FServiceActualisation; }
    TCollectionAffichage* CollectionAffichage() const { return FCollectionAffichage.get(); }
    // The main window's tab strip while this entity is the current one, else null.
    TWinControl* ControleAffichage() const { return FControleAffichage; }
    void SetControleAffichage(TWinControl* AControle) { FControleAffichage = AControle; }
    IVerrouillageAdministrationAuthentification* Verrouillage() const {
        return FVerrouillage.Get();
    }
    bool AuthentificationNecessaire() const { return FAuthentificationNecessaire; }
    Ref<IInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>>
    AbonnesDemandeAction() const;
    Ref<IInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable>>
    AbonnesAvantDestruction() const;
    // The console's version, cut to two numbers.
    const TypeVersion& VersionConsole() const { return FVersionConsole; }

protected:
    // CollectionAffichage := CreerCollectionAffichage.
    void CreerAffichages();

    String FNom;
    String FDescriptif;
    String FIdentifiant;
    bool FEstAdministrateurWindows = false;
    Ref<IDossierSpecial> FDossierSpecial;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    bool FEstLocal = false;
    Ref<IInformationApplication> FInformationApplication;
    String FNomIcone;
    String FNomIcone64;
    std::unique_ptr<TDictionnaireObjetParClasse> FObjets;
    TServiceKorvaActualisation* FServiceActualisation = nullptr; // held by FRefService
    Ref<IInterface> FRefService;
    std::unique_ptr<TCollectionAffichage> FCollectionAffichage;
    TWinControl* FControleAffichage = nullptr;
    Ref<IVerrouillageAdministrationAuthentification> FVerrouillage;
    bool FAuthentificationNecessaire = true;
    Ref<IInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>> FAbonnesDemandeAction;
    Ref<IInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable>> FAbonnesAvantDestruction;
    TypeVersion FVersionConsole;
};

#pragma once
// What the settings of a delegation to a federation identity provider share: the provider's
// metadata file followed through a file-update manager (subscription, declaration of the
// cached file, the metadata URL handed to the manager, the manager's notices), the contact
// state and signing certificates the last reading gave, and the delegation's further service
// URLs. The console has no file-update manager; every collaborator may be null.

#include "administration/delegations/GestionnaireMiseAjourFichiers.h"
#include "administration/delegations/ParametresDelegationAuthentification.h"
#include "foundation/declarations/Type_StatutContactServeur.h"

#include <functional>
#include <vector>

class ICertificat;
struct TResultatInterpretationMetadata;

// The manager's subscriber of one settings object that keeps a metadata file: the notices
// about the settings' Id go to the handler. A plain pointer back, so that no cycle keeps
// the settings alive.
class TAbonneNotificationsMiseAJour : public TObjetInterfacable,
                                      public virtual INotifMiseAJourFichier {
    KT_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable)
public:
    using TSurFichierMisAJour = std::function<void(bool AModifie)>;
    TAbonneNotificationsMiseAJour(IParametresDelegationAuthentification* AParametres,
                                  TSurFichierMisAJour ASurFichierMisAJour);
    ~TAbonneNotificationsMiseAJour() override;

    bool SurReponse(const TGUID& AIdFichier, bool AModifie) override;
    // A failed download changes nothing.
    bool SurErreur(const TGUID& AIdFichier) override;

private:
    IParametresDelegationAuthentification* FParametres;
    TSurFichierMisAJour FSurFichierMisAJour;
};

// Writes the delegation's own role descriptor in service-provider metadata.
class IAlimentationMetadata : public virtual IInterface {
    KT_INTERFACE(IAlimentationMetadata, "{95790E88-8988-4D33-9A19-89BA1295CBE9}")
public:
    // ACertificat may be null: no key descriptor then.
    virtual void AlimenterMetadata(const Ref<IElementXml>& AParent,
                                   const Ref<ICertificat>& ACertificat) = 0;
};

// Further service URLs of the delegation, after its own.
class IFournisseurUrlSecondaires : public virtual IInterface {
    KT_INTERFACE(IFournisseurUrlSecondaires, "{3C2B6E51-7A0D-4F7E-9B1C-5D8E2A4F6C13}")
public:
    virtual std::vector<String> UrlSecondaires() = 0;
};

class TParametresDelegationAvecMetadata : public TParametresDelegationAuthentification {
    KT_CLASSE(TParametresDelegationAvecMetadata, TParametresDelegationAuthentification)
public:
    ~TParametresDelegationAvecMetadata() override;

    const String& FichierMetadata() const { return FFichierMetadata; }

    // The manager's notice that the metadata file of this Id was downloaded.
    void SurFichierMisAJour(bool AModifie);

protected:
    // The cached file is named APrefixeFichier, the Id and ".xml".
    TParametresDelegationAvecMetadata(IAccesseurEspacesModesDeLogin* AAccesseur,
                                      IFournisseurUrlSecondaires* AUrlSecondaires,
                                      const Char* APrefixeFichier);

    // With their identity: subscribes to the manager and declares the metadata file to it
    // when a location provider is given too. ASoi is this object's settings interface, which
    // the subscriber asks the Id of.
    void Identifier(IParametresDelegationAuthentification* ASoi, const TGUID& AId,
                    const String& ANom, const TGUID& AIdSourceIdentifiant,
                    IGestionnaireMiseAjourFichiers* AGestionnaire,
                    IFournisseurEmplacement* AEmplacement);
    void DeclarerFichier();

    // A metadata URL read from XML: given to the manager, and the local copy read if there
    // is one.
    void SuivreUrlLue(const String& AUrl);
    // A metadata URL copied from other settings: downloaded now, then read (nothing to read
    // without a manager).
    void ChargerUrlCopiee(const String& AUrl);
    // Before a changed metadata URL is taken: the manager follows the new one.
    void AnnoncerUrl(const String& AUrl);
    // After an emptied metadata URL is taken: nothing is left of the metadata.
    void OublierMetadata();

    // Replaces the metadata-derived values by the reading of the local copy.
    virtual void Interpreter() = 0;
    // The contact state and the signing certificates of a reading.
    void RetenirLecture(TResultatInterpretationMetadata& ALecture);

    // The further service URLs, none without a provider.
    std::vector<String> UrlSecondaires();

    TypeStatutContactServeur FServeurContacte = scs_Inconnu;
    std::vector<Ref<ICertificat>> FCertificatsSignature;
    Ref<IGestionnaireMiseAjourFichiers> FGestionnaireFichiers;

private:
    const Char* FPrefixeFichier;
    String FFichierMetadata;
    Ref<IFournisseurUrlSecondaires> FFournisseurUrlSecondaires;
    Ref<IFournisseurEmplacement> FFournisseurEmplacement;
    Ref<INotifMiseAJourFichier> FAbonne;
};

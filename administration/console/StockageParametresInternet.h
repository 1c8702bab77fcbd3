/*
 * Declares a small graph of objects tied together by Ref members: a storage points to an editor
 * and to a sending-method manager, and the manager points to two factories and to a list of SMTP
 * method constructors. The manager needs its factories at construction, so those are created
 * first; the editor and the manager are attached to the storage afterwards and can be swapped
 * later. The interface covers only this attaching and the reading of the manager, while the
 * storage kind, the options and the editor are read through the class.
 */
#pragma once
// Stand-ins of the mail-sending services the console registers, until the mail subsystem
// comes: the storage of the internet and mail parameters, its parameter editor and its chain
// of sending methods. They keep what they are given, read and send nothing.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

// Forward declarations are enough here, since these types appear only as pointers and as arguments
// of Ref; the source file includes the headers it needs for them.
class IAttente;
class IDossierSpecial;
class IInformationApplication;
class IListePersistanceParametresApplicatif;
class ISessionsClientsHttp;

// Where the SMTP settings and the sender accounts live.
enum TypeStockageParametresInternet : int32_t {
    spiFichiersParametres = 0, // the application's parameter files
    spiRegistre = 1,
};

// Option bit: the sender accounts are always read with EnvoyerSurLeServeur False.
inline constexpr uint32_t kOptionComptesSansEnvoiSurServeur = 4;

// The three services are fixed at construction: no method replaces them afterwards.
class TAncienEditeurParametresEmails : public TObjetInterfacable {
    KT_CLASSE(TAncienEditeurParametresEmails, TObjetInterfacable)
public:
    TAncienEditeurParametresEmails(ISessionsClientsHttp* ASessions,
                                   IInformationApplication* AInformationApplication,
                                   IAttente* AAttente);
    ~TAncienEditeurParametresEmails() override;

private:
    Ref<ISessionsClientsHttp> FSessions;
    Ref<IInformationApplication> FInformationApplication;
    Ref<IAttente> FAttente;
};

// Has no state of its own. Being a distinct type from the protection factory below, it cannot be
// exchanged with it by mistake in the manager's constructor call, which would not compile.
class TInstanciateurConvertisseurStandard : public TObjetInterfacable {
    KT_CLASSE(TInstanciateurConvertisseurStandard, TObjetInterfacable)
public:
    TInstanciateurConvertisseurStandard() : TObjetInterfacable(true) {}
};

class TInstanciateurProtectionEnvoiCasParCas : public TObjetInterfacable {
    KT_CLASSE(TInstanciateurProtectionEnvoiCasParCas, TObjetInterfacable)
public:
    TInstanciateurProtectionEnvoiCasParCas() : TObjetInterfacable(true) {}
};

// The builder of the asynchronous SMTP sending method.
class TConstructeurMethodeSmtpAsync : public TObjetInterfacable {
    KT_CLASSE(TConstructeurMethodeSmtpAsync, TObjetInterfacable)
public:
    explicit TConstructeurMethodeSmtpAsync(IAttente* AAttente);
    ~TConstructeurMethodeSmtpAsync() override;

private:
    Ref<IAttente> FAttente;
};

// Groups two factories, fixed at construction, with a list of method constructors that can only
// grow: there is a method to add one and none to remove one.
class TGestionnaireMethodeEnvoiEMail : public TObjetInterfacable {
    KT_CLASSE(TGestionnaireMethodeEnvoiEMail, TObjetInterfacable)
public:
    TGestionnaireMethodeEnvoiEMail(TInstanciateurConvertisseurStandard* AConvertisseur,
                                   TInstanciateurProtectionEnvoiCasParCas* AProtection);
    ~TGestionnaireMethodeEnvoiEMail() override;

    // May be called before or after the manager is attached to a storage, because the storage
    // refers to this same object and sees later additions.
    void AjouterConstructeurMethode(TConstructeurMethodeSmtpAsync* AConstructeur);
    // Counts the accepted additions: after adding A, then null, then A again, the result is 2.
    size_t NombreConstructeurs() const { return FConstructeurs.size(); }

private:
    Ref<TInstanciateurConvertisseurStandard> FConvertisseur;
    Ref<TInstanciateurProtectionEnvoiCasParCas> FProtection;
    // In order of addition, with no null entry; the same constructor may appear more than once.
    std::vector<Ref<TConstructeurMethodeSmtpAsync>> FConstructeurs;
};

class IStockageParametresInternet : public virtual IInterface {
    KT_INTERFACE(IStockageParametresInternet, "{E1EEF8B1-DA12-47FB-B845-27CF4436553B}")
public:
    virtual void SetEditeurParametres(TAncienEditeurParametresEmails* AEditeur) = 0;
    // Null detaches the chain.
    virtual void SetGestionnaireMethodeEnvoi(TGestionnaireMethodeEnvoiEMail* AGestionnaire) = 0;
    // Null until a manager is set. The pointer is bare, so a caller that keeps it beyond the next
    // SetGestionnaireMethodeEnvoi must hold its own Ref, as the storage lets go of the old manager
    // there.
    virtual TGestionnaireMethodeEnvoiEMail* GetGestionnaireMethodeEnvoi() = 0;
};

// The interface is inherited virtually, as IInterface is by the interface itself, so that virtual
// paths to IInterface share a single base object.
class TStockageParametresInternet : public TObjetInterfacable,
                                    public virtual IStockageParametresInternet {
    // The interface is not named here but in the KT_DEFINIR_CLASSE line of the source file, so
    // that line and the base list above have to be kept in step.
    KT_CLASSE(TStockageParametresInternet, TObjetInterfacable)
public:
    TStockageParametresInternet(TypeStockageParametresInternet AStockage, uint32_t AOptions,
                                IInformationApplication* AInformationApplication,
                                IDossierSpecial* ADossierSpecial, ISessionsClientsHttp* ASessions,
                                IAttente* AAttente,
                                IListePersistanceParametresApplicatif* AListePersistance);
    ~TStockageParametresInternet() override;

    void SetEditeurParametres(TAncienEditeurParametresEmails* AEditeur) override;
    void SetGestionnaireMethodeEnvoi(TGestionnaireMethodeEnvoiEMail* AGestionnaire) override;
    TGestionnaireMethodeEnvoiEMail* GetGestionnaireMethodeEnvoi() override {
        return FGestionnaire.Get();
    }

    // The storage kind and the options come back exactly as the constructor received them; there
    // is no setter for either.
    TypeStockageParametresInternet Stockage() const { return FStockage; }
    uint32_t Options() const { return FOptions; }
    TAncienEditeurParametresEmails* Editeur() const { return FEditeur.Get(); }

private:
    TypeStockageParametresInternet FStockage;
    // A bit mask, to be tested bit by bit and not compared whole: with
    // kOptionComptesSansEnvoiSurServeur equal to 4, the value 5 has the option set and the value 3
    // does not.
    uint32_t FOptions;
    Ref<IInformationApplication> FInformationApplication;
    Ref<IDossierSpecial> FDossierSpecial;
    Ref<ISessionsClientsHttp> FSessions;
    Ref<IAttente> FAttente;
    Ref<IListePersistanceParametresApplicatif> FListePersistance;
    // This reference and the next are the two that change after construction; the constructor does
    // not set them, so both are null until their setters run.
    Ref<TAncienEditeurParametresEmails> FEditeur;
    Ref<TGestionnaireMethodeEnvoiEMail> FGestionnaire;
};

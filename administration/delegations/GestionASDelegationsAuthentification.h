#pragma once
// The console's model of the delegated authentication of one administered HTTP server: the
// certificate of its delegations, the delegations configured on it with one information
// provider each, and the login modes and spaces each protocol may take. Everything is read
// and written through the server's delegation service; nothing is kept in a file. Registered
// in, and owned by, the server's entity, whose refresh service refreshes it on its full
// passes. Main thread only.

#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <functional>
#include <set>
#include <vector>

class ICertificat;
class IDelegationAuthentificationAS;
class IFournisseurInformationDelegation;
class IInstanciateurFournisseurInformationDelegation;
class TGestionServeurAdministre;

// "Délégations de même identifiant (%s) : %s", written to the product's journal.
extern const TChaineRessource RS_DelegationsEnCollision_SS;

// One delegation of the server as the screen lists it.
struct TypeGestionParametreDelegationAuth {
    TypeDelegationAuthentification Protocole = daAucune;
    TGUID IdParametres{};
    String Nom;
    bool Actif = false;
    bool EstEntityIdForce = false;
    Ref<IFournisseurInformationDelegation> FournisseurInformation;
};

class TGestionASDelegationsAuthentification : public TObjetInterfacable,
                                              public virtual IActualisable {
    KT_CLASSE(TGestionASDelegationsAuthentification, TObjetInterfacable)
public:
    // CAS, WS-Federation, EduConnect, SAML, OpenID Connect, in that order; each may be null,
    // and a protocol without one is ignored everywhere.
    using TypeInstanciateurs = std::array<Ref<IInstanciateurFournisseurInformationDelegation>, 5>;
    // One value per TypeDelegationAuthentification, indexed by its ordinal.
    using TypeModesParProtocole = std::array<TypeModesDeLogin, daOidc + 1>;
    using TypeEspacesParProtocole = std::array<TypeOrdinauxEspaces, daOidc + 1>;

    // Registers itself in the server's entity, which owns it and refreshes it.
    TGestionASDelegationsAuthentification(TGestionServeurAdministre* AServeur,
                                          TypeInstanciateurs AInstanciateurs);
    ~TGestionASDelegationsAuthentification() override;

    // Reads the server again; without the service (not connected) everything stays. Two
    // delegations with one identifier are written once to the journal.
    void Actualiser() override;

    // The edited settings of an existing delegation; EduConnect changes nothing here. A
    // failure is shown (no refresh then).
    void ModifierParametres(IFournisseurInformationDelegation* AFournisseur);
    // A new delegation from a provider of CreerNouveauFournisseur filled by its window;
    // SAML and WS-Federation then wait (at most 16 passes of 1000 ms) for the server to reach
    // the identity provider. A failure is shown; the final refresh runs anyway.
    void CreerParametres(TGUID& AIdParametres, IFournisseurInformationDelegation* AFournisseur);
    // These catch nothing: a failure reaches the caller and skips the refresh.
    void AffecterCertificat(const Ref<ICertificat>& ACertificat);
    // Five entries, CAS to OpenID Connect, each with its protocol's modes and spaces.
    void AffecterModesDeLoginOuEspaces(const TypeModesParProtocole& AModes,
                                       const TypeEspacesParProtocole& AEspaces);
    void AffecterActif(TypeDelegationAuthentification AProtocole, const TGUID& AIdParametres,
                       bool AActif);
    void SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                const TGUID& AIdParametres);

    // --- queries: none calls the server
    TypeModesDeLogin GetModesDeLoginProtocole(TypeDelegationAuthentification AProtocole) const;
    TypeOrdinauxEspaces GetEspacesProtocole(TypeDelegationAuthentification AProtocole) const;
    bool AccepteDelegationsMultiples(TypeDelegationAuthentification AProtocole) const;
    // The first delegation of the protocol decides (its provider); empty without one.
    TypeModesDeLogin GetModesDeLoginDelegation(TypeDelegationAuthentification AProtocole) const;
    TypeOrdinauxEspaces GetEspacesDelegation(TypeDelegationAuthentification AProtocole) const;
    bool ExisteDelegation(TypeDelegationAuthentification AProtocole) const;
    Ref<IFournisseurInformationDelegation>
    GetPremierFournisseur(TypeDelegationAuthentification AProtocole) const;
    // A blank provider; null without instantiator or without the server's object.
    Ref<IFournisseurInformationDelegation>
    CreerNouveauFournisseur(TypeDelegationAuthentification AProtocole) const;

    // --- fields
    TGestionServeurAdministre* Serveur() const { return FServeur; }
    const TypeInstanciateurs& Instanciateurs() const { return FInstanciateurs; }
    // Replaced wholesale by each refresh.
    const std::vector<TypeGestionParametreDelegationAuth>& Delegations() const {
        return FDelegations;
    }
    const TBytes& EmpreinteCertificat() const { return FEmpreinteCertificat; }
    // The local machine's certificate of that thumbprint; null when none.
    const Ref<ICertificat>& Certificat() const { return FCertificat; }
    IDelegationAuthentificationAS* DelegationAS(TypeDelegationAuthentification AProtocole) const;

    // The protocols one may configure, in their order (CAS to OpenID Connect).
    static const std::array<TypeDelegationAuthentification, 5>& ProtocolesConfigurables();

private:
    IInstanciateurFournisseurInformationDelegation*
    Instanciateur(TypeDelegationAuthentification AProtocole) const;
    // The provider that reads the new delegation's status: the one the last refresh made for
    // AIdCree when AFournisseur is blank (it would ask with the zero identifier), else
    // AFournisseur.
    Ref<IFournisseurInformationDelegation>
    FournisseurCree(const TGUID& AIdCree, IFournisseurInformationDelegation* AFournisseur) const;
    // At least one pass and at most 16: the status read again, a refresh, 1000 ms through
    // the entity's waiting service; ends after the pass that read a status other than
    // scs_EnCours.
    void AttendreContact(
        const TGUID& AIdCree, IFournisseurInformationDelegation* AFournisseur,
        const std::function<TypeStatutContactServeur(IFournisseurInformationDelegation*)>& AStatut);
    // The journal's warning for each identifier that two delegations share, once each.
    void SignalerCollisions();

    TGestionServeurAdministre* FServeur;
    TypeInstanciateurs FInstanciateurs;
    TBytes FEmpreinteCertificat;
    Ref<ICertificat> FCertificat;
    std::vector<TypeGestionParametreDelegationAuth> FDelegations;
    TypeModesParProtocole FModesDeLoginProtocole{};
    TypeEspacesParProtocole FEspacesProtocole{};
    std::array<Ref<IDelegationAuthentificationAS>, daOidc + 1> FDelegationsAS;
    // The identifiers already told to the journal, so that periodic refreshes do not repeat.
    std::set<TGUID> FCollisionsSignalees;
};

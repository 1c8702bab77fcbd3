/*
 * Declares a base factory that holds what a provider would need, and five thin factories generated
 * from one macro, each fixing its protocol value. The caller supplies the entity and the window
 * factory at construction, and no setter changes them afterwards. Requests arrive through the two
 * creation methods, the blank one forwarding to the full one.
 */
#pragma once
// The factories of the information providers of each delegation protocol of an HTTP server.
// A provider stands for one delegation of the server; the providers are not built yet, so
// every factory answers none, and keeps the entity, its protocol and its window factory.

#include "administration/delegations/FournisseurInformationDelegation.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

// Forward declarations are enough, as these types appear here only through pointers, references
// and Ref.
class IDelegationAuthentificationAS;
class IFournisseurFrameConfigurationDelegation;
class TEntiteAdministrable;
struct TypeParametresASDelegation;

class TCustomInstanciateurFournisseurInformationsProtocole
    : public TObjetInterfacable,
      public virtual IInstanciateurFournisseurInformationDelegation {
    KT_CLASSE(TCustomInstanciateurFournisseurInformationsProtocole, TObjetInterfacable)
public:
    TCustomInstanciateurFournisseurInformationsProtocole(
        TEntiteAdministrable* AEntite, TypeDelegationAuthentification AProtocole,
        IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    ~TCustomInstanciateurFournisseurInformationsProtocole() override;

    // None yet.
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
    Ref<IFournisseurInformationDelegation>
    CreerFournisseurVierge(IDelegationAuthentificationAS* ADelegationAS) override;

    TEntiteAdministrable* Entite() const { return FEntite; }
    TypeDelegationAuthentification Protocole() const { return FProtocole; }
    // The pointer is borrowed: the factory keeps its own reference, so a caller that outlives the
    // factory must take one too.
    IFournisseurFrameConfigurationDelegation* FournisseurFrame() const {
        return FFournisseurFrame.Get();
    }

private:
    // A plain pointer, not owned: the entity has to outlive any use made of it through Entite().
    TEntiteAdministrable* FEntite;
    TypeDelegationAuthentification FProtocole;
    Ref<IFournisseurFrameConfigurationDelegation> FFournisseurFrame;
};

// The generated class adds only a two-argument constructor that slips Protocole between the entity
// and the window factory. A new protocol needs a line below and a matching KT_DEFINIR_CLASSE entry
// in the .cpp.
#define KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(Classe, Protocole)                                  \
    class Classe : public TCustomInstanciateurFournisseurInformationsProtocole {                   \
        KT_CLASSE(Classe, TCustomInstanciateurFournisseurInformationsProtocole)                    \
    public:                                                                                        \
        Classe(TEntiteAdministrable* AEntite,                                                      \
               IFournisseurFrameConfigurationDelegation* AFournisseurFrame)                        \
            : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, Protocole,             \
                                                                   AFournisseurFrame) {}           \
    };

// For example, building this class with (entite, frame) calls the base with (entite, daCAS,
// frame), and Protocole() then answers daCAS.
KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(TInstanciateurFournisseurInformationsCasHttpVellary, daCAS)
KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(TInstanciateurFournisseurInformationsWsFedVelHttp, daWsFed)
KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(TInstanciateurFournisseurInformationsEduConnect,
                                       daEduConnect)
KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(TInstanciateurFournisseurInformationsSamlVelHttp, daSAML)
KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE(TInstanciateurFournisseurInformationsOidc, daOidc)

#undef KT_INSTANCIATEUR_FOURNISSEUR_PROTOCOLE

#pragma once
// A protocol as an HTTP server offers it for delegation: the login modes and spaces it may
// serve, whether it takes several delegations and a forced entity identifier, and the
// delegations already configured. Received from the server's delegation service; the typed
// stream is the wire between the server and the console.

#include "foundation/declarations/I_ParametresASDelegationAuthentification.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <memory>
#include <vector>

using TypeTableauParametresASDelegation = std::vector<TypeParametresASDelegation>;

class IDelegationAuthentificationAS : public virtual IInterface {
    KT_INTERFACE(IDelegationAuthentificationAS, "{1938E4ED-FF68-46DC-A65E-29ED15EFBCF8}")
public:
    virtual TypeDelegationAuthentification GetProtocole() = 0;
    virtual TypeModesDeLogin GetModesDeLogin() = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    virtual bool AccepteDelegationsMultiples() = 0;
    // Shared with the description, in the server's order.
    virtual std::shared_ptr<const TypeTableauParametresASDelegation> GetParametres() = 0;
    virtual bool GereEntityIdForce() = 0;
};

// The server's descriptions, one per protocol it offers, as its delegation service sends them.
using TArrayDelegationAuthentification = std::vector<Ref<IDelegationAuthentificationAS>>;

class TDelegationAuthentificationAS : public TObjetSerialisable,
                                      public virtual IDelegationAuthentificationAS {
    KT_CLASSE(TDelegationAuthentificationAS, TObjetSerialisable)
public:
    // A blank description: daAucune, empty sets, false, no delegations.
    explicit TDelegationAuthentificationAS(bool ALibererAZero);
    ~TDelegationAuthentificationAS() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // A count that the bytes left cannot hold is refused with the stream's reading error
    // before anything is sized; the description is changed only once all is read.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
    TypeModesDeLogin GetModesDeLogin() override { return FModesDeLogin; }
    TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
    bool AccepteDelegationsMultiples() override { return FAccepteDelegationsMultiples; }
    std::shared_ptr<const TypeTableauParametresASDelegation> GetParametres() override {
        return FParametres;
    }
    bool GereEntityIdForce() override { return FGereEntityIdForce; }

    // For the server side and the tests: the description's content.
    void Affecter(TypeDelegationAuthentification AProtocole, const TypeModesDeLogin& AModes,
                  const TypeOrdinauxEspaces& AEspaces, bool AMultiples, bool AEntityIdForce,
                  TypeTableauParametresASDelegation AParametres);

protected:
    // What a protocol reads after the delegations, kept aside until the whole description
    // is read, then applied.
    virtual void LireChampsPropres(IFormatter*) {}
    virtual void AppliquerChampsPropres() {}

private:
    TypeDelegationAuthentification FProtocole = daAucune;
    TypeModesDeLogin FModesDeLogin;
    TypeOrdinauxEspaces FEspaces;
    bool FAccepteDelegationsMultiples = false;
    bool FGereEntityIdForce = false;
    std::shared_ptr<const TypeTableauParametresASDelegation> FParametres;
};

// The description of a protocol whose server adds one text after the delegations; the
// console keeps it and never reads it.
class TDelegationAvecInfoComplementaireAS : public TDelegationAuthentificationAS {
    KT_CLASSE(TDelegationAvecInfoComplementaireAS, TDelegationAuthentificationAS)
public:
    explicit TDelegationAvecInfoComplementaireAS(bool ALibererAZero)
        : TDelegationAuthentificationAS(ALibererAZero) {}

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    const String& InfoComplementaire() const { return FInfoComplementaire; }
    void SetInfoComplementaire(const String& AInfo) { FInfoComplementaire = AInfo; }

protected:
    void LireChampsPropres(IFormatter* AFormateur) override;
    void AppliquerChampsPropres() override;

private:
    String FInfoComplementaire;
    String FInfoLue;
};

// The five protocols' descriptions, which the console declares serialisable at start-up.
namespace ParametresASDelegationAuthentification {
void DeclarerClassesSerialisables();
}

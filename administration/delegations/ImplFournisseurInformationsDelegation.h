#pragma once
// What the information providers of every protocol share: the delegation as the server lists
// it, whether the server's object of the protocol handles a forced entity identifier, the
// protocol, the window factory, and the way to the server's services through the entity.

#include "administration/delegations/FournisseurInformationDelegation.h"
#include "foundation/declarations/I_ParametresASDelegationAuthentification.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <functional>
#include <memory>

class IFournisseurFrameConfigurationDelegation;
class TEntiteAdministrable;
class TKtSkinForm;

class TFournisseurInformationsDelegation : public TObjetInterfacable,
                                           public virtual IFournisseurInformationDelegation {
    KT_CLASSE(TFournisseurInformationsDelegation, TObjetInterfacable)
public:
    // ADelegationAS and AFournisseurFrame may be null.
    TFournisseurInformationsDelegation(const TypeParametresASDelegation& AParametres,
                                       IDelegationAuthentificationAS* ADelegationAS,
                                       IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                       TEntiteAdministrable* AEntite,
                                       TypeDelegationAuthentification AProtocole);
    ~TFournisseurInformationsDelegation() override;

    TGUID GetIdParametres() override { return FParametresAS.IdParametres; }
    String GetNom() override { return FParametresAS.Nom; }
    void SetNom(const String& ANom) override { FParametresAS.Nom = ANom; }
    TypeModesDeLogin GetModesDeLogin() override { return FParametresAS.ModesDeLogin; }
    TypeOrdinauxEspaces GetEspaces() override { return FParametresAS.Espaces; }
    TypeModesDeLogin GetModesDeLoginFixes() override { return {}; }
    TypeOrdinauxEspaces GetEspacesFixes() override { return {}; }
    TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
    bool GetGereEntityIdForce() override { return FGereEntityIdForce; }
    // Every certificate suits here.
    void VerifierCertificat(const Ref<ICertificat>& ACertificat) override;
    std::unique_ptr<TKtSkinForm> CreerFrameConfiguration() override;

    TEntiteAdministrable* Entite() const { return FEntite; }
    const TypeParametresASDelegation& ParametresAS() const { return FParametresAS; }
    IFournisseurFrameConfigurationDelegation* FournisseurFrame() const {
        return FFournisseurFrame.Get();
    }

protected:
    // False, and null, when the entity is not an administered server or does not offer the
    // service now (not connected).
    bool TryGetServiceDeGuid(const TGUID& AGuid, void*& AService) const;
    template <class I>
    bool TryGetService(Ref<I>& AService) const {
        void* p = nullptr;
        const bool trouve = TryGetServiceDeGuid(I::IID, p);
        AService = Ref<I>::Adopter(static_cast<I*>(p));
        return trouve;
    }
    // The public address of the server as its listening manager last read it; empty without
    // that manager.
    String UrlPubliqueServeur() const;
    // A call to a service of templates, metadata, checks or declaration: a failure of the
    // Exception family is shown, without title, and the call counts as not made.
    static bool AppelerEnMontrantLEchec(const std::function<void()>& AAppel);

private:
    TypeParametresASDelegation FParametresAS;
    bool FGereEntityIdForce;
    TypeDelegationAuthentification FProtocole;
    Ref<IFournisseurFrameConfigurationDelegation> FFournisseurFrame;
    TEntiteAdministrable* FEntite;
};

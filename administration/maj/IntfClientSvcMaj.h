#pragma once
// The update client as the rest of the program reaches it: the decisions over the low-level
// client (whether a version is looked for, downloaded and installed, what the user is asked
// and told), and the update service's journal as a journal source.

#include "application/I_AdminJournalEvenement.h"
#include "foundation/declarations/I_ClientSvcMaj.h"

class IClientSvcMaj : public virtual ISourceJournalEvenements {
    KT_INTERFACE(IClientSvcMaj, "{58DA1C67-183D-4814-A268-A8C518F3A919}")
public:
    virtual bool EstPretAServir() = 0;
    virtual bool ServiceTelechargementAccessible() = 0;
    virtual TypeParamClientSvcMaj GetParam() = 0;
    virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
    virtual Ref<IInformationApplication> GetInformationApplication() = 0;
    virtual TypeVersion GetDerniereVersion() = 0;
    virtual void SetDerniereVersion(const TypeVersion& AVersion) = 0;
    // Connects to the update service and adds the idle-time reconnection.
    virtual void Demarrer() = 0;
    // Disconnects and removes the reconnection.
    virtual void Arreter() = 0;
    virtual void AttendrePretAServir() = 0;
    // The search the user asked for; True when a stop for an update is under way.
    virtual bool RechercherMaj() = 0;
    virtual bool MajProgrammee(TypeProduitKorvaTessaline& AProduit,
                               TypeGenreApplicationKorva& AGenreApp, TypeVersion& AVersion,
                               int32_t& ANbSecondesAvantMaj,
                               TypeNatureDelaiAvantMaj& ANatureDelai) = 0;
    virtual void Abonner(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual void Desabonner(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual Ref<IClientBasNiveauSvcMaj> GetClientBasNiveau() = 0;
};

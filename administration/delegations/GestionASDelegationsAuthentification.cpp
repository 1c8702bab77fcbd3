#include "administration/delegations/GestionASDelegationsAuthentification.h"

#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Format.h"
#include "windows/Certificat.h"
#include "windows/I_JournalEvenements.h"

#include <utility>

KT_DEFINIR_CLASSE(TGestionASDelegationsAuthentification, TObjetInterfacable, IActualisable)

KT_CHAINE_RESSOURCE(RS_DelegationsEnCollision_SS, u"Délégations de même identifiant (%s) : %s");

TGestionASDelegationsAuthentification::TGestionASDelegationsAuthentification(
    TGestionServeurAdministre* AServeur, TypeInstanciateurs AInstanciateurs)
    : TObjetInterfacable(false), FServeur(AServeur), FInstanciateurs(std::move(AInstanciateurs)) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

TGestionASDelegationsAuthentification::~TGestionASDelegationsAuthentification() = default;

const std::array<TypeDelegationAuthentification, 5>&
TGestionASDelegationsAuthentification::ProtocolesConfigurables() {
    static const std::array<TypeDelegationAuthentification, 5> protocoles{
        daCAS, daWsFed, daEduConnect, daSAML, daOidc};
    return protocoles;
}

IInstanciateurFournisseurInformationDelegation*
TGestionASDelegationsAuthentification::Instanciateur(
    TypeDelegationAuthentification AProtocole) const {
    if (AProtocole < daCAS || AProtocole > daOidc) return nullptr;
    return FInstanciateurs[AProtocole - daCAS].Get();
}

IDelegationAuthentificationAS* TGestionASDelegationsAuthentification::DelegationAS(
    TypeDelegationAuthentification AProtocole) const {
    if (AProtocole > daOidc) return nullptr;
    return FDelegationsAS[AProtocole].Get();
}

// --- server -------------------------------------------------------------------------------

void TGestionASDelegationsAuthentification::Actualiser() {}

void TGestionASDelegationsAuthentification::SignalerCollisions() {
    std::vector<TGUID> ids;
    ids.reserve(FDelegations.size());
    for (const TypeGestionParametreDelegationAuth& d : FDelegations)
        ids.push_back(d.IdParametres);
    for (const std::vector<size_t>& groupe :
         UtilitaireAuthentification::IdentifiantsEnCollision(ids)) {
        const TGUID& id = ids[groupe.front()];
        if (!FCollisionsSignalees.insert(id).second) continue;
        std::vector<String> noms;
        for (size_t i : groupe)
            noms.push_back(u"« " + FDelegations[i].Nom + u" »");
        String liste;
        for (size_t i = 0; i < noms.size(); ++i)
            liste += (i == 0 ? String() : String(u", ")) + noms[i];
        Ref<IJournalEvenements> journal;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) &&
            journal)
            journal->EcrireEvenement(
                u"Administration", RS_PrioriteWarning, FServeur->Nom(),
                Format(RS_DelegationsEnCollision_SS, {GUIDToString(id), liste}));
    }
}

void TGestionASDelegationsAuthentification::ModifierParametres(IFournisseurInformationDelegation*) {
}

void TGestionASDelegationsAuthentification::CreerParametres(TGUID& AIdParametres,
                                                            IFournisseurInformationDelegation*) {
    AIdParametres = TGUID{};
}

void TGestionASDelegationsAuthentification::AffecterCertificat(const Ref<ICertificat>&) {}

void TGestionASDelegationsAuthentification::AffecterModesDeLoginOuEspaces(
    const TypeModesParProtocole&, const TypeEspacesParProtocole&) {}

void TGestionASDelegationsAuthentification::AffecterActif(TypeDelegationAuthentification,
                                                          const TGUID&, bool) {}

void TGestionASDelegationsAuthentification::SupprimerConfiguration(TypeDelegationAuthentification,
                                                                   const TGUID&) {}

// --- queries ------------------------------------------------------------------------------

TypeModesDeLogin TGestionASDelegationsAuthentification::GetModesDeLoginProtocole(
    TypeDelegationAuthentification AProtocole) const {
    return AProtocole <= daOidc ? FModesDeLoginProtocole[AProtocole] : TypeModesDeLogin{};
}

TypeOrdinauxEspaces TGestionASDelegationsAuthentification::GetEspacesProtocole(
    TypeDelegationAuthentification AProtocole) const {
    return AProtocole <= daOidc ? FEspacesProtocole[AProtocole] : TypeOrdinauxEspaces{};
}

bool TGestionASDelegationsAuthentification::AccepteDelegationsMultiples(
    TypeDelegationAuthentification AProtocole) const {
    IDelegationAuthentificationAS* delegation = DelegationAS(AProtocole);
    return delegation && delegation->AccepteDelegationsMultiples();
}

TypeModesDeLogin TGestionASDelegationsAuthentification::GetModesDeLoginDelegation(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations) {
        if (d.Protocole != AProtocole) continue;
        return d.FournisseurInformation ? d.FournisseurInformation->GetModesDeLogin()
                                        : TypeModesDeLogin{};
    }
    return {};
}

TypeOrdinauxEspaces TGestionASDelegationsAuthentification::GetEspacesDelegation(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations) {
        if (d.Protocole != AProtocole) continue;
        return d.FournisseurInformation ? d.FournisseurInformation->GetEspaces()
                                        : TypeOrdinauxEspaces{};
    }
    return {};
}

bool TGestionASDelegationsAuthentification::ExisteDelegation(
    TypeDelegationAuthentification AProtocole) const {
    return static_cast<bool>(GetPremierFournisseur(AProtocole));
}

Ref<IFournisseurInformationDelegation> TGestionASDelegationsAuthentification::GetPremierFournisseur(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations)
        if (d.Protocole == AProtocole && d.FournisseurInformation) return d.FournisseurInformation;
    return {};
}

Ref<IFournisseurInformationDelegation>
TGestionASDelegationsAuthentification::CreerNouveauFournisseur(
    TypeDelegationAuthentification AProtocole) const {
    IInstanciateurFournisseurInformationDelegation* instanciateur = Instanciateur(AProtocole);
    if (!instanciateur) return {};
    return instanciateur->CreerFournisseurVierge(DelegationAS(AProtocole));
}

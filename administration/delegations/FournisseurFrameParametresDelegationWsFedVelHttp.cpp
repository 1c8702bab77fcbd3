/*
 * Gathers what the WS-Federation editing window needs and creates it. CreerFrameParametres first
 * checks that the provider offers the WS-Federation interface, then passes the window the
 * profiles, their labels, the server mode and the help table, which small methods build afresh on
 * each call. Profiles and labels are two separate lists paired by position, so they have to be
 * changed together.
 */
#include "administration/delegations/FournisseurFrameParametresDelegationWsFedVelHttp.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/FrameParametresClientWsFed.h"

KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationWsFed_, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationWsFedVelHttp,
                  TFournisseurFrameParametresDelegationWsFed_)

namespace {

// These strings are objects at namespace scope and live as long as the program, which is why
// LibellesProfils can return their addresses.
KT_CHAINE_RESSOURCE(RS_SSO_GroupeProfesseurs, u"Enseignants");
KT_CHAINE_RESSOURCE(RS_SSO_GroupeEleves, u"Élèves");
KT_CHAINE_RESSOURCE(RS_SSO_GroupeParents, u"Parents");
KT_CHAINE_RESSOURCE(RS_SSO_GroupeEntreprises, u"Entreprise (Maîtres de stage)");
KT_CHAINE_RESSOURCE(RS_SSO_GroupeInspecteurs, u"Académie (Inspecteurs pédagogiques)");
KT_CHAINE_RESSOURCE(RS_SSO_GroupeVieScolaire, u"Vie Scolaire ou Direction (Personnels)");

} // namespace

// The server is kept as a bare pointer and handed on to the windows, so it must outlive this
// factory.
TFournisseurFrameParametresDelegationWsFed_::TFournisseurFrameParametresDelegationWsFed_(
    TEntiteAdministrable* AEntite, IMonsieurFiche* AMonsieurFiche)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite) {}

TFournisseurFrameParametresDelegationWsFedVelHttp::
    TFournisseurFrameParametresDelegationWsFedVelHttp(TEntiteAdministrable* AEntite,
                                                      IMonsieurFiche* AMonsieurFiche)
    : TFournisseurFrameParametresDelegationWsFed_(AEntite, AMonsieurFiche) {}

std::vector<TypeProfilUtilisateur>
TFournisseurFrameParametresDelegationWsFedVelHttp::Profils() const {
    // Position links this list to LibellesProfils: entry 3, counting from 0, is puMaitresDeStage
    // and goes with RS_SSO_GroupeEntreprises. Inserting or moving a profile here alone would shift
    // the labels of those after it.
    return {puProfesseurs,    puEleves,      puParents,
            puMaitresDeStage, puInspecteurs, puPersonnelsAdministratifs};
}

std::vector<const TChaineRessource*>
TFournisseurFrameParametresDelegationWsFedVelHttp::LibellesProfils() const {
    return {&RS_SSO_GroupeProfesseurs, &RS_SSO_GroupeEleves,      &RS_SSO_GroupeParents,
            &RS_SSO_GroupeEntreprises, &RS_SSO_GroupeInspecteurs, &RS_SSO_GroupeVieScolaire};
}

TypeTableauContexteAide TFournisseurFrameParametresDelegationWsFedVelHttp::FichesAide() const {
    TypeTableauContexteAide fiches;
    fiches[CA_UrlServeurIdp] = u"MFicheUrlServeurAdfs";
    return fiches;
}

std::unique_ptr<TKtSkinForm>
TFournisseurFrameParametresDelegationWsFedVelHttp::CreerFrameParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationWsFed> wsfed;
    // A null provider is refused before the query; a provider of another protocol, such as CAS,
    // fails the query and also gives null.
    if (!AFournisseur || !Supports(AFournisseur, wsfed)) return nullptr;
    // The local Ref ends with this method, so a window that keeps the provider has to hold its own
    // reference to it.
    return std::unique_ptr<TKtSkinForm>(
        Creer<TFrameParametresClientWsFed>(Entite, MonsieurFiche.Get(), wsfed.Get(), Profils(),
                                           LibellesProfils(), KModeServeurHttp, FichesAide()));
}

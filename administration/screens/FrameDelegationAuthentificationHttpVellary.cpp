/*
 * Adapts the general delegation screen to the HTTP server. The constructor hands the base the
 * espaces to list and looks up the entity's publication manager, which later gives the public
 * address. InitialiserFrame lets the base build its screen first, then adds the CAS check box and
 * hides the certificate group. The other overrides answer with this server's texts and correct the
 * common page's line in place. The instantiator keeps the services the frame needs and makes it on
 * request.
 */
#include "administration/screens/FrameDelegationAuthentificationHttpVellary.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "administration/delegations/Glossaire_CP_DelegationAuthentification.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/servers/EntiteAdministrable.h"
#include "foundation/services/AttenteBloquante.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KtSkinListe.h"

#include <array>

KT_DEFINIR_CLASSE(TFrameDelegationAuthentificationVelHttp, TFrameASDelegationAuthentification)
KT_DEFINIR_CLASSE(TInstanciateurFrameASDelegationAuthentificationVelHttp, TInstanciateurFrameAS)

namespace FrameDelegationAuthentificationHttpVellary {

KT_CHAINE_RESSOURCE(RS_Affectations, u"Choix de la délégation en fonction de l'espace");
KT_CHAINE_RESSOURCE(RS_Espaces, u"Espaces");

// The server's names of its espaces.
KT_CHAINE_RESSOURCE(RS_PageCommune, u"Page commune");
KT_CHAINE_RESSOURCE(RS_EspaceAdministrateur, u"Espace Direction");
KT_CHAINE_RESSOURCE(RS_EspaceProfesseur, u"Espace Professeurs");
KT_CHAINE_RESSOURCE(RS_EspaceVieScolaire, u"Espace Vie scolaire");
KT_CHAINE_RESSOURCE(RS_EspaceParent, u"Espace Parents");
KT_CHAINE_RESSOURCE(RS_EspaceAccompagnant, u"Espace Accompagnants");
KT_CHAINE_RESSOURCE(RS_EspaceEleve, u"Espace Élèves");
KT_CHAINE_RESSOURCE(RS_EspaceEntreprise, u"Espace Entreprise");
KT_CHAINE_RESSOURCE(RS_EspaceAcademie, u"Espace Académie");
KT_CHAINE_RESSOURCE(RS_EspaceTuteur, u"Espace Tuteur");

// Counts the lines per protocol, the common page included, then looks for a protocol that some
// lines have and others do not. With three lines, CAS on two and OIDC on the third, the CAS count
// is 2, below 3, so the common page loses its delegation; with CAS on all three the count equals
// the number of lines and it stays.
void AjusterPageCommune(std::vector<TypeAffDelegationParEspace>& ALignes) {
    std::array<size_t, size_t(daOidc) + 1> nombres{};
    TypeAffDelegationParEspace* commune = nullptr;
    for (TypeAffDelegationParEspace& l : ALignes) {
        // A value past daOidc is not counted but still adds to ALignes.size(), so no protocol can
        // then reach the full count.
        if (size_t(l.TypeDelegation) < nombres.size()) ++nombres[size_t(l.TypeDelegation)];
        // The pointer stays valid because the vector is not resized in this function.
        if (l.EstUnEspace && l.Espace == 0) commune = &l;
    }
    if (!commune) return;
    // A single line without delegation is enough to settle it.
    bool partage = nombres[size_t(daAucune)] > 0;
    for (size_t p = size_t(daAucune) + 1; p < nombres.size(); ++p)
        partage = partage || (nombres[p] > 0 && nombres[p] < ALignes.size());
    if (partage) commune->TypeDelegation = daAucune;
}

} // namespace FrameDelegationAuthentificationHttpVellary

using namespace FrameDelegationAuthentificationHttpVellary;

TFrameDelegationAuthentificationVelHttp::TFrameDelegationAuthentificationVelHttp(
    TComponent* AOwner, TEntiteAdministrable* AEntite, IAttente* AAttente,
    IMonsieurFiche* AMonsieurFiche, IGestionCacheImages* ACacheImages,
    IGestionDelegationsEcran* AGestionnaire)
    : TFrameASDelegationAuthentification(
          AOwner, AEntite, AAttente, AMonsieurFiche, ACacheImages, {},
          std::vector<TypeOrdinalEspace>(KEspaces.begin(), KEspaces.end()),
          RS_ExplicationsDelegationVY.Texte(), RS_ExplicationActivationDelegationVYHttp.Texte(),
          AGestionnaire) {
    // Stays null without an entity; GetUrlPublique then answers an empty string.
    if (AEntite) Publication = AEntite->GetObjet<TGestionASPublicationDataServeurHttp>();
}

void TFrameDelegationAuthentificationVelHttp::InitialiserFrame() {
    // The base's screen, with its first refresh.
    TFrameASDelegationAuthentification::InitialiserFrame();
    // Made in the grid's inner layer, where the mouse finds it on the title rows; the CAS
    // column's title painter shows and places it. The following refreshes set its state.
    CbxAffectDelegationCAS = ListeAffectations->AjouterCaseACocher(
        u"CheckboxDelegationCAS", RS_AffecterCASTousLesEspaces.Texte(),
        RS_AffecterCASTousLesEspaces.Texte(), [this](TObject* S) { cbxAffectDelegationToutCAS(S); },
        dckInnerCells);
    // Only its square on the narrow title cell: the caption shows as its hint.
    CbxAffectDelegationCAS->AutoSize = false;
    // Takes the height as width, once AutoSize no longer fits the control to its caption.
    CbxAffectDelegationCAS->SetLargeur(CbxAffectDelegationCAS->GetHauteur());
    CbxAffectDelegationCAS->SetChecked(false);
    CbxAffectDelegationCAS->SetEnabled(false);
    // This server's screen neither shows nor changes the certificate.
    grpCertificat->SetVisible(false);
    // The base's first refresh came before the check box existed; the repaint lets the CAS title
    // painter place it.
    ListeAffectations->Invalidate();
}

String TFrameDelegationAuthentificationVelHttp::GetUrlPublique() {
    return Publication ? Publication->Infos().GetUrlPublique() : String();
}

void TFrameDelegationAuthentificationVelHttp::AjusterAffectations() {
    // LignesAffectation gives the base's own lines, so the correction reaches them directly.
    AjusterPageCommune(LignesAffectation());
}

void TFrameDelegationAuthentificationVelHttp::InitialiserLibelles() {
    TFrameASDelegationAuthentification::InitialiserLibelles();
    // Set after the base's captions so that this text is the one that remains.
    LabelModeLoginEspaces->SetCaption(FrameDelegationAuthentificationHttpVellary::RS_Affectations);
}

String TFrameDelegationAuthentificationVelHttp::GetTitreColonneLignes() {
    return RS_Espaces.Texte();
}

// Empty for any mode: the grid has no login-mode lines.
String TFrameDelegationAuthentificationVelHttp::GetNomModeDeLogin(TypeModeDeLogin) {
    return String();
}

// The cases cover the ordinals of KEspaces in the same order. An ordinal added there needs its
// case here, else its line has no caption.
String TFrameDelegationAuthentificationVelHttp::GetNomEspace(TypeOrdinalEspace AEspace) {
    switch (AEspace) {
    case 0:
        return RS_PageCommune.Texte();
    case 16:
        return RS_EspaceAdministrateur.Texte();
    case 1:
        return RS_EspaceProfesseur.Texte();
    case 13:
        return RS_EspaceVieScolaire.Texte();
    case 2:
        return RS_EspaceParent.Texte();
    case 25:
        return RS_EspaceAccompagnant.Texte();
    case 3:
        return RS_EspaceEleve.Texte();
    case 4:
        return RS_EspaceEntreprise.Texte();
    case 5:
        return RS_EspaceAcademie.Texte();
    case 29:
        return RS_EspaceTuteur.Texte();
    default:
        return String();
    }
}

// --- the instantiator ---------------------------------------------------------------------------

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    TInstanciateurFrameASDelegationAuthentificationVelHttp(TEntiteAdministrable* AEntite,
                                                           IAttente* AAttente,
                                                           IMonsieurFiche* AMonsieurFiche,
                                                           IGestionCacheImages* ACacheImages)
    : TInstanciateurFrameAS(AEntite), Attente(AAttente), MonsieurFiche(AMonsieurFiche),
      GestionCacheImages(ACacheImages) {}

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    ~TInstanciateurFrameASDelegationAuthentificationVelHttp() = default;

// Passes no delegation manager, so the frame works with the entity's own.
TControl* TInstanciateurFrameASDelegationAuthentificationVelHttp::CreerFrame(TComponent* AOwner) {
    return Creer<TFrameDelegationAuthentificationVelHttp>(
        AOwner, Entite(), Attente.Get(), MonsieurFiche.Get(), GestionCacheImages.Get());
}

/*
 * Builds the base screen for choosing a server and passes what the user types on to the derived
 * screen. The design function lays out the two panels; the OnCreate handler then subscribes to the
 * entity, creates the connection sub-frame and wires its events to the virtual methods. Once the
 * skin is ready, the post-skin step sets the texts, places the search button and calls Actualiser.
 * That step uses FConnexion, so OnCreate must have run before it.
 */
#include "administration/screens/FrameAS_ChoixServeur.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "administration/screens/Frame_ConnexionServeurAvecDecouverte.h"
#include "administration/servers/EntiteAdministrable.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameASChoixServeur, TKtSkinFrame, IActualisable)

namespace {

// After a change, the screens follow what the server makes of it: a refresh every 400 ms
// for 4 s.
constexpr uint64_t kDureeSuivi = 4000;
// 4000 / 400 makes about ten passes after one change.
constexpr uint64_t kPasSuivi = 400;

// Its design at 96 dpi.
void RessourceFrameASChoixServeur(TFrameASChoixServeur& AFrame) {
    using plateforme::EnfantFiche;
    OuvrirFiche(AFrame, {.Size = TSize{640, 400}});
    // The tab area's colour, light or dark.
    AFrame.SetParentColor(true);
    AFrame.PanelTitreChoixServeur =
        EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelTitreChoixServeur", alTop);
    AFrame.PanelTitreChoixServeur->SetHeight(36);
    AFrame.PanelTitreChoixServeur->SetBevelOuter(bvNone);
    AFrame.PanelTitreChoixServeur->SetAlignment(taLeftJustify);
    AFrame.PanelTitreChoixServeur->SetShowCaption(true);
    AFrame.BtnDeconnecter =
        EnfantFiche<TButton>(AFrame, AFrame.PanelTitreChoixServeur, u"BtnDeconnecter", alRight);
    AFrame.BtnDeconnecter->SetWidth(150);
    AFrame.BtnDeconnecter->SetAlignWithMargins(true);
    AFrame.PanelParametreConnexionServeur =
        EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelParametreConnexionServeur", alTop);
    AFrame.PanelParametreConnexionServeur->SetHeight(130);
    AFrame.PanelParametreConnexionServeur->SetBevelOuter(bvNone);
    AFrame.LabelAccesDirect = EnfantFiche<TLabel>(AFrame, AFrame.PanelParametreConnexionServeur,
                                                  u"LabelAccesDirect", alTop);
    AFrame.LabelAccesDirect->SetAlignWithMargins(true);
    AFrame.pnlConfigurationControleur = EnfantFiche<TKtSkinPanel>(
        AFrame, AFrame.PanelParametreConnexionServeur, u"pnlConfigurationControleur", alClient);
    AFrame.pnlConfigurationControleur->SetBevelOuter(bvNone);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameASChoixServeur, RessourceFrameASChoixServeur)

TFrameASChoixServeur::TFrameASChoixServeur(TComponent* AOwner, TEntiteAdministrable* AEntite,
                                           int32_t A1, int32_t A2, int32_t A3, bool AAvecNomBase,
                                           const String& ATitre, const String& AConsigne)
    : TKtSkinFrame(AOwner), FEntite(AEntite) {
    // The work waits in OnCreate because Actualiser is still pure virtual while this constructor
    // runs, and a refresh must find the derived override. The arguments are captured by copy,
    // since the references may be gone when the handler runs.
    OnCreate = [this, A1, A2, A3, AAvecNomBase, ATitre, AConsigne] {
        if (FEntite) {
            FEntite->AbonnerActualisation(this, false);
            // Remembered for the destructor, which unsubscribes only if this point was reached.
            FAbonne = true;
        }
        LabelAccesDirect->Font()->SetStyle({fsBold});
        // Owned by the screen, so that its notices never outlive it.
        FConnexion = Creer<TFrame_ConnexionServeurAvecDecouverte>(this);
        FConnexion->ActiverRechercheUDP(A1, A2, A3, AAvecNomBase, ATitre, AConsigne);
        FConnexion->OnChangementAdresse = [this](const String& A) { SurChangementAdresse(A); };
        FConnexion->OnChangementPort = [this](uint16_t, uint16_t ANouveau) {
            SurChangementPort(ANouveau);
        };
        // Once a port is entered, the focus goes to the connection button or, if that is hidden or
        // cannot take it, to the screen itself.
        FConnexion->OnPortSaisi = [this] {
            if (BtnDeconnecter->Visible() && BtnDeconnecter->CanFocus())
                BtnDeconnecter->SetFocus();
            else if (CanFocus())
                SetFocus();
        };
        FConnexion->OnModification = [this] {
            if (FEntite) FEntite->ForcerActualisationDans(kDureeSuivi, kPasSuivi);
        };
        FConnexion->SetParent(pnlConfigurationControleur);
        FConnexion->SetAlign(alClient);
        PanelParametreConnexionServeur->OnPostInitSkinData = [this](TObject* S) {
            PanelParametreConnexionServeurPostInitSkinData(S);
        };
    };
}

TFrameASChoixServeur::~TFrameASChoixServeur() {
    if (FAbonne && FEntite) FEntite->DesabonnerActualisation(this, false);
}

void TFrameASChoixServeur::PanelParametreConnexionServeurPostInitSkinData(TObject*) {
    // The captions come first because the button's place is worked out from the label's width: a
    // label at 10, 200 wide, puts the button at 215.
    InitialiserTextes();
    TLabel* libelle = FConnexion->LabelRechercheUDP;
    FConnexion->BtnRechercheUDP->SetLeft(libelle->Left() + libelle->Width() + 5);
    Actualiser();
}

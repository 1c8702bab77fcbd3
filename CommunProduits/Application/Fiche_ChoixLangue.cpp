/*
 * Builds the language dialog in code, fills it and stores the choice. The resource function makes
 * the controls and ties their events to the form's methods; the create handler then sets the texts
 * and loads the languages. Each row of the combo box carries a TDefinitionLangue owned by
 * FListeLangues, which must therefore live as long as the rows are read. Validating reads that
 * object back from the selected row, writes its language identifier and announces the restart.
 */
#include "CommunProduits/Application/Fiche_ChoixLangue.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/text/ChainesStd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/RessourcesFiches.h"

#include <utility>

KT_DEFINIR_CLASSE(TDefinitionLangue, TObject)
KT_DEFINIR_CLASSE(TFicheChoixLangue, TKtSkinForm)

namespace Fiche_ChoixLangue {
KT_CHAINE_RESSOURCE(RS_Caption, u"Choix de la langue de l'application");
KT_CHAINE_RESSOURCE(RS_Explication_S,
                    u"Choisissez la langue dans laquelle vous souhaitez exécuter %s");
KT_CHAINE_RESSOURCE(RS_FichierRedemarrageNecessaire_S,
                    u"La langue \"%s\" sera prise en compte au prochain démarrage de "
                    u"l'application.");
} // namespace Fiche_ChoixLangue

namespace {

using namespace Fiche_ChoixLangue;

TKtButton* Bouton(TFicheChoixLangue& AFiche, const Char* ANom, int32_t AModal) {
    // The parent is PanelFermer, so that panel must be made before the first call.
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelFermer, ANom, alRight);
    b->SetAlignWithMargins(true);
    // Left, top, right, bottom: in the 33-high panel, 4 above and 4 below leave 25 for the button.
    b->Margins()->SetBounds(3, 4, 8, 4);
    b->SetWidth(85);
    b->SetModalResult(AModal);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheChoixLangue(TFicheChoixLangue& AFiche) {
    OuvrirFiche(
        AFiche,
        {.Size = TSize{420, 140}, .ClientSize = TSize{420, 110}, .Position = poMainFormCenter});
    // Placed together at the end, as a streamed form is: the bottom panels by their tops.
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieCreate(S); };
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieDestroy(S); };

    AFiche.LabelExplication =
        plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LabelExplication", alTop);
    AFiche.LabelExplication->SetAlignWithMargins(true);
    AFiche.LabelExplication->Margins()->SetBounds(10, 10, 10, 10);
    AFiche.LabelExplication->SetWordWrap(true);

    // Bottom-aligned controls keep the order of their tops: the buttons lowest.
    AFiche.PanelBas = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBas", alBottom);
    // The tops and heights fill the design exactly: 43 + 34 = 77, where PanelFermer starts, and 77
    // + 33 = 110, the client height.
    AFiche.PanelBas->SetBounds(0, 43, 420, 34);
    AFiche.PanelFermer =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelFermer", alBottom);
    AFiche.PanelFermer->SetBounds(0, 77, 420, 33);
    AFiche.CBLangues =
        plateforme::EnfantFiche<TComboBox>(AFiche, AFiche.PanelBas, u"CBLangues", alTop);
    AFiche.CBLangues->SetAlignWithMargins(true);
    AFiche.CBLangues->Margins()->SetBounds(10, 4, 10, 4);
    // No free typing in this style, so ItemIndex is either a row of the list or -1.
    AFiche.CBLangues->SetStyle(csDropDownList);
    AFiche.CBLangues->OnChange = [&AFiche](TObject* S) { AFiche.CBLanguesChange(S); };

    // Right-aligned: the last made stands right-most.
    AFiche.BtnAnnuler = Bouton(AFiche, u"BtnAnnuler", mrCancel);
    AFiche.BtnValider = Bouton(AFiche, u"BtnValider", mrOk);
    AFiche.BtnValider->OnClick = [&AFiche](TObject* S) { AFiche.BtnValiderClick(S); };
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheChoixLangue, RessourceFicheChoixLangue)

TFicheChoixLangue::TFicheChoixLangue(TComponent* AOwner)
    : TFicheChoixLangue(AOwner, ChangementDeLangue::DefinitionsLangues(),
                        plateforme::CheminExecutable()) {}

// Only stores its arguments, moved into the members; the create handler reads them.
TFicheChoixLangue::TFicheChoixLangue(TComponent* AOwner, TypeDefinitionsLangues ALangues,
                                     String AProgramme)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut), FLanguesOffertes(std::move(ALangues)),
      FProgramme(std::move(AProgramme)) {}

// Defined here, where TStringList is a complete type, as the unique_ptr member needs in order to
// delete it.
TFicheChoixLangue::~TFicheChoixLangue() = default;

void TFicheChoixLangue::KtSkinFormArrondieCreate(TObject* /*Sender*/) {
    SetCaption(RS_Caption);
    BtnAnnuler->SetCaption(RS_Annuler);
    BtnValider->SetCaption(RS_Valider);
    FNomApplication = InformationApplication::Get()->GetLibelleApplication();

    LabelExplication->SetCaption(Format(RS_Explication_S, {FNomApplication}));
    LabelExplication->SetAutoSize(true);
    // Computed once the label has its final text and automatic size, since a long application name
    // may wrap. With a label 30 high at top 10, the height is 10 + 30 + 10 + 34 + 33 = 117.
    SetClientHeight(LabelExplication->Top() + LabelExplication->Height() +
                    LabelExplication->Margins()->Bottom() + PanelBas->Height() +
                    PanelFermer->Height());

    FListeLangues = std::make_unique<TStringList>();
    // The list frees the definitions added below; without this they would leak.
    FListeLangues->OwnsObjects = true;
    String active;
    for (const TypeDefinitionLangue& l : FLanguesOffertes) {
        FListeLangues->AddObject(l.Description, Creer<TDefinitionLangue>(l));
        // If several languages are marked active, the last one wins.
        if (l.Actif) active = l.Description;
    }
    // Assign copies the texts and the object pointers, not the objects: the combo box refers to
    // definitions it does not own.
    CBLangues->Items()->Assign(FListeLangues.get());
    // With no active language nothing is preselected and the button waits for a choice. Otherwise
    // the row is found by its description, so of two equal descriptions the first is selected.
    if (active.empty())
        BtnValider->SetEnabled(false);
    else
        CBLangues->SetItemIndex(CBLangues->Items()->IndexOf(active));
}

void TFicheChoixLangue::KtSkinFormArrondieDestroy(TObject* /*Sender*/) {
    // Destroys the definitions along with the list; the rows' object pointers must not be read
    // after this.
    FListeLangues.reset();
}

void TFicheChoixLangue::CBLanguesChange(TObject* /*Sender*/) {
    // An index of -1 means no selection, so the button follows whether a language is chosen.
    BtnValider->SetEnabled(CBLangues->ItemIndex() >= 0);
}

void TFicheChoixLangue::BtnValiderClick(TObject* /*Sender*/) {
    const int32_t indice = CBLangues->ItemIndex();
    if (indice < 0) return;
    // Gives null for a row without a definition, and the click then stores nothing.
    auto* definition = dynamic_cast<TDefinitionLangue*>(CBLangues->Items()->Objects(indice));
    if (!definition) return;
    SetModalResult(mrOk);
    // Written before the message is shown: if the write throws, the user is not told that the
    // language will change.
    ChangementDeLangue::EcrireLangueRegistre(false, FProgramme, definition->Valeur.IdLangue);
    I_MessageSimple::MessageSansTitre(
        Format(RS_FichierRedemarrageNecessaire_S, {definition->Valeur.Description}));
}

namespace Fiche_ChoixLangue {

void AfficherChoixLangue() {
    // Made without an owner, so nothing else frees it: both the normal path and the exception path
    // must call Free.
    auto* fiche = Creer<TFicheChoixLangue>(nullptr);
    try {
        fiche->ShowModal();
    } catch (...) {
        fiche->Free();
        throw;
    }
    fiche->Free();
}

bool ActionLanguesVisible(const TypeDefinitionsLangues& ALangues) {
    // With none or one there is nothing to choose; two are enough to show the action.
    return ALangues.size() > 1;
}

bool ActionLanguesVisible() {
    return ActionLanguesVisible(ChangementDeLangue::DefinitionsLangues());
}

} // namespace Fiche_ChoixLangue

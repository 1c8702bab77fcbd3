/*
 * Shows the event journal view in a modal window, either in a form of its own or inside a general
 * dialog box. For the form, the resource function builds the panel and button and hooks
 * FormCreate, which creates the view; Preparer then initialises it and Afficher runs the modal
 * loop. Preparer uses the view without a test, so FormCreate must have run before it.
 * AfficherJournalEvenements does without the form and handles the lifetime of view and box itself.
 */
#include "administration/journal/Fiche_JournalEvenements.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "administration/journal/FrameJournalEvenements.h"
#include "application/I_AdminJournalEvenement.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFicheModaleJournalEvenements, TKtSkinForm)

KT_CHAINE_RESSOURCE(RS_JournalDesEvenements, u"Journal des événements");
namespace {
// Without the standard caption's accelerator.
KT_CHAINE_RESSOURCE(RS_FermerJournal, u"Fermer");
} // namespace
KT_CHAINE_RESSOURCE(RS_JournalEnvoiEmails_S, u"Journal d'envoi d'emails par le serveur %0:s");

namespace {

// Its design at 96 dpi.
void RessourceFicheModaleJournalEvenements(TFicheModaleJournalEvenements& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Journal des événements",
                         .Resizeable = true,
                         .BorderWidth = 1,
                         .ClientSize = TSize{760, 420},
                         .MinSize = TSize{600, 230},
                         .Position = poMainFormCenter});
    // The handler belongs to the form whose reference it captures, so it does not outlive it.
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.PanelBas = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBas", alBottom);
    AFiche.PanelBas->SetHeight(34);
    AFiche.BtnFermer =
        plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBas, u"BtnFermer", alRight);
    AFiche.BtnFermer->SetAlignWithMargins(true);
    AFiche.BtnFermer->SetBounds(680, 5, 75, 24);
    // The margin counts only because SetAlignWithMargins is on.
    AFiche.BtnFermer->Margins()->SetRight(6);
    // A modal result on the button is what closes the window: a click ends ShowModal, which
    // returns mrOk.
    AFiche.BtnFermer->SetModalResult(mrOk);
    // Design-time text only; FormCreate replaces it, and the form's caption, with the resource
    // strings.
    AFiche.BtnFermer->SetCaption(u"Fermer");
}

} // namespace

KT_RESSOURCE_FICHE(TFicheModaleJournalEvenements, RessourceFicheModaleJournalEvenements)

TFicheModaleJournalEvenements::TFicheModaleJournalEvenements(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

void TFicheModaleJournalEvenements::FormCreate(TObject*) {
    SetCaption(RS_JournalDesEvenements.Texte());
    BtnFermer->SetCaption(RS_FermerJournal.Texte());
    // The view's list shows its export and import buttons here, whatever the process says.
    const bool masques = TKtCustomSkinListe::BoutonsExportMasques;
    // This flag is static, shared by every list in the process, so it is changed only while the
    // view is being built and the previous value is put back afterwards.
    TKtCustomSkinListe::BoutonsExportMasques = false;
    try {
        // The form owns the view and frees it, so there is no matching Free here.
        Vue = Creer<TFrameJournalDesEvenements>(this);
        Vue->SetParent(this);
        Vue->SetAlign(alClient);
    } catch (...) {
        // Without this, a failed construction would leave the flag changed for all other lists.
        TKtCustomSkinListe::BoutonsExportMasques = masques;
        throw;
    }
    TKtCustomSkinListe::BoutonsExportMasques = masques;
}

void TFicheModaleJournalEvenements::Preparer(
    ISourceJournalEvenements* ASource, const std::vector<String>& ACategories,
    const std::optional<TypeDescripteurArticle>& ADescripteurs,
    IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessions,
    IAttente* AAttente) {
    // The view is initialised before its list is asked for an ideal width, which then replaces the
    // 760 of the design.
    Vue->Initialiser(ASource, FrameJournalEvenements::CategoriesDemandeesAuClavier(ACategories),
                     ADescripteurs, AInformationApplication, ASessions, AAttente);
    SetClientWidth(Vue->ListeEvenements->GetLargeurIdeale());
}

TModalResult
TFicheModaleJournalEvenements::Afficher(ISourceJournalEvenements* ASource,
                                        const std::vector<String>& ACategories,
                                        const std::optional<TypeDescripteurArticle>& ADescripteurs,
                                        IInformationApplication* AInformationApplication,
                                        ISessionsClientsHttp* ASessions, IAttente* AAttente) {
    // Done before the window is shown, so it opens with its view initialised and its width set.
    Preparer(ASource, ACategories, ADescripteurs, AInformationApplication, ASessions, AAttente);
    return ShowModal();
}

void AfficherJournalEvenements(const String& ATitre, ISourceJournalEvenements* ASource,
                               const std::vector<String>& ACategories,
                               const std::optional<TypeDescripteurArticle>& ADescripteurs,
                               IInformationApplication* AInformationApplication,
                               ISessionsClientsHttp* ASessions, IAttente* AAttente) {
    // Created without an owner: until the box has taken it, this function must free it. The export
    // button flag is not touched on this path, so the view follows the process's setting.
    auto* vue = Creer<TFrameJournalDesEvenements>(nullptr);
    TKtBoiteDeDialogueGenerale* boite = nullptr;
    try {
        vue->Initialiser(ASource, FrameJournalEvenements::CategoriesDemandeesAuClavier(ACategories),
                         ADescripteurs, AInformationApplication, ASessions, AAttente);
        boite = Creer<TKtBoiteDeDialogueGenerale>(TrouverFormeReference(nullptr),
                                                  TKtBDBoutons{KtBFermer}, ATitre, vue);
    } catch (...) {
        // Reached when initialising the view or constructing the box fails; no box exists to free
        // the view then.
        vue->Free();
        throw;
    }
    // The box frees the view with its children.
    try {
        vue->SetAlign(alClient);
        boite->SetResizeable(true);
        boite->Afficher(true);
    } catch (...) {
        // Only the box is freed: freeing the view as well would destroy it twice.
        boite->Free();
        throw;
    }
    // The box goes as soon as Afficher returns, and the view with it, so no pointer to either may
    // be kept past this call.
    boite->Free();
}

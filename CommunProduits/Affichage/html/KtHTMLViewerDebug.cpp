/*
 * Gives the viewer its developer commands: handlers are hung on the menu items, and the
 * inspector's commands just click those same items, so both routes run the same code. The source,
 * text and tree windows come from factories that may be absent, and a command then opens nothing.
 * The tree debugger is held by two fields, its interface and its form, which are cleared together
 * whether the menu, the window itself or a destruction ends it. The check marks are then worked
 * out again from the interface field.
 */
#include "CommunProduits/Affichage/html/KtHTMLViewerDebug.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlTexteBrut.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/DossierTemporaire.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/InterfacesComposants.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PressePapiers.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kLongueurNomApplication = 64;
// Read and written by its owner only.
constexpr uint32_t kDroitsFichierPrive = 0600;
constexpr int32_t kAffichageNormal = 1;

// Handed out by reference so that DefinirOuvreurFichierDebug can swap the stored function in
// place. The local static is built on the first call, whichever caller comes first.
TOuvreurFichierDebug& OuvreurCourant() {
    static TOuvreurFichierDebug ouvreur;
    return ouvreur;
}

bool OuvrirFichier(const String& AChemin) {
    const TOuvreurFichierDebug& ouvreur = OuvreurCourant();
    if (ouvreur) return ouvreur(AChemin);
    // ShellExecuteW reports success by a value above 32; values up to 32 are error codes.
    return ShellExecuteW(nullptr, u"open", AChemin, u"", u"", kAffichageNormal) > 32;
}

// The source window's "Apply": the edited text becomes the viewer's.
class TAppliquerSource : public TInterfacedObject, public virtual TApplyProc {
    KT_CLASSE(TAppliquerSource, TInterfacedObject)
public:
    explicit TAppliquerSource(TKtCustomHTMLViewer* AVue) : FVue(AVue) {}
    void Appliquer(const String& ATexte) override { FVue->SetHTMLString(ATexte); }

private:
    // Borrowed, not owned: the viewer must still exist when Appliquer is called.
    TKtCustomHTMLViewer* FVue;
};

// Null when the service, its memo factory or the memo itself is missing, so callers test the
// result before using it.
Ref<IHTMLMemoDebug> NouveauMemo(TComponent* AProprietaire) {
    auto instanciateurs = I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    if (!instanciateurs) return nullptr;
    auto fabrique = instanciateurs->GetInstanciateurMemoDebugger();
    return fabrique ? fabrique->Instancier(AProprietaire) : nullptr;
}

String NomApplication() {
    if (Application != nullptr && !Application->Name().empty()) return Application->Name();
    return u"application";
}

// Where a parent's label goes: against the left, top or right edge in turn.
TPoint PlaceEtiquette(const TRect& R, const TSize& T, size_t ARang) {
    // The ancestors of a node often have nearly the same rectangle, so neighbouring ranks go to
    // different edges to keep their labels apart. With R from 0,0 to 100,40 and a label of 20 by
    // 10, ranks 0, 1 and 2 give (0,15), (40,0) and (80,15); rank 3 is back at the left edge.
    switch (ARang % 3) {
    case 0:
        return {R.Left, R.Top + (R.Height() - T.cy) / 2};
    case 1:
        return {R.Left + (R.Width() - T.cx) / 2, R.Top};
    default:
        return {R.Right - T.cx, R.Top + (R.Height() - T.cy) / 2};
    }
}

// Through the window's IWindowForm when it has one.
void DefinirFermeture(TCustomForm* AFiche, const TCloseEvent& AEvenement) {
    if (AFiche == nullptr) return;
    if (IWindowForm* fenetre = plateforme::InterfaceDeclaree<IWindowForm>(AFiche))
        fenetre->SetOnClose(AEvenement);
    else
        AFiche->OnClose = AEvenement;
}

// Shown, then given the remembered size and place when there is one.
void MontrerALaPlaceRetenue(TCustomForm* AFiche) {
    if (AFiche == nullptr) return;
    AFiche->Show();
    const TRect& r = RectangleFenetresDebug();
    // Empty means that no bounds have been kept yet: the form stays where its own settings put it.
    if (r.IsEmpty()) return;
    AFiche->SetBounds(AFiche->Left(), AFiche->Top(), r.Width(), r.Height());
    AFiche->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

KT_DEFINIR_CLASSE(TAppliquerSource, TInterfacedObject, TApplyProc)

TRect& RectangleFenetresDebug() {
    static TRect rectangle;
    return rectangle;
}

TOuvreurFichierDebug DefinirOuvreurFichierDebug(TOuvreurFichierDebug AOuvreur) {
    // The former function is moved out to the caller, who can pass it back later to restore it.
    return std::exchange(OuvreurCourant(), std::move(AOuvreur));
}

String NomFichierSauvegardeHtml(const String& AApplication, const String& AMoment) {
    // Only the application's name is cleaned here. The moment goes in as it is, so the caller must
    // format it without characters that a file name refuses.
    const std::string nom =
        plateforme::NomFichierSur(plateforme::EnUtf8(AApplication), kLongueurNomApplication, " .");
    return Format(u"Html %s - %s.html", {plateforme::DeUtf8(nom), AMoment});
}

// --- the menu and the inspector's commands ------------------------------------------------

void TKtCustomHTMLViewer::CreerMenuDebug() {
    // The numbers are fixed positions in FElementsMenu, and MettreAJourElementsDebugger relies on
    // 3 and 7 as well, so moving an item means changing both places. The items must already exist
    // when this runs.
    FElementsMenu[2]->OnClick = [this](TObject*) { AfficherParents(); };
    // The sender is passed on because BasculerDebugger flips the check mark on it.
    FElementsMenu[3]->OnClick = [this](TObject* S) { BasculerDebugger(S); };
    FElementsMenu[4]->OnClick = [this](TObject*) { VoirSource(); };
    FElementsMenu[5]->OnClick = [this](TObject*) { SauverDansFichier(); };
    FElementsMenu[6]->OnClick = [this](TObject*) { ExtraireTexte(); };
    FElementsMenu[11]->OnClick = [this](TObject*) { Clipboard()->SetAsText(GetTexteBrut()); };
}

// Each command carries its item's index as its tag, which is how ExecuterCommandeDebug finds the
// item again. Empty slots and items without a click handler are left out, so tags may have gaps:
// if only items 2 and 5 have handlers, the list holds tags 2 and 5.
std::unique_ptr<TDbgCommandList> TKtCustomHTMLViewer::GetCommandesDebug() {
    auto liste = std::make_unique<TDbgCommandList>();
    const auto executer =
        TDbgCommand::TCmdProc::De<&TKtCustomHTMLViewer::ExecuterCommandeDebug>(this);
    for (size_t i = 0; i < FElementsMenu.size(); ++i)
        if (FElementsMenu[i] != nullptr && FElementsMenu[i]->OnClick)
            liste->AjouterCommande(FElementsMenu[i]->Caption, executer, static_cast<int32_t>(i),
                                   nullptr);
    return liste;
}

void TKtCustomHTMLViewer::ExecuterCommandeDebug(const TDbgCommand& ACmd) {
    // A negative tag is refused before the cast to size_t, and one past the end after it.
    if (ACmd.Tag < 0 || static_cast<size_t>(ACmd.Tag) >= FElementsMenu.size()) return;
    if (TMenuItem* element = FElementsMenu[static_cast<size_t>(ACmd.Tag)]) element->Click();
}

// The popup point is in screen coordinates and has to be brought into the zone's before the hit
// test. It is the place of the menu's last opening, so a command run from the inspector works on
// that spot too. Null when there is no menu or nothing lies there.
THtmlContent* TKtCustomHTMLViewer::NoeudSousPointMenu() const {
    if (FMenu == nullptr) return nullptr;
    const TPoint p = FZone->ScreenToClient(FMenu->PopupPoint());
    THtmlContent* noeud = nullptr;
    return FDocument->HitTest(p.X, p.Y, noeud) ? noeud : nullptr;
}

// --- plain text ---------------------------------------------------------------------------

String TKtCustomHTMLViewer::GetTexteBrut() {
    // The text is read from the prepared document, so preparation comes first when it has not been
    // done.
    if (!FDocument->DocumentReady()) FDocument->PrepareDocument();
    return TexteBrutHtml(*FDocument);
}

// --- the ancestors' frames ----------------------------------------------------------------

// Drawn into the zone's buffer, which is then shown; the next drawing of the document
// removes them.
void TKtCustomHTMLViewer::AfficherParents() {
    THtmlContent* noeud = NoeudSousPointMenu();
    if (noeud == nullptr) return;
    std::vector<THtmlContent*> parents;
    // Goes from the node hit up to the document, which is left out. The node itself comes first
    // and so gets number 1, its parent 2, and so on.
    for (THtmlContent* n = noeud; n != nullptr && n != FDocument.get(); n = n->Parent())
        parents.push_back(n);
    TCanvas* c = FZone->GetCanvasDessin();
    // FrameRect draws with the brush, not the pen, and the same solid brush fills behind the text:
    // white labels on maroon.
    c->Brush()->SetColor(clMaroon);
    c->Brush()->SetStyle(bsSolid);
    c->Font()->SetColor(clWhite);
    // All the frames are drawn before the first label, so that no frame cuts through a label.
    for (THtmlContent* n : parents)
        c->FrameRect(n->ZoneRect());
    for (size_t i = 0; i < parents.size(); ++i) {
        const int32_t numero = static_cast<int32_t>(i + 1);
        const String& id = parents[i]->Id();
        const String etiquette =
            id.empty() ? Format(u"%d", {numero}) : Format(u"%d [%s]", {numero, id});
        const TPoint p = PlaceEtiquette(parents[i]->ZoneRect(), c->TextExtent(etiquette), i);
        c->TextOut(p.X, p.Y, etiquette);
    }
    Repaint();
}

// --- the source and text windows ----------------------------------------------------------

void TKtCustomHTMLViewer::VoirSource() {
    Ref<IHTMLMemoDebug> memo = NouveauMemo(this);
    if (!memo) return;
    // The memo gets this object to call back when the edited source is applied; it leads to
    // SetHTMLString on this viewer.
    Ref<TApplyProc> appliquer(Creer<TAppliquerSource>(this));
    memo->AfficherSource(FDocument->HTMLString(), RectangleFenetresDebug(), appliquer);
}

void TKtCustomHTMLViewer::ExtraireTexte() {
    THtmlContent* noeud = NoeudSousPointMenu();
    if (noeud == nullptr) return;
    Ref<IHTMLMemoDebug> memo = NouveauMemo(this);
    if (!memo) return;
    // No apply object here: the text comes from one node, and applying it would replace the whole
    // document.
    memo->AfficherSource(THtmlDocument::GetNodeText(noeud), RectangleFenetresDebug(), nullptr);
}

// --- the saved copy -----------------------------------------------------------------------

// The source's lines ended by CR LF, in UTF-8, written whole into a file of the user alone
// in the user's own temporary folder, then handed to the desktop.
void TKtCustomHTMLViewer::SauverDansFichier() {
    const String dossier = plateforme::DossierTemporairePrive();
    // An empty folder name signals failure. The system's message is fetched at once, before
    // another call can change the last error.
    if (dossier.empty())
        throw Exception(u"Impossible d'enregistrer le document : " +
                        plateforme::MessageDerniereErreur());
    // In this format "nn" stands for minutes, and a quoted "h" replaces the colon, which Windows
    // refuses in file names: 14:07:09 is written 14h07 09.
    const String moment = DateFormat::FormaterDateHeure(
        u"ddd dd mmm hh\"h\"nn ss", plateforme::MaintenantLocal(), FormatSettings);
    const String chemin = dossier + NomFichierSauvegardeHtml(NomApplication(), moment);
    // Going through a string list makes the line ends uniform, whatever mix the source had.
    TStringList lignes;
    lignes.SetText(FDocument->HTMLString());
    const std::string octets = plateforme::EnUtf8(lignes.Text());
    plateforme::EcrireFichierAtomique(chemin, reinterpret_cast<const uint8_t*>(octets.data()),
                                      octets.size(), kDroitsFichierPrive);
    OuvrirFichier(chemin);
}

// --- the tree debugger --------------------------------------------------------------------

void TKtCustomHTMLViewer::BasculerDebugger(TObject* ASender) {
    // The cast is unchecked, so the sender must be a menu item. The mark flipped here only states
    // the wish: opening or closing then sets it to what really happened.
    auto* element = static_cast<TMenuItem*>(ASender);
    element->SetChecked(!element->Checked());
    if (element->Checked())
        OuvrirDebugger();
    else
        FermerDebugger();
}

void TKtCustomHTMLViewer::OuvrirDebugger() {
    auto instanciateurs = I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    // Nothing opens: the check mark goes back to what is open.
    if (!instanciateurs || EnEtat(csDesigning)) {
        MettreAJourElementsDebugger();
        return;
    }
    // Without a loaded document there is no tree to show. FermerDebugger also drops a debugger
    // left from before and resets the check marks.
    if (!FDocument->DocumentLoaded()) {
        FermerDebugger();
        return;
    }
    // An existing debugger is used again: if its window is visible nothing is left to do, and if
    // it is hidden it is refreshed and shown below.
    if (FTVDebugger) {
        if (FFicheDebugger != nullptr && FFicheDebugger->Visible()) return;
    } else {
        auto fabrique = instanciateurs->GetInstanciateurTVDebugger();
        if (fabrique) FTVDebugger = fabrique->Instancier(this);
        if (!FTVDebugger) {
            ApresDebugger();
            return;
        }
        FFicheDebugger = FTVDebugger->GetFiche();
        // Asks to be told if the form is destroyed by someone else; Notification then clears both
        // fields instead of leaving a dangling pointer.
        if (FFicheDebugger != nullptr) FFicheDebugger->FreeNotification(this);
    }
    DefinirFermeture(FFicheDebugger,
                     [this](TObject* S, TCloseAction& A) { FermetureDebugger(S, A); });
    FTVDebugger->Actualiser();
    MontrerALaPlaceRetenue(FFicheDebugger);
    ApresDebugger();
}

void TKtCustomHTMLViewer::FermerDebugger() {
    // The fields are emptied before the form is freed, so anything called back during the
    // destruction finds no debugger.
    TCustomForm* fiche = std::exchange(FFicheDebugger, nullptr);
    FTVDebugger = nullptr;
    if (fiche != nullptr) {
        fiche->RemoveFreeNotification(this);
        // Its closing must not reach a viewer that goes on without it.
        DefinirFermeture(fiche, nullptr);
        fiche->Free();
    }
    ApresDebugger();
}

// The window freed on its close, its bounds kept for the next debug window.
void TKtCustomHTMLViewer::FermetureDebugger(TObject*, TCloseAction& AAction) {
    // The form destroys itself after this handler returns, so it must not be freed here as well.
    // Its bounds are read while it still exists.
    AAction = caFree;
    if (FFicheDebugger != nullptr) {
        RectangleFenetresDebug() = FFicheDebugger->BoundsRect();
        FFicheDebugger->RemoveFreeNotification(this);
    }
    FFicheDebugger = nullptr;
    FTVDebugger = nullptr;
    ApresDebugger();
}

// "Navigation automatique" enabled and checked, "Voir debugger" checked, exactly while a
// debugger is open; then the zone shown again.
void TKtCustomHTMLViewer::ApresDebugger() {
    MettreAJourElementsDebugger();
    Repaint();
}

void TKtCustomHTMLViewer::MettreAJourElementsDebugger() {
    // Item 3 stands for the whole group: item 7 is used below with no test of its own, so the two
    // must be created together.
    if (FElementsMenu[3] == nullptr) return;
    const bool ouvert = static_cast<bool>(FTVDebugger);
    FElementsMenu[3]->SetChecked(ouvert);
    FElementsMenu[7]->Enabled = ouvert;
    FElementsMenu[7]->SetChecked(ouvert);
}

void TKtCustomHTMLViewer::Notification(TComponent* AComponent, TOperation AOperation) {
    TScrollingWinControl::Notification(AComponent, AOperation);
    // The null test matters: without it, a null component would match an FFicheDebugger that is
    // not set.
    if (AOperation != opRemove || AComponent == nullptr) return;
    if (AComponent == FFicheDebugger) {
        FFicheDebugger = nullptr;
        FTVDebugger = nullptr;
        MettreAJourElementsDebugger();
    }
}

/*
 * Builds and drives the HTTP configuration window: proxy source, custom proxies, script address,
 * stored proxy credentials and old TLS versions. The resource function creates the controls, then
 * DoCreate fills in texts and handlers, shows the configuration and subscribes to its changes. A
 * click writes straight to the configuration object, and its change notice brings the new state
 * back through Afficher, so the controls hold no settings of their own. Testing and searching run
 * under a progress display and lead to the result and proposition dialogs.
 */
#include "administration/confighttp/FicheConfigClientsHttp.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtFlowPanel.h"
#include "CommunProduits/Affichage/controls/KtGridPanel.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "administration/confighttp/DialoguesConfigClientsHttp.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/I_MessageSimple.h"
#include "foundation/containers/TypesUtiles.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/PanneauxDisposition.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ConfigClientsHttp, u"Configuration HTTP");
KT_CHAINE_RESSOURCE(RS_AucunAuthentifiant, u"Aucun authentifiant n'est enregistré pour l'instant");
KT_CHAINE_RESSOURCE(RS_TestConfigurationCourante, u"Test de la configuration courante");
KT_CHAINE_RESSOURCE(RS_AucuneSuggestion, u"Aucune meilleure configuration n'a été trouvée.");

KT_DEFINIR_CLASSE(TInfoColProxyAvecAuth, TInfoColonne)
KT_DEFINIR_CLASSE(TFicheConfigClientsHttp, TKtSkinForm, IAbonneChangementConfigClientsHttp)
KT_DEFINIR_MESSAGES(TFicheConfigClientsHttp,
                    KT_MESSAGE(WM_RECHERCHE_A_L_OUVERTURE, WMRechercheALOuverture))

namespace {

using plateforme::EnfantFiche;

KT_CHAINE_RESSOURCE(RS_ChoixProxy, u"Choix du serveur proxy");
KT_CHAINE_RESSOURCE(RS_ConfigSysteme, u"Utiliser les paramètres de proxy par défaut du système");
KT_CHAINE_RESSOURCE(RS_ProxyHttp, u"Pour les connexions HTTP :");
KT_CHAINE_RESSOURCE(RS_ProxyHttps, u"Pour les connexions HTTPS :");
KT_CHAINE_RESSOURCE(RS_Exceptions, u"Serveurs en accès direct");
KT_CHAINE_RESSOURCE(RS_ConfigKorva, u"Utiliser des paramètres personnalisés");
KT_CHAINE_RESSOURCE(RS_CopierVersSysteme, u"Copier ces paramètres vers ceux par défaut du système");
KT_CHAINE_RESSOURCE(RS_UrlConfigProxies,
                    u"Utiliser une adresse de configuration automatique (peut être lent)");
KT_CHAINE_RESSOURCE(RS_Wpad, u"Détecter automatiquement les paramètres (Protocole WPAD, peut être "
                             u"très lent)");
KT_CHAINE_RESSOURCE(RS_Authentification,
                    u"Serveurs proxy pour lesquels des authentifiants sont enregistrés");
KT_CHAINE_RESSOURCE(RS_SecuriteHttps, u"Sécurité des requêtes HTTPS");
KT_CHAINE_RESSOURCE(RS_VersionsTLSDuSysteme,
                    u"Autoriser les anciennes versions de TLS (moins sécurisées)");
KT_CHAINE_RESSOURCE(RS_Tester, u"Tester la configuration");
KT_CHAINE_RESSOURCE(RS_Fermer, u"Fermer");
KT_CHAINE_RESSOURCE(RS_TitreColonne, u"Serveurs proxy avec authentifiants");
KT_CHAINE_RESSOURCE(RS_AucuneException, u"(aucun serveur)");
KT_CHAINE_RESSOURCE(RS_UrlADefinir, u"(adresse à définir)");

// The design at 96 dpi.
constexpr int32_t KLargeur = 640;
constexpr int32_t KHauteurTitre = 28;
constexpr int32_t KHauteurRadio = 22;
constexpr int32_t KHauteurLigne = 26;
constexpr int32_t KLargeurLibelle = 200;
constexpr int32_t KLargeurBouton = 28;
// The left margin of what belongs to a radio button, deeper than the button's own KMarge so that
// the dependence shows.
constexpr int32_t KRetrait = 28;
constexpr int32_t KMarge = 8;
constexpr int32_t KHauteurBoutons = 40;
// Rows of credentials visible without scrolling; PreparerListe turns this number into a height.
constexpr int32_t KLignesListe = 4;

// Margins have no effect on an aligned control until AlignWithMargins is set, hence the two calls
// together.
void Marges(TControl* AControle, int32_t AGauche, int32_t AHaut, int32_t ADroite, int32_t ABas) {
    AControle->SetAlignWithMargins(true);
    AControle->Margins()->SetBounds(AGauche, AHaut, ADroite, ABas);
}

// Makes a grid of three rows of 26, so 78 high, with columns of 200, the remaining width, and 28.
// In the 640 wide window the margins leave 604, so the middle column gets about 376. These are
// design sizes: DoCreate scales the absolute ones later.
TKtGridPanel* GrilleTroisColonnes(TFicheConfigClientsHttp& F, const Char* ANom) {
    auto* g = EnfantFiche<TKtGridPanel>(F, &F, ANom, alTop);
    g->SetHeight(3 * KHauteurLigne);
    Marges(g, KRetrait, 0, KMarge, 0);
    TColumnCollection* colonnes = g->ColumnCollection();
    TRowCollection* lignes = g->RowCollection();
    // Both collections are held in update so that the grid is laid out once it is complete, not at
    // each cell removed or added.
    colonnes->BeginUpdate();
    lignes->BeginUpdate();
    // A new grid panel comes with default columns and rows; they are removed first, or the ones
    // added below would come after them.
    while (colonnes->Count() > 0)
        colonnes->Delete(0);
    while (lignes->Count() > 0)
        lignes->Delete(0);
    const struct {
        TSizeStyle Style;
        double Valeur;
    } tailles[] = {{ssAbsolute, KLargeurLibelle}, {ssPercent, 100}, {ssAbsolute, KLargeurBouton}};
    // The order of this table is the order of the columns; DoCreate relies on the same order when
    // it scales them.
    for (const auto& t : tailles) {
        TCellItem* c = colonnes->Add();
        c->SetSizeStyle(t.Style);
        c->SetValue(t.Valeur);
    }
    for (int32_t i = 0; i < 3; ++i) {
        TCellItem* l = lignes->Add();
        l->SetSizeStyle(ssAbsolute);
        l->SetValue(KHauteurLigne);
    }
    // Closing the updates lets the grid lay itself out with its final cells.
    lignes->EndUpdate();
    colonnes->EndUpdate();
    return g;
}

// Creates a control owned by the form and shown by the grid. Its cell is recorded before the
// parent is set, so the grid already knows where it goes when it arrives. The margins turn a 28
// wide cell into a 26 wide button, and a 26 high row into a 22 high control.
template <class C>
C* DansCellule(TFicheConfigClientsHttp& F, TKtGridPanel* AGrille, const String& ANom,
               int32_t AColonne, int32_t ALigne) {
    auto* c = Creer<C>(&F);
    c->SetName(ANom);
    AGrille->ControlCollection()->AddControl(c, AColonne, ALigne);
    c->SetParent(AGrille);
    c->SetAlign(alClient);
    Marges(c, 0, 2, 2, 2);
    return c;
}

// Row ALigne of a proxy grid: the label "lb" + ANom, the edit "ed" + ANom and, when asked,
// the "..." button "btn" + ANom.
void LigneGrille(TFicheConfigClientsHttp& F, TKtGridPanel* AGrille, int32_t ALigne,
                 const Char* ANom, TKtLabel*& ALibelle, TKtEdit*& ASaisie,
                 TKtButton** ABouton = nullptr) {
    ALibelle = DansCellule<TKtLabel>(F, AGrille, u"lb" + String(ANom), 0, ALigne);
    ASaisie = DansCellule<TKtEdit>(F, AGrille, u"ed" + String(ANom), 1, ALigne);
    // A null ABouton leaves the third cell empty. The column still takes its width, so edits with
    // and without a button line up.
    if (ABouton) *ABouton = DansCellule<TKtButton>(F, AGrille, u"btn" + String(ANom), 2, ALigne);
}

// Creates the controls and their layout, without texts or handlers, which DoCreate adds. The
// controls aligned at the top are created in the order in which they appear from top to bottom, so
// a new one belongs at its place in this sequence.
void RessourceFicheConfigClientsHttp(TFicheConfigClientsHttp& F) {
    F.SetBorderStyle(bsDialog);
    F.SetPosition(poOwnerFormCenter);
    F.SetClientWidth(KLargeur);

    F.fpBoutons = EnfantFiche<TKtFlowPanel>(F, &F, u"fpBoutons", alBottom);
    F.fpBoutons->SetHeight(KHauteurBoutons);
    // The flow runs from the right, so the first button created, btnFermer, is the rightmost and
    // btnTester stands to its left.
    F.fpBoutons->SetFlowStyle(fsRightLeftTopBottom);
    Marges(F.fpBoutons, KMarge, 0, KMarge, 0);
    F.btnFermer = EnfantFiche<TKtButton>(F, F.fpBoutons, u"btnFermer", alNone);
    F.btnTester = EnfantFiche<TKtButton>(F, F.fpBoutons, u"btnTester", alNone);
    for (TKtButton* b : {F.btnFermer, F.btnTester})
        Marges(b, 6, 8, 0, 8);

    F.ptChoixProxy = EnfantFiche<TKtPanelTitre>(F, &F, u"ptChoixProxy", alTop);
    F.ptChoixProxy->SetHeight(KHauteurTitre);
    F.rbConfigSysteme = EnfantFiche<TKtRadioButton>(F, &F, u"rbConfigSysteme", alTop);
    F.gpConfigSysteme = GrilleTroisColonnes(F, u"gpConfigSysteme");
    // The system's settings are shown for information: no button is asked for in these three rows.
    LigneGrille(F, F.gpConfigSysteme, 0, u"ProxyHttpSysteme", F.lbProxyHttpSysteme,
                F.edProxyHttpSysteme);
    LigneGrille(F, F.gpConfigSysteme, 1, u"ProxyHttpsSysteme", F.lbProxyHttpsSysteme,
                F.edProxyHttpsSysteme);
    LigneGrille(F, F.gpConfigSysteme, 2, u"TabExceptionsProxiesSysteme",
                F.lbTabExceptionsProxiesSysteme, F.edTabExceptionsProxiesSysteme);

    F.rbConfigKorva = EnfantFiche<TKtRadioButton>(F, &F, u"rbConfigKorva", alTop);
    F.gpConfigKorva = GrilleTroisColonnes(F, u"gpConfigKorva");
    LigneGrille(F, F.gpConfigKorva, 0, u"ProxyHttpKorva", F.lbProxyHttpKorva, F.edProxyHttpKorva,
                &F.btnProxyHttpKorva);
    LigneGrille(F, F.gpConfigKorva, 1, u"ProxyHttpsKorva", F.lbProxyHttpsKorva, F.edProxyHttpsKorva,
                &F.btnProxyHttpsKorva);
    LigneGrille(F, F.gpConfigKorva, 2, u"TabExceptionsProxiesKorva", F.lbTabExceptionsProxiesKorva,
                F.edTabExceptionsProxiesKorva, &F.btnTabExceptionsProxiesKorva);
    F.pnlCopierConfig = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlCopierConfig", alTop);
    // Four more than a row, for the 2 above and the 2 below the button, which keeps 26 in height.
    F.pnlCopierConfig->SetHeight(KHauteurLigne + 4);
    // The right margin of 10 matches the grids, whose margin of 8 is followed by 2 inside the
    // cell.
    Marges(F.pnlCopierConfig, KRetrait, 0, KMarge + 2, 0);
    F.btnCopierConfigKorvaVersConfigSysteme = EnfantFiche<TKtButton>(
        F, F.pnlCopierConfig, u"btnCopierConfigKorvaVersConfigSysteme", alRight);
    Marges(F.btnCopierConfigKorvaVersConfigSysteme, 0, 2, 0, 2);

    F.rbUrlConfigProxies = EnfantFiche<TKtRadioButton>(F, &F, u"rbUrlConfigProxies", alTop);
    F.gpUrlConfigProxies = EnfantFiche<TKtSkinPanel>(F, &F, u"gpUrlConfigProxies", alTop);
    F.gpUrlConfigProxies->SetHeight(KHauteurLigne);
    Marges(F.gpUrlConfigProxies, KRetrait, 0, KMarge, 0);
    // The button takes the right edge and the edit, aligned to the client area, fills what
    // remains.
    F.btnUrlConfigProxies =
        EnfantFiche<TKtButton>(F, F.gpUrlConfigProxies, u"btnUrlConfigProxies", alRight);
    F.edUrlConfigProxies =
        EnfantFiche<TKtEdit>(F, F.gpUrlConfigProxies, u"edUrlConfigProxies", alClient);
    // As wide as the "..." of the grids above, whose column holds it with its margin.
    F.btnUrlConfigProxies->SetAutoSize(false);
    // 28 - 2 = 26, the width left to a button in a grid cell.
    F.btnUrlConfigProxies->SetWidth(KLargeurBouton - 2);
    Marges(F.btnUrlConfigProxies, 0, 2, 2, 2);
    Marges(F.edUrlConfigProxies, 0, 2, 2, 2);
    F.rbWpad = EnfantFiche<TKtRadioButton>(F, &F, u"rbWpad", alTop);

    F.ptAuthentification = EnfantFiche<TKtPanelTitre>(F, &F, u"ptAuthentification", alTop);
    F.ptAuthentification->SetHeight(KHauteurTitre);
    F.lstProxiesAvecInfoAuth = EnfantFiche<TKtSkinListe>(F, &F, u"lstProxiesAvecInfoAuth", alTop);
    // A provisional height: PreparerListe replaces it once the list can compute its own.
    F.lstProxiesAvecInfoAuth->SetHeight(100);
    Marges(F.lstProxiesAvecInfoAuth, KRetrait, 4, KMarge, 4);
    F.ptAnciennesVersionsTLS = EnfantFiche<TKtPanelTitre>(F, &F, u"ptAnciennesVersionsTLS", alTop);
    F.ptAnciennesVersionsTLS->SetHeight(KHauteurTitre);
    F.cbAnciennesVersionsTLS = EnfantFiche<TKtCheckBox>(F, &F, u"cbAnciennesVersionsTLS", alTop);

    // The list's type is spelled out because the controls are of different classes, from which no
    // common element type could be deduced.
    for (TControl* r :
         std::initializer_list<TControl*>{F.rbConfigSysteme, F.rbConfigKorva, F.rbUrlConfigProxies,
                                          F.rbWpad, F.cbAnciennesVersionsTLS}) {
        r->SetHeight(KHauteurRadio);
        Marges(r, KMarge, 2, KMarge, 2);
    }
    for (TControl* t : std::initializer_list<TControl*>{F.ptChoixProxy, F.ptAuthentification,
                                                        F.ptAnciennesVersionsTLS})
        Marges(t, 0, 4, 0, 2);
}

// The bottom of the last control aligned at the top, margins included.
int32_t BasDuContenu(TWinControl* AFiche) {
    // With no visible control aligned at the top the result stays 0.
    int32_t bas = 0;
    for (int32_t i = 0; i < AFiche->ControlCount(); ++i) {
        TControl* c = AFiche->Controls(i);
        // The button bar is aligned at the bottom and is left out; DoCreate adds its height
        // itself. Hidden controls take no room.
        if (c->Align() != alTop || !c->Visible()) continue;
        // BoundsRect does not include the margins: a control ending at 400 with a bottom margin of
        // 4 counts for 404.
        const int32_t b =
            c->BoundsRect().Bottom + (c->AlignWithMargins() ? c->Margins()->Bottom() : 0);
        bas = std::max(bas, b);
    }
    return bas;
}

// A list as an edit shows it.
String Joindre(const IConfigClientsHttp::TypeTabChaines& ATab) {
    // An empty list gives an empty text, which lets the edit show its hint instead.
    return TypesUtiles::JoindreNonVides(ATab, u", ");
}
} // namespace

KT_RESSOURCE_FICHE(TFicheConfigClientsHttp, RessourceFicheConfigClientsHttp)

// --- the credentials column ---------------------------------------------------------------------

TInfoColProxyAvecAuth::TInfoColProxyAvecAuth(TFicheConfigClientsHttp* AFiche) : FFiche(AFiche) {}

// The title row and rows past the data have no proxy and are left undrawn by this method.
void TInfoColProxyAvecAuth::DessinerCellule(int32_t, int32_t ARow, TRect& ARect,
                                            TListOrmelDrawState) {
    TCanvas* c = GetCanvas();
    const String proxy = GetProxyALaLigne(ARow);
    if (c && !proxy.empty()) c->TextOut(ARect.Left + 4, ARect.Top + 2, proxy);
}

// Converts a grid row to an index by taking off the title rows. With one title row, row 1 gives
// index 0, while row 0 gives -1 and thus an empty string. Drawing, hints and selection all go
// through this conversion.
String TInfoColProxyAvecAuth::GetProxyALaLigne(int32_t ARow) const {
    if (!FFiche || !FFiche->lstProxiesAvecInfoAuth) return String();
    const int32_t i = ARow - FFiche->lstProxiesAvecInfoAuth->Liste()->FixedRows();
    return i >= 0 && i < int32_t(FTabProxiesAvecInfoAuth.size())
               ? FTabProxiesAvecInfoAuth[size_t(i)]
               : String();
}

// Replaces the names but not the number of rows in the grid; Afficher sets both from the same list
// and they must stay in step.
void TInfoColProxyAvecAuth::SetTabProxiesAvecInfoAuth(const std::vector<String>& AProxies) {
    FTabProxiesAvecInfoAuth = AProxies;
}

std::vector<String> TInfoColProxyAvecAuth::GetProxiesSelectionnes() const {
    std::vector<String> r;
    if (!FFiche || !FFiche->lstProxiesAvecInfoAuth) return r;
    TKtSkinListe* l = FFiche->lstProxiesAvecInfoAuth;
    // Selections are numbered from 1 to the count included, unlike the vectors used here.
    for (int32_t i = 1; i <= l->GetNombreSelections(); ++i) {
        const String proxy = GetProxyALaLigne(int32_t(l->GetLigneSelectionnee(i)));
        // Rows that hold no proxy are dropped, so callers can take an empty result as nothing to
        // act on.
        if (!proxy.empty()) r.push_back(proxy);
    }
    return r;
}

// --- the window
// -----------------------------------------------------------------------------------

bool FicheConfigClientsHttp::ProposerRecherche(
    const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
    // One failure of these two kinds is enough to offer the search, even if the other addresses
    // answered. Other states do not trigger it, and neither does an empty table.
    return std::any_of(AResultats.begin(), AResultats.end(), [](const auto& r) {
        return r.Etat == etcErreurComm || r.Etat == etcAuthProxyNecessaire;
    });
}

// The request for a search is just recorded here; DoShow acts on it once the window has a handle.
// FAttente is passed on to the tests, the search and the choice dialogs.
TFicheConfigClientsHttp::TFicheConfigClientsHttp(TComponent* AOwner,
                                                 IConfigClientsHttp* AConfigHttp,
                                                 IAttente* AAttente, bool ARechercheALOuverture)
    : TKtSkinForm(AOwner), FConfigHttp(AConfigHttp), FAttente(AAttente),
      FRechercheALOuverture(ARechercheALOuverture),
      FCouleurLectureSeule(KtJeuxCouleurs::CouleurFondSaisie(true)), FCouleurEdition(clWindow) {}

TFicheConfigClientsHttp::~TFicheConfigClientsHttp() {
    // FAbonne is set once DoCreate has subscribed. A subscription left behind would have the
    // configuration notify a destroyed window.
    if (FAbonne && FConfigHttp) FConfigHttp->Desabonner(this);
    // The column keeps a pointer to this form, so the list gives up its columns while the form's
    // members still exist.
    if (lstProxiesAvecInfoAuth) lstProxiesAvecInfoAuth->ViderColonnes();
}

// Completes the window in a fixed order: texts, edits and list, handlers, first display and
// subscription, then scaling. The height comes last because it depends on the final position of
// the controls.
void TFicheConfigClientsHttp::DoCreate() {
    TKtSkinForm::DoCreate();
    SetCaption(RS_ConfigClientsHttp);
    ptChoixProxy->SetCaption(RS_ChoixProxy);
    FLibelleConfigSysteme = RS_ConfigSysteme;
    rbConfigSysteme->SetCaption(FLibelleConfigSysteme);
    // The label adds a space and a colon to the text: "Serveurs en accès direct" becomes "Serveurs
    // en accès direct :".
    const String exceptions = String(RS_Exceptions) + u" :";
    for (TKtLabel* l : {lbProxyHttpSysteme, lbProxyHttpKorva})
        l->SetCaption(RS_ProxyHttp);
    for (TKtLabel* l : {lbProxyHttpsSysteme, lbProxyHttpsKorva})
        l->SetCaption(RS_ProxyHttps);
    for (TKtLabel* l : {lbTabExceptionsProxiesSysteme, lbTabExceptionsProxiesKorva})
        l->SetCaption(exceptions);
    for (TKtLabel* l :
         {lbProxyHttpSysteme, lbProxyHttpKorva, lbProxyHttpsSysteme, lbProxyHttpsKorva,
          lbTabExceptionsProxiesSysteme, lbTabExceptionsProxiesKorva})
        l->SetLayout(tlCenter);
    rbConfigKorva->SetCaption(RS_ConfigKorva);
    for (TKtButton* b : {btnProxyHttpKorva, btnProxyHttpsKorva, btnTabExceptionsProxiesKorva,
                         btnUrlConfigProxies}) {
        // Automatic sizing is turned off before the caption is set, or the button would shrink or
        // grow to its three dots and leave its cell's width.
        b->SetAutoSize(false);
        b->SetCaption(u"...");
    }
    btnCopierConfigKorvaVersConfigSysteme->SetCaption(RS_CopierVersSysteme);
    rbUrlConfigProxies->SetCaption(RS_UrlConfigProxies);
    rbWpad->SetCaption(RS_Wpad);
    ptAuthentification->SetCaption(RS_Authentification);
    ptAnciennesVersionsTLS->SetCaption(RS_SecuriteHttps);
    cbAnciennesVersionsTLS->SetCaption(RS_VersionsTLSDuSysteme);
    btnFermer->SetCaption(RS_Fermer);
    btnTester->SetCaption(RS_Tester);

    // The last argument separates the system's values, greyed for good, from the custom ones,
    // whose colour Afficher changes with the chosen source.
    PreparerEdit(edProxyHttpSysteme, RS_PasDeProxy, true);
    PreparerEdit(edProxyHttpsSysteme, RS_PasDeProxy, true);
    PreparerEdit(edTabExceptionsProxiesSysteme, RS_AucuneException, true);
    PreparerEdit(edProxyHttpKorva, RS_PasDeProxy, false);
    PreparerEdit(edProxyHttpsKorva, RS_PasDeProxy, false);
    PreparerEdit(edTabExceptionsProxiesKorva, RS_AucuneException, false);
    PreparerEdit(edUrlConfigProxies, RS_UrlADefinir, false);
    PreparerListe();

    rbConfigSysteme->OnClick = [this](TObject* S) { rbConfigSystemeClick(S); };
    rbConfigKorva->OnClick = [this](TObject* S) { rbConfigKorvaClick(S); };
    rbUrlConfigProxies->OnClick = [this](TObject* S) { rbUrlConfigProxiesClick(S); };
    rbWpad->OnClick = [this](TObject* S) { rbWpadClick(S); };
    btnProxyHttpKorva->OnClick = [this](TObject* S) { btnProxyHttpKorvaClick(S); };
    // The double click shares the button's handler. It can arrive while the button is disabled,
    // which is why the handler checks the radio button again.
    edProxyHttpKorva->OnDblClick = [this](TObject* S) { btnProxyHttpKorvaClick(S); };
    btnProxyHttpsKorva->OnClick = [this](TObject* S) { btnProxyHttpsKorvaClick(S); };
    edProxyHttpsKorva->OnDblClick = [this](TObject* S) { btnProxyHttpsKorvaClick(S); };
    btnTabExceptionsProxiesKorva->OnClick = [this](TObject* S) {
        btnTabExceptionsProxiesKorvaClick(S);
    };
    edTabExceptionsProxiesKorva->OnDblClick = [this](TObject* S) {
        btnTabExceptionsProxiesKorvaClick(S);
    };
    btnUrlConfigProxies->OnClick = [this](TObject* S) { btnUrlConfigProxiesClick(S); };
    edUrlConfigProxies->OnDblClick = [this](TObject* S) { btnUrlConfigProxiesClick(S); };
    btnCopierConfigKorvaVersConfigSysteme->OnClick = [this](TObject* S) {
        btnCopierConfigKorvaVersConfigSystemeClick(S);
    };
    cbAnciennesVersionsTLS->OnClick = [this](TObject* S) { cbAnciennesVersionsTLSClick(S); };
    btnFermer->OnClick = [this](TObject* S) { btnFermerClick(S); };
    btnTester->OnClick = [this](TObject* S) { btnTesterClick(S); };

    // Without a configuration object there is nothing to show or subscribe to, and FAbonne remains
    // as it was for the destructor.
    if (FConfigHttp) {
        // The check and the first display come before the subscription, so the window shows an
        // up-to-date state without being notified during its own creation.
        FConfigHttp->VerifierChangementConfig(true);
        Afficher();
        FConfigHttp->Abonner(this);
        FAbonne = true;
    }

    // The grids' absolute sizes are not scaled with the form: the "..." column, and so that
    // the scaled labels and edits are not clipped, the labels' column and the rows too.
    for (TKtGridPanel* g : {gpConfigSysteme, gpConfigKorva}) {
        // The 0 stands for the percentage column, which follows the width of the grid and must not
        // be scaled.
        const double tailles[] = {KLargeurLibelle, 0, KLargeurBouton};
        for (int32_t i = 0; i < g->ColumnCollection()->Count(); ++i) {
            TCellItem* c = g->ColumnCollection()->Items(i);
            // The test on i keeps the index inside the table of three sizes. At 150 % scaling, 200
            // becomes 300 and 28 becomes 42.
            if (c->SizeStyle() == ssAbsolute && i < 3 && tailles[i] > 0)
                c->SetValue(KtControlsUtils::DpiEcran(int32_t(tailles[i])));
        }
        for (int32_t i = 0; i < g->RowCollection()->Count(); ++i) {
            TCellItem* r = g->RowCollection()->Items(i);
            if (r->SizeStyle() == ssAbsolute) r->SetValue(KtControlsUtils::DpiEcran(KHauteurLigne));
        }
        // The grid's height has to follow its rows: at 150 %, three rows of 39 need 117 instead of
        // 78.
        g->SetHeight(KtControlsUtils::DpiEcran(3 * KHauteurLigne));
    }
    // Measured after the grids have their final height; done earlier, the window would be too
    // short for the controls pushed down.
    SetClientHeight(BasDuContenu(this) + fpBoutons->Height());
}

// Prepares an edit that serves as a display. The hint text stands for an empty value, such as
// direct access when no proxy is set.
void TFicheConfigClientsHttp::PreparerEdit(TKtEdit* AEdit, const String& ATexteIndicatif,
                                           bool ALectureSeule) {
    AEdit->SetTexteIndicatif(ATexteIndicatif);
    // The form's colours apply, not the style's.
    AEdit->StyleElements.Exclure(seClient);
    // Every value is chosen in its list (the "..." button or a double click): nothing typed
    // here would be applied.
    AEdit->SetReadOnly(true);
    // The other edits get their colour from Colorer, at each display.
    if (ALectureSeule) AEdit->SetColor(FCouleurLectureSeule);
}

// Sets up the one-column list of proxies with stored credentials. The column is created here, its
// names arrive with the first Afficher.
void TFicheConfigClientsHttp::PreparerListe() {
    TKtSkinListe* l = lstProxiesAvecInfoAuth;
    l->ViderColonnes();
    // GetProxyALaLigne takes this title row off to find a proxy's index.
    l->SetFixedRows(1);
    l->SetOrmelOptions(TOrmelOptions{AvecMultiSelec, AvecSuppression});
    l->SetAvecBoutonPoubelle(true);
    // The member keeps access to the typed column after the list has received it: Afficher feeds
    // it and the deletion handler reads its selection.
    FColonneProxies = new TInfoColProxyAvecAuth(this);
    FColonneProxies->CreateNom(u"Proxy", 100, String());
    FColonneProxies->TitreCourt = FColonneProxies->TitreLong = RS_TitreColonne;
    l->AjouterColonne(FColonneProxies);
    // The column takes the whole width less what lies outside the cells and one pixel: a list 604
    // wide with 20 outside its cells gives 583.
    l->SetLargeurColonne(1, l->Width() - l->GetLargeurHorsCellules() - 1);
    l->SetHeight(l->GetHauteurPourLignes(KLignesListe));
    l->GetZoneLibre()->SetCaption(RS_AucunAuthentifiant);
    // Deleting from the list and clicking its bin lead to the same handler, which works on the
    // selected rows.
    l->SurSuppression = [this](TObject* S) { lstProxiesAvecInfoAuthSurSuppression(S); };
    l->OnBoutonPoubelleClick = [this](TObject* S) { lstProxiesAvecInfoAuthSurSuppression(S); };
    l->OnDragTitle = [this](TObject* S, int32_t C, int32_t R) {
        return lstProxiesAvecInfoAuthSurAccederInfoFantome(S, C, R);
    };
}

// Reloads every control of the window that depends on the configuration, without comparing with
// what was shown. It may be called at any time after PreparerListe, which creates FColonneProxies,
// and needs a non-null FConfigHttp.
void TFicheConfigClientsHttp::Afficher() {
    IConfigClientsHttp* c = FConfigHttp.Get();
    const TypeGenreConfigProxyClientsHttp genre = c->GetGenreConfigProxy();
    // The box is set without its event: OnClick would write the source back to the configuration
    // and could cause another notice in the middle of the display.
    rbConfigSysteme->SetCheckedSansEvenement(genre == gcpConfigSysteme);
    edProxyHttpSysteme->SetText(c->GetProxyHttpSysteme());
    edProxyHttpsSysteme->SetText(c->GetProxyHttpsSysteme());
    edTabExceptionsProxiesSysteme->SetText(Joindre(c->GetTabExceptionsProxiesSysteme()));

    // The custom values are shown whichever source is in use, but their buttons and colours are
    // active only for the custom source.
    const bool korva = genre == gcpConfigKorva;
    rbConfigKorva->SetCheckedSansEvenement(korva);
    edProxyHttpKorva->SetText(c->GetProxyHttpKorva());
    edProxyHttpsKorva->SetText(c->GetProxyHttpsKorva());
    edTabExceptionsProxiesKorva->SetText(Joindre(c->GetTabExceptionsProxiesKorva()));
    for (TKtButton* b : {btnProxyHttpKorva, btnProxyHttpsKorva, btnTabExceptionsProxiesKorva})
        b->SetEnabled(korva);
    for (TKtEdit* e : {edProxyHttpKorva, edProxyHttpsKorva, edTabExceptionsProxiesKorva})
        Colorer(e, korva);

    const bool url = genre == gcpUrlConfig;
    rbUrlConfigProxies->SetCheckedSansEvenement(url);
    edUrlConfigProxies->SetText(c->GetUrlConfigProxies());
    btnUrlConfigProxies->SetEnabled(url);
    Colorer(edUrlConfigProxies, url);

    rbWpad->SetCheckedSansEvenement(genre == gcpWpad);

    // When the system decides the TLS versions, the box is disabled and shown unticked whatever
    // value is stored, because the stored choice does not apply.
    const bool tlsLibre = !c->GetUtiliserVersionsTLSDuSysteme();
    cbAnciennesVersionsTLS->SetEnabled(tlsLibre);
    // Set without its event for the same reason as the radio buttons: the forced unticked state
    // must not be written over the stored one.
    KtRadioCheck::SetCheckedSansEvenement(cbAnciennesVersionsTLS,
                                          tlsLibre && c->GetAnciennesVersionsTLS());

    const IConfigClientsHttp::TypeTabChaines proxies = c->GetTabProxiesAvecInfoAuth();
    // The names are replaced before the row count, so that a row added below already finds its
    // proxy when it is drawn.
    FColonneProxies->SetTabProxiesAvecInfoAuth(std::vector<String>(proxies.begin(), proxies.end()));
    // Selected rows are known by number; after a deletion the same number would designate another
    // proxy.
    lstProxiesAvecInfoAuth->ViderSelection();
    lstProxiesAvecInfoAuth->SetNombreLignes(int32_t(proxies.size()), 0);
    // The list may have no bin button to return, hence the test on the pointer.
    if (TKtSkinListeBoutonImage* b = lstProxiesAvecInfoAuth->GetBoutonInterne(bPoubelle))
        b->SetEnabled(!proxies.empty());
    // The notice that no credentials are stored shows only over an empty list.
    lstProxiesAvecInfoAuth->GetZoneLibre()->SetVisible(proxies.empty());
    // Repaints even if the row count is unchanged, since the names behind the rows may differ.
    lstProxiesAvecInfoAuth->Invalidate();
}

// The edits stay read-only in both cases; the colour alone tells whether their value belongs to
// the chosen source.
void TFicheConfigClientsHttp::Colorer(TKtEdit* AEdit, bool AGenreChoisi) {
    AEdit->SetColor(AGenreChoisi ? FCouleurEdition : FCouleurLectureSeule);
}

// The notice says that something changed, not what, so the whole window is read again. This is
// also how the effect of the window's own clicks becomes visible.
void TFicheConfigClientsHttp::SurChangementConfig() {
    Afficher();
}

void TFicheConfigClientsHttp::DoShow() {
    TKtSkinForm::DoShow();
    // The message is posted, not sent, so that DoShow returns before the search begins.
    if (FRechercheALOuverture && HandleAllocated())
        PostMessage(Handle(), WM_RECHERCHE_A_L_OUVERTURE, 0, 0);
}

void TFicheConfigClientsHttp::WMRechercheALOuverture(TMessage&) {
    // Painted first, so that the window shows during the search.
    if (Application) Application->ProcessMessages();
    // Processing the pending messages may have let the user close the window; the search is then
    // abandoned.
    if (ModalResult() != mrNone) return;
    // The user did not ask for this search by a click, so finding nothing is not announced.
    RechercherMeilleureConfig(false);
}

// --- events
// ---------------------------------------------------------------------------------------

void TFicheConfigClientsHttp::rbConfigSystemeClick(TObject*) {
    // Buttons and colours are not touched here: they follow when the configuration's change notice
    // calls Afficher.
    FConfigHttp->SetGenreConfigProxy(gcpConfigSysteme);
}

void TFicheConfigClientsHttp::rbConfigKorvaClick(TObject*) {
    FConfigHttp->SetGenreConfigProxy(gcpConfigKorva);
}

void TFicheConfigClientsHttp::rbUrlConfigProxiesClick(TObject*) {
    FConfigHttp->SetGenreConfigProxy(gcpUrlConfig);
}

void TFicheConfigClientsHttp::rbWpadClick(TObject*) {
    FConfigHttp->SetGenreConfigProxy(gcpWpad);
}

void TFicheConfigClientsHttp::btnProxyHttpKorvaClick(TObject*) {
    // A double click on the edit comes here even when another source is in use, and must then do
    // nothing.
    if (!rbConfigKorva->Checked()) return;
    // The dialog opens beside the button, also when the edit was double-clicked. The last argument
    // picks the HTTP proxy; btnProxyHttpsKorvaClick passes true for HTTPS.
    DialoguesConfigClientsHttp::ChoisirProxy(btnProxyHttpKorva, FConfigHttp.Get(), FAttente, false);
}

void TFicheConfigClientsHttp::btnProxyHttpsKorvaClick(TObject*) {
    if (!rbConfigKorva->Checked()) return;
    DialoguesConfigClientsHttp::ChoisirProxy(btnProxyHttpsKorva, FConfigHttp.Get(), FAttente, true);
}

void TFicheConfigClientsHttp::btnTabExceptionsProxiesKorvaClick(TObject*) {
    if (!rbConfigKorva->Checked()) return;
    DialoguesConfigClientsHttp::ChoisirExceptionsProxies(btnTabExceptionsProxiesKorva,
                                                         FConfigHttp.Get());
}

void TFicheConfigClientsHttp::btnUrlConfigProxiesClick(TObject*) {
    if (!rbUrlConfigProxies->Checked()) return;
    DialoguesConfigClientsHttp::ChoisirUrlConfigProxies(btnUrlConfigProxies, FConfigHttp.Get(),
                                                        FAttente);
}

void TFicheConfigClientsHttp::btnCopierConfigKorvaVersConfigSystemeClick(TObject*) {
    // The Windows-settings window makes the copy, elevated when it must be; nothing is
    // elevated here.
    TypeParamConfigAdminWindows p;
    // Limits the request to the system's HTTP settings, the one change marked here.
    p.ChangerConfigHttpSysteme = true;
    // The cast gives null if the configuration object does not also provide the sessions
    // interface.
    FicheConfigAdminWindowsSkinnee::OuvrirConfigAdminWindows(
        this, p, dynamic_cast<ISessionsClientsHttp*>(FConfigHttp.Get()));
}

void TFicheConfigClientsHttp::cbAnciennesVersionsTLSClick(TObject*) {
    FConfigHttp->SetAnciennesVersionsTLS(cbAnciennesVersionsTLS->Checked());
}

void TFicheConfigClientsHttp::lstProxiesAvecInfoAuthSurSuppression(TObject*) {
    const std::vector<String> proxies = FColonneProxies->GetProxiesSelectionnes();
    // With no selected proxy neither the deletion nor the redisplay takes place.
    if (proxies.empty()) return;
    FConfigHttp->SupprimerInfoAuthDeProxies(
        IConfigClientsHttp::TypeTabChaines(proxies.begin(), proxies.end()));
    // The credentials live in the watcher, not in the service's copy: no change notice
    // comes for them.
    Afficher();
}

String TFicheConfigClientsHttp::lstProxiesAvecInfoAuthSurAccederInfoFantome(TObject*, int32_t,
                                                                            int32_t ARow) {
    // The hint gives the whole name, which may be cut by the width of the column.
    return FColonneProxies->GetProxyALaLigne(ARow);
}

void TFicheConfigClientsHttp::btnFermerClick(TObject*) {
    Close();
}

void TFicheConfigClientsHttp::btnTesterClick(TObject*) {
    // Shift and Ctrl held alone skip the test and its results, going straight to the search below.
    if (!KtControlsUtils::ShiftEtCtrlSeuls()) {
        TypeTabResultatsTestsConfigClientsHttp resultats;
        {
            // The inner block ends the progress display before the results open; the results stay
            // outside it because the dialog needs them.
            const KtFichePatience::TProgressionInfinie progression;
            FConfigHttp->TesterConfig(resultats, FAttente);
        }
        // The proxy column is always asked for. The search button is added only if the results
        // contain a communication error or a proxy that wants authentication.
        TypeOptionsAfficherResultats options{oarAvecProxyUtilise};
        if (FicheConfigClientsHttp::ProposerRecherche(resultats))
            options.Inclure(oarAvecChercherMeilleureConfig);
        // False means the dialog was closed without asking for the search, and the click ends
        // there.
        if (!DialoguesConfigClientsHttp::AfficherResultats(
                btnTester, FConfigHttp.Get(), RS_TestConfigurationCourante, resultats, options))
            return;
    }
    // Here the user asked for the search, so an empty outcome gets a message.
    RechercherMeilleureConfig(true);
}

// Looks for other configurations and lets the user choose among them; the proposition dialog
// applies the choice. AAvertirSiAucune decides whether an empty outcome is announced or passes in
// silence.
void TFicheConfigClientsHttp::RechercherMeilleureConfig(bool AAvertirSiAucune) {
    ++FNombreRecherches;
    TypeTabPropositionsModifConfigClientsHttp propositions;
    {
        // Scoped like the one of the test, so that the progress display is gone before a dialog or
        // message appears.
        const KtFichePatience::TProgressionInfinie progression;
        FConfigHttp->RechercherAutresConfigs(propositions, FAttente);
    }
    if (!propositions.empty())
        DialoguesConfigClientsHttp::ProposerModifications(btnTester, FConfigHttp.Get(),
                                                          propositions);
    else if (AAvertirSiAucune)
        I_MessageSimple::MessageSansTitre(String(RS_AucuneSuggestion));
}

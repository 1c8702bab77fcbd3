// The two-list transfer: the four transfers (what moves, what stays selected, the order of
// their closing steps), the requests that refuse elements or a whole transfer, the button
// and arrow states, the reordering of the destination, removing and adding elements, the
// selection coupling of the two lists, double clicks and drags between and inside the lists,
// the layout, the hints; and a capture of the control.

#include "lists/selection/KtSkinTransfert.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Paints "Élément n" for the element of its row, read back from the control.
class TColonneElements : public TInfoColonne {
    KT_CLASSE(TColonneElements, TInfoColonne)
public:
    TColonneElements(TKtSkinTransfert* ATransfert, TypeListeSelection ACote, const String& ANom)
        : TInfoColonne(ANom, 80, {}), FTransfert(ATransfert), FCote(ACote) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell&) override { return false; }
    void DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOrmelDrawState) override {
        TCanvas* canvas = OrmelStringList ? OrmelStringList->GetCanvas() : nullptr;
        const int32_t i = ARow - 1;
        const bool origine = FCote == Origine;
        const int32_t n =
            origine ? FTransfert->GetOrigine().Nombre() : FTransfert->GetDestination().Nombre();
        if (!canvas || i < 0 || i >= n) return;
        const Cardinal e = origine ? FTransfert->GetOrigine()[i] : FTransfert->GetDestination()[i];
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(ARect.Left + 4, ARect.Top + 2, u"Élément " + IntToStr(int32_t(e)));
    }

private:
    TKtSkinTransfert* FTransfert;
    TypeListeSelection FCote;
};

KT_DEFINIR_CLASSE(TColonneElements, TInfoColonne)

using Elements = std::vector<Cardinal>;

Elements Tableau(const TypeEnsemble<Cardinal>& AEnsemble) {
    Elements t;
    for (const Cardinal e : AEnsemble)
        t.push_back(e);
    return t;
}
Elements Tableau(const TypeListe<Cardinal>& AListe) {
    Elements t;
    for (const Cardinal e : AListe)
        t.push_back(e);
    return t;
}

class Transfert : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 520, 260);
        t_ = Creer<TKtSkinTransfert>(fiche_);
        t_->SetParent(fiche_);
        t_->SetBounds(0, 0, 501, 240);
        t_->AjouterColonne(false, new TColonneElements(t_, Origine, u"Disponibles"));
        t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"Choisis"));
    }
    void TearDown() override {
        if (plateforme::SourceGlisser()) plateforme::TerminerGlisser(false);
        fiche_->Free();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }
    // Origin and destination filled without refresh, then one Actualiser.
    void Remplir(const Elements& AOrigine, const Elements& ADestination) {
        for (const Cardinal e : AOrigine)
            t_->AjouterOrigine(e);
        for (const Cardinal e : ADestination)
            t_->AjouterDestination(e);
        t_->Actualiser();
    }
    TKtSkinListe* L(TypeListeSelection ACote) { return t_->Liste(ACote); }
    Elements Selection(TypeListeSelection ACote) { return Tableau(L(ACote)->GetSelection()); }
    void Selectionner(TypeListeSelection ACote, const Elements& ALignes) {
        L(ACote)->AffecterTableauSelection(ALignes);
        t_->MettreAJourEtatBoutons();
    }
    int32_t Lignes(TypeListeSelection ACote) { return L(ACote)->RowCount() - 1; }
    TKorvaListe& G(TypeListeSelection ACote) { return *L(ACote)->Liste(); }
    QWidget* W(TypeListeSelection ACote) { return G(ACote).Widget(); }
    QPoint Milieu(TypeListeSelection ACote, int32_t ARow) {
        const TRect r = G(ACote).CellRect(0, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Montrer() {
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        t_->DisposerControles();
    }
    // A message of the mouse on a row of a list's grid.
    void Souris(TypeListeSelection ACote, uint32_t AMessage, int32_t ARow, uintptr_t AKeys = 0) {
        const QPoint p = Milieu(ACote, ARow);
        // The grid takes a press only with the focus, which a press gives it on screen.
        if (AMessage != WM_LBUTTONUP) G(ACote).SetFocus();
        G(ACote).Perform(AMessage, AMessage == WM_LBUTTONUP ? 0 : (MK_LBUTTON | AKeys),
                         PointVersLParam(p.x(), p.y()));
    }
    void Clic(TypeListeSelection ACote, int32_t ARow, uintptr_t AKeys = 0) {
        Souris(ACote, WM_LBUTTONDOWN, ARow, AKeys);
        Souris(ACote, WM_LBUTTONUP, ARow);
    }
    // A press on a row moved out of the click tolerance: the grid's drag starts.
    void Appuyer(TypeListeSelection ACote, int32_t ARow) {
        const QPoint p = Milieu(ACote, ARow);
        QCursor::setPos(W(ACote)->mapToGlobal(p));
        QTest::mousePress(W(ACote), Qt::LeftButton, {}, p);
        QTest::mouseMove(W(ACote), p + QPoint(0, 12));
    }
    void Vers(TypeListeSelection ACote, int32_t ARow) {
        const QPoint g = W(ACote)->mapToGlobal(Milieu(ACote, ARow));
        for (const QPoint p : {g, g + QPoint(1, 0)}) {
            QCursor::setPos(p);
            plateforme::DeplacerGlisser({p.x(), p.y()});
        }
    }
    TDragControlKorva* Objet(TypeListeSelection ASource) { return G(ASource).DragObject(); }

    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtSkinTransfert* t_ = nullptr;
};

// Creation: the size, the lists' names, settings and sides, the buttons in stacking order
// with their captions, the destination's arrows shown; nothing enabled while empty.
TEST_F(Transfert, CreationEtReglages) {
    auto* neuf = Creer<TKtSkinTransfert>(fiche_);
    EXPECT_EQ(314, neuf->Width());
    EXPECT_EQ(174, neuf->Height());
    EXPECT_EQ(u"SkinListeOrigine", neuf->ListeOrigine()->Name());
    EXPECT_EQ(u"SkinListeDestination", neuf->ListeDestination()->Name());
    EXPECT_EQ(alLeft, neuf->ListeOrigine()->Align());
    EXPECT_EQ(alRight, neuf->ListeDestination()->Align());
    for (TKtSkinListe* l : {neuf->ListeOrigine(), neuf->ListeDestination()}) {
        EXPECT_EQ((TOrmelOptions{AvecMultiSelec, AvecDragMulti, AvecDragDrop}), l->OrmelOptions());
        EXPECT_EQ(1, l->ColCount());
        EXPECT_EQ(0, l->FixedCols());
        EXPECT_EQ(1, l->FixedRows());
        EXPECT_EQ(1, l->RowCount());
        EXPECT_EQ(ssVertical, l->ScrollBars());
        EXPECT_TRUE(l->AvecBoutonRecherche());
        EXPECT_FALSE(l->AvecBoutonExportCSV());
        EXPECT_FALSE(l->LibelleExtraction()->Visible());
        EXPECT_FALSE(l->LibelleSelection()->Visible());
        EXPECT_EQ(0, l->GetNombreColonnes());
    }
    EXPECT_FALSE(neuf->ListeOrigine()->AvecBoutonsFleches());
    EXPECT_TRUE(neuf->ListeDestination()->AvecBoutonsFleches());
    TWinControl* milieu = neuf->PanneauMilieu();
    ASSERT_EQ(4, milieu->ControlCount());
    const char16_t* captions[] = {u">>", u"<<", u"Tous >", u"< Aucun"};
    const TKtButton* boutons[] = {neuf->BoutonSelectionVersDestination(),
                                  neuf->BoutonSelectionVersOrigine(),
                                  neuf->BoutonTousVersDestination(), neuf->BoutonTousVersOrigine()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boutons[i], milieu->Controls(i));
        EXPECT_EQ(String(captions[i]), boutons[i]->Caption());
        EXPECT_TRUE(boutons[i]->AutoSize());
    }
    EXPECT_FALSE(neuf->ToutSelectionnerSurToutTransferer);
    neuf->Actualiser();
    for (const TKtButton* b : boutons)
        EXPECT_FALSE(b->Enabled());
    // The interface is the control's, uncounted.
    ITransfertOrigineDestination* i = neuf;
    EXPECT_EQ(neuf, i->GetControle());
    EXPECT_EQ(i, plateforme::InterfaceDeclaree<ITransfertOrigineDestination>(neuf));
    neuf->SetLibellesBoutonsTout(u"Toutes", u"Aucune");
    EXPECT_EQ(u"Toutes", neuf->BoutonTousVersDestination()->Caption());
    EXPECT_EQ(u"Aucune", neuf->BoutonTousVersOrigine()->Caption());
}

// The four transfers, each started by its button. The candidates are asked one by one with
// the transfer's kind; a refused one stays on its side and stays selected; the accepted ones
// are told in ascending order, land at the end of the destination (ascending) or at their
// place in the origin, and are selected there. OnListeChange always fires, and what it sees
// shows the order of the closing steps: the line counts, the target's selection.
TEST_F(Transfert, LesQuatreTransferts) {
    struct TypeCas {
        const char* Nom;
        TKtButton* (TKtSkinTransfert::*Bouton)() const;
        TypeListeSelection Source;
        Elements SelectionSource; // lines
        Elements SelectionCible;  // lines, before
        bool ToutSelectionner;
        TypeRequete Genre;
        Elements Refuses;
        Elements Demandes; // asked elements, in order
        Elements Passes;
        Elements Origine, Destination;
        Elements SelOrigine, SelDestination; // after
        // At OnListeChange: the lines the lists show and the target's selection.
        int32_t LignesOrigineAuChangement, LignesDestinationAuChangement;
        Elements SelCibleAuChangement;
    };
    // Origin {10, 20, 30, 40}, destination [7, 5].
    const TypeCas cas[] = {
        {">> with a refusal",
         &TKtSkinTransfert::BoutonSelectionVersDestination,
         Origine,
         {1, 3, 4},
         {1},
         false,
         SelecVersDest,
         {30},
         {10, 30, 40},
         {10, 40},
         {20, 30},
         {7, 5, 10, 40},
         {2},
         {3, 4},
         2,
         4,
         {}},
        {"<< with a refusal",
         &TKtSkinTransfert::BoutonSelectionVersOrigine,
         Destination,
         {1, 2},
         {2},
         false,
         SelecVersOrig,
         {7},
         {7, 5},
         {5},
         {5, 10, 20, 30, 40},
         {7},
         {1},
         {1},
         4,
         2,
         {}},
        {"Tous > with a refusal",
         &TKtSkinTransfert::BoutonTousVersDestination,
         Origine,
         {},
         {2},
         false,
         ToutVersDest,
         {20},
         {10, 20, 30, 40},
         {10, 30, 40},
         {20},
         {7, 5, 10, 30, 40},
         {1},
         {2, 3, 4, 5},
         1,
         5,
         {2}},
        {"Tous > selecting all first",
         &TKtSkinTransfert::BoutonTousVersDestination,
         Origine,
         {},
         {},
         true,
         ToutVersDest,
         {20},
         {10, 20, 30, 40},
         {10, 30, 40},
         {20},
         {7, 5, 10, 30, 40},
         {1},
         {3, 4, 5},
         1,
         5,
         {}},
        {"< Aucun keeps the origin's selection",
         &TKtSkinTransfert::BoutonTousVersOrigine,
         Destination,
         {},
         {3},
         false,
         ToutVersOrig,
         {},
         {7, 5},
         {5, 7},
         {5, 7, 10, 20, 30, 40},
         {},
         {1, 2, 5},
         {},
         6,
         0,
         {1, 2, 5}},
        {"< Aucun selecting all first",
         &TKtSkinTransfert::BoutonTousVersOrigine,
         Destination,
         {},
         {},
         true,
         ToutVersOrig,
         {5},
         {7, 5},
         {7},
         {7, 10, 20, 30, 40},
         {5},
         {1},
         {1},
         5,
         1,
         {1}},
    };
    for (const TypeCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        t_->Vider();
        t_->AjouterColonne(false, new TColonneElements(t_, Origine, u"Disponibles"));
        t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"Choisis"));
        Remplir({10, 20, 30, 40}, {7, 5});
        t_->ToutSelectionnerSurToutTransferer = c.ToutSelectionner;
        const TypeListeSelection cible = c.Source == Origine ? Destination : Origine;
        L(cible)->AffecterTableauSelection(c.SelectionCible);
        Selectionner(c.Source, c.SelectionSource);
        Elements demandes, passes;
        std::vector<TypeRequete> genres;
        int changements = 0, passages = 0;
        // The button states ask too: only the transfer's own questions, before the passage.
        bool enregistrer = false;
        int32_t lignesO = -1, lignesD = -1;
        Elements selCible;
        t_->SurRequetePassage = [&](TObject* S, Cardinal E, TypeRequete R) {
            EXPECT_EQ(t_, S);
            if (enregistrer) {
                demandes.push_back(E);
                genres.push_back(R);
            }
            return std::find(c.Refuses.begin(), c.Refuses.end(), E) == c.Refuses.end();
        };
        const TPassageEvent passage = [&](TObject*, const Elements& A) {
            ++passages;
            passes = A;
            enregistrer = false;
        };
        t_->SetSurPassageVersDestination(c.Source == Origine ? passage : nullptr);
        t_->SetSurPassageVersOrigine(c.Source == Origine ? nullptr : passage);
        t_->SetOnListeChange([&](TObject*) {
            ++changements;
            lignesO = Lignes(Origine);
            lignesD = Lignes(Destination);
            selCible = Selection(cible);
        });
        TKtButton* bouton = (t_->*c.Bouton)();
        ASSERT_TRUE(bouton->Enabled());
        enregistrer = true;
        bouton->Click();
        EXPECT_EQ(c.Demandes, demandes);
        for (const TypeRequete g : genres)
            EXPECT_EQ(c.Genre, g);
        EXPECT_EQ(1, passages);
        EXPECT_EQ(c.Passes, passes);
        EXPECT_EQ(c.Origine, Tableau(t_->GetOrigine()));
        EXPECT_EQ(c.Destination, Tableau(t_->GetDestination()));
        EXPECT_EQ(c.SelOrigine, Selection(Origine));
        EXPECT_EQ(c.SelDestination, Selection(Destination));
        EXPECT_EQ(Elements(c.SelDestination), Tableau(t_->GetSelectionDestination()));
        EXPECT_EQ(1, changements);
        EXPECT_EQ(c.LignesOrigineAuChangement, lignesO);
        EXPECT_EQ(c.LignesDestinationAuChangement, lignesD);
        EXPECT_EQ(c.SelCibleAuChangement, selCible);
        // Actualiser ran: the lists show the containers.
        EXPECT_EQ(int32_t(c.Origine.size()), Lignes(Origine));
        EXPECT_EQ(int32_t(c.Destination.size()), Lignes(Destination));
        t_->SurRequetePassage = nullptr;
    }
}

// With no event assigned, ">>" moves the selected origin elements to the end of the
// destination in ascending order, selects them there, and leaves the origin without
// selection; without OnListeChange the selection is made before the lines grow.
TEST_F(Transfert, SansEvenementLaSelectionPasseEnOrdreCroissant) {
    Remplir({3, 1, 4, 8, 6}, {9});
    Selectionner(Origine, {5, 2, 4});
    t_->BoutonSelectionVersDestination()->Click();
    EXPECT_EQ((Elements{1, 4}), Tableau(t_->GetOrigine()));
    EXPECT_EQ((Elements{9, 3, 6, 8}), Tableau(t_->GetDestination()));
    EXPECT_EQ((Elements{2, 3, 4}), Selection(Destination));
    EXPECT_TRUE(Selection(Origine).empty());
    EXPECT_EQ(4, Lignes(Destination));
    EXPECT_FALSE(t_->BoutonSelectionVersDestination()->Enabled());
    EXPECT_TRUE(t_->BoutonSelectionVersOrigine()->Enabled());
}

// A transfer the owner refuses moves nothing and tells no passage, but OnListeChange still
// fires and Actualiser still runs (the lines follow elements added without refresh). The
// owner is told the candidate lines and the accepted elements.
TEST_F(Transfert, TransfertRefuseParLeProprietaire) {
    const struct {
        const char* Nom;
        void (*Operation)(TKtSkinTransfert&);
        TypeListeSelection Source;
        Elements Selection;
        Cardinal Demandes, Accordes;
    } cas[] = {
        {">>",
         [](TKtSkinTransfert& T) { T.PasserSelectionVersDestination(); },
         Origine,
         {1, 3},
         2,
         1},
        {"<<",
         [](TKtSkinTransfert& T) { T.PasserSelectionVersOrigine(); },
         Destination,
         {1, 2},
         2,
         1},
        {"Tous >", [](TKtSkinTransfert& T) { T.PasserToutVersDestination(); }, Origine, {}, 3, 3},
        {"< Aucun", [](TKtSkinTransfert& T) { T.PasserToutVersOrigine(); }, Destination, {}, 2, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        t_->Vider();
        Remplir({1, 2, 3}, {8, 9});
        Selectionner(c.Source, c.Selection);
        t_->SurRequetePassage = [](TObject*, Cardinal E, TypeRequete) { return E != 3 && E != 9; };
        Cardinal demandes = 0, accordes = 0;
        t_->SurRequeteTransfert = [&](TObject*, Cardinal D, Cardinal A) {
            demandes = D;
            accordes = A;
            return false;
        };
        int changements = 0, passages = 0;
        t_->OnListeChange = [&](TObject*) { ++changements; };
        t_->SurPassageVersDestination =
            t_->SurPassageVersOrigine = [&](TObject*, const Elements&) { ++passages; };
        t_->AjouterOrigine(5);
        c.Operation(*t_);
        EXPECT_EQ(c.Demandes, demandes);
        EXPECT_EQ(c.Accordes, accordes);
        EXPECT_EQ((Elements{1, 2, 3, 5}), Tableau(t_->GetOrigine()));
        EXPECT_EQ((Elements{8, 9}), Tableau(t_->GetDestination()));
        EXPECT_EQ(0, passages);
        EXPECT_EQ(1, changements);
        EXPECT_EQ(4, Lignes(Origine)) << "Actualiser ran";
        t_->SurRequeteTransfert = nullptr;
        t_->SurRequetePassage = nullptr;
    }
}

// The button states: a selection (or elements) on the side, and with SurRequetePassage one
// element it accepts; "< Aucun" also waits for the destination's search panel to close, and
// its transfer does nothing meanwhile.
TEST_F(Transfert, EtatsDesBoutons) {
    const struct {
        const char* Nom;
        Elements SelOrigine, SelDestination;
        bool AvecRequete;
        Elements Acceptes;
        bool SelVersDest, SelVersOrig, ToutVersDest, ToutVersOrig;
    } cas[] = {
        {"no selection", {}, {}, false, {}, false, false, true, true},
        {"origin line", {2}, {}, false, {}, true, false, true, true},
        {"destination line", {}, {1}, false, {}, false, true, true, true},
        {"request refuses all", {1, 2}, {1}, true, {}, false, false, false, false},
        {"request accepts one of the selection", {1, 2}, {}, true, {2}, true, false, true, false},
        {"request accepts an unselected origin element",
         {1},
         {},
         true,
         {3},
         false,
         false,
         true,
         false},
        {"request accepts a destination element", {}, {2}, true, {9}, false, true, false, true},
        // The scan stops at a line beyond the count.
        {"line beyond the origin", {5, 6}, {}, true, {1, 2, 3}, false, false, true, false},
    };
    Remplir({1, 2, 3}, {8, 9});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        t_->SurRequetePassage = nullptr;
        if (c.AvecRequete)
            t_->SurRequetePassage = [&](TObject*, Cardinal E, TypeRequete) {
                return std::find(c.Acceptes.begin(), c.Acceptes.end(), E) != c.Acceptes.end();
            };
        L(Origine)->AffecterTableauSelection(c.SelOrigine);
        L(Destination)->AffecterTableauSelection(c.SelDestination);
        t_->MettreAJourEtatBoutons();
        EXPECT_EQ(c.SelVersDest, t_->BoutonSelectionVersDestination()->Enabled());
        EXPECT_EQ(c.SelVersOrig, t_->BoutonSelectionVersOrigine()->Enabled());
        EXPECT_EQ(c.ToutVersDest, t_->BoutonTousVersDestination()->Enabled());
        EXPECT_EQ(c.ToutVersOrig, t_->BoutonTousVersOrigine()->Enabled());
    }
    t_->SurRequetePassage = nullptr;
    L(Origine)->ViderSelection();
    L(Destination)->ViderSelection();
    Montrer();
    L(Destination)->OuvrirRecherche();
    ASSERT_TRUE(L(Destination)->RechercheAffichee());
    t_->MettreAJourEtatBoutons();
    EXPECT_FALSE(t_->BoutonTousVersOrigine()->Enabled());
    int changements = 0;
    t_->OnListeChange = [&](TObject*) { ++changements; };
    t_->BoutonTousVersOrigine()->Click();
    EXPECT_EQ((Elements{8, 9}), Tableau(t_->GetDestination()));
    EXPECT_EQ(0, changements);
    L(Destination)->FermerRecherche(false);
    t_->MettreAJourEtatBoutons();
    EXPECT_TRUE(t_->BoutonTousVersOrigine()->Enabled());
    // "Tous >" does nothing on an empty origin.
    t_->Vider();
    t_->PasserToutVersDestination();
    EXPECT_EQ(0, changements);
}

// The arrows move the selected destination lines one line through OnMoveItem (the owner
// moves the element), taken from the side they go to; the moved lines stay selected, then
// OnListeChange. A line or a target outside the destination moves nothing at all.
TEST_F(Transfert, FlechesEtDeplacementDeLaSelection) {
    const struct {
        const char* Nom;
        Elements Selection;
        int32_t Delta;
        std::vector<std::pair<Cardinal, Cardinal>> Appels;
        Elements Destination, SelectionApres;
    } cas[] = {
        {"up on 2 and 3", {2, 3}, -1, {{2, 1}, {3, 1}}, {2, 3, 1, 4}, {1, 2}},
        {"down on 2 and 3", {2, 3}, 1, {{3, 4}, {2, 4}}, {1, 4, 2, 3}, {3, 4}},
        {"up on line 1", {1, 3}, -1, {}, {1, 2, 3, 4}, {1, 3}},
        {"down on the last", {4}, 1, {}, {1, 2, 3, 4}, {4}},
        {"a drop two lines down", {1}, 2, {{1, 3}}, {2, 3, 1, 4}, {3}},
        {"a line beyond the count", {2, 5}, -1, {}, {1, 2, 3, 4}, {2, 5}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        t_->Vider();
        Remplir({}, {1, 2, 3, 4});
        std::vector<std::pair<Cardinal, Cardinal>> appels;
        t_->SetOnMoveItem([&](TObject* S, Cardinal A, Cardinal B) {
            EXPECT_EQ(t_, S);
            appels.emplace_back(A, B);
            const TypeListe<Cardinal> d = t_->GetDestination();
            t_->DeplacerDestination(d.IndiceDe(A), d.IndiceDe(B));
        });
        int changements = 0;
        t_->OnListeChange = [&](TObject*) { ++changements; };
        L(Destination)->AffecterTableauSelection(c.Selection);
        t_->DeplacerSelection(c.Delta);
        EXPECT_EQ(c.Appels, appels);
        EXPECT_EQ(c.Destination, Tableau(t_->GetDestination()));
        EXPECT_EQ(c.SelectionApres, Selection(Destination));
        EXPECT_EQ(c.Appels.empty() ? 0 : 1, changements);
    }
}

// The arrow buttons' states follow the selection, and the owner's answers replace them only
// when they would be enabled; a click on an arrow is a move of one line.
TEST_F(Transfert, EtatsEtClicsDesFleches) {
    Remplir({}, {1, 2, 3, 4});
    const struct {
        const char* Nom;
        Elements Selection;
        int Haut, Bas; // the owner's answer: -1 none, 0 refuse, 1 accept
        bool AttenduHaut, AttenduBas;
        int QuestionsHaut, QuestionsBas;
    } cas[] = {
        {"none", {}, -1, -1, false, false, 0, 0},
        {"middle", {2, 3}, -1, -1, true, true, 0, 0},
        {"first", {1}, 1, 1, false, true, 0, 1},
        {"last, up refused", {4}, 0, 0, false, false, 1, 0},
        {"middle refused up", {2}, 0, 1, false, true, 1, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        int hauts = 0, bas = 0;
        t_->SetSurAutoriserBoutonHaut(c.Haut < 0 ? TRequeteAutoriser() : [&](TObject*) {
            ++hauts;
            return c.Haut == 1;
        });
        t_->SetSurAutoriserBoutonBas(c.Bas < 0 ? TRequeteAutoriser() : [&](TObject*) {
            ++bas;
            return c.Bas == 1;
        });
        L(Destination)->AffecterTableauSelection(c.Selection);
        bool b = false, h = false;
        t_->EtatBoutonsFleches(b, h);
        EXPECT_EQ(c.AttenduHaut, h);
        EXPECT_EQ(c.AttenduBas, b);
        EXPECT_EQ(c.QuestionsHaut, hauts);
        EXPECT_EQ(c.QuestionsBas, bas);
        // The list's own arrow buttons take the same states.
        L(Destination)->MettreAJourBoutons();
        EXPECT_EQ(c.AttenduHaut, L(Destination)->GetBoutonInterne(bFlecheHaut)->Enabled());
        EXPECT_EQ(c.AttenduBas, L(Destination)->GetBoutonInterne(bFlecheBas)->Enabled());
    }
    t_->SetSurAutoriserBoutonHaut(nullptr);
    t_->SetSurAutoriserBoutonBas(nullptr);
    std::vector<Cardinal> premiers;
    t_->SetOnMoveItem([&](TObject*, Cardinal A, Cardinal) { premiers.push_back(A); });
    EXPECT_TRUE(L(Destination)->AvecBoutonsFleches());
    L(Destination)->AffecterTableauSelection({3});
    L(Destination)->DoBoutonFlecheClick(-1);
    L(Destination)->DoBoutonFlecheClick(1);
    EXPECT_EQ((Elements{3, 2}), premiers) << "the owner did not move them: line 3, then line 2";
    EXPECT_EQ((Elements{3}), Selection(Destination));
    t_->SetOnMoveItem(nullptr);
    EXPECT_FALSE(L(Destination)->AvecBoutonsFleches());
}

// Retirer takes the element from its side and keeps the same elements selected; an element
// on neither side changes nothing; nothing is refreshed.
TEST_F(Transfert, RetirerGardeLaSelectionSurLesMemesElements) {
    const struct {
        const char* Nom;
        Cardinal Element;
        Elements SelOrigine, SelDestination;
        Elements Origine, Destination, SelOrigineApres, SelDestinationApres;
    } cas[] = {
        {"destination, above a selected line", 7, {}, {2, 3}, {1, 2, 3}, {5, 6}, {}, {1, 2}},
        {"destination, selected itself", 5, {}, {2, 3}, {1, 2, 3}, {7, 6}, {}, {2}},
        {"origin, above a selected line", 2, {3}, {}, {1, 3}, {7, 5, 6}, {2}, {}},
        {"origin, below the selection", 3, {1}, {}, {1, 2}, {7, 5, 6}, {1}, {}},
        {"neither side", 4, {1}, {2}, {1, 2, 3}, {7, 5, 6}, {1}, {2}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        t_->Vider();
        Remplir({1, 2, 3}, {7, 5, 6});
        L(Origine)->AffecterTableauSelection(c.SelOrigine);
        L(Destination)->AffecterTableauSelection(c.SelDestination);
        t_->Retirer(c.Element);
        EXPECT_EQ(c.Origine, Tableau(t_->GetOrigine()));
        EXPECT_EQ(c.Destination, Tableau(t_->GetDestination()));
        EXPECT_EQ(c.SelOrigineApres, Selection(Origine));
        EXPECT_EQ(c.SelDestinationApres, Selection(Destination));
        EXPECT_EQ(3, Lignes(Origine)) << "no refresh";
        EXPECT_EQ(3, Lignes(Destination));
    }
}

// The containers' operations: additions with and without duplicates and refresh, the move
// and its range error, the sorts, Vider.
TEST_F(Transfert, OperationsDesConteneurs) {
    EXPECT_TRUE(t_->Ajouter(5, true, false));
    EXPECT_FALSE(t_->Ajouter(5, true, true)) << "already in the destination";
    EXPECT_EQ(0, Lignes(Destination)) << "not refreshed";
    t_->AjouterDestination(5);
    EXPECT_EQ((Elements{5, 5}), Tableau(t_->GetDestination()));
    EXPECT_TRUE(t_->Ajouter(3, false, true));
    EXPECT_EQ(1, Lignes(Origine));
    EXPECT_EQ(2, Lignes(Destination)) << "refreshed";
    EXPECT_FALSE(t_->Ajouter(3, false, true));
    EXPECT_TRUE(t_->AjouterOrigine(1));
    EXPECT_FALSE(t_->AjouterOrigine(1));
    EXPECT_EQ((Elements{1, 3}), Tableau(t_->GetOrigine()));

    t_->AjouterDestination(9);
    t_->AjouterDestination(2);
    t_->DeplacerDestination(-1, 0);
    EXPECT_EQ((Elements{2, 5, 5, 9}), Tableau(t_->GetDestination()));
    for (const auto& [de, vers] : std::vector<std::pair<int32_t, int32_t>>{{4, 0}, {0, -5}}) {
        try {
            t_->DeplacerDestination(de, vers);
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& e) {
            EXPECT_EQ(u"Erreur de vérification d'étendue", e.Message);
        }
        EXPECT_EQ((Elements{2, 5, 5, 9}), Tableau(t_->GetDestination()));
    }
    t_->TrierDestination([](const Cardinal& A, const Cardinal& B) {
        return A > B ? -1 : A < B ? 1 : 0;
    });
    EXPECT_EQ((Elements{9, 5, 5, 2}), Tableau(t_->GetDestination()));
    t_->TrierDestination(nullptr);
    EXPECT_EQ((Elements{2, 5, 5, 9}), Tableau(t_->GetDestination()));

    t_->Actualiser();
    L(Destination)->AffecterTableauSelection({1});
    L(Origine)->AffecterTableauSelection({2});
    t_->Vider();
    EXPECT_EQ(0, t_->GetOrigine().Nombre());
    EXPECT_EQ(0, t_->GetDestination().Nombre());
    EXPECT_TRUE(Selection(Origine).empty());
    EXPECT_TRUE(Selection(Destination).empty());
    EXPECT_EQ(0, L(Origine)->GetNombreColonnes());
    EXPECT_EQ(0, L(Destination)->GetNombreColonnes());
}

// Column infos go to the list asked for, anything else is ignored; grouping declares the
// columns of each list of several in group 1 titled by the first non-empty long title.
TEST_F(Transfert, ColonnesEtGroupes) {
    TFont autre; // not a column info
    t_->AjouterColonne(true, &autre);
    EXPECT_EQ(1, L(Destination)->GetNombreColonnes());
    auto* b = new TColonneElements(t_, Destination, u"B");
    b->TitreLong.clear();
    t_->AjouterColonne(true, b);
    t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"C"));
    EXPECT_EQ(3, L(Destination)->GetNombreColonnes());
    auto* sansTitre = new TColonneElements(t_, Origine, u"X");
    sansTitre->TitreLong.clear();
    auto* sansTitre2 = new TColonneElements(t_, Origine, u"Y");
    sansTitre2->TitreLong.clear();
    t_->ViderColonnes();
    EXPECT_EQ(0, L(Origine)->GetNombreColonnes());
    t_->AjouterColonne(true, b = new TColonneElements(t_, Destination, u"B"));
    b->TitreLong.clear();
    t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"C"));
    t_->AjouterColonne(false, sansTitre);
    t_->AjouterColonne(false, sansTitre2);
    t_->GrouperColonnes();
    TGroupeColonne g;
    ASSERT_TRUE(G(Destination).GroupeDeColonne(u"B", g, 0));
    EXPECT_EQ(1, g.ID);
    EXPECT_EQ(u"C", g.Titre) << "B's long title is empty";
    EXPECT_TRUE(g.NomsColonnes.Contient(u"C"));
    ASSERT_TRUE(G(Origine).GroupeDeColonne(u"Y", g, 0));
    EXPECT_TRUE(g.Titre.empty());
    t_->Vider();
    t_->AjouterColonne(false, new TColonneElements(t_, Origine, u"Seule"));
    t_->GrouperColonnes();
    EXPECT_FALSE(G(Origine).GroupeDeColonne(u"Seule", g, 0)) << "one column: no group";
}

// A hint per element, the first text winning, on every data line of both lists.
TEST_F(Transfert, BullesParElement) {
    Remplir({4, 2}, {9});
    t_->AjouterHint(2, u"deux");
    t_->AjouterHint(2, u"autre");
    t_->AjouterHint(9, u"neuf");
    EXPECT_EQ(u"deux", t_->HintElement(2));
    int32_t largeur = 0;
    for (TypeListeSelection cote : {Origine, Destination})
        EXPECT_TRUE(L(cote)->SurForcerHint(L(cote), 1, u""));
    EXPECT_EQ(u"deux", L(Origine)->SurAccederHint(L(Origine), 0, 1, u"", largeur));
    EXPECT_EQ(u"", L(Origine)->SurAccederHint(L(Origine), 0, 2, u"", largeur));
    EXPECT_EQ(u"neuf", L(Destination)->SurAccederHint(L(Destination), 0, 1, u"", largeur));
    EXPECT_EQ(u"", L(Destination)->SurAccederHint(L(Destination), 0, 2, u"", largeur));
    t_->ViderHints();
    EXPECT_EQ(u"", L(Origine)->SurAccederHint(L(Origine), 0, 1, u"", largeur));
}

// The lists' search, pointer, deletion and drag-title events reach the owner's, the control
// as sender (the list for the drag title, its row made an element index).
TEST_F(Transfert, EvenementsRelayes) {
    std::vector<std::string> recus;
    const auto note = [&](const char* ANom) {
        return [&recus, ANom, this](TObject* S) {
            EXPECT_EQ(t_, S);
            recus.push_back(ANom);
        };
    };
    t_->SurSauverOrigine = note("sauver O");
    t_->SurRestaurerDestination = note("restaurer D");
    t_->SurSuppressionDestination = note("suppression D");
    t_->SurAvancerOrigine = [&](TObject* S, TListCoord C) {
        EXPECT_EQ(t_, S);
        return C.Y == 3;
    };
    EXPECT_TRUE(L(Origine)->SurAvancer(L(Origine), {0, 3}));
    EXPECT_FALSE(L(Origine)->SurAvancer(L(Origine), {0, 2}));
    EXPECT_FALSE(L(Destination)->SurAvancer(L(Destination), {0, 3})) << "unassigned";
    EXPECT_FALSE(L(Destination)->SurAccederAuPremier(L(Destination), {0, 1}));
    L(Origine)->SurSauverPointeurs(L(Origine));
    L(Destination)->SurSauverPointeurs(L(Destination));
    L(Destination)->SurRestaurerPointeurs(L(Destination));
    L(Destination)->SurSuppression(L(Destination));
    L(Origine)->SurSuppression(L(Origine));
    EXPECT_EQ((std::vector<std::string>{"sauver O", "restaurer D", "suppression D"}), recus);
    t_->SetSurInfoDragDestination([&](TObject* S, int32_t, int32_t ARow) {
        EXPECT_EQ(L(Destination), S);
        return u"ligne " + IntToStr(ARow);
    });
    EXPECT_EQ(u"ligne 2", L(Destination)->OnDragTitle(L(Destination), 0, 3));
    EXPECT_EQ(u"", L(Origine)->OnDragTitle(L(Origine), 0, 3)) << "the grid's own title";
}

// A selection made in one list empties the other's, recomputes the buttons and tells the
// owner; a double click passes the selected lines to the other side without the coupling,
// and the release that follows empties the list's selection.
TEST_F(Transfert, CouplageDesSelectionsEtDoubleClic) {
    Remplir({1, 2, 3}, {8, 9});
    Montrer();
    std::vector<std::string> recus;
    t_->SurSelectionOrigine = [&](TObject*) { recus.push_back("O"); };
    t_->SurSelectionDestination = [&](TObject*) { recus.push_back("D"); };
    L(Destination)->AffecterTableauSelection({2});
    Clic(Origine, 2);
    EXPECT_EQ((Elements{2}), Selection(Origine));
    EXPECT_TRUE(Selection(Destination).empty());
    EXPECT_TRUE(t_->BoutonSelectionVersDestination()->Enabled());
    EXPECT_FALSE(t_->BoutonSelectionVersOrigine()->Enabled());
    Clic(Destination, 1);
    EXPECT_TRUE(Selection(Origine).empty());
    EXPECT_EQ((Elements{1}), Selection(Destination));
    EXPECT_EQ((std::vector<std::string>{"O", "D"}), recus);

    // The double click on origin line 3: element 3 passes.
    recus.clear();
    Clic(Origine, 3);
    Souris(Origine, WM_LBUTTONDBLCLK, 3);
    EXPECT_TRUE(t_->DoubleClicEnCours());
    EXPECT_EQ((Elements{1, 2}), Tableau(t_->GetOrigine()));
    EXPECT_EQ((Elements{8, 9, 3}), Tableau(t_->GetDestination()));
    EXPECT_EQ((Elements{3}), Selection(Destination)) << "the passed element selected there";
    Souris(Origine, WM_LBUTTONUP, 3);
    EXPECT_TRUE(Selection(Origine).empty());
    EXPECT_EQ((Elements{3}), Selection(Destination)) << "no coupling meanwhile";
    // Back from the destination.
    Clic(Destination, 1);
    Souris(Destination, WM_LBUTTONDBLCLK, 1);
    EXPECT_EQ((Elements{1, 2, 8}), Tableau(t_->GetOrigine()));
    EXPECT_EQ((Elements{9, 3}), Tableau(t_->GetDestination()));
    Souris(Destination, WM_LBUTTONUP, 1);
    EXPECT_TRUE(Selection(Destination).empty());
    // The next plain press ends the double click: the coupling is back.
    Clic(Origine, 1);
    EXPECT_FALSE(t_->DoubleClicEnCours());
    EXPECT_EQ((Elements{1}), Selection(Origine));
    EXPECT_TRUE(Selection(Destination).empty());
    EXPECT_EQ((std::vector<std::string>{"O", "D", "O"}), recus);
}

// Drags: origin lines over the destination are accepted as ">>" is and pass on the drop;
// destination lines over the origin likewise with "<<"; a drag of the origin over itself is
// refused; inside the destination the owner's OnAcceptMove decides and the drop moves the
// selection through OnMoveItem.
TEST_F(Transfert, GlisserEntreEtDansLesListes) {
    Remplir({1, 2, 3}, {7, 8, 9});
    Montrer();
    // Origin line 2 onto the destination, first refused by the request.
    t_->SurRequetePassage = [](TObject*, Cardinal E, TypeRequete) { return E != 2; };
    Clic(Origine, 2);
    Appuyer(Origine, 2);
    ASSERT_TRUE(G(Origine).Dragging());
    Vers(Destination, 1);
    EXPECT_FALSE(Objet(Origine)->AcceptDrag());
    EXPECT_EQ(dlaDeplacement, Objet(Origine)->LookDragAction());
    EXPECT_EQ(u"Ces lignes ne peuvent pas être ajoutées", Objet(Origine)->Hint);
    plateforme::TerminerGlisser(true);
    QTest::mouseRelease(W(Origine), Qt::LeftButton, {}, Milieu(Origine, 2));
    EXPECT_EQ((Elements{1, 2, 3}), Tableau(t_->GetOrigine()));
    t_->SurRequetePassage = nullptr;
    t_->MettreAJourEtatBoutons();

    Clic(Origine, 2);
    Appuyer(Origine, 2);
    ASSERT_TRUE(G(Origine).Dragging());
    Vers(Destination, 1);
    EXPECT_TRUE(Objet(Origine)->AcceptDrag());
    EXPECT_EQ(u"Ajouter les lignes sélectionnées de la liste de gauche", Objet(Origine)->Hint);
    Vers(Origine, 1);
    EXPECT_FALSE(Objet(Origine)->AcceptDrag()) << "over its own list";
    EXPECT_EQ(dlaAucun, Objet(Origine)->LookDragAction());
    Vers(Destination, 2);
    plateforme::TerminerGlisser(true);
    QTest::mouseRelease(W(Origine), Qt::LeftButton, {}, Milieu(Origine, 2));
    EXPECT_EQ((Elements{1, 3}), Tableau(t_->GetOrigine()));
    EXPECT_EQ((Elements{7, 8, 9, 2}), Tableau(t_->GetDestination()));

    // Destination line 1 onto the origin.
    Clic(Destination, 1);
    Appuyer(Destination, 1);
    ASSERT_TRUE(G(Destination).Dragging());
    Vers(Origine, 1);
    EXPECT_TRUE(Objet(Destination)->AcceptDrag());
    EXPECT_EQ(u"Retirer les lignes sélectionnées de la liste de droite", Objet(Destination)->Hint);
    plateforme::TerminerGlisser(true);
    QTest::mouseRelease(W(Destination), Qt::LeftButton, {}, Milieu(Destination, 1));
    EXPECT_EQ((Elements{1, 3, 7}), Tableau(t_->GetOrigine()));
    EXPECT_EQ((Elements{8, 9, 2}), Tableau(t_->GetDestination()));

    // Inside the destination: line 1 (element 8) asked whether it moves, then where.
    std::vector<std::pair<int32_t, int32_t>> questions;
    bool fixe = true;
    t_->SetOnAcceptMove([&](TObject*, int32_t O, int32_t T) {
        questions.emplace_back(O, T);
        return O == T ? !fixe : T != 1;
    });
    std::vector<std::pair<Cardinal, Cardinal>> appels;
    t_->SetOnMoveItem([&](TObject*, Cardinal A, Cardinal B) {
        appels.emplace_back(A, B);
        const TypeListe<Cardinal> d = t_->GetDestination();
        t_->DeplacerDestination(d.IndiceDe(A), d.IndiceDe(B));
    });
    Clic(Destination, 1);
    Appuyer(Destination, 1);
    ASSERT_TRUE(G(Destination).Dragging());
    Vers(Destination, 3);
    EXPECT_EQ(dlaChangerPosition, Objet(Destination)->LookDragAction());
    EXPECT_FALSE(Objet(Destination)->AcceptDrag());
    EXPECT_EQ(u"Cette ligne ne peut pas être déplacée", Objet(Destination)->Hint);
    fixe = false;
    Vers(Destination, 2);
    EXPECT_FALSE(Objet(Destination)->AcceptDrag());
    EXPECT_EQ(u"Cette ligne ne peut pas être déposée ici", Objet(Destination)->Hint);
    Vers(Destination, 3);
    EXPECT_TRUE(Objet(Destination)->AcceptDrag());
    EXPECT_EQ(dlpBottom, Objet(Destination)->OverlayLine);
    EXPECT_TRUE(Objet(Destination)->Hint.empty());
    EXPECT_EQ((std::pair<int32_t, int32_t>{0, 2}), questions.back());
    plateforme::TerminerGlisser(true);
    QTest::mouseRelease(W(Destination), Qt::LeftButton, {}, Milieu(Destination, 1));
    EXPECT_EQ((std::vector<std::pair<Cardinal, Cardinal>>{{8, 2}}), appels);
    EXPECT_EQ((Elements{9, 2, 8}), Tableau(t_->GetDestination()));
    EXPECT_EQ((Elements{3}), Selection(Destination));

    // Two lines refused at the target say so in the plural; a cancelled drag moves nothing.
    L(Destination)->AffecterTableauSelection({1, 3});
    Appuyer(Destination, 1);
    ASSERT_TRUE(G(Destination).Dragging());
    ASSERT_EQ(2, L(Destination)->GetNombreSelections());
    Vers(Destination, 2);
    EXPECT_FALSE(Objet(Destination)->AcceptDrag());
    EXPECT_EQ(u"Ces lignes ne peuvent pas être déposées ici", Objet(Destination)->Hint);
    plateforme::TerminerGlisser(false);
    QTest::mouseRelease(W(Destination), Qt::LeftButton, {}, Milieu(Destination, 1));
    EXPECT_EQ((std::vector<std::pair<Cardinal, Cardinal>>{{8, 2}}), appels);
    EXPECT_EQ((Elements{9, 2, 8}), Tableau(t_->GetDestination()));
}

// The layout: the origin and the destination share the width the buttons leave, the
// destination taking the odd pixel; the buttons, all as wide as the widest, stand in the
// middle 2 pixels apart; each list's columns share its cell width.
TEST_F(Transfert, DispositionEtLargeursDeColonnes) {
    Montrer();
    t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"Deuxième"));
    t_->AjouterColonne(true, new TColonneElements(t_, Destination, u"Troisième"));
    t_->DisposerControles();
    TKtButton* boutons[] = {t_->BoutonSelectionVersDestination(), t_->BoutonSelectionVersOrigine(),
                            t_->BoutonTousVersDestination(), t_->BoutonTousVersOrigine()};
    int32_t w = 0, hauteurs = 0;
    for (TKtButton* b : boutons) {
        w = std::max(w, b->TailleCalculee().cx);
        hauteurs += b->Height() + 2;
    }
    const int32_t cw = t_->ClientWidth(), h = (cw - w) / 2;
    EXPECT_EQ(h, L(Origine)->Width());
    EXPECT_EQ(h, t_->PanneauMilieu()->Left());
    EXPECT_EQ(w, t_->PanneauMilieu()->Width());
    EXPECT_EQ(h + w, L(Destination)->Left());
    EXPECT_EQ(h + (cw - w) % 2, L(Destination)->Width());
    EXPECT_EQ(t_->ClientHeight(), L(Destination)->Height());
    int32_t y = (t_->PanneauMilieu()->Height() - hauteurs) / 2;
    for (TKtButton* b : boutons) {
        EXPECT_EQ(w, b->Width());
        EXPECT_EQ(y, b->Top());
        y += b->Height() + 2;
    }
    for (TypeListeSelection cote : {Origine, Destination}) {
        TKtSkinListe* l = L(cote);
        const int32_t disponible = l->Width() - l->GetLargeurHorsCellules();
        const int32_t n = l->ColCount();
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(disponible / n + (i == n - 1 ? disponible % n : 0), l->GetColWidths(i));
    }
    int ajustements = 0;
    t_->SurAjustementColonnes = [&](TObject*) { ++ajustements; };
    L(Origine)->SetColWidths(0, 33);
    t_->DisposerControles();
    EXPECT_EQ(1, ajustements);
    EXPECT_EQ(33, L(Origine)->GetColWidths(0)) << "the owner's adjustment replaces ours";
}

// A capture of the control with a selection in the destination: the selected line is
// painted in another colour than an unselected one.
TEST_F(Transfert, Capture) {
    Remplir({2, 4, 6, 11}, {9, 1, 5});
    t_->AjouterHint(4, u"Quatre");
    Montrer();
    Clic(Destination, 2);
    t_->Actualiser();
    essais::CapturerEcran("transfert");
    const QImage image = W(Destination)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TRect choisie = G(Destination).CellRect(0, 2), autre = G(Destination).CellRect(0, 3);
    EXPECT_NE(image.pixel(choisie.Right - 3, (choisie.Top + choisie.Bottom) / 2),
              image.pixel(autre.Right - 3, (autre.Top + autre.Bottom) / 2));
    EXPECT_TRUE(t_->BoutonSelectionVersOrigine()->Enabled());
    EXPECT_FALSE(t_->BoutonSelectionVersDestination()->Enabled());
}

} // namespace

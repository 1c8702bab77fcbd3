// Drag and drop of a tree list's nodes, played with Qt's test mouse over the class library's
// drag manager: how each target is judged (a table of cases: its ActionDrop, the side of the
// origin, the half of the row under the pointer, a descendant, the row itself), where the
// dropped node lands, the switch inside one row between insertion and placement, the origin
// node that drop targets read from the drag's extensions, and a drop the owner refuses.

#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/GlisserDeposer.h"
#include "tests/lists/selection/ArbreListeEssai.h"

#include <QCursor>

#include <string>

namespace {

// A    A1 A2 A3    B    B1, all expanded: lines 1 to 6.
class ArbreGlisser : public ArbreListeEssai {
protected:
    // The base set-up comes first because the lines after it use arbre_, and Montrer comes last,
    // so the list is shown with its six nodes before a test asks for cell rectangles or presses
    // the mouse.
    void SetUp() override {
        ArbreListeEssai::SetUp();
        arbre_->SetActiverDragDrop(true);
        Construire();
        Montrer();
    }
    void TearDown() override {
        // A failed ASSERT returns from the test body at once and can leave a drag running. It is
        // cancelled here, without a drop, before the base tear-down.
        if (plateforme::SourceGlisser()) plateforme::TerminerGlisser(false);
        ArbreListeEssai::TearDown();
    }
    // Empties the tree and fills the six numbers again, so it can be called repeatedly. The table
    // of cases relies on this: a drop moves nodes, and the next case must start from the same
    // shape.
    void Construire() {
        arbre_->Vider();
        A = Ajouter(0, u"A");
        A1 = Ajouter(A, u"A1");
        A2 = Ajouter(A, u"A2");
        A3 = Ajouter(A, u"A3");
        B = Ajouter(0, u"B");
        B1 = Ajouter(B, u"B1");
        // Both parents are expanded so that their children have rows, which Point needs to find a
        // node's rectangle.
        arbre_->DeployerNoeud(A, false);
        arbre_->DeployerNoeud(B, false);
    }
    // Reads the node, changes its two drop fields and writes it back, which keeps its caption and
    // other settings.
    void DefinirDrop(uint32_t ANumero, TypeActionDrop AAction, TypeIndexDropIn AIndex) {
        TypeTreeNode n = arbre_->GetNoeud(ANumero);
        n.ActionDrop = AAction;
        n.IndexDropIn = AIndex;
        arbre_->AffecterNoeud(ANumero, n);
    }
    QWidget* W() { return Grille().Widget(); }
    // A point of a node's row: its upper or lower quarter.
    QPoint Point(uint32_t ANumero, bool ABas) {
        const TRect r = Grille().CellRect(0, Row(ANumero));
        // A quarter of the height keeps the point well away from the middle of the row, where the
        // judgement may change. For a row from 40 to 60, quart is 5, so the upper point is at y =
        // 45 and the lower one at y = 55.
        const int32_t quart = r.Height() / 4;
        return {(r.Left + r.Right) / 2, ABas ? r.Bottom - quart : r.Top + quart};
    }
    // Press on the node and move out of the click tolerance: the drag starts.
    void Appuyer(uint32_t ANumero) {
        const QPoint p = Point(ANumero, false);
        // The press below is an event sent to the widget, which does not move the cursor itself.
        // Placing the cursor on the same point keeps the two in agreement.
        QCursor::setPos(W()->mapToGlobal(p));
        QTest::mousePress(W(), Qt::LeftButton, {}, p);
        QTest::mouseMove(W(), p + QPoint(0, 12));
    }
    // Takes a point in the tree's widget coordinates and gives the drag manager the global one. It
    // does not depend on which control started the drag, so the last test can use it for a drag
    // begun in another list.
    void Vers(const QPoint& APoint) {
        const QPoint g = W()->mapToGlobal(APoint);
        QCursor::setPos(g);
        plateforme::DeplacerGlisser({g.x(), g.y()});
    }
    // Dereferences the drag object without a check, so the tests assert Dragging() before they
    // call it.
    TDragControlKorva& Objet() { return *Grille().DragObject(); }

public:
    // Public: the table of cases names them by member pointer.
    uint32_t A = 0, A1 = 0, A2 = 0, A3 = 0, B = 0, B1 = 0;
};

TEST_F(ArbreGlisser, JugementEtDepot) {
    const std::string sansHint;
    const struct {
        const char* Nom;
        // Origin and target are member pointers, not numbers, because the table is built once
        // while Construire assigns the numbers again for each case.
        uint32_t ArbreGlisser::*Origine;
        uint32_t ArbreGlisser::*Cible;
        TypeActionDrop Action;
        TypeIndexDropIn Index;
        bool Replie; // the target collapsed before
        bool Bas;    // the lower half of the target row
        bool Accepte;
        TDragAction Look;
        TDropLinePosition Ligne;
        bool Refus; // "Cette action n'est pas possible"
        // Null when the drop must move nothing; Fils is then empty and is not read.
        uint32_t ArbreGlisser::*Pere;
        std::vector<uint32_t ArbreGlisser::*> Fils; // the new parent's children after the drop
    } cas[] = {
        {"onto itself",
         &ArbreGlisser::A2,
         &ArbreGlisser::A2,
         {adMovePos},
         idiAppendLast,
         false,
         false,
         false,
         dlaAucun,
         dlpNone,
         false,
         &ArbreGlisser::A,
         {&ArbreGlisser::A1, &ArbreGlisser::A2, &ArbreGlisser::A3}},
        {"onto a descendant",
         &ArbreGlisser::A,
         &ArbreGlisser::A2,
         {adDropIn, adMovePos},
         idiAppendLast,
         false,
         true,
         false,
         dlaChangerPosition,
         dlpNone,
         true,
         nullptr,
         {}},
        {"sibling below: after it",
         &ArbreGlisser::A1,
         &ArbreGlisser::A3,
         {adMovePos},
         idiAppendLast,
         false,
         false,
         true,
         dlaChangerPosition,
         dlpBottom,
         false,
         &ArbreGlisser::A,
         {&ArbreGlisser::A2, &ArbreGlisser::A3, &ArbreGlisser::A1}},
        {"sibling above: before it",
         &ArbreGlisser::A3,
         &ArbreGlisser::A1,
         {adMovePos},
         idiAppendLast,
         false,
         true,
         true,
         dlaChangerPosition,
         dlpTop,
         false,
         &ArbreGlisser::A,
         {&ArbreGlisser::A3, &ArbreGlisser::A1, &ArbreGlisser::A2}},
        {"another parent, above: just before",
         &ArbreGlisser::B1,
         &ArbreGlisser::A3,
         {adMovePos},
         idiAppendLast,
         false,
         false,
         true,
         dlaChangerPosition,
         dlpTop,
         false,
         &ArbreGlisser::A,
         {&ArbreGlisser::A1, &ArbreGlisser::A2, &ArbreGlisser::B1, &ArbreGlisser::A3}},
        {"inside, appended",
         &ArbreGlisser::A1,
         &ArbreGlisser::B,
         {adDropIn},
         idiAppendLast,
         false,
         false,
         true,
         dlaInsererDedans,
         dlpInside,
         false,
         &ArbreGlisser::B,
         {&ArbreGlisser::B1, &ArbreGlisser::A1}},
        {"inside a collapsed node, first",
         &ArbreGlisser::A1,
         &ArbreGlisser::B,
         {adDropIn},
         idiInsertFirst,
         true,
         false,
         true,
         dlaInsererDedans,
         dlpInside,
         false,
         &ArbreGlisser::B,
         {&ArbreGlisser::A1, &ArbreGlisser::B1}},
        {"both, near half: inside",
         &ArbreGlisser::A1,
         &ArbreGlisser::A3,
         {adDropIn, adMovePos},
         idiAppendLast,
         false,
         false,
         true,
         dlaInsererDedans,
         dlpInside,
         false,
         &ArbreGlisser::A3,
         {&ArbreGlisser::A1}},
        {"both, far half: placed",
         &ArbreGlisser::A1,
         &ArbreGlisser::A3,
         {adDropIn, adMovePos},
         idiAppendLast,
         false,
         true,
         true,
         dlaChangerPosition,
         dlpBottom,
         false,
         &ArbreGlisser::A,
         {&ArbreGlisser::A2, &ArbreGlisser::A3, &ArbreGlisser::A1}},
        {"nothing allowed",
         &ArbreGlisser::A1,
         &ArbreGlisser::B,
         {},
         idiAppendLast,
         false,
         false,
         false,
         dlaChangerPosition,
         dlpNone,
         true,
         nullptr,
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The numbers are read through the member pointers after this call, otherwise o and t
        // could refer to nodes of the previous case.
        Construire();
        const uint32_t o = this->*c.Origine;
        const uint32_t t = this->*c.Cible;
        DefinirDrop(t, c.Action, c.Index);
        if (c.Replie) {
            TypeTreeNode n = arbre_->GetNoeud(t);
            // The target is collapsed after DefinirDrop and before the press, so the drag meets it
            // closed. The check on EstDeploye after the drop then shows that dropping inside has
            // opened it again.
            arbre_->Table()->ReplierNoeud(t, false);
            ASSERT_FALSE(arbre_->GetNoeud(t).EstDeploye);
        }
        Appuyer(o);
        ASSERT_TRUE(Grille().Dragging());
        Vers(Point(t, c.Bas));
        // One pixel to the right stays in the same row and the same half, so the verdict read
        // below is that of a pointer already over the target.
        Vers(Point(t, c.Bas) + QPoint(1, 0));
        EXPECT_EQ(c.Accepte, Objet().AcceptDrag());
        // A row dropped onto itself is neither accepted nor refused with a message, so its look is
        // not compared.
        if (c.Accepte || c.Refus) {
            EXPECT_EQ(c.Look, Objet().LookDragAction());
        }
        if (c.Accepte) {
            EXPECT_EQ(c.Ligne, Objet().OverlayLine);
        }
        // The hint must be empty for accepted drops and for a node over itself, which catches a
        // message left from another judgement.
        EXPECT_EQ(c.Refus ? String(u"Cette action n'est pas possible") : String(), Objet().Hint);
        // The drop is attempted even when the target was not accepted, to show that such a drop
        // leaves the tree unchanged.
        plateforme::TerminerGlisser(true);
        EXPECT_FALSE(Grille().Dragging());
        if (!c.Pere) {
            EXPECT_EQ(A, arbre_->GetNumeroPere(A1)) << "nothing moved";
            EXPECT_EQ(0u, arbre_->GetNumeroPere(A));
            continue;
        }
        std::vector<uint32_t> attendus;
        for (const auto f : c.Fils)
            attendus.push_back(this->*f);
        // Order matters in this comparison. With adMovePos alone, the side of the origin decides
        // and the half does not: A1 on the upper half of A3 still lands after it, giving A2, A3,
        // A1, while B1, coming from below, lands before A3, giving A1, A2, B1, A3.
        EXPECT_EQ(attendus, arbre_->GetNumerosFils(this->*c.Pere));
        EXPECT_EQ(this->*c.Pere, arbre_->GetNumeroPere(o));
        EXPECT_TRUE(arbre_->GetNoeud(this->*c.Pere).EstDeploye);
        // The selection must hold the moved node alone.
        if (c.Accepte) {
            EXPECT_EQ(std::vector<uint32_t>{o}, arbre_->GetNumerosSelectionnes())
                << "the moved node's new line";
        }
    }
}

// Over a target that takes both, the judgement follows the pointer inside the row: the
// lower half (far from an origin above) places, the upper half inserts.
TEST_F(ArbreGlisser, BasculeDansLaMemeLigne) {
    DefinirDrop(A3, {adDropIn, adMovePos}, idiAppendLast);
    Appuyer(A1);
    ASSERT_TRUE(Grille().Dragging());
    Vers(Point(A3, false));
    EXPECT_EQ(dlaInsererDedans, Objet().LookDragAction());
    Vers(Point(A3, true));
    EXPECT_EQ(dlaChangerPosition, Objet().LookDragAction());
    EXPECT_EQ(dlpBottom, Objet().OverlayLine);
    // Going back to the upper half must restore the insertion, so the judgement cannot depend on
    // the placement shown just before. The overlay then covers the whole cell of A3.
    Vers(Point(A3, false));
    EXPECT_EQ(dlaInsererDedans, Objet().LookDragAction());
    EXPECT_EQ(Grille().CellRect(0, Row(A3)), Objet().OverlayRect);
    plateforme::TerminerGlisser(false);
}

// The drag carries the origin node for any target; OnDragCreate decides the start, and
// OnDragInfos hears each judged position with both nodes.
TEST_F(ArbreGlisser, OrigineDansLesExtensionsEtEvenements) {
    std::vector<std::pair<uint32_t, uint32_t>> infos;
    bool demarrer = false;
    // demarrer is captured by reference, so the same handler refuses the first press and allows
    // the second.
    arbre_->OnDragCreate = [&](TControl* S, const TypeNodeInfo& O, TDragControlKorva* D) {
        EXPECT_EQ(arbre_, S);
        EXPECT_EQ(A2, O.Numero);
        EXPECT_EQ(u"A2", D->Title);
        return demarrer;
    };
    arbre_->OnDragInfos = [&](TObject*, TDragControlKorva*, TDragState, const TypeNodeInfo& O,
                              const TypeNodeInfo& D) {
        infos.push_back({O.Numero, D.Numero});
    };
    Appuyer(A2);
    EXPECT_FALSE(Grille().Dragging()) << "refused by the owner";
    // The refused press still holds the button down. It is released where the move ended, 12
    // pixels below the pressed point, so that the next Appuyer begins a new gesture.
    QTest::mouseRelease(W(), Qt::LeftButton, {}, Point(A2, false) + QPoint(0, 12));
    demarrer = true;
    Appuyer(A2);
    ASSERT_TRUE(Grille().Dragging());
    Ref<ITreeviewDragInfo> info;
    ASSERT_TRUE(Objet().DicoExtensions()->TryGet(info));
    const TypeNodeInfo origine = info->GetOriginNodeInfo();
    EXPECT_EQ(A2, origine.Numero);
    EXPECT_EQ(u"A2", origine.Node.Caption);
    // Both positions count from zero: A2 is second among A's children, hence 1, and third in the
    // whole tree after A and A1, hence 2.
    EXPECT_EQ(1, origine.Index);
    EXPECT_EQ(2, origine.AbsoluteIndex);
    Vers(Point(B, false));
    ASSERT_FALSE(infos.empty());
    // Just the last pair is compared, since positions crossed on the way to B may have been
    // reported too.
    EXPECT_EQ((std::pair<uint32_t, uint32_t>{A2, B}), infos.back());
    plateforme::TerminerGlisser(false);
}

// OnDropInfos may redirect the drop or refuse it; refused, the tree and the selection stay.
TEST_F(ArbreGlisser, DepotRedirigeOuRefuse) {
    bool accepter = false;
    // Starts with a value other than the expected dkBottom, so the later comparison also proves
    // that the handler ran.
    TypeDropKind genre = dkUp;
    arbre_->OnDropInfos = [&](TObject*, TDragControlKorva*, TDropTargetInfo I,
                              const TypeNodeInfo& O, TypeNodeInfo& D, TypeDropKind& K, bool& A) {
        EXPECT_EQ(dtiExchangePos, I);
        EXPECT_EQ(A1, O.Numero);
        // The proposed kind is saved before the redirection overwrites K.
        genre = K;
        // Within this lambda A is the acceptance flag, passed by reference, and hides the
        // fixture's node A.
        A = accepter;
        if (accepter) {
            D = arbre_->InfoNoeud(B);
            K = dkInside;
        }
    };
    arbre_->SelectionnerNoeud(A2);
    Appuyer(A1);
    Vers(Point(A3, false));
    Vers(Point(A3, false) + QPoint(1, 0));
    plateforme::TerminerGlisser(true);
    // The pointer was on the upper half of A3, yet the proposal is below it, because A1 comes from
    // above.
    EXPECT_EQ(dkBottom, genre);
    EXPECT_EQ(A, arbre_->GetNumeroPere(A1));
    EXPECT_EQ((std::vector<uint32_t>{A1, A2, A3}), arbre_->GetNumerosFils(A));

    // The refusal left A1 under A, so the same gesture can be played again with the flag as the
    // sole difference. The handler now replaces both the target and the kind.
    accepter = true;
    Appuyer(A1);
    Vers(Point(A3, false));
    Vers(Point(A3, false) + QPoint(1, 0));
    plateforme::TerminerGlisser(true);
    EXPECT_EQ(B, arbre_->GetNumeroPere(A1)) << "redirected into B";
    EXPECT_EQ(std::vector<uint32_t>{A1}, arbre_->GetNumerosSelectionnes());
}

// A drag from another list: the tree does not judge it, it tells OnDragInfos the target
// with an empty origin, and a drop only reaches OnDropInfos, without node information.
TEST_F(ArbreGlisser, DepuisUneAutreListe) {
    // The form is widened to hold the second list beside the tree, from x = 310 to 610.
    fiche_->SetBounds(0, 0, 620, 220);
    auto* autre = Creer<TKtSkinListe>(fiche_);
    autre->SetParent(fiche_);
    autre->SetBounds(310, 0, 300, 200);
    autre->Liste()->SetFixedCols(0);
    autre->AjouterColonne(new TInfoColonne(u"C0", 120, String()));
    autre->SetNombreLignes(5, 0);
    autre->SetOrmelOptions({AvecDragDrop});
    autre->OnDragTitle = [](TObject*, int32_t, int32_t ARow) { return u"L" + IntToStr(ARow); };
    DefinirDrop(B, {adDropIn, adMovePos}, idiAppendLast);
    std::vector<std::pair<uint32_t, uint32_t>> infos;
    arbre_->OnDragInfos = [&](TObject*, TDragControlKorva* D, TDragState, const TypeNodeInfo& O,
                              const TypeNodeInfo& T) {
        infos.push_back({O.Numero, T.Numero});
        // The tree gives no verdict on a foreign drag, so the handler accepts it and chooses the
        // look itself.
        D->SetAcceptDrag(true);
        D->SetLookDragAction(dlaDeplacement);
    };
    std::vector<TDropTargetInfo> depots;
    arbre_->OnDropInfos = [&](TObject*, TDragControlKorva*, TDropTargetInfo I,
                              const TypeNodeInfo& O, TypeNodeInfo& D, TypeDropKind&, bool&) {
        EXPECT_EQ(0u, O.Numero);
        EXPECT_EQ(0u, D.Numero);
        depots.push_back(I);
    };
    QWidget* w = autre->Liste()->Widget();
    const TRect r = autre->Liste()->CellRect(0, 1);
    // The press is made in the middle of row 1 of the other list, in that list's own coordinates;
    // the moves that follow use the tree's.
    const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QCursor::setPos(w->mapToGlobal(p));
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseMove(w, p + QPoint(0, 12));
    ASSERT_TRUE(autre->Liste()->Dragging());
    Vers(Point(B, false));
    Vers(Point(B, false) + QPoint(1, 0));
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ((std::pair<uint32_t, uint32_t>{0, B}), infos.back());
    // The count is taken while the pointer is on the upper half of B, so a larger one after the
    // move to the lower half proves a new call within the same row.
    const size_t avant = infos.size();
    Vers(Point(B, true));
    EXPECT_GT(infos.size(), avant) << "judged again inside a row that takes both";
    plateforme::TerminerGlisser(true);
    // Comparing the whole vector also checks that the drop was announced exactly once.
    EXPECT_EQ(std::vector<TDropTargetInfo>{dtiReceiveDrop}, depots);
    EXPECT_EQ((std::vector<uint32_t>{B1}), arbre_->GetNumerosFils(B)) << "the owner moves";
}

} // namespace

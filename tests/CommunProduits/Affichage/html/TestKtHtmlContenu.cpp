// The HTML nodes: children by kind, the inheritance walk, the box model and the debug texts,
// on trees built by hand.

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A document with the values a test sets and an "M" of 8 by 16 pixels.
class TDocumentEssai : public TDocumentHtmlBase {
public:
    // Width is 8 pixels per UTF-16 code unit and height is 16 whatever the text, so the sizes
    // expected below are exact and depend on no installed font: 20 columns give 160.
    TSize TextExtent(const String& AText) const override {
        return {static_cast<int>(8 * AText.size()), 16};
    }
    // Line records are written while this is true and read back while it is false, so a test
    // switches Mesure to play both passes on the same tree.
    bool Measuring() const override { return Mesure; }
    bool PrintMode() const override { return Impression; }
    // Just one colour is changed, 0x0000FF to 0x00FF00, so a test can tell whether a colour went
    // through the document or was returned as stored.
    TColor AdaptColor(TColor AColor) const override {
        return AColor == 0x0000FF ? 0x00FF00 : AColor;
    }
    bool Mesure = false;
    // Set by RectangleDuContenu to show that a block with hidden overflow stops clipping when
    // printing.
    bool Impression = false;
};

TEST(KtHtmlContenu, EnfantsAjoutesDansLArbreEtLaListePlate) {
    TDocumentEssai doc;
    THtmlBlock* p = doc.AddBlockChild(hbP);
    THtmlInLine* b = p->AddInlineChild(hiB);
    THtmlInLine* t = b->AddInlineChild(hiText);
    ASSERT_EQ(doc.ChildNodes().size(), 1u);
    EXPECT_EQ(doc.ChildNodes()[0].get(), p);
    EXPECT_EQ(t->Parent(), b);
    EXPECT_EQ(t->ParentBlock(), p);
    EXPECT_EQ(p->ParentBlock(), &doc);
    // The flat list holds plain pointers in the order of creation, without the document itself,
    // while ChildNodes holds smart pointers. A node taken out of the tree must therefore leave
    // this list as well.
    EXPECT_EQ(doc.FFlatChildNodes, (std::vector<THtmlContent*>{p, b, t}));
    // A text is closed as soon as it is created, since it takes no children; the b stays open so
    // that more nodes can be added to it.
    EXPECT_EQ(t->State(), closed);
    EXPECT_EQ(b->State(), opened);
    EXPECT_EQ(t->Document(), &doc);
}

TEST(KtHtmlContenu, AjoutsInterditsLaissentLArbreIntact) {
    TDocumentEssai doc;
    THtmlInLine* t = doc.AddInlineChild(hiText);
    THtmlInLine* input = doc.AddInlineChild(hiInput);
    THtmlBlock* ferme = doc.AddBlockChild(hbDiv);
    // Closing is what makes this div refuse a child: the same AddBlockChild call is accepted on an
    // open one.
    ferme->SetState(closed);
    try {
        t->AddInlineChild(hiB);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Ajout noeud interdit !");
    }
    EXPECT_THROW(input->AddInlineChild(hiText), Exception);
    EXPECT_THROW(ferme->AddBlockChild(hbP), Exception);
    // A node built outside a document has no flat list to register a child in, so the addition
    // fails with a message of its own, different from that of a forbidden parent.
    THtmlBlock orphelin;
    try {
        orphelin.AddBlockChild(hbP);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Impossible d'affecter un document !");
    }
    // Three nodes are the text, the input and the closed div. A refusal has to come before either
    // list is touched, otherwise a rejected child would remain in the flat list.
    EXPECT_EQ(doc.FFlatChildNodes.size(), 3u);
    EXPECT_TRUE(t->ChildNodes().empty());
    EXPECT_TRUE(orphelin.ChildNodes().empty());
}

TEST(KtHtmlContenu, ZoneDeTexteNAccepteQueDuTexte) {
    TDocumentEssai doc;
    THtmlInLine* ta = doc.AddInlineChild(hiTextArea);
    // Here the refusal is a null pointer and not an exception, so a caller that adds to a text
    // area has to test the result before using it.
    EXPECT_EQ(ta->AddInlineChild(hiB), nullptr);
    EXPECT_NE(ta->AddInlineChild(hiText), nullptr);
    EXPECT_EQ(ta->ChildNodes().size(), 1u);
}

TEST(KtHtmlContenu, ValeursParDefautSelonLaBalise) {
    TDocumentEssai doc;
    // The parent's values are set before the first addition because a child takes them when it is
    // created; InheritStyle is not called anywhere in this test.
    doc.FUrlType = utRollOver;
    doc.FHAlign = haRight;
    doc.FURL = u"lien";
    THtmlInLine* a = doc.AddInlineChild(hiA);
    EXPECT_EQ(a->UrlType(), utRollOver);
    EXPECT_EQ(a->FHAlign, haRight); // copied from the parent
    EXPECT_EQ(a->URL(), u"lien");
    EXPECT_EQ(doc.AddInlineChild(hiSub)->FVAlign, vaAlignBottom);
    EXPECT_EQ(doc.AddInlineChild(hiSup)->FVAlign, vaAlignTop);
    THtmlInLine* strong = doc.AddInlineChild(hiStrong);
    EXPECT_EQ(strong->FontStyles(), TFontStyles({fsBold}));
    // The weight is stored beside the bold style because InheritStyle needs it: a node with a
    // weight of its own refuses its parent's bold. The italic style of cite works in the same way
    // with FFontStyle.
    EXPECT_EQ(strong->FFontWeight, fwBold);
    THtmlInLine* cite = doc.AddInlineChild(hiCite);
    EXPECT_EQ(cite->FontStyles(), TFontStyles({fsItalic}));
    EXPECT_EQ(cite->FFontStyle, ftsItalic);
    EXPECT_EQ(doc.AddInlineChild(hiDel)->FontStyles(), TFontStyles({fsStrikeOut}));
    EXPECT_EQ(doc.AddInlineChild(hiIns)->FontStyles(), TFontStyles({fsUnderline}));
    EXPECT_EQ(doc.AddInlineChild(hiMark)->ColorBack(), 0x00FFFF);
    EXPECT_EQ(doc.AddInlineChild(hiKbd)->FontName(), u"Courier New");
    EXPECT_EQ(doc.AddInlineChild(hiHr)->FColors[fcsFrame], cl3DDkShadow);
    EXPECT_EQ(doc.AddInlineChild(hiInput)->StyleRare().FBorderPixels, (TBorderPixels{1, 1, 1, 1}));
    EXPECT_EQ(doc.AddBlockChild(hbTh)->FHAlign, haCenter);
    // The step falls by two for each heading level: 8 for h1, 6 for h2 (checked through an
    // inherited text further down) and 2 for h4.
    EXPECT_EQ(doc.AddBlockChild(hbH1)->FDeltaFtSize, 8);
    EXPECT_EQ(doc.AddBlockChild(hbH4)->FDeltaFtSize, 2);
    EXPECT_EQ(doc.AddBlockChild(hbH6)->FontStyles(), TFontStyles({fsBold}));
    THtmlBlock* fs = doc.AddBlockChild(hbFieldSet);
    EXPECT_EQ(fs->StyleRare().FPaddingPixels[bTop], 7);
    EXPECT_EQ(fs->StyleRare().FPaddingPixels[bRight], 0);
    EXPECT_EQ(fs->StyleRare().FPaddingPixels[bLeft], 7);
    EXPECT_EQ(fs->StyleRare().FBorderStyles[bLeft], psSolid);
    EXPECT_EQ(fs->StyleRare().FBorderColors[bBottom], KtJeuxCouleurs::CouleurTrait());
    EXPECT_EQ(fs->StyleRare().FBorderPixels, (TBorderPixels{1, 1, 1, 1}));
}

// The routine is a pointer to a member of the document, chosen from the tag when the node is
// created, and the test compares the pointers without calling them.
TEST(KtHtmlContenu, RoutinesDeDessinLieesParBalise) {
    TDocumentEssai doc;
    const struct {
        TypeHtmlInLine Type;
        THtmlInLine::TDrawHiNodeFunc Routine;
    } inlines[] = {{hiText, &TDocumentHtmlBase::LayoutTextNode},
                   {hiBr, &TDocumentHtmlBase::LayoutBr},
                   {hiSelect, &TDocumentHtmlBase::LayoutSelect},
                   {hiTessFont, &TDocumentHtmlBase::LayoutTessFont},
                   {hiSpan, &TDocumentHtmlBase::LayoutInlineBox},
                   {hiPre, &TDocumentHtmlBase::LayoutInlineBox}};
    for (const auto& c : inlines)
        EXPECT_EQ(doc.AddInlineChild(c.Type)->DrawFunc(), c.Routine) << int(c.Type);
    const struct {
        TypeHtmlBlock Type;
        THtmlBlock::TDrawHbNodeFunc Routine;
    } blocks[] = {{hbDiv, &TDocumentHtmlBase::LayoutParagraph},
                  {hbTable, &TDocumentHtmlBase::LayoutTable},
                  {hbH3, &TDocumentHtmlBase::LayoutHeading},
                  {hbOl, &TDocumentHtmlBase::LayoutList},
                  {hbCaption, &TDocumentHtmlBase::LayoutCaption},
                  {hbTd, nullptr},
                  {hbLegend, nullptr},
                  {hbScript, nullptr}};
    // A td, a legend and a script have no routine, so DrawFunc gives null for them and must be
    // tested before it is called.
    for (const auto& c : blocks)
        EXPECT_EQ(doc.AddBlockChild(c.Type)->DrawFunc(), c.Routine) << int(c.Type);
}

TEST(KtHtmlContenu, BalisesReconnuesALaCasseExacte) {
    TypeHtmlInLine hi{};
    EXPECT_TRUE(THtmlContent::InlineTypeFromTag(u"tessfont", hi));
    EXPECT_EQ(hi, hiTessFont);
    EXPECT_TRUE(THtmlContent::InlineTypeFromTag(u"txt", hi));
    EXPECT_EQ(hi, hiText);
    // The comparison keeps the case, so "SPAN" is unknown; "div" is refused for another reason, as
    // inline and block tags are looked up separately and it is a block.
    EXPECT_FALSE(THtmlContent::InlineTypeFromTag(u"SPAN", hi));
    EXPECT_FALSE(THtmlContent::InlineTypeFromTag(u"div", hi));
    TypeHtmlBlock hb{};
    EXPECT_TRUE(THtmlContent::BlockTypeFromTag(u"caption", hb));
    EXPECT_EQ(hb, hbCaption);
    EXPECT_FALSE(THtmlContent::BlockTypeFromTag(u"Table", hb));
}

// ---------------------------------------------------------------------------------------------
// Inheritance

TEST(KtHtmlContenu, HeritageDuStyleParLesAncetres) {
    // Preparer sets fields on the parent and on the node before the inheritance; Verifier then
    // sees the node alone, and reaches the parent through Parent() when it needs it.
    struct Cas {
        const char* Nom;
        std::function<void(THtmlContent& AParent, THtmlContent& ANoeud)> Preparer;
        std::function<void(const THtmlContent& ANoeud)> Verifier;
    };
    const Cas cas[] = {
        {"taille et unite",
         [](THtmlContent& p, THtmlContent&) {
             // A size means nothing without its unit, so both come from the same ancestor: 12 with
             // points here, and 9 with pixels in the next case, where the node has its own size.
             p.FftSize = 12;
             p.FFtUnit = puPt;
         },
         [](const THtmlContent& n) {
             EXPECT_EQ(n.FftSize, 12);
             EXPECT_EQ(n.FFtUnit, puPt);
         }},
        {"taille propre gardee",
         [](THtmlContent& p, THtmlContent& n) {
             p.FftSize = 12;
             n.FftSize = 9;
             n.FFtUnit = puPx;
         },
         [](const THtmlContent& n) {
             EXPECT_EQ(n.FftSize, 9);
             EXPECT_EQ(n.FFtUnit, puPx);
         }},
        {"gras herite", [](THtmlContent& p, THtmlContent&) { p.FftStyles = {fsBold}; },
         [](const THtmlContent& n) { EXPECT_TRUE(n.FftStyles.Contient(fsBold)); }},
        {"gras refuse par un poids propre",
         [](THtmlContent& p, THtmlContent& n) {
             p.FftStyles = {fsBold};
             // An empty style set can't tell "not bold" from "nothing said". The explicit weight
             // makes that difference, and so keeps the parent's bold away from this node.
             n.FFontWeight = fwNormal;
         },
         [](const THtmlContent& n) { EXPECT_FALSE(n.FftStyles.Contient(fsBold)); }},
        {"italique refuse par un style propre",
         [](THtmlContent& p, THtmlContent& n) {
             p.FftStyles = {fsItalic};
             n.FFontStyle = ftsNormal;
         },
         [](const THtmlContent& n) { EXPECT_FALSE(n.FftStyles.Contient(fsItalic)); }},
        {"soulignement herite", [](THtmlContent& p, THtmlContent&) { p.FftStyles = {fsUnderline}; },
         [](const THtmlContent& n) { EXPECT_TRUE(n.FftStyles.Contient(fsUnderline)); }},
        {"decoration propre sans inherit",
         [](THtmlContent& p, THtmlContent& n) {
             p.FftStyles = {fsUnderline, fsStrikeOut};
             // With its own decoration the node takes neither the underline nor the strike-out of
             // its parent; in the case before, where FTextDeco is left alone, the underline is
             // inherited.
             n.FTextDeco = tdNone;
         },
         [](const THtmlContent& n) { EXPECT_TRUE(n.FftStyles.EstVide()); }},
        {"famille et numerotation",
         [](THtmlContent& p, THtmlContent&) {
             p.FftName = u"Arial";
             p.FOlAttribute = RomanLower;
         },
         [](const THtmlContent& n) {
             EXPECT_EQ(n.FftName, u"Arial");
             EXPECT_EQ(n.FOlAttribute, RomanLower);
         }},
        {"couleur du texte", [](THtmlContent& p, THtmlContent&) { p.FColors[fcsFont] = 0x123456; },
         [](const THtmlContent& n) { EXPECT_EQ(n.FColors[fcsFont], 0x123456); }},
        {"ombre avec taille et couleur",
         [](THtmlContent& p, THtmlContent&) {
             p.FShadowText = SetOn;
             p.StyleRareEcrit().FShadowSize = {2, 3};
             p.StyleRareEcrit().FShadowClr = 0x111111;
         },
         [](const THtmlContent& n) {
             EXPECT_EQ(n.FShadowText, SetOn);
             EXPECT_EQ(n.StyleRare().FShadowSize, (TSize{2, 3}));
             EXPECT_EQ(n.StyleRare().FShadowClr, 0x111111);
         }},
        {"debordement et blancs",
         [](THtmlContent& p, THtmlContent& n) {
             p.FOverflowAttribute = oaHidden;
             p.FWhiteSpace = whsNoWrap;
             p.FTxtOverflowAttribute = toaEllipsis;
             // Each of these attributes is settled separately: the node keeps its own clip against
             // the parent's ellipsis, and still takes the overflow and white space it left unset.
             n.FTxtOverflowAttribute = toaClip;
         },
         [](const THtmlContent& n) {
             EXPECT_EQ(n.FOverflowAttribute, oaHidden);
             EXPECT_EQ(n.FWhiteSpace, whsNoWrap);
             EXPECT_EQ(n.FTxtOverflowAttribute, toaClip);
         }},
        {"hauteur en pourcent rapportee au parent",
         [](THtmlContent& p, THtmlContent& n) {
             p.StyleRareEcrit().FHeight = 200;
             n.StyleRareEcrit().FHeightPerCent = 50;
         },
         [](const THtmlContent& n) {
             // Inheritance does not turn the percentage into pixels. It keeps 50 and records which
             // ancestor it refers to; CalcRequestedSize does the arithmetic later, with the zoom
             // of that moment.
             EXPECT_EQ(n.StyleRare().FHeightPerCent, 50);
             EXPECT_EQ(n.StyleRare().FRelativeHCHeight, n.Parent());
         }},
        {"hauteur en pourcent sans reference abandonnee",
         [](THtmlContent&, THtmlContent& n) { n.StyleRareEcrit().FHeightPerCent = 50; },
         [](const THtmlContent& n) {
             // No ancestor has a height, so the percentage is reset to 0, which later reads as no
             // height requested, instead of being applied to the drawing area.
             EXPECT_EQ(n.StyleRare().FHeightPerCent, 0);
             EXPECT_EQ(n.StyleRare().FRelativeHCHeight, nullptr);
         }},
        {"taille forcee heritee", [](THtmlContent& p, THtmlContent&) { p.FOverrideFtSize = true; },
         [](const THtmlContent& n) { EXPECT_TRUE(n.FOverrideFtSize); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case gets a new document, because a node inherits once and a tree that has already
        // inherited would not take the next case's values.
        TDocumentEssai doc;
        THtmlBlock* div = doc.AddBlockChild(hbDiv);
        THtmlInLine* span = div->AddInlineChild(hiSpan);
        c.Preparer(*div, *span);
        // Preparer has to run first: the walk reads the ancestors' fields during this call, and
        // FAttrDecoded then marks the node as done.
        span->InheritStyle();
        EXPECT_TRUE(span->FAttrDecoded);
        c.Verifier(*span);
    }
}

TEST(KtHtmlContenu, IndicesEtExposantsAbaissentLePasDePolice) {
    TDocumentEssai doc;
    THtmlBlock* h2 = doc.AddBlockChild(hbH2);
    // The two sub elements are placed under a div and not under the h2, so each contributes -1 and
    // no heading step is mixed in: the text ends at -2, with the flag saying that the step was
    // accumulated.
    THtmlInLine* sub1 = doc.AddBlockChild(hbDiv)->AddInlineChild(hiSub);
    THtmlInLine* sub2 = sub1->AddInlineChild(hiSub);
    THtmlInLine* t = sub2->AddInlineChild(hiText);
    t->InheritStyle();
    EXPECT_EQ(t->FDeltaFtSize, -2);
    EXPECT_TRUE(t->FCumulDeltaFtSize);
    THtmlInLine* simple = h2->AddInlineChild(hiText);
    simple->InheritStyle();
    // A heading's step is taken as it is, 6 for h2, and leaves the accumulation flag off, unlike
    // the nested sub elements above.
    EXPECT_EQ(simple->FDeltaFtSize, 6);
    EXPECT_FALSE(simple->FCumulDeltaFtSize);
}

TEST(KtHtmlContenu, PreEtEnteteDeCellule) {
    TDocumentEssai doc;
    THtmlBlock* table = doc.AddBlockChild(hbTable);
    THtmlBlock* th = table->AddBlockChild(hbTr)->AddBlockChild(hbTh);
    THtmlInLine* pre = th->AddInlineChild(hiPre);
    THtmlInLine* t = pre->AddInlineChild(hiText);
    // Inheriting on the text alone is enough: the preformatted flag and the font name come from
    // the pre, and the bold from the th two levels up.
    t->InheritStyle();
    EXPECT_TRUE(t->FPreStyle);
    EXPECT_TRUE(t->FftStyles.Contient(fsBold));
    EXPECT_EQ(t->FftName, u"Courier New");
}

TEST(KtHtmlContenu, HauteurEnPourcentAbandonneeALaTable) {
    TDocumentEssai doc;
    doc.StyleRareEcrit().FHeight = 500; // above the table: never reached
    THtmlBlock* table = doc.AddBlockChild(hbTable);
    THtmlBlock* td = table->AddBlockChild(hbTr)->AddBlockChild(hbTd);
    THtmlBlock* div = td->AddBlockChild(hbDiv);
    div->StyleRareEcrit().FHeightPerCent = 40;
    div->InheritStyle();
    // Without the stop at the table, the 40 percent would be taken from the document's 500 and ask
    // for 200 pixels. The td, tr and table in between have no height, so the percentage is
    // dropped.
    EXPECT_EQ(div->StyleRare().FHeightPerCent, 0);
    EXPECT_EQ(div->StyleRare().FRelativeHCHeight, nullptr);
}

TEST(KtHtmlContenu, FondDesInlinesEtDesGlyphes) {
    TDocumentEssai doc;
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    div->SetColorBack(0x0000AA);
    THtmlInLine* span = div->AddInlineChild(hiSpan);
    THtmlInLine* b = span->AddInlineChild(hiB);
    THtmlInLine* t = b->AddInlineChild(hiText);
    THtmlInLine* glyphe = b->AddInlineChild(hiTessFont);
    t->InheritStyle();
    glyphe->InheritStyle();
    EXPECT_EQ(t->ColorBack(), clNone); // a block ends the walk
    // For a glyph the walk does not end at the block, so it gets the div's colour; InfoChar later
    // passes that colour on as the glyph's background.
    EXPECT_EQ(glyphe->ColorBack(), 0x0000AA);
    // Each node inherits once, from its parent as it was then: a later change reaches the
    // nodes that have not inherited yet.
    span->SetColorBack(0x00BB00);
    THtmlInLine* b2 = span->AddInlineChild(hiB);
    THtmlInLine* t2 = b2->AddInlineChild(hiText);
    t2->InheritStyle();
    EXPECT_EQ(t2->ColorBack(), 0x00BB00); // the b without background passed over
}

TEST(KtHtmlContenu, FondsEtRetraitsDesCellules) {
    struct Cas {
        const char* Nom;
        TColor FondTable, FondLigne, FondCellule;
        bool Entete;
        TColor FondAttendu;
        int RetraitAttendu;
    };
    const TColor gris = KtJeuxCouleurs::CouleurGrisMoyen();
    // The background comes from the cell itself, then the row, then the table, and a th that finds
    // none becomes grey. The padding follows another rule: the table's 5 is taken when neither row
    // nor cell has a colour, and 1 stays otherwise, even for a th.
    const Cas cas[] = {
        {"td sans fond prend la table", 0x0000AA, clNone, clNone, false, 0x0000AA, 5},
        {"td sans fond sous une ligne coloree", 0x0000AA, 0x00BB00, clNone, false, 0x00BB00, 1},
        {"td colore garde son retrait", 0x0000AA, clNone, 0xCC0000, false, 0xCC0000, 1},
        {"th sans fond devient gris", clNone, clNone, clNone, true, gris, 5},
        {"th sans fond prend la ligne", clNone, 0x00BB00, clNone, true, 0x00BB00, 1},
        {"th sans fond prend la table", 0x0000AA, clNone, clNone, true, 0x0000AA, 5},
        {"td sans aucun fond", clNone, clNone, clNone, false, clNone, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDocumentEssai doc;
        THtmlBlock* table = doc.AddBlockChild(hbTable);
        table->FCellPadding = 5;
        table->SetColorBack(c.FondTable);
        THtmlBlock* tr = table->AddBlockChild(hbTr);
        tr->SetColorBack(c.FondLigne);
        THtmlBlock* cell = tr->AddBlockChild(c.Entete ? hbTh : hbTd);
        cell->SetColorBack(c.FondCellule);
        // The colours of all three levels must be in place before this call, since the cell copies
        // its final background and padding into its own fields here.
        cell->InheritStyle();
        EXPECT_EQ(cell->ColorBack(), c.FondAttendu);
        EXPECT_EQ(cell->FCellPadding, c.RetraitAttendu);
        if (c.Entete) {
            // A header's text colour does not depend on where its background came from: the same
            // one is expected in every th case.
            EXPECT_EQ(cell->FColors[fcsFont], KtJeuxCouleurs::CouleurTexte(true));
        }
    }
}

TEST(KtHtmlContenu, CouleursResoluesParLeDocument) {
    TDocumentEssai doc;
    doc.SetColorFont(0x000001);
    THtmlInLine* t = doc.AddInlineChild(hiSpan);
    EXPECT_EQ(t->ColorFont(), 0x000001); // the document's
    t->SetColorFont(0x0000FF);
    EXPECT_EQ(t->ColorFont(), 0x00FF00); // through AdaptColor
    // The document's forced colour replaces the node's own one, which was just shown to be in use
    // as 0x00FF00.
    doc.FOverrideFtClr = 0x222222;
    EXPECT_EQ(t->ColorFont(), 0x222222);
    // Selection wins over the forced colour, which is still set; the frame colour below follows it
    // too, although the node has a frame colour of its own.
    t->SetSelected(true);
    EXPECT_EQ(t->ColorFont(), clHighlightText);
    t->SetColorFrame(0x333333);
    EXPECT_EQ(t->ColorFrame(), clHighlightText);
    t->SetSelected(false);
    EXPECT_EQ(t->ColorFrame(), 0x333333);
    // The forced colour is still 0x222222 at this point, so a disabled document is shown to win
    // over it. The selection was removed before, and the two are not compared.
    doc.FVClEnabled = false;
    EXPECT_EQ(t->ColorFont(), doc.DisabledTextColor());
    EXPECT_EQ(t->ColorFrame(), doc.DisabledFrameColor());
    THtmlInLine seul;
    seul.SetColorFont(0x0000FF);
    // With no document there is nothing to adapt the colour, so 0x0000FF comes back unchanged.
    EXPECT_EQ(seul.ColorFont(), 0x0000FF);
}

// ---------------------------------------------------------------------------------------------
// Inputs and texts

TEST(KtHtmlContenu, ValeurCoupeeEtMiseAJourSurChangementSeulement) {
    TDocumentEssai doc;
    THtmlInLine* input = doc.AddInlineChild(hiInput);
    input->InlineRareEcrit().FMaxLength = 3;
    input->SetValue(u"abcdef");
    EXPECT_EQ(input->Value(), u"abc");
    EXPECT_TRUE(input->Updated());
    // The flag is not cleared by reading it; whoever handles the change has to reset it.
    input->SetUpdated(false);
    // The new text is cut to "abc" before it is compared with the stored value, so writing the
    // same overlong text again is not seen as a change.
    input->SetValue(u"abcdef");
    EXPECT_FALSE(input->Updated());
    input->InlineRareEcrit().FMaxLength = 2;
    // In UTF-16 this is four units: a, two for the emoji, and b. Keeping two would leave half a
    // surrogate pair at the end, so the cut moves back and one unit remains.
    input->SetValue(u"a\U0001F600b"); // a surrogate pair across the cut
    EXPECT_EQ(input->Value(), u"a");
    input->SetChecked(true);
    EXPECT_TRUE(input->Checked());
    // A span has neither value nor check mark: both writes are ignored without an error, and
    // Updated stays false.
    THtmlInLine* span = doc.AddInlineChild(hiSpan);
    span->SetValue(u"x");
    span->SetChecked(true);
    EXPECT_EQ(span->Value(), u"");
    EXPECT_FALSE(span->Checked());
    EXPECT_FALSE(span->Updated());
    EXPECT_FALSE(input->Disabled());
    // The input's own state is untouched; it counts as disabled because its document is.
    doc.FVClEnabled = false;
    EXPECT_TRUE(input->Disabled());
}

TEST(KtHtmlContenu, TexteLuEtEcritSelonLaBalise) {
    TDocumentEssai doc;
    THtmlInLine* span = doc.AddInlineChild(hiSpan);
    span->AddInlineChild(hiText)->FClearText = u"un ";
    span->AddInlineChild(hiB)->AddInlineChild(hiText)->FClearText = u"deux";
    // Reading joins the texts of all descendants in tree order, including the one inside the b.
    EXPECT_EQ(span->ClearText(), u"un deux");
    // Writing replaces one text run, not the whole content: "un " becomes "trois", the text in the
    // b is kept, and reading back gives more than was written.
    span->SetClearText(u"trois");
    EXPECT_EQ(span->ClearText(), u"troisdeux");

    THtmlInLine* t = doc.AddInlineChild(hiText);
    // Tabs and line ends are removed, not turned into spaces, so a and b come together; each run
    // of spaces then shrinks to one.
    t->SetClearText(u"a\tb\r\n  c    d");
    EXPECT_EQ(t->ClearText(), u"ab c d");

    THtmlInLine* input = doc.AddInlineChild(hiInput);
    // For an input the text goes to its value, where both spaces are kept and just the tab and the
    // line end are removed. ClearText does not read the value, so it stays empty.
    input->SetClearText(u"x\t  y\n");
    EXPECT_EQ(input->InlineRare().FValue, u"x  y");
    EXPECT_EQ(input->ClearText(), u"");

    THtmlInLine* ta = doc.AddInlineChild(hiTextArea);
    ta->AddInlineChild(hiText)->FClearText = u"vieux";
    // A closed node refuses children, yet the new text has to replace the old child. The write
    // must therefore succeed on a closed area and leave it closed again afterwards.
    ta->SetState(closed);
    // Unlike a plain text, a text area keeps its line breaks and leading spaces; the tab alone is
    // dropped.
    ta->SetClearText(u"l1\r\n l2\t");
    ASSERT_EQ(ta->ChildNodes().size(), 1u);
    EXPECT_EQ(ta->ClearText(), u"l1\r\n l2");
    EXPECT_EQ(ta->State(), closed);
    // The tree owned the replaced child, so a pointer left behind in the flat list would dangle,
    // and this loop would read freed memory.
    for (THtmlContent* n : doc.FFlatChildNodes) {
        if (auto* hi = dynamic_cast<THtmlInLine*>(n)) {
            EXPECT_NE(hi->FClearText, u"vieux"); // the old child left the flat list
        }
    }
    // When a tab and a line feed are all that is written, the area ends with no child at all, not
    // with an empty text.
    ta->SetClearText(u"\t\n");
    EXPECT_TRUE(ta->ChildNodes().empty());
}

TEST(KtHtmlContenu, TitreEchappePuisRendu) {
    THtmlInLine n;
    n.SetTitle(u"a < \"b\" & c");
    // The title is stored escaped and unescaped by Title(), so code that reads FTitle directly
    // gets the escaped form.
    EXPECT_EQ(n.StyleRare().FTitle.Texte().find(u'<'), String::npos);
    EXPECT_EQ(n.Title(), u"a < \"b\" & c");
}

TEST(KtHtmlContenu, GlypheDecritPourLeDessin) {
    TDocumentEssai doc;
    THtmlInLine* g = doc.AddInlineChild(hiTessFont);
    g->InlineRareEcrit().FTessCode = C_icon_plat;
    g->InlineRareEcrit().FTessSuperPos = fsLock;
    g->InlineRareEcrit().FTessSupClr = fcNone;
    g->FVAlign = vaAlignBottom;
    g->FColors[fcsFont] = 0x010203;
    g->FColors[fcsBkg] = 0x040506;
    g->InlineRareEcrit().FTessDetourForce = true;
    const TypeInfoChar dessin = g->InfoChar(false);
    // The first description takes its colours and code straight from the node. The list of
    // full-frame overlays stays empty until FFullFrmTessCode is set, after which it has one entry
    // carrying its own outline flag.
    EXPECT_EQ(dessin.FCodeChar, C_icon_plat);
    EXPECT_EQ(dessin.FontColor, 0x010203);
    EXPECT_EQ(dessin.BkgColor, 0x040506);
    EXPECT_TRUE(dessin.DetourageForce);
    EXPECT_TRUE(dessin.FullFrameSuperpositionInfo.empty());
    g->InlineRareEcrit().FFullFrmTessCode = C_icon_plat;
    g->InlineRareEcrit().FFullFrmDetour = true;
    // Asking for the selected look replaces the background, so the node's own 0x040506 must no
    // longer appear.
    const TypeInfoChar selection = g->InfoChar(true);
    ASSERT_EQ(selection.FullFrameSuperpositionInfo.size(), 1u);
    EXPECT_TRUE(selection.FullFrameSuperpositionInfo[0].Detoure);
    EXPECT_NE(selection.BkgColor, 0x040506);
}

// ---------------------------------------------------------------------------------------------
// Box model

TEST(KtHtmlContenu, TaillesAuZoomEtALaResolution) {
    struct Cas {
        float Zoom, Ratio;
        int Pixels;
        int Reel, ReelDpi;
    };
    // Products are cut towards zero, not rounded: 3 x 1.25 = 3.75 gives 3, and 5 x 0.5 gives 2.
    // The resolution ratio comes on top of the zoom: 10 x 1.5 x 2 = 30. Results beyond the int
    // range stop at its bounds, since converting such a float to int is undefined in C++.
    const Cas cas[] = {
        {1.0f, 1.0f, 10, 10, 10},
        {1.5f, 1.0f, 10, 15, 15},
        {1.5f, 2.0f, 10, 15, 30},
        {1.25f, 1.0f, 3, 3, 3},
        {2.0f, 1.5f, 7, 14, 21},
        {0.5f, 1.0f, 5, 2, 2},
        // A length decoded at the int's bounds stays there once zoomed (found by the fuzzer).
        {1.5f, 1.0f, INT_MAX, INT_MAX, INT_MAX},
        {1.5f, 2.0f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Zoom << " " << c.Ratio << " " << c.Pixels);
        TDocumentEssai doc;
        doc.ZoomFactor = c.Zoom;
        doc.FontRatio = c.Ratio;
        THtmlBlock* div = doc.AddBlockChild(hbDiv);
        EXPECT_EQ(div->RealSize(c.Pixels), c.Reel);
        EXPECT_EQ(div->RealDPISize(c.Pixels), c.ReelDpi);
    }
    THtmlBlock seul;
    // A node without a document has no zoom to apply and returns the pixels unchanged.
    EXPECT_EQ(seul.RealSize(10), 10);
}

TEST(KtHtmlContenu, MargesRetraitsEtBordures) {
    TDocumentEssai doc;
    doc.ZoomFactor = 1.5f;
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    div->StyleRareEcrit().FPaddingPixels = {10, 0, 6, 10}; // top, right, bottom, left
    div->StyleRareEcrit().FMarginPixels = {4, 0, 2, 0};
    div->StyleRareEcrit().FMarginPerCent = {10, 50, 20, 50}; // left, top, right, bottom
    div->StyleRareEcrit().FBorderPixels = {1, 3, 2, 1};
    // The zoom applies to the left padding, 10 x 1.5 = 15, while the top and bottom paddings come
    // back as stored, 10 and 6.
    EXPECT_EQ(div->PaddingLeft(400), 15);
    EXPECT_EQ(div->PaddingTop(), 10);
    EXPECT_EQ(div->PaddingBottom(), 6);
    // Horizontal margins are a share of the width passed in: 10 percent of 200 is 20, and 20
    // percent is 40.
    EXPECT_EQ(div->MarginLeft(200), 20);
    EXPECT_EQ(div->MarginRight(200), 40);
    // The 50 percent set for the top does not count here: the result is the pixel margin alone, 4
    // x 1.5 = 6, and the bottom gives 2 x 1.5 = 3.
    EXPECT_EQ(div->MarginTop(), 6);
    EXPECT_EQ(div->MarginBottom(), 3);
    // One size stands for the four sides, the widest of them: 3 x 1.5 = 4.5, cut to 4. LostBottom
    // then adds bottom padding, border and bottom margin.
    EXPECT_EQ(div->BorderSize(), 4);
    EXPECT_EQ(div->LostBottom(), 6 + 4 + 3);
}

TEST(KtHtmlContenu, BorduresPlafonnees) {
    TDocumentEssai doc;
    doc.LineSpacingPx = 3;
    THtmlInLine* span = doc.AddInlineChild(hiSpan);
    span->SetBordersWidth(10);
    // An inline border may not be wider than the line spacing, so 10 comes down to 3; with no
    // spacing at all it still keeps 1 pixel and does not vanish.
    EXPECT_EQ(span->BorderSize(), 3);
    doc.LineSpacingPx = 0;
    EXPECT_EQ(span->BorderSize(), 1);
    THtmlBlock* table = doc.AddBlockChild(hbTable);
    table->SetBordersWidth(5);
    THtmlBlock* td = table->AddBlockChild(hbTd);
    td->SetBordersWidth(4);
    // Directly under a table with a border of 5, the cell's 4 is reduced to 2. The limit looks at
    // the immediate parent alone, as the cell inside a row shows.
    EXPECT_EQ(td->BorderSize(), 2);
    THtmlBlock* tdLigne = table->AddBlockChild(hbTr)->AddBlockChild(hbTd);
    tdLigne->SetBordersWidth(4);
    EXPECT_EQ(tdLigne->BorderSize(), 4); // its parent is a row
    td->FCellPadding = 3;
    td->StyleRareEcrit().FPaddingPixels = {1, 1, 1, 1};
    // The cell padding and the node's own padding add up, 3 + 1, on the top and on the left alike.
    EXPECT_EQ(td->PaddingTop(), 4);
    EXPECT_EQ(td->PaddingLeft(100), 4);
}

TEST(KtHtmlContenu, BorduresSelonLaBalise) {
    TDocumentEssai doc;
    const struct {
        TypeHtmlInLine Type;
        bool Bordures;
    } cas[] = {{hiSpan, true}, {hiImg, true}, {hiText, false}, {hiInput, false}, {hiB, false}};
    for (const auto& c : cas) {
        THtmlInLine* n = doc.AddInlineChild(c.Type);
        // Every tag accepts the width, but the text, the input and the b still report no borders,
        // so callers should ask HasBorders and not look at the stored width.
        n->SetBordersWidth(1);
        EXPECT_EQ(n->HasBorders(), c.Bordures) << int(c.Type);
    }
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    EXPECT_FALSE(div->HasBorders());
    // One side is enough for the block to count as bordered.
    div->StyleRareEcrit().FBorderPixels[bRight] = 1;
    EXPECT_TRUE(div->HasBorders());
}

TEST(KtHtmlContenu, TailleDemandee) {
    struct Cas {
        const char* Nom;
        int Largeur, LargeurPc, Hauteur;
        bool Remplir;
        TSize Attendue;
    };
    // A zero means that nothing was asked for on that axis: it stays 0, or takes the area's size
    // when filling. Requests are zoomed (100 x 1.5 = 150) and then limited to the area, so 500
    // becomes 400; 50 percent is taken from the area's width, giving 200.
    const Cas cas[] = {
        {"rien sans remplir", 0, 0, 0, false, {0, 0}},
        {"rien en remplissant", 0, 0, 0, true, {400, 300}},
        {"largeur bornee", 500, 0, 0, false, {400, 0}},
        {"largeur au zoom", 100, 0, 50, false, {150, 75}},
        {"pourcent", 0, 50, 0, true, {200, 300}},
        {"hauteur bornee", 0, 0, 1000, false, {0, 300}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDocumentEssai doc;
        // The zoom is tied to the case's name, so renaming that case would leave the zoom at 1 and
        // its expected size would no longer match.
        if (c.Nom == std::string("largeur au zoom")) doc.ZoomFactor = 1.5f;
        THtmlBlock* div = doc.AddBlockChild(hbDiv);
        div->StyleRareEcrit().FWidth = c.Largeur;
        div->StyleRareEcrit().FWidthPerCent = c.LargeurPc;
        div->StyleRareEcrit().FHeight = c.Hauteur;
        EXPECT_EQ(div->CalcRequestedSize({0, 0, 400, 300}, c.Remplir), c.Attendue);
    }
}

TEST(KtHtmlContenu, HauteurEnPourcentDeLaReference) {
    TDocumentEssai doc;
    doc.ZoomFactor = 2.0f;
    THtmlBlock* ref = doc.AddBlockChild(hbDiv);
    ref->StyleRareEcrit().FHeight = 100;
    THtmlBlock* div = ref->AddBlockChild(hbDiv);
    div->StyleRareEcrit().FHeightPerCent = 25;
    // This call must come before the size is computed, as it links the div to the ancestor its
    // percentage refers to.
    div->InheritStyle();
    // The height is 25 percent of the reference's 100, zoomed by 2, so 50. The area's own 1000
    // plays no part; it would have given 250.
    EXPECT_EQ(div->CalcRequestedSize({0, 0, 400, 1000}, false), (TSize{0, 50}));
}

TEST(KtHtmlContenu, ZoneDeTexteMesureeEnM) {
    TDocumentEssai doc;
    THtmlInLine* ta = doc.AddInlineChild(hiTextArea);
    ta->InlineRareEcrit().FCols = 20;
    ta->InlineRareEcrit().FRows = 3;
    // The width is 20 columns of 8 pixels. The height is 80 for 3 rows of 16 and 32 for none, so
    // two extra lines are added to the rows asked for.
    EXPECT_EQ(ta->CalcRequestedSize({0, 0, 400, 300}, true), (TSize{160, 80}));
    EXPECT_EQ(ta->CalcRequestedSize({0, 0, 100, 300}, true), (TSize{100, 80}));
    ta->InlineRareEcrit().FCols = 0;
    ta->InlineRareEcrit().FRows = 0;
    // With no columns given, the width falls back to 200; a width set on the node replaces it in
    // the next check.
    EXPECT_EQ(ta->CalcRequestedSize({0, 0, 400, 300}, true), (TSize{200, 32}));
    ta->StyleRareEcrit().FWidth = 90;
    EXPECT_EQ(ta->CalcRequestedSize({0, 0, 400, 300}, true), (TSize{90, 32}));
    // A text area's lines get no spacing: the result is the 12 alone, where another node would add
    // the 6.
    EXPECT_EQ(ta->CalcLineHeight(12, 6), 12);
}

TEST(KtHtmlContenu, RectangleDuContenu) {
    TDocumentEssai doc;
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    div->StyleRareEcrit().FWidthPerCent = 50;
    div->StyleRareEcrit().FMarginPerCent.Left = 10;
    div->StyleRareEcrit().FPaddingPixels = {2, 4, 3, 5};
    div->StyleRareEcrit().FMarginPixels = {6, 0, 1, 0};
    div->SetBordersWidth(1);
    // This area starts at 10, so the left edges below prove that its origin is added in, and not
    // just its width.
    const TRect outer{10, 0, 410, 300};
    // w = 200, left margin 20, padding left 5, border 1; the right edge loses the border.
    EXPECT_EQ(div->CalcContentRect(outer, {0, 40}), (TRect{36, 49, 235, 300}));
    div->FOverflowAttribute = oaHidden;
    div->StyleRareEcrit().FHeight = 100;
    // The clipped bottom is the content's top plus the height, less bottom padding, border and
    // bottom margin: 49 + 100 - 3 - 1 - 1 = 144.
    EXPECT_EQ(div->CalcContentRect(outer, {0, 40}), (TRect{36, 49, 235, 144}));
    doc.Impression = true;
    EXPECT_FALSE(div->ClipsContent());
    EXPECT_EQ(div->CalcContentRect(outer, {0, 40}).Bottom, 300);
    doc.Impression = false;
    EXPECT_EQ(div->CalcContentRect(outer, {0, 280}).Bottom, 300); // bounded by the area
    // The start lies below the area, so limiting the bottom to 300 would put it above the top,
    // 409. It is raised to the top, giving an empty rectangle and not an inverted one.
    EXPECT_EQ(div->CalcContentRect(outer, {0, 400}).Bottom, 409); // never above its top

    THtmlInLine* img = doc.AddInlineChild(hiImg);
    img->StyleRareEcrit().FWidth = 30;
    img->StyleRareEcrit().FHeight = 20;
    img->StyleRareEcrit().FPaddingPixels = {1, 2, 3, 4};
    // The image starts at the given point, not at the area's left: 50 + 4 and 60 + 1. Its right
    // and bottom lose the opposite paddings: 54 + 30 - 2 = 82 and 61 + 20 - 3 = 78.
    EXPECT_EQ(img->CalcContentRect(outer, {50, 60}), (TRect{54, 61, 82, 78}));
}

TEST(KtHtmlContenu, HauteurDeLigneParLeBlocLePlusProche) {
    struct Cas {
        const char* Nom;
        int Pixels, Pourcent;
        double Facteur;
        int Attendue;
    };
    // The two arguments add up to 18 when nothing is set. Pixels are zoomed, 10 x 2 = 20; a
    // percentage applies to the 12 alone, giving 18; a factor applies to the sum, 1.5 x 18 = 27.
    // Pixels win when a percentage is set as well.
    const Cas cas[] = {
        {"aucune", 0, 0, 0, 18},
        {"pixels au zoom", 10, 0, 0, 20},
        {"pourcent", 0, 150, 0, 18},
        {"facteur", 0, 0, 1.5, 27},
        {"pixels avant pourcent", 7, 150, 0, 14},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDocumentEssai doc;
        doc.ZoomFactor = 2.0f;
        doc.StyleRareEcrit().FLineHeight = 99; // a farther block is not consulted
        THtmlBlock* p = doc.AddBlockChild(hbP);
        p->StyleRareEcrit().FLineHeight = c.Pixels;
        p->StyleRareEcrit().FLineHPerCent = c.Pourcent;
        p->StyleRareEcrit().FLineHFactor = c.Facteur;
        THtmlInLine* t = p->AddInlineChild(hiSpan)->AddInlineChild(hiText);
        EXPECT_EQ(t->CalcLineHeight(12, 6), c.Attendue);
    }
}

TEST(KtHtmlContenu, ZoneCouverte) {
    TDocumentEssai doc;
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    THtmlInLine* a = div->AddInlineChild(hiText);
    THtmlInLine* b = div->AddInlineChild(hiText);
    div->AddInlineChild(hiBr);
    // Nodes that were never laid out have no rectangle, so there is nothing to join and the zone
    // is empty.
    EXPECT_TRUE(div->ZoneRect().IsEmpty());
    a->Rects() = {{0, 0, 10, 10}, {20, 10, 30, 20}};
    b->Rects() = {{5, 30, 8, 40}};
    // The zone spans the outermost edges of the children's three rectangles; the br has none and
    // does not pull it anywhere.
    EXPECT_EQ(div->ZoneRect(), (TRect{0, 0, 30, 40}));
    // Once the node has rectangles of its own they are used alone, even if its children reach
    // further.
    div->Rects() = {{1, 1, 2, 2}};
    EXPECT_EQ(div->ZoneRect(), (TRect{1, 1, 2, 2}));
}

TEST(KtHtmlContenu, EnregistrementsDeLignes) {
    struct Cas {
        const char* Nom;
        TypeHAlignment Alignement;
        int Mots;
        bool Derniere;
        TypeHtmlInLine Fin;
        THtmlBlock::TypeLineInfo Attendu;
    };
    // The content rectangle ends at 100; the line ended at 69: 31 free pixels.
    const Cas cas[] = {
        {"gauche", haLeft, 3, false, hiText, {0, 0, 0, 0}},
        {"droite", haRight, 3, false, hiText, {31, 0, 0, 0}},
        {"centre", haCenter, 3, false, hiText, {15, 0, 0, 0}},
        {"justifie", haJustify, 4, false, hiText, {0, 10, 1, 1}},
        {"justifie un mot", haJustify, 1, false, hiText, {0, 0, 0, 0}},
        {"justifie derniere ligne", haJustify, 4, true, hiText, {0, 0, 0, 0}},
        {"justifie fini par br", haJustify, 4, false, hiBr, {0, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDocumentEssai doc;
        doc.Mesure = true;
        THtmlBlock* p = doc.AddBlockChild(hbP);
        THtmlInLine* fin = p->AddInlineChild(c.Fin);
        p->FHAlign = c.Alignement;
        p->AddLineInfo(fin, {0, 0, 100, 100}, {69, 0, 100, 20}); // no records yet: ignored
        // This call creates the records while measuring; the AddLineInfo just before it had
        // nowhere to store its line.
        p->StartLines();
        EXPECT_TRUE(p->FOffsetNextInline);
        p->FWordsCount = c.Mots;
        p->FEndingBlock = c.Derniere;
        p->AddLineInfo(fin, {0, 0, 100, 100}, {69, 0, 100, 20});
        ASSERT_EQ(p->FLinesInfo->size(), 1u);
        EXPECT_EQ(p->FLinesInfo->front(), c.Attendu);
        // The count restarts with each line, otherwise the words of this one would be counted in
        // the next line's gaps.
        EXPECT_EQ(p->FWordsCount, 0);
    }
}

TEST(KtHtmlContenu, LignesRelues) {
    TDocumentEssai doc;
    doc.Mesure = true;
    THtmlBlock* p = doc.AddBlockChild(hbP);
    // A block without records gives a zeroed entry, so painting it needs no special case.
    EXPECT_EQ(p->NextLineInfo(), THtmlBlock::TypeLineInfo{});
    p->FHAlign = haJustify;
    p->StyleRareEcrit().FPaddingPixels[bLeft] = 10; // the content rectangle starts at 10
    p->StartLines();
    p->FWordsCount = 3;
    // Free space is 100 - 89 = 11 for the 2 gaps between 3 words: 5 each and 1 left over. The
    // alignment is read at this call, which lets the next line be recorded as right aligned.
    p->AddLineInfo(nullptr, {0, 0, 100, 100}, {89, 0, 100, 20});
    p->FHAlign = haRight;
    p->AddLineInfo(nullptr, {0, 0, 100, 100}, {80, 0, 100, 20});
    (*p->FLinesInfo)[0].TmpLineModulo = 0;
    // The remainder is kept twice. This call copies the kept one over the working one, which was
    // just set to 0, so that the lines can be laid out again with the same gaps.
    p->RestoreLineModulos();
    EXPECT_EQ((*p->FLinesInfo)[0], (THtmlBlock::TypeLineInfo{0, 5, 1, 1}));
    doc.Mesure = false;
    p->StartLines(); // painting keeps the records
    doc.FFirstOfTheLine = false;
    // The stored record still holds the gaps 5 and 1, but with the block now aligned right they
    // are returned as zero.
    EXPECT_EQ(p->NextLineInfo(), (THtmlBlock::TypeLineInfo{0, 0, 0, 0}));
    // Taking a record also tells the document that a new line begins.
    EXPECT_TRUE(doc.FFirstOfTheLine);
    EXPECT_EQ(p->NextLineInfo(), (THtmlBlock::TypeLineInfo{20, 0, 0, 0}));
    // Reading past the last record gives a zeroed entry, and the index stays at 2 instead of
    // running on.
    EXPECT_EQ(p->NextLineInfo(), THtmlBlock::TypeLineInfo{});
    EXPECT_EQ(p->FLinesIndex, 2);
    doc.Mesure = true;
    // While measuring, the same call empties the list, so that records of an earlier layout don't
    // mix with the new ones.
    p->StartLines();
    EXPECT_TRUE(p->FLinesInfo->empty());
}

// ---------------------------------------------------------------------------------------------
// Debug texts

TEST(KtHtmlContenu, ProfondeurEtLignesDeDebogage) {
    TDocumentEssai doc;
    THtmlBlock* table = doc.AddBlockChild(hbTable);
    THtmlBlock* td = table->AddBlockChild(hbTr)->AddBlockChild(hbTd);
    THtmlInLine* a = td->AddInlineChild(hiA);
    THtmlInLine* t = a->AddInlineChild(hiText);
    t->FClearText = u"bonjour";
    EXPECT_EQ(doc.GetDepth(), u"<div>\r\n   ");
    // The path goes from the document, written as a div, down to the node itself, with three more
    // spaces per level; it ends on the indentation a child would have.
    EXPECT_EQ(a->GetDepth(), u"<div>\r\n   <table>\r\n      <tr>\r\n         <td>\r\n            "
                             u"<a>\r\n               ");
    a->SetId(u"lien1");
    a->SetURL(u"page.htm");
    a->SetFullyVisible(false);
    EXPECT_EQ(a->DebugLine(false), u" ID: lien1  OVERFLW!  => @page.htm");
    EXPECT_EQ(t->DebugLine(false), u" bonjour");
    td->FOverflowAttribute = oaHidden;
    // With true the line is preceded by the node's path, so the expected text is built from
    // GetDepth.
    EXPECT_EQ(td->DebugLine(true), td->GetDepth() + u"  Overflow: hidden");
    // Without a table manager there is no layout to name and the line is empty; creating one is
    // enough to show its default, Fixed.
    EXPECT_EQ(table->DebugLine(false), u"");
    table->FTM = std::make_unique<TTableManager>();
    EXPECT_EQ(table->DebugLine(false), u" Fixed");
    table->FTM->Layout = TTableManager::tlCollapsed;
    EXPECT_EQ(table->DebugLine(false), u" Collapsed");
    EXPECT_EQ(table->TableLayout(), TTableManager::tlCollapsed);
}

TEST(KtHtmlContenu, InformationsDeDebogage) {
    TDocumentEssai doc;
    doc.SetColorBack(0x0000FF);
    THtmlBlock* div = doc.AddBlockChild(hbDiv);
    EXPECT_EQ(div->InfosToString(), u"");
    div->FftName = u"Arial";
    div->FftSize = 10;
    div->FColors[fcsBkg] = 0x0000FF; // same as the document: not shown
    div->FColors[fcsFont] = 0x000000;
    div->StyleRareEcrit().FWidthPerCent = 50;
    // Pixel margins are stored as top, right, bottom, left but printed as left, top, right,
    // bottom, so this shows as [1,2,0,0]. Percentages are already stored in the printed order.
    div->StyleRareEcrit().FMarginPixels = {2, 0, 0, 1};
    div->StyleRareEcrit().FPaddingPerCent = {1, 2, 3, 4};
    div->Rects() = {{1, 2, 3, 4}};
    div->FHAlign = haCenter;
    EXPECT_EQ(div->InfosToString(),
              u"[Arial 10], FtClr Black, width:50%, MargPx[1,2,0,0], Padd%[1,2,3,4], "
              u"DrawRect[1,2,3,4], align: center");
    THtmlInLine* b = doc.AddInlineChild(hiB);
    EXPECT_EQ(b->InfosToString(), u"font-weight:bold;");
    THtmlInLine* input = doc.AddInlineChild(hiInput);
    input->FInputAttribute = iaCheckbox;
    input->InlineRareEcrit().FName = u"n";
    input->FChecked = true;
    // A checkbox is described by its check mark and disabled state, a text input by its value;
    // changing FInputAttribute on the same node is enough to switch between them.
    EXPECT_EQ(input->InfosToString(), u"BordPx[1,1,1,1], name=n, checked=1, disabled=0");
    input->FInputAttribute = iaText;
    input->InlineRareEcrit().FValue = u"v";
    EXPECT_EQ(input->InfosToString(), u"BordPx[1,1,1,1], name=n, value=v");
}

} // namespace

namespace {

// A span's text goes to its first text run cleaned as that run's own text is.
TEST(KtHtmlContenu, TexteDUnSpanNettoyeCommeSonTexte) {
    struct Cas {
        const char16_t* Ecrit;
        const char16_t* Lu;
    };
    // Outer spaces are reduced to one and not trimmed away, since a neighbouring run may need them
    // as a separator; line ends alone leave an empty text.
    const Cas cas[] = {
        {u"a\tb\r\n  c    d", u"ab c d"},
        {u"  x  ", u" x "},
        {u"\r\n", u""},
    };
    for (const Cas& c : cas) {
        TDocumentEssai doc;
        THtmlInLine* span = doc.AddInlineChild(hiSpan);
        // This run comes earlier in the tree but lies inside the b. The write must pass it over
        // for the text that is a direct child of the span, so "gras" stays in front.
        span->AddInlineChild(hiB)->AddInlineChild(hiText)->FClearText = u"gras";
        THtmlInLine* texte = span->AddInlineChild(hiText);
        span->SetClearText(c.Ecrit);
        EXPECT_EQ(texte->FClearText, c.Lu) << String(c.Ecrit).size();
        EXPECT_EQ(span->ClearText(), u"gras" + String(c.Lu));
    }
}

// A tree nested as deep as a peer's HTML may go is read without one stack frame per level.
TEST(KtHtmlContenu, ArbreProfondLuSansRecursion) {
    TDocumentEssai doc;
    const int profondeur = 100000;
    THtmlInLine* racine = doc.AddInlineChild(hiSpan);
    THtmlInLine* n = racine;
    // Each pass nests one more span in the last, giving a single branch 100000 levels deep; a
    // reader with one call per level would risk exhausting the stack.
    for (int i = 0; i < profondeur; ++i)
        n = n->AddInlineChild(hiSpan);
    n->AddInlineChild(hiText)->FClearText = u"fond";
    n->Rects() = {{5, 6, 7, 8}};
    // This text hangs on the root, after the deep branch, so "fond fin" also proves that the walk
    // comes back up and goes on with the next sibling.
    racine->AddInlineChild(hiText)->FClearText = u" fin";
    racine->ChildNodes().back()->Rects() = {{1, 2, 3, 4}};
    EXPECT_EQ(racine->ClearText(), u"fond fin");
    // The root has no rectangle of its own, so the zone joins the one at the bottom, {5, 6, 7, 8},
    // with that of the last text, {1, 2, 3, 4}.
    EXPECT_EQ(racine->ZoneRect(), (TRect{1, 2, 7, 8}));
}

} // namespace

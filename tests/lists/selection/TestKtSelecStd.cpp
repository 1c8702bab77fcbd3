// The enumeration pickers and their content: texts, hints and glyphs by index and beyond the
// arrays, the pictures' side, the general check's state and its click, the width of labels
// (a two-line label measured on its wider line, a picture's room); the single choice with its
// default, a user's choice, cancel and an empty validation; the multiple choice returning the
// ticked indexes, or nothing and 2 when cancelled; the rectangle that reopens a picker where
// it was, on either monitor; captures of both pickers in both themes.

#include "lists/selection/KtSelecStd.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/selection/SelecEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using essais::OptionsFiche;
using essais::OptionsListe;
using Lignes = std::vector<int32_t>;

// Only the code is set and the other fields keep their defaults. A code of 0 is what the contents
// take as no glyph at all.
TypeInfoChar Glyphe(TypeCodeChar ACode) {
    TypeInfoChar g;
    g.FCodeChar = ACode;
    return g;
}

// A content whose locked checks a test sets.
class TContenuEnumVerrous : public TContenuSelecEnum {
public:
    using TContenuSelecEnum::TContenuSelecEnum;
    // Row indexes reported as locked. The list is searched at each call, so a test can fill it
    // after the content is built; left empty, it locks nothing.
    std::vector<int32_t> Verrous;
    bool EstCocheVerrouillee(int32_t ALigne) override {
        return std::find(Verrous.begin(), Verrous.end(), ALigne) != Verrous.end();
    }
};

// Keeps the contents and pictures that a test makes through its helpers and frees them once the
// test is over. They therefore outlive the lists a test frees itself, which matters because those
// lists read their rows from the contents.
class SaisieStd : public essais::SelecEssai {
protected:
    // Runs even when an ASSERT has cut the test short, so the dark mode flag is put back in that
    // case too. The contents go before the pictures because they hold pointers to pictures they
    // don't own, and the base's own teardown comes last.
    void TearDown() override {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FSombre;
        for (auto* c : FContenus)
            c->Free();
        for (auto* i : FImages)
            i->Free();
        essais::SelecEssai::TearDown();
    }
    // Builds a content of class C, the plain one unless a test asks for a derived one, and records
    // it for TearDown. A test must not free what it gets here, or it would be freed twice.
    template <class C = TContenuSelecEnum>
    C& Contenu(const std::vector<String>& ALibelles, const std::vector<String>& AHints = {},
               const std::vector<TGraphic*>& AImages = {},
               const std::vector<TypeInfoChar>& AGlyphes = {}, const String& ATitre = u"") {
        auto* c = Creer<C>(ALibelles, AHints, AImages, AGlyphes, ATitre);
        FContenus.push_back(c);
        return *c;
    }
    // The height is fixed at 16 and the bitmap is never painted, since the tests that use it look
    // at its width or at its presence. The fixture keeps it, so a test can hand the same picture
    // to several contents.
    TGraphic* Image(int32_t ALargeur) {
        FImages.push_back(new TBitmap(ALargeur, 16));
        return FImages.back();
    }
    // A selection list on the main form showing AContenu with checks.
    TListeSelec* ListeAvec(TContenuSelecEnum& AContenu, const Lignes& ACoches) {
        // The row count comes from the content itself, so each label has its row. The caller frees
        // the list, and the content has to stay alive as long as the list does.
        auto* l = Creer<TListeSelec>(Principale, nullptr);
        l->SetParent(Principale);
        l->AffecterContenuEnum(&AContenu, AContenu.NombreLibelles(), ACoches,
                               OptionsListe({cSelecAvecCheck}), 200);
        return l;
    }
    // Four labels, so the valid answers are 0 to 3. The tests give negative values for a cancelled
    // choice so that they can't be mistaken for one of these.
    const std::vector<String> kSources{u"Annuaire de l'entreprise", u"Fichier de métadonnées",
                                       u"Adresse distante", u"Saisie manuelle"};
    // Read when the fixture is built, before the test body can change the theme. GoogleTest builds
    // a new fixture for each test, so each one restores the value it found.
    bool FSombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;

private:
    std::vector<TContenuSelecEnum*> FContenus;
    std::vector<TGraphic*> FImages;
};

TEST_F(SaisieStd, ContenuParIndexEtAuDela) {
    // Three labels with one hint and one glyph: the side arrays may be shorter than the labels,
    // and the rows beyond them simply have no hint or glyph.
    auto& c =
        Contenu({u"Un", u"Deux", u"Trois"}, {u"Le premier"}, {}, {Glyphe(0xE001)}, u"Catégorie");
    EXPECT_EQ(3, c.NombreLibelles());
    // The column plays no part: there is no column 5 in a list of labels, and row 1 still gives
    // the second one.
    EXPECT_EQ(u"Deux", c.GetTexteCellule(nullptr, 5, 1));
    // Row 3 is one past the last label and row -1 one before the first. Both must give an empty
    // text, not an access outside the array.
    EXPECT_EQ(u"", c.GetTexteCellule(nullptr, 0, 3));
    EXPECT_EQ(u"", c.GetTexteCellule(nullptr, 0, -1));
    // The one title answers for whichever title row and column is asked.
    EXPECT_EQ(u"Catégorie", c.GetTexteTitre(nullptr, 0, -2));
    EXPECT_EQ(u"Catégorie", c.GetTexteTitre(nullptr, 3, -3));
    // The flag goes in false and comes back true only for the row that has a hint. It is reset
    // before the second call so that the value left by the first can't decide the check.
    bool force = false;
    EXPECT_EQ(u"Le premier", c.GetHintCellule(nullptr, 0, 0, force));
    EXPECT_TRUE(force);
    force = false;
    EXPECT_EQ(u"", c.GetHintCellule(nullptr, 0, 1, force));
    EXPECT_FALSE(force);
    // Row 0 has its glyph; row 1 lies past the end of the glyph array and gives code 0. With no
    // picture array the picture is null, even for a row that has a glyph.
    TypeOptionsAffichageImageCellule o;
    EXPECT_EQ(0xE001, c.GetInfoCharCellule(nullptr, 0, 0, o).FCodeChar);
    EXPECT_EQ(0, c.GetInfoCharCellule(nullptr, 0, 1, o).FCodeChar);
    EXPECT_EQ(nullptr, c.GetImageCellule(nullptr, 0, 0, o));
}

// The pictures go right as soon as one label has neither a picture nor a glyph, so that the
// texts stay aligned.
TEST_F(SaisieStd, CoteDesImages) {
    TGraphic* a = Image(16);
    TGraphic* b = Image(16);
    struct Cas {
        const char* Nom;
        std::vector<TGraphic*> Images;
        std::vector<TypeInfoChar> Glyphes;
        bool ADroite;
    };
    // The arrays are matched to the labels by index. In the second case row 1 has a nil picture
    // but glyph 0xE002, so no row is bare and the pictures stay left. In the fifth, row 2 is past
    // the pictures and its glyph is 0, so it counts as bare and the pictures go right.
    const Cas cas[] = {
        {"every label has a picture", {a, b, a}, {}, false},
        {"a glyph stands for the missing picture", {a, nullptr, b}, {{}, Glyphe(0xE002)}, false},
        {"a nil picture, no glyph", {a, nullptr, b}, {}, true},
        {"pictures shorter than the labels", {a, b}, {}, true},
        {"a zero glyph is none", {a, b}, {{}, {}, Glyphe(0)}, true},
        {"no picture at all", {}, {}, true},
    };
    for (const Cas& c : cas) {
        auto& contenu = Contenu({u"A", u"B", u"C"}, {}, c.Images, c.Glyphes);
        EXPECT_EQ(c.ADroite, contenu.ImagesADroite()) << c.Nom;
        const TAlignment attendu = c.ADroite ? taRightJustify : taLeftJustify;
        EXPECT_EQ(attendu, contenu.AlignementImages()) << c.Nom;
        for (int32_t ligne = 0; ligne < 3; ++ligne) {
            // Centred is neither of the two expected sides, so it shows whether the call wrote the
            // alignment. Only a row with a picture sets it; a row with just a glyph, or with
            // nothing, leaves it centred.
            TypeOptionsAffichageImageCellule options;
            options.HAlign = taCenter;
            if (contenu.GetImageCellule(nullptr, 0, ligne, options))
                EXPECT_EQ(attendu, options.HAlign) << c.Nom << " " << ligne;
            else
                EXPECT_EQ(taCenter, options.HAlign) << c.Nom << " " << ligne;
        }
    }
    // The pictures stay the caller's: freeing the content leaves them.
    auto* c =
        Creer<TContenuSelecEnum>(std::vector<String>{u"A"}, std::vector<String>{},
                                 std::vector<TGraphic*>{a}, std::vector<TypeInfoChar>{}, String());
    // This content was made without the Contenu helper because the test frees it here itself. The
    // picture is still in the fixture's list, so it can be read afterwards and is freed in
    // TearDown.
    TypeOptionsAffichageImageCellule options;
    EXPECT_EQ(a, c->GetImageCellule(nullptr, 0, 0, options));
    c->Free();
    EXPECT_EQ(16, a->Width());
}

TEST_F(SaisieStd, CocheGenerale) {
    struct Cas {
        const char* Nom;
        Lignes Cochees, Verrous;
        TypeEtatCoche Etat;
    };
    // Locked rows that aren't ticked don't count against a full tick. With 0 and 2 ticked and 1
    // and 3 locked, nothing free is left unticked, so the state is ticked; with only 1 locked, row
    // 3 is still free and the state is mixed.
    const Cas cas[] = {
        {"none ticked", {}, {}, cEtatDecoche},
        {"all ticked", {0, 1, 2, 3}, {}, cEtatCoche},
        {"some ticked", {0, 2}, {}, cEtatMixte},
        {"the others are locked", {0, 2}, {1, 3}, cEtatCoche},
        {"one other is not locked", {0, 2}, {1}, cEtatMixte},
    };
    for (const Cas& c : cas) {
        auto& contenu = Contenu<TContenuEnumVerrous>({u"A", u"B", u"C", u"D"});
        contenu.Verrous = c.Verrous;
        TListeSelec* l = ListeAvec(contenu, c.Cochees);
        // The general state is worked out from the list's ticks, so it means nothing unless the
        // list really took them; hence an ASSERT before the state is compared.
        ASSERT_EQ(c.Cochees, l->GetNumerosSelectionnes()) << c.Nom;
        EXPECT_EQ(c.Etat, contenu.GetEtatCocheGenerale(l)) << c.Nom;
        l->Free();
    }
    // A click on the general check: all ticked unticks them all, anything else ticks all.
    auto& contenu = Contenu({u"A", u"B", u"C"});
    // The rows start as {7}, an index the three labels don't have, so the test sees whether they
    // were replaced. The first three states overwrite them, with nothing or with {0, 1, 2}; the
    // pseudo-ticked state leaves {7} in place, although the call still returns true. No list is
    // needed for this.
    const std::pair<TypeEtatCoche, Lignes> clics[] = {{cEtatCoche, {}},
                                                      {cEtatDecoche, {0, 1, 2}},
                                                      {cEtatMixte, {0, 1, 2}},
                                                      {cEtatPseudoCoche, {7}}};
    for (const auto& [etat, attendu] : clics) {
        Lignes lignes{7};
        EXPECT_TRUE(contenu.GetLignesCocheGenerale(nullptr, etat, lignes));
        EXPECT_EQ(attendu, lignes) << int(etat);
    }
}

// The widest line of the labels, a picture's width and 10 added, then 10 and the list's room
// outside its columns.
TEST_F(SaisieStd, LargeurDesLibelles) {
    // This list serves only to measure: it supplies the text widths and the room outside the
    // columns, and the contents tested below are never assigned to it.
    TListeSelec* l = Creer<TListeSelec>(Principale, nullptr);
    l->SetParent(Principale);
    const String longue = u"Une ligne nettement plus longue";
    // The part added whatever the labels are. The 10 goes through DpiEcran, so the expected widths
    // follow the screen's scale instead of assuming one.
    const int32_t hors = l->GetLargeurHorsColonnes() + KtControlsUtils::DpiEcran(10);
    // The long text is the middle of three lines, so the width can come neither from the first
    // line, nor from the last, nor from the whole text laid end to end.
    EXPECT_EQ(l->GetLargeurTexte(longue) + hors,
              Contenu({u"Court", u"Bref\r\n" + longue + u"\r\nFin"}).CalculerLargeur(l));
    EXPECT_EQ(l->GetLargeurTexte(longue) + hors, Contenu({longue}).CalculerLargeur(l));
    // The picture's 24 is added as it is, while the gap of 10 beside it is scaled. Here it sits on
    // the longest label, so both add up; on the short label below, the wider of the two sums wins,
    // and that label's glyph adds nothing more to its picture.
    TGraphic* image = Image(24);
    EXPECT_EQ(l->GetLargeurTexte(longue) + 24 + KtControlsUtils::DpiEcran(10) + hors,
              Contenu({u"Court", longue}, {}, {nullptr, image}).CalculerLargeur(l));
    // A picture on a shorter label counts with that label.
    EXPECT_EQ(std::max(l->GetLargeurTexte(longue),
                       l->GetLargeurTexte(u"Court") + 24 + KtControlsUtils::DpiEcran(10)) +
                  hors,
              Contenu({u"Court", longue}, {}, {image}, {Glyphe(0xE003)}).CalculerLargeur(l));
    l->Free();
}

// Single choice: what comes back for each way out.
TEST_F(SaisieStd, ChoixUnique) {
    struct Cas {
        const char* Nom;
        int32_t Defaut;
        std::function<void(TKtSelec&)> Geste;
        int32_t Attendu;
    };
    // -7 is the value the call is told to return for no choice. It differs from the -1 used as "no
    // default", so an invalid default handed back as it came would be noticed. That case calls the
    // handler directly because the button is disabled when nothing is chosen.
    const Cas cas[] = {
        {"default validated", 2, [](TKtSelec& D) { D.BoutonValider->Click(); }, 2},
        {"another line chosen", 1,
         [](TKtSelec& D) {
             D.Liste()->SetNumerosSelectionnes({3});
             D.BoutonValider->Click();
         },
         3},
        {"cancelled", 2, [](TKtSelec& D) { D.BoutonFermer->Click(); }, -7},
        {"window closed", 2, [](TKtSelec& D) { D.Close(); }, -7},
        {"validated with nothing chosen", -1, [](TKtSelec& D) { D.BoutonValiderClick(nullptr); },
         -7},
        {"mouse on Valider", 0,
         [](TKtSelec& D) {
             D.Liste()->SetNumerosSelectionnes({2});
             // A real mouse event on the widget, like the key presses in the next two cases, where
             // the earlier cases call Click or Close on the objects. Enter relies on Valider being
             // the default button.
             QTest::mouseClick(D.BoutonValider->Widget(), Qt::LeftButton);
         },
         2},
        {"Escape", 2, [](TKtSelec& D) { QTest::keyClick(D.Widget(), Qt::Key_Escape); }, -7},
        {"Enter", 3, [](TKtSelec& D) { QTest::keyClick(D.Widget(), Qt::Key_Return); }, 3},
    };
    for (const Cas& c : cas) {
        // The checks on the form sit in the callback, so they would pass silently if it never ran.
        // This flag proves that it did.
        bool vu = false;
        // Must be set up before the call to SaisirEnumeration, which doesn't return until the
        // picker is closed; the gesture at the end is what closes it.
        QuandVisible([&](TKtSelec& D) {
            vu = true;
            EXPECT_EQ(u"Source des métadonnées", D.Caption()) << c.Nom;
            EXPECT_EQ(4, D.Liste()->NombreLignes()) << c.Nom;
            EXPECT_EQ(c.Defaut >= 0, D.BoutonValider->Enabled()) << c.Nom;
            EXPECT_TRUE(D.BoutonValider->Default()) << c.Nom;
            // Both options are passed in the call below, yet the open picker must have neither:
            // the function takes them out before it shows the form.
            EXPECT_FALSE(D.Options().Contient(cSelecDetruireContenu)) << c.Nom;
            EXPECT_FALSE(D.Options().Contient(cSelecResterSurPerteFocus)) << c.Nom;
            c.Geste(D);
        });
        essais::TGardeBoucle garde;
        const TRect protege{100, 100, 200, 120};
        const int32_t r = TSaisieStd::SaisirEnumeration(
            u"Source des métadonnées", kSources, {}, {}, {}, c.Defaut, -7,
            OptionsFiche({cSelecModale, cSelecDetruireContenu, cSelecResterSurPerteFocus}), {},
            protege);
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_TRUE(vu) << c.Nom;
        EXPECT_EQ(c.Attendu, r) << c.Nom;
        // Removes any idle handler still in place before the next turn, as the callback holds
        // references to locals of this one.
        App->OnIdle = nullptr;
    }
}

// A modeless picker still waits for its answer (the dialog drops the self-freeing option).
TEST_F(SaisieStd, ChoixUniqueNonModalAttend) {
    QuandVisible([](TKtSelec& D) {
        // The options passed below don't include cSelecModale, so the form isn't modal. The row
        // chosen, 1, differs from both the default 0 and the cancel value -1, so getting 1 back
        // shows the call waited for the gesture.
        EXPECT_FALSE(D.FormState().Contient(fsModal));
        D.Liste()->SetNumerosSelectionnes({1});
        D.BoutonValider->Click();
    });
    essais::TGardeBoucle garde;
    EXPECT_EQ(1, TSaisieStd::SaisirEnumeration(u"Source", kSources, {}, {}, {}, 0, -1,
                                               OptionsFiche({cSelecAutodetruire}), {},
                                               TRect{100, 100, 200, 120}));
    EXPECT_FALSE(garde.Declenchee());
}

// The list's one column fits the widest label and the caption.
TEST_F(SaisieStd, ColonneALaLargeurDuTitre) {
    // Filled from inside the callbacks, while the picker is open. If these never ran, both would
    // stay 0 and the last comparison would fail.
    int32_t courte = 0, longue = 0;
    for (const bool titreLong : {false, true}) {
        QuandVisible([&](TKtSelec& D) {
            (titreLong ? longue : courte) = D.Liste()->GetLargeurColonne(0);
            EXPECT_GE(D.Liste()->GetLargeurColonne(0), D.Liste()->GetLargeurTexte(kSources[1]))
                << titreLong;
            D.BoutonFermer->Click();
        });
        TSaisieStd::SaisirEnumeration(
            titreLong ? u"Choisissez la source des métadonnées de la délégation" : u"Source",
            kSources, {}, {}, {}, 0, -1, OptionsFiche({cSelecModale}), {},
            TRect{100, 100, 200, 120});
    }
    // The labels are the same in both turns, so only the longer caption can have widened the
    // column.
    EXPECT_GT(longue, courte);
}

// Multiple choice: the ticked indexes, in order, or nothing and 2 when cancelled.
TEST_F(SaisieStd, ChoixMultiple) {
    struct Cas {
        const char* Nom;
        std::function<void(TKtSelec&)> Geste;
        Lignes Attendu;
        int32_t Modal;
    };
    // Each case starts with 1 and 3 ticked. Ticking 0 last still gives {0, 1, 3}, in row order and
    // not in click order. The cancelled case also ticks 0 first, to show that neither that tick
    // nor the initial {1, 3} comes back.
    const Cas cas[] = {
        {"one more ticked",
         [](TKtSelec& D) {
             D.Liste()->BasculerCoche(0, 0);
             D.BoutonValider->Click();
         },
         {0, 1, 3},
         KtSelec::ResultatValide},
        {"one unticked",
         [](TKtSelec& D) {
             D.Liste()->BasculerCoche(3, 0);
             D.BoutonValider->Click();
         },
         {1},
         KtSelec::ResultatValide},
        {"cancelled",
         [](TKtSelec& D) {
             D.Liste()->BasculerCoche(0, 0);
             D.BoutonFermer->Click();
         },
         {},
         KtSelec::ResultatAnnule},
    };
    for (const Cas& c : cas) {
        QuandVisible([&](TKtSelec& D) {
            // The column title passed below gives the list its one title row.
            EXPECT_EQ(1, D.Liste()->NombreLignesTitre()) << c.Nom;
            EXPECT_EQ((Lignes{1, 3}), D.Liste()->GetNumerosSelectionnes()) << c.Nom;
            EXPECT_TRUE(D.Liste()->Options().Contient(cSelecAvecCheck)) << c.Nom;
            c.Geste(D);
        });
        essais::TGardeBoucle garde;
        // Starts at a value the call is not expected to give, so a result left unwritten shows. An
        // empty list of rows doesn't say by itself how the picker was left; this result does.
        int32_t modal = -1;
        const Lignes r = TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
            u"Catégories", {u"Erreur", u"Avertissement", u"Information", u"Audit"}, {}, {}, {},
            {1, 3}, TRect{100, 100, 200, 120}, OptionsFiche({cSelecModale, cSelecDetruireContenu}),
            OptionsListe({cSelecAvecCheck}), u"Catégorie", nullptr, modal);
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_EQ(c.Attendu, r) << c.Nom;
        EXPECT_EQ(c.Modal, modal) << c.Nom;
        App->OnIdle = nullptr;
    }
}

// The rectangle given back reopens a picker exactly where the first one was, on the primary
// and on the secondary monitor.
TEST_F(SaisieStd, RetourDePositionRouvreAuMemeEndroit) {
    for (const TRect depart : {TRect{1850, 1000, 1900, 1020}, TRect{3150, 900, 3190, 920}}) {
        TRect rect = depart;
        TPoint premier, second;
        QuandVisible([&](TKtSelec& D) {
            // Taken while the picker is open, since the test has no access to the form once the
            // call returns.
            premier = D.BoundsRect().TopLeft();
            D.BoutonValider->Click();
        });
        EXPECT_EQ(
            2, TSaisieStd::SaisirEnumerationAvecRetourPosition(
                   u"Source", kSources, {}, {}, {}, 2, -1, OptionsFiche({cSelecModale}), {}, rect));
        // The bottom right corner of the rectangle given back lies one gap to the left of and
        // above the picker's corner. A picker at X 500 gives a Right of 500 minus the gap, and the
        // next opening puts the same gap back to land on 500 again.
        EXPECT_EQ(premier.X - KtSelec::EcartRectProtege, rect.Right);
        EXPECT_EQ(premier.Y - KtSelec::EcartRectProtege, rect.Bottom);
        EXPECT_FALSE(rect.IsEmpty());
        // SaisirEnumeration leaves the caller's rectangle alone.
        const TRect garde = rect;
        // The second picker gets the rectangle as the first call left it, not the starting one. It
        // is cancelled, so the call returns -1 although the default is 2.
        QuandVisible([&](TKtSelec& D) {
            second = D.BoundsRect().TopLeft();
            D.BoutonFermer->Click();
        });
        EXPECT_EQ(-1, TSaisieStd::SaisirEnumeration(u"Source", kSources, {}, {}, {}, 2, -1,
                                                    OptionsFiche({cSelecModale}), {}, rect));
        EXPECT_EQ(premier.X, second.X) << depart.Left;
        EXPECT_EQ(premier.Y, second.Y) << depart.Left;
        EXPECT_EQ(garde.Left, rect.Left);
        EXPECT_EQ(garde.Bottom, rect.Bottom);
        App->OnIdle = nullptr;
    }
}

// Both pickers in both themes: the list above the buttons, the default line drawn chosen,
// the ticked lines with the green tick and the others without.
TEST_F(SaisieStd, Captures) {
    // True at the first pixel whose green exceeds both red and blue by more than 40. A pixel of
    // (60, 160, 70) counts; white, black and greys don't, because their three parts are equal, so
    // plain text and backgrounds in either theme aren't taken for a tick.
    const auto vert = [](const QImage& AImage) {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x) {
                const QColor c(AImage.pixel(x, y));
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return true;
            }
        return false;
    };
    // More than a background and one more colour: something is drawn there.
    const auto dessinee = [](const QImage& AImage) {
        std::set<QRgb> couleurs;
        // Two pixels are left out on each side so that lines along the cell's border don't count
        // as content.
        for (int y = 2; y < AImage.height() - 2; ++y)
            for (int x = 2; x < AImage.width() - 2; ++x)
                couleurs.insert(AImage.pixel(x, y));
        return couleurs.size() > 2;
    };
    // Cuts one cell out of a capture of the grid. CellRect wants grid rows, so the list's row is
    // converted first, with -1 standing for the title row; its coordinates fit because the capture
    // is of that same grid.
    const auto cellule = [](TKtSelec& D, const QImage& AImage, int32_t AColonne, int32_t ALigne) {
        const TRect r =
            D.Liste()->ListeChoix->Liste()->CellRect(AColonne, D.Liste()->GetLigneGrille(ALigne));
        return AImage.copy(r.Left, r.Top, r.Width(), r.Height());
    };
    // Waits for the window to be shown before grabbing it. The conversion gives all the captures
    // one format, so that comparing cut-out cells compares their pixels.
    const auto image = [](TKtSelec& D) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(D.Widget()));
        return D.Liste()->ListeChoix->Liste()->Widget()->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        const std::string theme = sombre ? "sombre" : "clair";
        QuandVisible([&](TKtSelec& D) {
            const QImage i = image(D);
            // Rows 0 and 1 also differ by their text, so the pixel near the corner settles it:
            // rows 0 and 2 share the plain background there, and row 1, the default, has another.
            EXPECT_NE(cellule(D, i, 0, 0), cellule(D, i, 0, 1));
            EXPECT_EQ(cellule(D, i, 0, 0).pixel(2, 2), cellule(D, i, 0, 2).pixel(2, 2));
            EXPECT_NE(cellule(D, i, 0, 0).pixel(2, 2), cellule(D, i, 0, 1).pixel(2, 2));
            // The main panel must end at or above the top of the button panel, so the two don't
            // overlap.
            EXPECT_LE(D.PanelPrincipal->Top() + D.PanelPrincipal->Height(), D.PanelBoutons->Top());
            essais::CapturerEcran("unique-" + theme);
            D.BoutonValider->Click();
        });
        EXPECT_EQ(1, TSaisieStd::SaisirEnumeration(
                         u"Source des métadonnées", kSources, {u"Les comptes de l'annuaire"}, {},
                         {}, 1, -1, OptionsFiche({cSelecModale}), {}, TRect{200, 150, 300, 170}));
        QuandVisible([&](TKtSelec& D) {
            const QImage i = image(D);
            // Column 0 holds the check boxes here, and the green must be in rows 0 and 2 and
            // absent from 1 and 3.
            for (int32_t l = 0; l < 4; ++l)
                EXPECT_EQ(l == 0 || l == 2, vert(cellule(D, i, 0, l))) << l;
            // The title row shows the column's title and the general check box; the selection
            // label counts the ticked lines.
            EXPECT_TRUE(dessinee(cellule(D, i, 1, -1)));
            EXPECT_TRUE(dessinee(cellule(D, i, 0, -1)));
            EXPECT_EQ(u"2", D.Liste()->ListeChoix->LibelleSelection()->Caption());
            essais::CapturerEcran("multiple-" + theme);
            D.BoutonValider->Click();
        });
        int32_t modal = 0;
        EXPECT_EQ((Lignes{0, 2}),
                  TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
                      u"Catégories d'événements",
                      {u"Erreur", u"Avertissement", u"Information", u"Audit"}, {}, {}, {}, {0, 2},
                      TRect{200, 150, 300, 170}, OptionsFiche({cSelecModale}),
                      OptionsListe({cSelecAvecCheck}), u"Catégorie", nullptr, modal));
        EXPECT_EQ(KtSelec::ResultatValide, modal);
    }
    // TearDown restores only the dark mode flag, so the light theme and the styles are put back
    // here for the tests that follow.
    ChargerTheme(false);
    plateforme::ReinitialiserStyles();
}

} // namespace

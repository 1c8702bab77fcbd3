// The incremental-search edit: the ranking of the typed words against the candidates (case
// and accents ignored, exact, contiguous and scattered words), the 150 ms wait after the last
// change, the drop-down's rows, keys, placement and highlighted letters.

#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the word ranking directly on KtSmartSearch::Classer, then the edit that uses it, in a
// form driven by a test clock. The ranking tests normalise the candidate list first, classify it,
// and read back text, level and object in result order. The control tests share a fixture: setting
// the text starts the wait, advancing the clock runs the search, and the edit's events land in
// recherches_ and choix_. Keys go in through Perform, and the rows are read from the drop-down's
// list box.
struct TRang {
    String Texte;
    int32_t Niveau;
    // EXPECT_EQ on whole vectors goes through this, so a wrong text, a wrong level and a wrong
    // order fail alike.
    bool operator==(const TRang&) const = default;
};

// GoogleTest finds this through the namespace of TRang and prints, for instance, Nord=99 in a
// failure message.
std::ostream& operator<<(std::ostream& AFlux, const TRang& ARang) {
    return AFlux << plateforme::EnUtf8(ARang.Texte) << "=" << ARang.Niveau;
}

// Runs one classification from scratch and flattens it to text and level. AMax does not cap the
// number of results: it decides whether scattered words are looked for and how many leading
// results are in ranking order.
std::vector<TRang> Classement(const std::vector<String>& ACandidats, const String& AQuery,
                              TypeSearchDepth AProfondeur = sdPosIndependant, int32_t AMax = 8) {
    TStringList candidats;
    for (const String& c : ACandidats)
        candidats.Add(c);
    KtSmartSearch::TTextesNormalises normalises;
    // Prepared from the same list, after its last Add: the normalised texts are read by candidate
    // index.
    normalises.Preparer(candidats);
    TSearchResults resultats(&KtSmartSearch::OrdreResultats);
    KtSmartSearch::Classer(AQuery, candidats, normalises, AProfondeur, AMax, resultats);
    std::vector<TRang> r;
    for (int32_t i = 0; i < resultats.Count(); ++i)
        r.push_back({resultats.Items(i).FString, resultats.Items(i).FMatchLevel});
    return r;
}

// A contiguous match scores 50 minus its position counted from 1: CENTRALE starts at 7 in ECOLE
// CENTRALE, hence 43. Scattered words score minus the sum of their positions, 1 + 13 = 14 in Ecole
// de la Centrale, and 50 lower still when out of order: 7 + 1 + 50 = 58.
TEST(KtSmartSearchClassement, TableDesRangs) {
    struct TCas {
        const char* Nom;
        std::vector<String> Candidats;
        String Query;
        TypeSearchDepth Profondeur;
        // In ranking order; empty when the candidates must be refused.
        std::vector<TRang> Attendu;
    };
    const std::vector<String> ecole = {u"École Centrale"};
    // An equal text gets 100 when the candidate is itself written in capitals without accents,
    // like NORD, and 99 otherwise; that is why "ab ab", typed exactly as listed, still expects 99.
    // At position 50 the contiguous score would be 0, so the candidate with 49 leading letters
    // expects -50 from the word pass instead.
    const std::vector<TCas> cas = {
        {"sans casse ni accent", ecole, u"ecole", sdPosIndependant, {{u"École Centrale", 49}}},
        {"plus loin", ecole, u"centrale", sdPosIndependant, {{u"École Centrale", 43}}},
        {"égal en majuscules",
         {u"ECOLE CENTRALE"},
         u"école centrale",
         sdPosIndependant,
         {{u"ECOLE CENTRALE", 100}}},
        {"égal autrement écrit",
         ecole,
         u"ECOLE centrale",
         sdPosIndependant,
         {{u"École Centrale", 99}}},
        {"mots dans le désordre",
         ecole,
         u"centrale ecole",
         sdPosIndependant,
         {{u"École Centrale", -58}}},
        {"désordre refusé", ecole, u"centrale ecole", sdPosDependant, {}},
        {"épars refusés", {u"Ecole de la Centrale"}, u"ecole centrale", sdExactContains, {}},
        {"épars dans l'ordre",
         {u"Ecole de la Centrale"},
         u"ecole centrale",
         sdPosDependant,
         {{u"Ecole de la Centrale", -14}}},
        {"contigus sous contenance exacte",
         ecole,
         u"  ecole   centrale ",
         sdExactContains,
         {{u"École Centrale", 49}}},
        {"deux mots ne prennent pas les mêmes lettres",
         {u"xab", u"ab ab"},
         u"ab ab",
         sdPosIndependant,
         {{u"ab ab", 99}}},
        {"le premier mot doit venir", {u"abc"}, u"x abc", sdPosIndependant, {}},
        {"groupe entre guillemets",
         {u"le grand bleu", u"grand le bleu"},
         u"\"grand bleu\"",
         sdPosIndependant,
         {{u"le grand bleu", 46}}},
        {"position 50 et au-delà: passe des mots",
         {String(49, u'x') + u"ab"},
         u"ab",
         sdPosIndependant,
         {{String(49, u'x') + u"ab", -50}}},
        {"niveaux égaux par ordre des unités",
         {u"b ab", u"B ab", u"a ab"},
         u"ab",
         sdPosIndependant,
         {{u"B ab", 47}, {u"a ab", 47}, {u"b ab", 47}}},
        {"exact, contigu puis épars",
         {u"Gare du Nord", u"Nord", u"nord gare", u"NORD"},
         u"nord",
         sdPosIndependant,
         {{u"NORD", 100}, {u"Nord", 99}, {u"nord gare", 49}, {u"Gare du Nord", 41}}},
    };
    for (const TCas& c : cas) {
        // Every row fails at the same line, so the trace is what names the row.
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(Classement(c.Candidats, c.Query, c.Profondeur), c.Attendu);
    }
}

// With a maximum of 2, the two contiguous hits are enough and "a x b" stays out. With 8 they fall
// short, the word pass runs, and "a x b" comes last at -(1 + 5) = -6.
TEST(KtSmartSearchClassement, SecondePasseSeulementFauteDeResultats) {
    // Enough contiguous matches: the scattered ones are not looked for.
    const std::vector<String> candidats = {u"a b 1", u"a b 2", u"a x b"};
    EXPECT_EQ(Classement(candidats, u"a b", sdPosIndependant, 2),
              (std::vector<TRang>{{u"a b 1", 49}, {u"a b 2", 49}}));
    EXPECT_EQ(Classement(candidats, u"a b", sdPosIndependant, 8).back(), (TRang{u"a x b", -6}));
}

// Compares a partial ranking with the full one: the first AMax results must match it one for one,
// and the rest must still be there but may stay unsorted, in candidate order.
TEST(KtSmartSearchClassement, SeulsLesMontresSontClasses) {
    // Levels 100, 99, 49..41 and duplicates (equal strings are told apart by their object).
    const std::vector<String> textes = {u"x nord", u"NORD",    u"nord a", u"Gare du Nord",
                                        u"nord a", u"Nord",    u"sud",    u"a nord",
                                        u"nord a", u"zz nord", u"nord b", u"a nord"};
    struct TObjet : TObject {};
    // Sized once, before the addresses are handed out: growing the vector later would leave the
    // list with dangling objects.
    std::vector<TObjet> objets(textes.size());
    TStringList candidats;
    for (size_t i = 0; i < textes.size(); ++i)
        candidats.AddObject(textes[i], &objets[i]);
    KtSmartSearch::TTextesNormalises normalises;
    normalises.Preparer(candidats);
    // Returns the objects rather than the texts, since "nord a" appears three times and "a nord"
    // twice.
    const auto classer = [&](int32_t AMax) {
        TSearchResults r(&KtSmartSearch::OrdreResultats);
        KtSmartSearch::Classer(u"nord", candidats, normalises, sdPosIndependant, AMax, r);
        std::vector<const TObject*> o;
        for (int32_t i = 0; i < r.Count(); ++i)
            o.push_back(r.Items(i).FObject);
        return o;
    };
    // A maximum of 0 ranks everything. Of the 12 candidates only "sud" does not contain the word,
    // hence 11.
    const std::vector<const TObject*> complet = classer(0);
    ASSERT_EQ(complet.size(), 11u);
    // Equal strings in their given order.
    const auto rang = [&](size_t AIndex) {
        return std::find(complet.begin(), complet.end(), &objets[AIndex]) - complet.begin();
    };
    EXPECT_LT(rang(2), rang(4));
    EXPECT_LT(rang(4), rang(8));
    EXPECT_LT(rang(7), rang(11));
    // Covers a maximum below, just below, equal to and above the 11 matches. At 50 the contiguous
    // hits fall short of the maximum, and the size must still be 11: no candidate may come in
    // twice.
    for (const int32_t max : {1, 3, 4, 10, 11, 50}) {
        SCOPED_TRACE(max);
        const std::vector<const TObject*> o = classer(max);
        ASSERT_EQ(o.size(), complet.size());
        const auto montres = std::min<size_t>(size_t(max), o.size());
        // The shown ones as the full ranking gives them.
        EXPECT_TRUE(std::equal(o.begin(), o.begin() + std::ptrdiff_t(montres), complet.begin()));
        // The others in the candidates' order.
        std::vector<const TObject*> attendus;
        // Walking objets gives the candidates' order. "sud" is not in the full ranking at all, so
        // it drops out here too.
        for (const TObjet& x : objets)
            if (std::find(complet.begin() + std::ptrdiff_t(montres), complet.end(), &x) !=
                complet.end())
                attendus.push_back(&x);
        EXPECT_EQ(std::vector<const TObject*>(o.begin() + std::ptrdiff_t(montres), o.end()),
                  attendus);
    }
}

// The masks mark the matched letters of a candidate; the ranges drawn from them run from a first
// index to one past the last, counted from 0.
TEST(KtSmartSearchClassement, MasquesDesMots) {
    TStringList candidats;
    candidats.Add(u"École Centrale");
    KtSmartSearch::TTextesNormalises normalises;
    normalises.Preparer(candidats);
    EXPECT_EQ(normalises.Texte(0), u"ECOLE CENTRALE");
    TSearchResults r(&KtSmartSearch::OrdreResultats);
    using TPlages = std::vector<std::pair<int32_t, int32_t>>;
    KtSmartSearch::Classer(u"centrale ecole", candidats, normalises, sdPosIndependant, 8, r);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Items(0).FMatchType, mtLow);
    // The mask has one entry per character of the candidate, 14 here, although just 13 letters are
    // matched: the space between the words stays unmarked.
    EXPECT_EQ(r.Items(0).WordMask().Nombre(), 14);
    EXPECT_EQ(KtSmartSearch::PlagesMasque(r.Items(0).WordMask()), (TPlages{{0, 5}, {6, 14}}));
    KtSmartSearch::Classer(u"ecole", candidats, normalises, sdPosIndependant, 8, r);
    EXPECT_EQ(r.Items(0).FMatchType, mtMediumPos);
    EXPECT_EQ(KtSmartSearch::PlagesMasque(r.Items(0).WordMask()), (TPlages{{0, 5}}));
    // The ranges come word by word and not by position: both places of AB first, then C at 3,
    // although C stands before the second AB.
    EXPECT_EQ(KtSmartSearch::PlagesMots(u"AB CAB", {u"AB", u"C"}),
              (TPlages{{0, 2}, {4, 6}, {3, 4}}));
}

// --- the control ---------------------------------------------------------------------------------

struct TObjetEssai : TObject {};

// Builds a form with one edit for each test. The form owns the edit, so the edit is not deleted on
// its own.
class SmartSearch : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // app_ holds the application only when this fixture created it; one that already existed
        // is left alone in TearDown.
        if (!Application) app_.reset(Creer<TApplication>(nullptr));
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(Application, CreateNew);
        fiche_->SetBounds(100, 100, 400, 300);
        fiche_->Show();
        edit_ = Creer<TKtSmartSearch>(fiche_);
        edit_->SetParent(fiche_);
        edit_->SetBounds(20, 20, 200, 20);
        edit_->Handle();
        // Records the text of each finished search, the empty one included, so tests can check
        // both how many ran and for what.
        edit_->OnSearchDone = [this](TObject*, const String& AText, TSearchResults*) {
            recherches_.push_back(AText);
        };
        edit_->OnItemSelected = [this](TObject*) { ++choix_; };
    }
    void TearDown() override {
        // The form goes before the application that owns it, which would otherwise free it first
        // and leave fiche_ dangling, and before the font its controls may still use.
        delete fiche_;
        if (police_) RemoveFontMemResourceEx(police_);
        app_.reset();
    }
    // Adds candidates ending in a, b, c and so on, each with its own object. ANombre must not
    // exceed 26, the size of objets_.
    void Candidats(int32_t ANombre, const String& APrefixe = u"Élève ") {
        for (int32_t i = 0; i < ANombre; ++i)
            edit_->AddItem(APrefixe + String(1, char16_t(u'a' + i)), &objets_[size_t(i)]);
    }
    // Advances the clock by exactly the search delay, so the search has run by the time this
    // returns.
    void Taper(const String& ATexte) {
        edit_->SetText(ATexte);
        horloge_.Avancer(KtSmartSearch::DelaiRechercheMs);
    }
    int32_t Ligne() { return edit_->DropDown()->ListBox()->ItemIndex(); }
    int32_t Lignes() { return edit_->DropDown()->ListBox()->Count(); }
    // Pumps the queue after the key, so work the key has posted is done before the test looks at
    // the result.
    void Touche(uint16_t AKey) {
        edit_->Perform(WM_KEYDOWN, AKey, 0);
        essais::THorlogeEssai::Pomper();
    }

    // Declared first, so the clock exists before SetUp creates the edit and outlives the other
    // members.
    essais::THorlogeEssai horloge_;
    std::unique_ptr<TApplication> app_;
    void* police_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtSmartSearch* edit_ = nullptr;
    std::vector<String> recherches_;
    // Counts emptying the edit while rows are shown as well as real choices.
    int32_t choix_ = 0;
    TObjetEssai objets_[26];
};

TEST_F(SmartSearch, AttendCentCinquanteMsApresLaDerniereFrappe) {
    Candidats(3);
    edit_->SetText(u"él");
    horloge_.Avancer(149);
    EXPECT_TRUE(recherches_.empty());
    // The second change comes at 149 ms, so the search is due at 299 and not at 150. The checks at
    // 298 and 299 pin both sides of that limit.
    edit_->SetText(u"élè");
    horloge_.Avancer(149);
    EXPECT_TRUE(recherches_.empty()) << "each change starts the wait again";
    horloge_.Avancer(1);
    EXPECT_EQ(recherches_, std::vector<String>{u"élè"});
    EXPECT_TRUE(edit_->DropDownVisible());
    EXPECT_EQ(Lignes(), 3);
    // A text set without a search waits for nothing.
    edit_->SetTextWithoutSearch(u"zz");
    horloge_.Avancer(1000);
    EXPECT_EQ(recherches_.size(), 1u);
}

TEST_F(SmartSearch, UneLettreMasqueEtViderEfface) {
    Candidats(3);
    // One letter does run a search, which OnSearchDone reports, yet it yields no rows and no
    // drop-down.
    Taper(u"e");
    EXPECT_EQ(recherches_.size(), 1u) << "searched, shorter than MinSearchLength";
    EXPECT_FALSE(edit_->DropDownVisible());
    EXPECT_EQ(Lignes(), 0);
    Taper(u"eleve");
    ASSERT_EQ(Lignes(), 3);
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(Ligne(), 0);
    // Down moves from row 0 to row 1 and Return takes it, hence "Élève b" and the second object.
    Touche(VK_DOWN);
    Touche(VK_RETURN);
    EXPECT_EQ(edit_->SelectedText(), u"Élève b");
    EXPECT_EQ(edit_->SelectedObject(), &objets_[1]);
    EXPECT_EQ(edit_->Text(), u"Élève b");
    EXPECT_EQ(choix_, 1);
    EXPECT_FALSE(edit_->DropDownVisible());
    Taper(u"");
    EXPECT_EQ(Lignes(), 0);
    EXPECT_TRUE(edit_->SelectedText().empty());
    EXPECT_EQ(edit_->SelectedObject(), nullptr);
    EXPECT_EQ(choix_, 2) << "emptying the edit while the list had rows";
}

TEST_F(SmartSearch, AuPlusMaxResultsLignesEtPageParMaxResults) {
    Candidats(20);
    Taper(u"eleve");
    ASSERT_EQ(Lignes(), 8);
    EXPECT_EQ(Ligne(), 0);
    const struct {
        uint16_t Touche;
        int32_t Ligne;
    } pas[] = {{VK_NEXT, 7}, {VK_NEXT, 7}, {VK_UP, 6}, {VK_PRIOR, 0}, {VK_DOWN, 1}};
    // A page is 8 rows, held within the list: from 0 the first page down stops at the last row, 7,
    // and the second stays there; from 6 a page up stops at 0.
    for (const auto& p : pas) {
        Touche(p.Touche);
        EXPECT_EQ(Ligne(), p.Ligne) << p.Touche;
    }
    // Up from the first row closes without choosing; Down shows the rows again.
    Touche(VK_UP);
    // The first Up goes from row 1 to row 0, so it is this second one that closes the list.
    Touche(VK_UP);
    EXPECT_FALSE(edit_->DropDownVisible());
    EXPECT_EQ(choix_, 0);
    Touche(VK_DOWN);
    EXPECT_TRUE(edit_->DropDownVisible());
    Touche(VK_ESCAPE);
    EXPECT_FALSE(edit_->DropDownVisible());
    EXPECT_EQ(choix_, 0);
    EXPECT_EQ(edit_->Text(), u"eleve");
}

TEST_F(SmartSearch, PlaceSousLEditOuAuDessusPresDuBas) {
    Candidats(3);
    Taper(u"eleve");
    // Three rows of 16 pixels plus 2 for the frame: 50.
    const int32_t h = 3 * 16 + 2;
    const TPoint o = edit_->ClientOrigin();
    EXPECT_EQ(edit_->DropDown()->BoundsRect(), Bounds(o.X - 2, o.Y + 20 - 1, 200, h));
    TRect ecran = Screen->MonitorFromWindow(edit_->Handle())->BoundsRect();
    // The edit's top is now at most 40 pixels above the bottom of the screen, too little for a
    // list of 50, so the rectangle must end at the top of the client area instead.
    fiche_->SetBounds(100, ecran.Bottom - 60, 400, 300);
    const TPoint bas = edit_->ClientOrigin();
    EXPECT_EQ(edit_->RectangleDropDown(), Bounds(bas.X - 2, bas.Y - h, 200, h));
    // Beyond the right edge: moved back inside.
    fiche_->SetBounds(ecran.Right - 150, 100, 400, 300);
    // Unmoved, the list would end some 70 pixels outside: -150 + 20 + 200.
    EXPECT_EQ(edit_->RectangleDropDown().Right, ecran.Right);
}

// The two candidates hold the words in opposite orders, so both highlighted rows come from
// scattered matches.
TEST_F(SmartSearch, LettresTrouveesSurlignees) {
    edit_->AddItem(u"École Centrale", nullptr);
    edit_->AddItem(u"Centre de l'école", nullptr);
    Taper(u"centr ecol");
    ASSERT_EQ(Lignes(), 2);
    essais::THorlogeEssai::Pomper();
    // No row may be selected for the grab, as a selected row could be painted in other colours.
    edit_->DropDown()->ListBox()->SetItemIndex(-1);
    const QImage image = edit_->DropDown()->ListBox()->Liste()->grab().toImage();
    const QColor surligne(GetRValue(KtSmartSearch::CouleurSurlignage),
                          GetGValue(KtSmartSearch::CouleurSurlignage),
                          GetBValue(KtSmartSearch::CouleurSurlignage));
    // Each row: the letters of both words highlighted.
    for (int32_t ligne = 0; ligne < 2; ++ligne) {
        // Counts exact matches of the highlight colour, so pixels blended with the letters' edges
        // are left out.
        int32_t surlignes = 0;
        for (int32_t y = ligne * 16; y < ligne * 16 + 16; ++y)
            for (int32_t x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == surligne) ++surlignes;
        EXPECT_GT(surlignes, 200) << ligne;
    }
    edit_->DropDown()->ListBox()->SetItemIndex(0);
    essais::CapturerEcran("surlignage");
}

TEST_F(SmartSearch, BoutonEffacer) {
    EXPECT_EQ(edit_->IconeGlyphe(), u"\uE98A");
    EXPECT_FALSE(edit_->ButtonVisible()) << "no text";
    edit_->SetTextWithoutSearch(u"x");
    EXPECT_TRUE(edit_->ButtonVisible());
    edit_->SetAlwaysShowButton(false);
    EXPECT_TRUE(edit_->IconeGlyphe().empty()) << "either property set False removes the glyph";
    Candidats(2);
    Taper(u"eleve");
    // The button empties the edit even with its glyph removed. The clock is not advanced
    // afterwards, so the empty search recorded below ran at once, without the wait.
    edit_->DoButtonDown();
    EXPECT_TRUE(edit_->Text().empty());
    EXPECT_EQ(Lignes(), 0);
    EXPECT_EQ(recherches_, (std::vector<String>{u"eleve", u""}));
}

} // namespace

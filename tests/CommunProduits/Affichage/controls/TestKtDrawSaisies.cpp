// The windowless value controls on canvases of their own (a logging canvas over a bitmap, so
// the tests read both what was drawn and the pixels): the box sizes and widths, the click
// protocol of check boxes, radio buttons and the switch, the switch's bold label and knob
// side per state, the edit's text per kind of value, and the combo box opening a drop-down
// list through the contract (a fake one here, the toolkit's real one in a shown host, which
// is also captured).

#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"

#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Brings a colour to plain RGB, system colours included, so that expected and read colours compare
// equal.
TColor Rgb(TColor C) {
    return static_cast<TColor>(ColorToRGB(C) & 0xFFFFFF);
}

// A drop-down list that keeps what the combo box asked of it.
class TListeFactice : public TAbstractAutoCloseListBox {
    KT_CLASSE(TListeFactice, TAbstractAutoCloseListBox)
public:
    // The list needs a real canvas, because a test recognises by its pointer that an entry was
    // painted on the list and not in the field.
    TListeFactice() {
        Image.SetSize(100, 100);
        Image.SetPixelFormat(pf32bit);
    }
    TNotifyEvent GetOnCloseAccept() override { return OnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent A) override { OnCloseAccept = std::move(A); }
    TNotifyEvent GetOnHide() override { return OnHide; }
    void SetOnHide(TNotifyEvent A) override { OnHide = std::move(A); }
    TDrawItemEvent GetOnDrawItem() override { return OnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent A) override { OnDrawItem = std::move(A); }
    int32_t GetItemIndex() override { return Index; }
    void SetItemIndex(int32_t A) override { Index = A; }
    TFont* GetFont() override { return &Police; }
    TCanvas* GetCanvas() override { return Image.Canvas(); }
    void SetDropDownCount(int32_t) override {}
    void SetBoundsRect(const TRect&) override {}
    void SetComboRect(const TRect& A) override { ComboRect = A; }
    bool DroppedDown() override { return Ouverte; }
    // Ouverte is cleared before OnHide is raised, so a handler that asks DroppedDown() already
    // sees the list closed.
    void Hide() override {
        ++Fermetures;
        Ouverte = false;
        if (OnHide) OnHide(this);
    }
    void DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex) override {
        Ouverte = true;
        Position = APos;
        // The entries are copied as strings, which leaves the record independent of the combo's
        // own list.
        Elements.clear();
        for (int i = 0; i < AItems->Count(); ++i)
            Elements.push_back(AItems->Strings(i));
        Largeur = ARefWidth;
        Hauteur = ARefHeight;
        Index = AItemIndex;
    }
    // Enter on an entry: the list hides, then tells of the choice.
    void Choisir(int32_t AIndex) {
        // The index is set before either event, so the accept handler can read the choice from the
        // list. Hiding comes first, and the combo must therefore still take a choice after it has
        // heard that the list closed.
        Index = AIndex;
        Hide();
        if (OnCloseAccept) OnCloseAccept(this);
    }

    TNotifyEvent OnCloseAccept;
    TNotifyEvent OnHide;
    TDrawItemEvent OnDrawItem;
    int32_t Index = -1;
    TFont Police;
    TBitmap Image;
    TRect ComboRect;
    bool Ouverte = false;
    int Fermetures = 0;
    TPoint Position;
    std::vector<String> Elements;
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
};
KT_DEFINIR_CLASSE(TListeFactice, TAbstractAutoCloseListBox)

struct DrawSaisies : ::testing::Test {
    // The bitmaps are 400 wide here, to leave room for captions and for the switch with its two
    // labels.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        for (TBitmap* b : {&Normal, &Survol}) {
            b->SetPixelFormat(pf32bit);
            b->SetSize(400, 40);
            b->Canvas()->Brush()->SetColor(clWhite);
            b->Canvas()->FillRect({0, 0, 400, 40});
        }
        // The controls are given these logging canvases and not the bitmaps' own; what they draw
        // is recorded and also reaches the pixels.
        Journal = std::make_unique<essais::TCanevasEnregistreur>(Normal.Canvas());
        JournalSurvol = std::make_unique<essais::TCanevasEnregistreur>(Survol.Canvas());
    }
    // The controls hold pointers to the logging canvases, so they are freed before the fixture
    // destroys those.
    void TearDown() override {
        for (TDrawControl* c : Controles)
            c->Free();
    }
    template <class C>
    C* Controle(const String& ACaption = {}) {
        // No bounds are set: apart from the position, the size is the one the control works out
        // for itself. An empty caption is not assigned at all.
        auto* c = Creer<C>(nullptr, Journal.get(), JournalSurvol.get(), false, crHandPoint);
        c->SetVisible(true);
        c->SetPosition({10, 5});
        if (!ACaption.empty()) c->SetCaption(ACaption);
        Controles.push_back(c);
        return c;
    }
    // The texts drawn on the normal canvas since the last call, with whether each was bold.
    std::vector<std::pair<String, bool>> Textes(essais::TCanevasEnregistreur* AJournal = nullptr) {
        // Without an argument the normal canvas's log is read; the hover tests pass JournalSurvol.
        essais::TCanevasEnregistreur* j = AJournal ? AJournal : Journal.get();
        std::vector<std::pair<String, bool>> t;
        for (const essais::TPrimitive& p : j->Primitives())
            if (!p.Texte.empty() && (p.Nom == "TextOut" || p.Nom == "TextRect"))
                t.emplace_back(p.Texte, p.Etat.StylePolice.Contient(fsBold));
        // Reading empties the log, which is why some tests call Textes() and drop the result just
        // to start afresh.
        j->Vider();
        return t;
    }
    TColor Pixel(int X, int Y) { return Rgb(Normal.Canvas()->Pixel(X, Y)); }
    // Measures with the default font, so that expected widths follow the font of the machine in
    // place of fixed numbers. It works on the bitmap's canvas, which leaves the log untouched but
    // changes that canvas's font.
    int32_t Largeur(const String& S, bool AGras) {
        TCanvas* c = Normal.Canvas();
        KtJeuxCouleurs::InitialiserPoliceDefaut(c->Font());
        c->Font()->SetStyle(AGras ? TFontStyles{fsBold} : TFontStyles{});
        return c->TextWidth(S);
    }
    // (12, 8) is 2 and 3 pixels inside a control placed at (10, 5), so it falls even in the
    // smallest box, 11 x 11.
    static void Presser(TDrawControl* C) { C->MouseDown(TShiftState{ssLeft}, 12, 8); }

    TBitmap Normal;
    TBitmap Survol;
    std::unique_ptr<essais::TCanevasEnregistreur> Journal;
    std::unique_ptr<essais::TCanevasEnregistreur> JournalSurvol;
    std::vector<TDrawControl*> Controles;
};

// --- check box and radio button ---------------------------------------------------------------

TEST_F(DrawSaisies, TaillesDesCasesEtLargeurAvecLibelle) {
    const int32_t libelle = Largeur(u"Choix", false);
    TDrawCheckbox* vide = Controle<TDrawCheckbox>();
    TDrawCheckbox* avec = Controle<TDrawCheckbox>(u"Choix");
    TDrawRadioButton* radio = Controle<TDrawRadioButton>(u"Choix");
    EXPECT_EQ((TRect{10, 5, 21, 16}), vide->GetRect()) << "11 x 11 without caption";
    // Beside the caption's own width, the check box takes 22, twice its side of 11, and the radio
    // button 26, twice 13.
    EXPECT_EQ(22 + libelle, avec->GetLargeur());
    EXPECT_EQ(13, radio->GetHauteur());
    EXPECT_EQ(26 + libelle, radio->GetLargeur());
    // A caption in bold is measured in bold.
    avec->StyleCaption = TFontStyles{fsBold};
    // StyleCaption is a plain field: the stored caption width follows it once CalculerTailles has
    // run.
    avec->CalculerTailles();
    EXPECT_EQ(22 + Largeur(u"Choix", true), avec->LargeurCalculee());
    // The zoom applies when the size is read, with no new calculation: 11 x 2 = 22.
    avec->OnZoom = [](TObject*) { return 2.0; };
    EXPECT_EQ(22, avec->GetHauteur()) << "zoomed";
}

TEST_F(DrawSaisies, LibelleDessineSaufSurvolSansFond) {
    TDrawCheckbox* c = Controle<TDrawCheckbox>(u"Choix");
    // Drops what creation and placement drew, leaving a single repaint to examine.
    Textes();
    c->Redessiner();
    EXPECT_EQ((std::vector<std::pair<String, bool>>{{u"Choix", false}}), Textes());
    // The box ends at 10 + 11 = 21, and the text starts a third of the character height after it.
    EXPECT_EQ(21 + c->TailleCar.cy / 3, c->RectTexte.Left);
    // Hovered, on the window: the box again, the caption of the picture kept, unless the
    // control paints a background of its own.
    for (const TColor fond : {TColor(0), TColor(0xE0E0E0)}) {
        // The fourth colour is the control's own background: 0 means none, so the hover log holds
        // no text; with 0xE0E0E0 the caption is drawn again over the new ground.
        c->SetCouleurs(TCtrlColors::CreateMulti(clNone, clNone, clNone, fond));
        // Emptied after SetCouleurs, so that the check sees just what SetSurvol draws.
        Textes(JournalSurvol.get());
        c->SetSurvol(true, c->TailleCar);
        EXPECT_EQ(fond != 0, !Textes(JournalSurvol.get()).empty()) << fond;
        EXPECT_EQ(21 + c->TailleCar.cy / 3, c->RectTexte.Left);
    }
}

TEST_F(DrawSaisies, ClicDeLaCaseEtDuBoutonRadio) {
    TDrawCheckbox* caseC = Controle<TDrawCheckbox>(u"Case");
    TDrawRadioButton* radio = Controle<TDrawRadioButton>(u"Radio");
    std::vector<std::string> journal;
    // The handlers note the state they find, which shows that Checked changes before OnClick is
    // raised.
    caseC->OnClick = [&](TObject*) { journal.push_back(caseC->Checked ? "case on" : "case off"); };
    radio->OnClick = [&](TObject*) {
        journal.push_back(radio->Checked ? "radio on" : "radio off");
    };

    caseC->Click();
    EXPECT_FALSE(caseC->Checked) << "not pressed: nothing";
    // Two rounds tell the kinds apart: the check box goes on and then off, while the radio button
    // stays on at the second click and still raises OnClick.
    for (int i = 0; i < 2; ++i) {
        Presser(caseC);
        caseC->Click();
        Presser(radio);
        radio->Click();
    }
    EXPECT_EQ((std::vector<std::string>{"case on", "radio on", "case off", "radio on"}), journal);
    EXPECT_FALSE(caseC->Appuye);
    EXPECT_EQ((TPoint{-1, -1}), caseC->PointAppui);

    // The second round left the box off, so a click wrongly accepted would show as checked.
    caseC->SetEnabled(false);
    Presser(caseC);
    caseC->Click();
    EXPECT_FALSE(caseC->Checked) << "disabled";

    // A raising handler: the new state stays, the press is released.
    radio->Checked = false;
    radio->OnClick = [](TObject*) { throw std::runtime_error("clic"); };
    Presser(radio);
    EXPECT_THROW(radio->Click(), std::runtime_error);
    EXPECT_TRUE(radio->Checked);
    EXPECT_FALSE(radio->Appuye);
}

// The host's radio groups: OnCocher replaces the repaint, SetGroupe sets the state again.
TEST_F(DrawSaisies, GroupesDeBoutonsRadio) {
    std::vector<TDrawRadioButton*> radios;
    for (int i = 0; i < 3; ++i)
        radios.push_back(Controle<TDrawRadioButton>(u"R" + IntToStr(i)));
    int cochages = 0;
    for (TDrawRadioButton* r : radios) {
        // The group is set before OnCocher is assigned, so this call does not count in cochages.
        r->SetGroupe(7);
        // The button is captured by value since the loop variable changes; the rest is shared by
        // reference and outlives the clicks.
        r->OnCocher = [&, r](TObject* S) {
            EXPECT_EQ(r, S);
            ++cochages;
            if (!r->Checked) return;
            // The others are changed through the field and not through SetChecked, so their
            // OnCocher is not raised and the count stays at one per change.
            for (TDrawRadioButton* autre : radios)
                if (autre != r && autre->Groupe == r->Groupe) autre->Checked = false;
        };
    }
    // First call of OnCocher; the click on the last button is the second. That handler also
    // unchecks this button, the other member of group 7 that was on.
    radios[0]->SetChecked(true);
    Presser(radios[2]);
    radios[2]->Click();
    EXPECT_FALSE(radios[0]->Checked);
    EXPECT_TRUE(radios[2]->Checked);
    EXPECT_EQ(2, cochages);
    // The third call: the button is unchecked, so its handler returns early and leaves the others
    // alone.
    radios[1]->SetGroupe(8);
    EXPECT_EQ(3, cochages) << "SetGroupe goes through SetChecked";
    EXPECT_EQ(8, radios[1]->Groupe);
    // Without OnCocher the state repaints.
    TDrawRadioButton* seul = Controle<TDrawRadioButton>();
    // Cleared after creation, so any primitive found comes from SetChecked.
    Journal->Vider();
    seul->SetChecked(true);
    EXPECT_FALSE(Journal->Primitives().empty());
}

// --- toggle switch ----------------------------------------------------------------------------

TEST_F(DrawSaisies, InterrupteurDeuxLibelles) {
    TDrawToggleSwitch* s = Controle<TDrawToggleSwitch>();
    // The labels are plain fields; CalculerTailles has to follow them before the sizes are right.
    s->LibelleGauche = u"Non";
    s->LibelleDroit = u"Oui";
    s->CalculerTailles();
    EXPECT_EQ(14, s->GetHauteur());
    // The label of the current state is bold and the other regular, so the total width depends on
    // the state. Both are measured in both styles to build the two sums.
    const int32_t nonG = Largeur(u"Non", true), nonR = Largeur(u"Non", false);
    const int32_t ouiG = Largeur(u"Oui", true), ouiR = Largeur(u"Oui", false);
    const struct {
        bool Actif;
        std::vector<std::pair<String, bool>> Textes;
        int32_t Largeur;
    } cas[] = {{false, {{u"Non", true}, {u"Oui", false}}, nonG + 7 + 28 + ouiR + 7},
               {true, {{u"Non", false}, {u"Oui", true}}, nonR + 7 + 28 + ouiG + 7}};
    TRect gauche;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Actif);
        s->Actif = k.Actif;
        // The calculated width follows Actif without a new CalculerTailles: both label styles must
        // already be known.
        EXPECT_EQ(k.Largeur, s->LargeurCalculee());
        // An explicit width of 120 leaves room for the switch and both labels, and puts the right
        // edge at 10 + 120 = 130.
        s->SetLargeur(120);
        Journal->Vider();
        s->Redessiner();
        EXPECT_EQ(k.Textes, Textes());
        // The off state comes first and its left label rectangle serves as reference; the on state
        // must give the same one.
        if (!k.Actif) gauche = s->RectLibelleGauche;
        EXPECT_EQ(gauche, s->RectLibelleGauche) << "the switch stays in place";
        // The knob: the mark colour on its side, the face on the other.
        const int32_t x = s->RectLibelleGauche.Left + nonG + 14 / 3;
        TEtatCoche e;
        // Coche follows the switch; Actif of this structure stays true in both rounds.
        e.Coche = k.Actif;
        e.Actif = true;
        const KtGdiPlus::TCouleursCoche couleurs = KtGdiPlus::CouleursEtatCoche(e, true);
        // The switch is 28 wide and 14 high, so the centres of its halves lie at x + 7 and x + 21,
        // on the line y = 5 + 7 = 12. Switched on, the mark colour is at x + 21 and the face at x
        // + 7.
        EXPECT_EQ(Rgb(couleurs.Marque), Pixel(x + (k.Actif ? 21 : 7), 12));
        EXPECT_EQ(Rgb(couleurs.Face), Pixel(x + (k.Actif ? 7 : 21), 12));
        EXPECT_EQ(x + 28 + 14 / 3, s->RectLibelleDroit.Left);
        EXPECT_EQ(130, s->RectLibelleDroit.Right);
    }
    // The left label starts further in by what bold adds to its width: if "Non" took 27 pixels
    // regular and 30 bold, Left would be 13.
    EXPECT_EQ(gauche.Left, 10 + nonG - nonR);
}

TEST_F(DrawSaisies, InterrupteurClicBulleEtPlaceManquante) {
    TDrawToggleSwitch* s = Controle<TDrawToggleSwitch>();
    s->LibelleGauche = u"Désactivé pour tous les postes";
    s->LibelleDroit = u"Oui";
    s->CalculerTailles();
    int clics = 0;
    s->OnClick = [&](TObject*) { ++clics; };
    // A press and a click turn the switch on and raise OnClick once; the second Click() has no
    // press behind it and changes nothing.
    Presser(s);
    s->Click();
    EXPECT_TRUE(s->Actif);
    EXPECT_EQ(1, clics);
    s->Click();
    EXPECT_EQ(1, clics) << "no press";

    // Too narrow for the switch: the left label only, cut.
    s->SetLargeur(40);
    Journal->Vider();
    s->Redessiner();
    // The switch is on at this point, so the left label is the regular one, not the bold one.
    EXPECT_EQ((std::vector<std::pair<String, bool>>{{s->LibelleGauche, false}}), Textes());
    EXPECT_EQ(40, s->RectLibelleGauche.Right - 10);
    // The control covers x from 10 to 49. (45, 10) is on the cut label and (5, 10) outside it,
    // where there is no hint until the host sets one, which is then returned at that point as
    // well.
    EXPECT_EQ(s->LibelleGauche, s->GetHintEn(45, 10)) << "the cut label as hint";
    EXPECT_EQ(u"", s->GetHintEn(5, 10));
    s->SetHint(u"Aide");
    EXPECT_EQ(u"Aide", s->GetHintEn(5, 10));

    // One label: the switch at its left, the label after it.
    TDrawToggleSwitch* d = Controle<TDrawToggleSwitch>();
    d->LibelleDroit = u"Actif";
    d->CalculerTailles();
    d->Redessiner();
    // Without a left label its rectangle is empty: zero wide at x = 10 but still 14 high. The
    // right label then starts at 10 + 28 + 14 / 3 = 42.
    EXPECT_EQ((TRect{10, 5, 10, 19}), d->RectLibelleGauche);
    EXPECT_EQ(10 + 28 + 4, d->RectLibelleDroit.Left);
    EXPECT_EQ(28 + Largeur(u"Actif", false) + 7, d->GetLargeur());
}

// --- edit -------------------------------------------------------------------------------------

TEST_F(DrawSaisies, TexteDuChampSelonLeTypeDeValeur) {
    TDrawEdit* e = Controle<TDrawEdit>();
    EXPECT_EQ(taLeftJustify, e->Alignement);
    EXPECT_EQ(2, e->Marge);
    // One row per kind of value, drawn in turn by the same edit. The decimal mark is a comma. The
    // 1e300 row is too large for an integer type, so the digits have to come from the
    // floating-point value: a 1 and 300 zeros, without exponent.
    const struct {
        uint8_t Type;
        // For times and dates it counts days: 0.75 gives 18:00, and 1.5 gives 36h00 since
        // cumulated hours do not wrap at 24. A date of 0 shows nothing.
        double Valeur;
        // 3.14159 with 2 gives 3,14, and 2 with 0 has no comma. The integer kind ignores it and
        // cuts toward zero: -7.9 with 3 gives -7.
        int32_t Decimales;
        // Shown as it stands for tvTexte, whose Valeur of 3 is ignored; for tvNombreUnite it is
        // the unit, put after a space.
        String Texte;
        String Attendu;
    } cas[] = {
        {tvTexte, 3, 0, u"Bonjour", u"Bonjour"},
        {tvNombre, 3.14159, 2, u"", u"3,14"},
        {tvNombre, 2, 0, u"", u"2"},
        {tvEntier, -7.9, 3, u"", u"-7"},
        {tvEntier, 1e300, 0, u"", String(u"1") + String(300, u'0')},
        {tvNombreUnite, 12.5, 1, u"kg", u"12,5 kg"},
        {tvHeure, 0.75, 0, u"", u"18:00"},
        {tvHeuresCumulees, 1.5, 0, u"", u"36h00"},
        {tvDate, 0, 0, u"", u""},
        {tvDate, plateforme::DateTimeDepuisElements(2024, 3, 12, 0, 0, 0, 0), 0, u"",
         u"12/03/2024"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(int(k.Type));
        // The four fields are set in every round, because the edit would otherwise keep those of
        // the row before.
        e->TypeValeur = k.Type;
        e->Valeur = k.Valeur;
        e->NbDecimales = k.Decimales;
        e->Texte = k.Texte;
        Journal->Vider();
        e->Redessiner();
        const auto textes = Textes();
        // Textes() leaves out empty strings, so an empty value is checked as no visible text.
        if (k.Attendu.empty()) {
            EXPECT_TRUE(textes.empty());
        } else {
            // The value is drawn in bold, unlike the plain caption of a check box.
            EXPECT_EQ((std::vector<std::pair<String, bool>>{{k.Attendu, true}}), textes);
        }
    }
    // FormaterNombre goes by the current TypeValeur: as an integer, 12.99 is cut to 12, not
    // rounded to 13.
    e->TypeValeur = tvEntier;
    EXPECT_EQ(u"12", e->FormaterNombre(12.99));
}

TEST_F(DrawSaisies, TaillesEtCurseurDuChamp) {
    TDrawEdit* e = Controle<TDrawEdit>();
    const TSize car = e->TailleCar;
    e->NbCaracteres = 10;
    // The margin of 2 counts on both sides, hence 4 added to the character height, and 4 to the
    // width of ten characters.
    EXPECT_EQ(4 + car.cy, e->GetHauteur());
    EXPECT_EQ(10 * car.cx + 4, e->GetLargeur());
    e->NbCaracteres = 0;
    EXPECT_EQ(2 * car.cx + 4, e->GetLargeur()) << "two characters at least";
    // A margin of 0 is raised to a minimum for the sizes: 1 pixel above and below, 2 at the left
    // and at the right, so the width does not change.
    e->Marge = 0;
    EXPECT_EQ(2 + car.cy, e->GetHauteur()) << "one pixel at least vertically";
    EXPECT_EQ(2 * car.cx + 4, e->GetLargeur()) << "two horizontally";
    e->Marge = 2;
    e->Glyphe.CreateBasic(0xF00C, clNone, efsNormal, rNormal);
    // The glyph adds a square as high as the field, plus 1 and less 4. For a character of 7 x 14:
    // 14 + 4 + 18 + 1 - 4 = 33.
    EXPECT_EQ(2 * car.cx + 4 + (4 + car.cy) + 1 - 4, e->GetLargeur());
    // The glyph takes the right end: the text stops before it.
    e->SetLargeur(120);
    e->Alignement = taRightJustify;
    e->Texte = u"fin";
    Journal->Vider();
    e->Redessiner();
    int32_t droite = 0, glyphe = 0;
    // The log is read directly because the positions are needed, which Textes() does not return.
    for (const auto& p : Journal->Primitives()) {
        // The first argument is where the text starts; adding its bold width gives its right edge,
        // which must fall 1 to 3 pixels before the glyph.
        if (p.Texte == u"fin") droite = int32_t(p.Arguments[0]) + Largeur(u"fin", true);
        if (p.Texte == u"\uF00C") glyphe = int32_t(p.Arguments[0]);
    }
    EXPECT_GT(glyphe, 100);
    EXPECT_LE(droite, glyphe - 1) << "MH div 2 before the glyph";
    EXPECT_GT(droite, glyphe - 4) << "right-aligned against it";
    // The text cursor shows on an enabled edit; a disabled one goes back to the default.
    EXPECT_EQ(crIBeam, e->GetCurseurActif());
    e->SetEnabled(false);
    EXPECT_EQ(crDefault, e->GetCurseurActif());
}

// --- combo box --------------------------------------------------------------------------------

struct DrawCombo : DrawSaisies {
    // Three entries, valid indexes 0 to 2, and the fake list of the fixture. The combo keeps a
    // bare pointer to that list, which stays alive until after TearDown has freed the combo.
    TDrawCombobox* Combo() {
        TDrawCombobox* c = Controle<TDrawCombobox>();
        for (const char16_t* s : {u"Lundi", u"Mardi", u"Mercredi"})
            c->Items->Add(s);
        c->Liste = &Liste;
        return c;
    }
    TListeFactice Liste;
};

TEST_F(DrawCombo, OuvertureChoixEtFermeture) {
    TDrawCombobox* c = Combo();
    EXPECT_EQ(15, c->NbCaracteres);
    EXPECT_EQ(0, c->ItemIndex);
    // Plays the host that turns the control's point into a screen point: (10, 5) becomes (110,
    // 205). The point is the combo's top left; its width and height go to the list separately.
    c->OnAvantDeroulement = [](TObject*, TPoint& P) { P = P + TPoint{100, 200}; };
    std::vector<int32_t> changes;
    c->OnChange = [&](TObject*, int32_t I) { changes.push_back(I); };
    int clics = 0;
    c->OnClick = [&](TObject*) { ++clics; };

    c->Click();
    EXPECT_FALSE(Liste.Ouverte) << "a release without a press";
    // The press alone opens nothing; it is Click(), at the release, that drops the list and clears
    // Appuye.
    Presser(c);
    c->Click();
    ASSERT_TRUE(Liste.Ouverte);
    EXPECT_TRUE(c->Deroule);
    EXPECT_FALSE(c->Appuye);
    EXPECT_EQ(0, clics) << "OnClick is not raised";
    EXPECT_EQ((TPoint{110, 205}), Liste.Position);
    EXPECT_EQ((std::vector<String>{u"Lundi", u"Mardi", u"Mercredi"}), Liste.Elements);
    EXPECT_EQ(c->GetLargeur(), Liste.Largeur);
    EXPECT_EQ(c->GetHauteur(), Liste.Hauteur);
    EXPECT_EQ(c->GetRect(), Liste.ComboRect);
    EXPECT_EQ(0, Liste.Index);
    // The list takes over the font size of the canvas, so entries and field text look alike.
    EXPECT_EQ(Normal.Canvas()->Font()->Size(), Liste.Police.Size());
    EXPECT_FALSE(Liste.OnDrawItem) << "no item painter without OnDrawItem";

    // Emptied so that the last text found is the one drawn after the choice.
    Textes();
    // The list hides and then reports the choice: the combo closes, takes index 2, raises OnChange
    // once and redraws the field.
    Liste.Choisir(2);
    EXPECT_FALSE(c->Deroule);
    EXPECT_EQ(2, c->ItemIndex);
    EXPECT_EQ((std::vector<int32_t>{2}), changes);
    EXPECT_EQ(u"Mercredi", Textes().back().first);

    // A press on the open combo closes it; its release does not reopen it.
    Presser(c);
    c->Click();
    ASSERT_TRUE(Liste.Ouverte);
    Presser(c);
    // The press closed the list without leaving Appuye set, so the Click() that follows finds no
    // press and cannot open it again.
    EXPECT_FALSE(Liste.Ouverte);
    EXPECT_FALSE(c->Deroule);
    EXPECT_FALSE(c->Appuye);
    c->Click();
    EXPECT_FALSE(Liste.Ouverte);
    EXPECT_EQ((std::vector<int32_t>{2}), changes) << "hidden without a choice";

    // Disabled, or without a list: nothing opens.
    c->SetEnabled(false);
    Presser(c);
    c->Click();
    EXPECT_FALSE(Liste.Ouverte);
    c->SetEnabled(true);
    // Enabled again, so the missing list is the sole reason why nothing opens.
    c->Liste = nullptr;
    Presser(c);
    c->Click();
    EXPECT_FALSE(c->Deroule);
}

TEST_F(DrawCombo, IndexHorsLimitesEtDessinPersonnalise) {
    TDrawCombobox* c = Combo();
    // The two values just outside 0 to 2: the text is empty and the field draws none, with no
    // error.
    for (int32_t i : {-1, 3}) {
        c->ItemIndex = i;
        EXPECT_EQ(u"", c->TexteElement());
        Journal->Vider();
        c->Redessiner();
        EXPECT_TRUE(Textes().empty());
    }
    std::vector<std::string> dessins;
    // The same event serves the field and the open list; DansListe tells them apart, and the
    // canvas received must be the matching one.
    c->OnDrawItem = [&](TObject* S, bool DansListe, TCanvas* C, int32_t I, const TRect&) {
        EXPECT_EQ(c, S);
        dessins.push_back(std::string(DansListe ? "liste " : "champ ") + std::to_string(I) +
                          (C == Liste.GetCanvas() ? " canvas liste" : ""));
    };
    c->ItemIndex = 1;
    c->Redessiner();
    // Opening with OnDrawItem assigned gives the list an item painter, which the opening without
    // it does not.
    Presser(c);
    c->Click();
    ASSERT_TRUE(Liste.OnDrawItem);
    // Called as a list would when it paints an entry: the combo passes on index 2 together with
    // the list's canvas, and names itself as sender.
    Liste.OnDrawItem(&Liste, 2, TRect{0, 0, 50, 14}, TOwnerDrawState{});
    EXPECT_EQ("champ 1", dessins.front()) << "in the field, on its canvas";
    EXPECT_EQ("liste 2 canvas liste", dessins.back());
}

TEST_F(DrawCombo, BulleDuTexteCoupe) {
    TDrawCombobox* c = Combo();
    c->Items->Add(u"Un choix dont le texte dépasse largement la place du champ");
    // Eight characters of width: "Lundi" fits, while the entry just added, index 3, is cut.
    c->NbCaracteres = 8;
    // The text of a fitting entry adds nothing to the hint. A cut one is the hint by itself, or
    // follows the host's hint on a new line.
    const struct {
        int32_t Index;
        String Hint;
        String Attendu;
    } cas[] = {
        {0, u"", u""},
        {0, u"Aide", u"Aide"},
        {3, u"", c->Items->Strings(3)},
        {3, u"Aide", u"Aide\r\n" + c->Items->Strings(3)},
    };
    for (const auto& k : cas) {
        c->ItemIndex = k.Index;
        c->SetHint(k.Hint);
        // Drawn before the hint is asked for, so that the hint matches the entry just selected.
        c->Redessiner();
        EXPECT_EQ(k.Attendu, c->GetHintEn(15, 10)) << k.Index << " " << plateforme::EnUtf8(k.Hint);
    }
}

// --- a host with every kind, and the toolkit's drop-down list --------------------------------

class THoteSaisies : public TKtDoubleBufferedCtrl {
    KT_CLASSE(THoteSaisies, TKtDoubleBufferedCtrl)
public:
    using TKtDoubleBufferedCtrl::TKtDoubleBufferedCtrl;

    template <class C>
    C* Ajouter(const TPoint& P, const String& ACaption = {}) {
        // The host's buffer serves as the normal canvas and its window as the hovered one. The
        // host is the owner, so the test does not free these controls.
        auto* c = Creer<C>(this, GetCanvas(), CanvasFenetre(), false, crHandPoint);
        c->SetCaption(ACaption);
        AjouterControle(c);
        // Places runs parallel to Controles(): position i belongs to control i. A control added by
        // another way than Ajouter would break that match.
        Places.push_back(P);
        return c;
    }
    void DessinerBuffer(int32_t AWidth, int32_t AHeight) override {
        TCanvas* c = GetCanvas();
        // The ground is filled before the controls are placed, since it would cover whatever they
        // had drawn; SetPosition also picks up this white as their client colour.
        c->Brush()->SetColor(clWhite);
        c->FillRect({0, 0, AWidth, AHeight});
        for (size_t i = 0; i < Places.size(); ++i) {
            Controles()[i]->SetVisible(true);
            Controles()[i]->SetPosition(Places[i]);
        }
    }
    std::vector<TPoint> Places;
};
KT_DEFINIR_CLASSE(THoteSaisies, TKtDoubleBufferedCtrl)

// The contract over a plain toolkit list box in the form, for the shown host: it opens at
// the point under the combo and closes with a choice or without.
class TListeEnFiche : public TAbstractAutoCloseListBox {
    KT_CLASSE(TListeEnFiche, TAbstractAutoCloseListBox)
public:
    // The list box is created hidden and belongs to the form, which frees it; this adapter just
    // points to it.
    explicit TListeEnFiche(TWinControl* AFiche) : Boite(Creer<TKtListBox>(AFiche)) {
        Boite->SetParent(AFiche);
        Boite->Hide();
    }
    TNotifyEvent GetOnCloseAccept() override { return OnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent A) override { OnCloseAccept = std::move(A); }
    TNotifyEvent GetOnHide() override { return OnHide; }
    void SetOnHide(TNotifyEvent A) override { OnHide = std::move(A); }
    TDrawItemEvent GetOnDrawItem() override { return OnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent A) override { OnDrawItem = std::move(A); }
    int32_t GetItemIndex() override { return Boite->ItemIndex(); }
    void SetItemIndex(int32_t A) override { Boite->SetItemIndex(A); }
    TFont* GetFont() override { return Boite->Font(); }
    // There is no canvas to offer, so this list cannot serve an item painter; the host test
    // assigns no OnDrawItem.
    TCanvas* GetCanvas() override { return nullptr; }
    void SetDropDownCount(int32_t) override {}
    void SetBoundsRect(const TRect&) override {}
    void SetComboRect(const TRect&) override {}
    bool DroppedDown() override { return Boite->Visible(); }
    void Hide() override {
        // Hidden before OnHide is raised, as with the fake list.
        Boite->Hide();
        if (OnHide) OnHide(this);
    }
    void DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex) override {
        // The entries go in before the index is set, because an index means nothing in an empty
        // list. Assign takes a non-const pointer, hence the cast.
        Boite->Items()->Assign(const_cast<TStrings*>(AItems));
        // Opens right under the combo, as wide as it, with 16 pixels an entry and 4 more: 68 for
        // four entries.
        Boite->SetBounds(APos.X, APos.Y + ARefHeight, ARefWidth, 16 * AItems->Count() + 4);
        Boite->Show();
        Boite->SetItemIndex(AItemIndex);
    }
    // Same order as the fake list: index, hiding, then the accept event.
    void Choisir(int32_t AIndex) {
        Boite->SetItemIndex(AIndex);
        Hide();
        if (OnCloseAccept) OnCloseAccept(this);
    }

    TKtListBox* Boite; // owned by the form
    TNotifyEvent OnCloseAccept;
    TNotifyEvent OnHide;
    TDrawItemEvent OnDrawItem;
};
KT_DEFINIR_CLASSE(TListeEnFiche, TAbstractAutoCloseListBox)

LPARAM Point(int32_t X, int32_t Y) {
    // Packs a mouse position as window messages carry it: y in the upper 16 bits, x in the lower
    // 16. Point(5, 7) gives 0x00070005.
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

TEST(DrawSaisiesHote, ToutesLesSortesEtLaListeDansLaFiche) {
    plateforme::CreerApplicationQt();
    std::unique_ptr<TApplication> application(Creer<TApplication>(nullptr));
    // The icon font is removed when the test ends. Being declared before the form, it is destroyed
    // after it, so the controls never outlive their font.
    std::unique_ptr<void, bool (*)(HANDLE)> police(InstallerPoliceTessFont(),
                                                   RemoveFontMemResourceEx);
    std::unique_ptr<TForm> fiche(Creer<TForm>(nullptr, CreateNew));
    fiche->SetBounds(40, 40, 420, 260);
    fiche->SetColor(0xF0F0F0);
    auto* hote = Creer<THoteSaisies>(fiche.get());
    hote->SetParent(fiche.get());
    hote->SetBounds(10, 10, 390, 200);

    auto* cases = hote->Ajouter<TDrawCheckbox>({10, 10}, u"Envoyer un accusé de réception");
    // Set through the field: the host draws everything later, once the form is shown.
    cases->Checked = true;
    hote->Ajouter<TDrawCheckbox>({10, 30}, u"Journaliser");
    auto* inactive = hote->Ajouter<TDrawCheckbox>({10, 50}, u"Inactive");
    inactive->SetEnabled(false);
    // The handlers keep a reference to this vector, so it must stay in place as long as a button
    // can be checked.
    std::vector<TDrawRadioButton*> radios;
    for (int i = 0; i < 3; ++i) {
        auto* r = hote->Ajouter<TDrawRadioButton>({220, 10 + 20 * i}, u"Mode " + IntToStr(i + 1));
        r->SetGroupe(1);
        r->OnCocher = [&radios, r](TObject*) {
            if (r->Checked)
                for (TDrawRadioButton* autre : radios)
                    if (autre != r && autre->Groupe == r->Groupe) autre->Checked = false;
        };
        radios.push_back(r);
    }
    // Assigned directly, so OnCocher does not run; none is needed, as the other two buttons were
    // never checked.
    radios[1]->Checked = true;
    for (int i = 0; i < 2; ++i) {
        auto* s = hote->Ajouter<TDrawToggleSwitch>({10, 75 + 22 * i});
        s->LibelleGauche = u"Non";
        // One switch off and one on, so the capture shows both states.
        s->LibelleDroit = u"Oui";
        s->Actif = i == 1;
        s->CalculerTailles();
    }
    auto* nombre = hote->Ajouter<TDrawEdit>({220, 75});
    nombre->TypeValeur = tvNombreUnite;
    nombre->Valeur = 12.5;
    nombre->NbDecimales = 1;
    nombre->Texte = u"kg";
    nombre->NbCaracteres = 10;
    nombre->Alignement = taRightJustify;
    auto* date = hote->Ajouter<TDrawEdit>({220, 100});
    date->TypeValeur = tvDate;
    date->Valeur = plateforme::DateTimeDepuisElements(2024, 3, 12, 0, 0, 0, 0);
    date->NbCaracteres = 10;
    // A glyph at the right end of the date field, beside the number with its unit above.
    date->Glyphe.CreateBasic(0xF073, clNone, efsNormal, rNormal);
    auto* combo = hote->Ajouter<TDrawCombobox>({10, 130});
    for (const char16_t* s : {u"Lundi", u"Mardi", u"Mercredi", u"Jeudi"})
        combo->Items->Add(s);
    std::vector<int32_t> changes;
    combo->OnChange = [&](TObject*, int32_t I) { changes.push_back(I); };
    TListeEnFiche liste(fiche.get());
    combo->Liste = &liste;
    // The host's client coordinates are the window's: the list is placed under the combo in
    // the form.
    combo->OnAvantDeroulement = [&](TObject*, TPoint& P) { P = P + TPoint{10, 10}; };

    fiche->Show();
    hote->Repaint();
    application->ProcessMessages();
    // Read after the repaint, because DessinerBuffer is what gives the combo its place.
    const TRect r = combo->GetRect();
    // The messages go through the host, which has to find the control under the point and hand it
    // the move, the press and the release.
    hote->Perform(WM_MOUSEMOVE, 0, Point(r.Left + 5, r.Top + 5));
    hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(r.Left + 5, r.Top + 5));
    hote->Perform(WM_LBUTTONUP, 0, Point(r.Left + 5, r.Top + 5));
    application->ProcessMessages();
    ASSERT_TRUE(liste.DroppedDown());
    EXPECT_TRUE(combo->Deroule);
    EXPECT_EQ(4, liste.Boite->Items()->Count());
    // Just the top left corners are compared, so the 0 given as bottom plays no part. The combo at
    // (10, 130) lies at (20, 140) in the form, and the list starts one combo height lower.
    EXPECT_EQ((TRect{20, 140 + combo->GetHauteur(), 20 + combo->GetLargeur(), 0}).TopLeft(),
              liste.Boite->BoundsRect().TopLeft());
    // Moves the selection for the capture without accepting it: the combo takes the choice at
    // Choisir below.
    liste.Boite->SetItemIndex(2);
    essais::CapturerEcran("saisies");

    liste.Choisir(2);
    application->ProcessMessages();
    EXPECT_FALSE(liste.DroppedDown());
    EXPECT_FALSE(combo->Deroule);
    EXPECT_EQ(2, combo->ItemIndex);
    EXPECT_EQ((std::vector<int32_t>{2}), changes);
    EXPECT_EQ(u"Mercredi", combo->TexteElement());
    // An empty spot of the 390 x 200 host, so that the second capture shows the combo with its new
    // text and no longer hovered.
    hote->Perform(WM_MOUSEMOVE, 0, Point(300, 190));
    hote->Repaint();
    application->ProcessMessages();
    essais::CapturerEcran("choix");
}

} // namespace

// The toolkit's label: the fonts and colours of its styles, the hover of the link styles, the
// hint that follows the caption and shows only when the caption is cut, and the address a
// click opens.

#include "CommunProduits/Affichage/controls/KtLabel.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Messages.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The click is the label's own; a test class reaches it.
class TLabelEssai : public TKtLabel {
public:
    using TKtLabel::Click;
    using TKtLabel::TKtLabel;
};

// Lets a unique_ptr release a toolkit object through Free() instead of delete.
struct TLiberer {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};

// Fenetre owns the label, so Label is a plain pointer that must not be freed on its own; both go
// when the fixture is destroyed, after TearDown.
class KtLabel : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre.reset(Creer<TWinControl>(nullptr));
        Fenetre->SetBounds(0, 0, 300, 100);
        Label = Creer<TLabelEssai>(Fenetre.get());
        Label->SetParent(Fenetre.get());
    }
    // The URL opener outlives a test, and the one installed by the click test captures a local
    // vector by reference; resetting it keeps a later click from calling into a vector that is
    // gone.
    void TearDown() override { DefinirOuvreurUrl(nullptr); }

    // The hint the label lets show: what CM_HINTSHOW leaves of it.
    String HintMontre() {
        // The structure starts with the label's full hint, and the handler may empty HintStr to
        // keep the hint from showing. Perform returns only once the message is handled, so passing
        // the address of a local is enough.
        THintInfo info;
        info.HintControl = Label;
        info.HintStr = Label->Hint();
        Label->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info.HintStr;
    }

    std::unique_ptr<TWinControl, TLiberer> Fenetre;
    TLabelEssai* Label = nullptr;
};

TEST_F(KtLabel, LesDefautsDeCreation) {
    EXPECT_TRUE(Label->Transparent());
    EXPECT_FALSE(Label->ParentColor());
    EXPECT_FALSE(Label->ParentFont());
    EXPECT_FALSE(Label->ParentShowHint());
    EXPECT_FALSE(Label->ShowAccelChar());
    EXPECT_TRUE(Label->HintAuto());
    EXPECT_EQ(lDefault, Label->LblStyle());
    EXPECT_TRUE(Label->StyleElements == TStyleElements{seBorder});
}

TEST_F(KtLabel, ChaqueStyleDonneSaPoliceEtSesCouleurs) {
    struct Cas {
        TypeLblStyle Style;
        TFontStyles Styles;
        TColor Couleur;
        bool Transparent;
    };
    // The flag given to CouleurTexte stands for the enabled state: true here, as the label is
    // enabled, and false in the disabled check at the end.
    const Cas cas[] = {
        {lDefault, {}, KtJeuxCouleurs::CouleurTexte(true), true},
        {LMainInformation, {fsBold}, KtJeuxCouleurs::CouleurTexte(true), true},
        {lDark, {}, KtJeuxCouleurs::CouleurTexte(true), false},
        {lWarning, {fsBold, fsItalic}, KtJeuxCouleurs::CouleurRouge(false), true},
        {lBaseConnaissance, {fsUnderline}, KtJeuxCouleurs::CouleurLien(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        // Going back to lDefault makes each case start from the same style, so it does not depend
        // on the order of the table.
        Label->SetLblStyle(lDefault);
        Label->SetLblStyle(c.Style);
        EXPECT_EQ(u"Arial", Label->Font()->Name());
        EXPECT_EQ(8, Label->Font()->Size());
        EXPECT_TRUE(Label->Font()->Style() == c.Styles);
        EXPECT_EQ(c.Couleur, Label->Font()->Color());
        EXPECT_EQ(c.Transparent, Label->Transparent());
    }
    Label->SetLblStyle(lDark);
    EXPECT_EQ(KtJeuxCouleurs::CouleurGrisMoyen(), Label->Color());
    // Disabled before the style is applied, so the colour chosen by SetLblStyle is the one for a
    // disabled label.
    Label->SetEnabled(false);
    Label->SetLblStyle(lDefault);
    EXPECT_EQ(KtJeuxCouleurs::CouleurTexte(false), Label->Font()->Color());
}

TEST_F(KtLabel, LeLienHypertexteSeSouligneAuSurvolEtGardeSaTaille) {
    // Size and colour are set before the style to tell them apart: the link style replaces the
    // colour but leaves the 12.
    Label->Font()->SetSize(12);
    Label->Font()->SetColor(clWindowText);
    Label->SetLblStyle(lHyperText);
    EXPECT_EQ(KtJeuxCouleurs::CouleurLien(), Label->Font()->Color());
    EXPECT_EQ(12, Label->Font()->Size());
    EXPECT_EQ(25, Label->Cursor());
    EXPECT_FALSE(Label->Font()->Style().Contient(fsUnderline));
    Label->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(Label->Font()->Style().Contient(fsUnderline));
    Label->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Label->Font()->Style().Contient(fsUnderline));
    // A font given meanwhile keeps the style's look.
    Label->SetCaption(u"Consulter l'aide");
    const int32_t largeur = Label->Width();
    // The change goes through the font object, not the label, which must still react to it: bold
    // is kept, while the underline is removed because the mouse is not over the label.
    Label->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    EXPECT_TRUE(Label->Font()->Style() == TFontStyles{fsBold});
    Label->Font()->SetSize(16);
    EXPECT_GT(Label->Width(), largeur) << "the label fits its caption in the new size";
}

TEST_F(KtLabel, LaBaseDeConnaissanceSeGriseAuSurvolSiElleEstActive) {
    // Enabled, the hover makes the label opaque on grey; disabled, it stays transparent. Leaving
    // restores transparency, so the second pass starts from the same look as the first.
    for (const bool actif : {true, false}) {
        SCOPED_TRACE(actif);
        Label->SetEnabled(actif);
        Label->SetLblStyle(lBaseConnaissance);
        Label->Perform(CM_MOUSEENTER, 0, 0);
        EXPECT_EQ(!actif, Label->Transparent());
        if (actif) {
            EXPECT_EQ(KtJeuxCouleurs::CouleurGrisMoyen(), Label->Color());
        }
        Label->Perform(CM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(Label->Transparent());
    }
}

TEST_F(KtLabel, LeHintSuitLaLegendeEtNeParaitQueSiElleEstCoupee) {
    const String legende = u"Les élèves inscrits au conseil de classe";
    Label->SetCaption(legende);
    EXPECT_EQ(legende, Label->Hint());
    EXPECT_EQ(String(), HintMontre()) << "the whole caption is shown";

    // AutoSize goes off first, otherwise the label would fit its caption again and the 40 pixels
    // would not cut anything.
    Label->SetAutoSize(false);
    Label->SetWidth(40);
    EXPECT_EQ(legende, HintMontre()) << "cut by the width";

    Label->SetWidth(280);
    Label->SetHeight(4);
    EXPECT_EQ(String(), HintMontre()) << "one line lower than the label is not cut";

    // Without word wrap only the width decided. Wrapped at 60 pixels the caption needs several
    // lines, so the height of 14 now counts and the hint comes back.
    Label->SetWordWrap(true);
    Label->SetWidth(60);
    Label->SetHeight(14);
    EXPECT_EQ(legende, HintMontre()) << "several lines taller than the label";

    // Giving a hint turns HintAuto off, which is why the caption set next no longer replaces it.
    Label->SetHint(u"Aide du conseil");
    Label->SetCaption(u"Autre texte");
    EXPECT_FALSE(Label->HintAuto());
    EXPECT_EQ(u"Aide du conseil", Label->Hint()) << "an explicit hint stays";
    EXPECT_EQ(u"Aide du conseil", HintMontre());
}

TEST_F(KtLabel, OnHintRecoitLInformationDuHint) {
    std::vector<String> recus;
    Label->OnHint = [&](THintInfo& AInfo) { recus.push_back(AInfo.HintStr); };
    Label->SetHint(u"Aide");
    // Called only for the CM_HINTSHOW it sends; the handler must run once for it and find the hint
    // already in HintStr.
    HintMontre();
    EXPECT_EQ(std::vector<String>{u"Aide"}, recus);
}

TEST_F(KtLabel, UnClicOuvreLeLienDesStylesLienSeulement) {
    std::vector<String> ouverts;
    // Takes the place of the real opener: the links are recorded and no browser or mail program
    // starts.
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouverts.push_back(AUrl);
        return true;
    });
    struct Cas {
        TypeLblStyle Style;
        const Char* Lien;
        bool Ouvert;
    };
    // A link opens only with a link style and an accepted address. The last three cases each miss
    // one condition: a plain style, an empty link, a file address.
    const Cas cas[] = {
        {lHyperText, u"https://exemple.fr/aide", true},
        {lBaseConnaissance, u"mailto:vie.scolaire@exemple.fr", true},
        {lDefault, u"https://exemple.fr/aide", false},
        {lHyperText, u"", false},
        {lHyperText, u"file:///etc/passwd", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(&c - cas);
        ouverts.clear();
        int clics = 0;
        // Set again at each pass, since it captures that pass's own counter.
        Label->OnClick = [&](TObject*) { ++clics; };
        Label->SetLblStyle(c.Style);
        Label->SetLien(c.Lien);
        Label->Click();
        // OnClick fires once in every case, whether or not a link is opened.
        EXPECT_EQ(1, clics);
        EXPECT_EQ(c.Ouvert ? std::vector<String>{c.Lien} : std::vector<String>{}, ouverts);
    }
}

TEST_F(KtLabel, CalculerTailleDonneLesBornesPourUneLargeurEtRestaure) {
    Label->SetWordWrap(true);
    Label->SetCaption(u"Une phrase assez longue pour passer sur plusieurs lignes");
    // A value other than the default, so that the check on Align after the call shows the label
    // got its own setting back.
    Label->SetAlign(alTop);
    TRect r;
    Label->CalculerTaille(r, 80, true);
    EXPECT_LE(r.Width(), 80);
    // The lower bound makes sure the text really uses the 80 pixels offered instead of being
    // wrapped into a much narrower column.
    EXPECT_GT(r.Width(), 40);
    EXPECT_GT(r.Height(), Label->Canvas()->TextHeight(u"0")) << "wrapped on several lines";
    EXPECT_EQ(alTop, Label->Align());
    EXPECT_TRUE(Label->AutoSize());
}

} // namespace

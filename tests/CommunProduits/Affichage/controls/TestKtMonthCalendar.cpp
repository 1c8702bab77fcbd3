// The month calendar: the day table of a fixed fr-FR month (first row, neighbouring days,
// the chosen day, forbidden weekdays), the month list and the year under limits in both
// modes, moving by months, and a day chosen by clicking its cell found by its id.

#include "CommunProduits/Affichage/controls/KtCalendar.h"

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

double Date(int AAnnee, int AMois, int AJour) {
    return plateforme::DateTimeDepuisElements(AAnnee, AMois, AJour, 0, 0, 0, 0).Valeur;
}

// The text between the markers, the first found after AApres.
String Entre(const String& ATexte, const String& ADebut, const String& AFin, size_t AApres = 0) {
    const size_t d = ATexte.find(ADebut, AApres);
    if (d == String::npos) return {};
    const size_t f = ATexte.find(AFin, d + ADebut.size());
    return ATexte.substr(d, f == String::npos ? String::npos : f + AFin.size() - d);
}

class MoisCalendrier : public ::testing::Test {
protected:
    void SetUp() override {
        Horloge = std::make_unique<essais::THorlogeEssai>();
        App = Creer<TApplication>(nullptr);
        Forme = Creer<TForm>(App, CreateNew);
        Forme->SetBounds(100, 100, 400, 320);
        Calendrier = Creer<TKtMonthCalendar>(Forme);
        Calendrier->SetTodayDefault(false);
        Calendrier->SetDate(Date(2024, 9, 18));
        Calendrier->SetParent(Forme);
        Calendrier->SetBounds(10, 10, 300, 260);
    }
    void TearDown() override {
        FreeAndNil(App);
        Horloge.reset();
    }
    std::vector<String> Mois() const {
        std::vector<String> r;
        for (int32_t i = 0; i < Calendrier->ComboMois()->Items()->Count(); ++i)
            r.push_back(Calendrier->ComboMois()->Items()->Strings(i));
        return r;
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TApplication* App = nullptr;
    TForm* Forme = nullptr;
    TKtMonthCalendar* Calendrier = nullptr;
};

TEST_F(MoisCalendrier, TableDesJoursDUnMoisFixe) {
    // September 2024 starts on a Sunday: the first row starts on the Monday six days before.
    EXPECT_EQ(Date(2024, 8, 26), Calendrier->PremiereDateAffichee().Valeur);
    Calendrier->SetJoursInterdits(TbsDaysOfWeeks{Sun});
    const String html = Calendrier->ConstruireHtml();
    EXPECT_EQ(u"<table style=\"width: 100%; text-align: center;\"><tr>"
              u"<td style=\"color: black;\">lun.</td><td style=\"color: black;\">mar.</td>"
              u"<td style=\"color: black;\">mer.</td><td style=\"color: black;\">jeu.</td>"
              u"<td style=\"color: black;\">ven.</td><td style=\"color: black;\">sam.</td>"
              u"<td style=\"color: 14869218;\">dim.</td></tr>",
              html.substr(0, html.find(u"</tr>") + 5));
    // A day of the month before: italic, grey.
    EXPECT_EQ(u"<td id=\"45530\" border=\"0\" style=\"color: #6B6E77; font-weight:normal; "
              u"font-style:italic;\">"
              u"<div style=\"margin: 1px;\">26</div></td>",
              Entre(html, u"<td id=\"45530\"", u"</td>"));
    // The chosen day (a Wednesday): white on orange.
    const String sansStyle = u"text-decoration:none; font-weight: normal; font-style: normal;";
    EXPECT_EQ(u"<td id=\"45553\" border=\"0\" style=\"color: White; " + sansStyle +
                  u"\"><div style=\"margin: 1px; background-color:#0175E4;\">18</div></td>",
              Entre(html, u"<td id=\"45553\"", u"</td>"));
    // A forbidden Sunday: grey text, and the chosen day cannot be one.
    EXPECT_EQ(u"<td id=\"45557\" border=\"0\" style=\"color: #E2E2E2; " + sansStyle +
                  u"\"><div style=\"margin: 1px;\">22</div></td>",
              Entre(html, u"<td id=\"45557\"", u"</td>"));
    EXPECT_TRUE(Calendrier->EstDateInterdite(Date(2024, 9, 22)));
    EXPECT_FALSE(Calendrier->EstDateInterdite(Date(2024, 9, 23)));

    // A month starting on a Monday starts the table.
    Calendrier->SetDate(Date(2024, 7, 10));
    EXPECT_EQ(Date(2024, 7, 1), Calendrier->PremiereDateAffichee().Valeur);
    Calendrier->SetFirstDayOfWeek(Sun);
    EXPECT_EQ(Date(2024, 6, 30), Calendrier->PremiereDateAffichee().Valeur);
}

TEST_F(MoisCalendrier, LimitesListeDesMoisEtAnnee) {
    Forme->Show();
    Calendrier->DefinirBornes(Date(2024, 3, 15), Date(2024, 11, 10), Date(2024, 9, 18));
    EXPECT_EQ((std::vector<String>{u"mars", u"avril", u"mai", u"juin", u"juillet", u"août",
                                   u"septembre", u"octobre", u"novembre"}),
              Mois());
    EXPECT_EQ(6, Calendrier->ComboMois()->ItemIndex());
    EXPECT_EQ(2024, Calendrier->SpinAnnee()->MinValue());
    EXPECT_EQ(2024, Calendrier->SpinAnnee()->MaxValue());
    EXPECT_TRUE(Calendrier->SpinAnnee()->Visible());

    Calendrier->SetModeAffichageMois(MAM_TousEntreMinEtMax);
    const std::vector<String> mois = Mois();
    ASSERT_EQ(9u, mois.size());
    EXPECT_EQ(u"mars 2024", mois.front());
    EXPECT_EQ(u"novembre 2024", mois.back());
    EXPECT_FALSE(Calendrier->SpinAnnee()->Visible());

    // A date before the minimum shows the minimum.
    Calendrier->SetDate(Date(2024, 1, 2));
    EXPECT_EQ(Date(2024, 3, 15), Calendrier->Date().Valeur);
}

// Values that are no day (NaN, infinities, beyond the year 9999) refused by every setter:
// the day and the limits stay.
TEST_F(MoisCalendrier, ValeursQuiNeSontPasDesJours) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCas {
        const char* Nom;
        std::function<void(TKtMonthCalendar&)> Appel;
    };
    const TCas cas[] = {
        {"SetDate(NaN)", [&](TKtMonthCalendar& c) { c.SetDate(nan); }},
        {"SetDate(+inf)", [&](TKtMonthCalendar& c) { c.SetDate(inf); }},
        {"SetDate(-1e300)", [&](TKtMonthCalendar& c) { c.SetDate(-1e300); }},
        {"SetDateMin(NaN)", [&](TKtMonthCalendar& c) { c.SetDateMin(nan); }},
        {"SetDateMin(-inf)", [&](TKtMonthCalendar& c) { c.SetDateMin(-inf); }},
        {"SetDateMax(+inf)", [&](TKtMonthCalendar& c) { c.SetDateMax(inf); }},
        {"SetDateMax(NaN)", [&](TKtMonthCalendar& c) { c.SetDateMax(nan); }},
        {"DefinirBornes(NaN, +inf, NaN)",
         [&](TKtMonthCalendar& c) { c.DefinirBornes(nan, inf, nan); }},
        {"AjouterPeriodeInterdite(-inf, +inf)",
         [&](TKtMonthCalendar& c) { EXPECT_FALSE(c.AjouterPeriodeInterdite(-inf, inf)); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Calendrier->DefinirBornes(Date(2024, 1, 1), Date(2025, 12, 31), Date(2024, 9, 18));
        c.Appel(*Calendrier);
        EXPECT_EQ(Date(2024, 9, 18), Calendrier->Date().Valeur);
        EXPECT_EQ(Date(2024, 1, 1), Calendrier->DateMin().Valeur);
        EXPECT_EQ(Date(2025, 12, 31), Calendrier->DateMax().Valeur);
        EXPECT_EQ(Date(2024, 8, 26), Calendrier->PremiereDateAffichee().Valeur);
    }
}

TEST_F(MoisCalendrier, LeMoisChoisiGardeLeJourQuandIlExiste) {
    Forme->Show();
    Calendrier->SetDate(Date(2024, 1, 31));
    ASSERT_EQ(u"février", Calendrier->ComboMois()->Items()->Strings(1));
    Calendrier->ComboMois()->SetItemIndex(1);
    Calendrier->ComboMois()->OnChange(Calendrier->ComboMois());
    EXPECT_EQ(Date(2024, 2, 29), Calendrier->Date().Valeur);
    Calendrier->DeplacerDate(1, 0);
    EXPECT_EQ(Date(2025, 2, 28), Calendrier->Date().Valeur);
    // The year typed in the spin moves the date; years out of range are ignored.
    Calendrier->SpinAnnee()->SetValue(2030);
    EXPECT_EQ(Date(2030, 2, 28), Calendrier->Date().Valeur);
}

TEST_F(MoisCalendrier, UnClicSurUneCelluleChoisitSonJour) {
    Calendrier->SetJoursInterdits(TbsDaysOfWeeks{Sun});
    Forme->Show();
    essais::THorlogeEssai::Pomper();
    Calendrier->ZoneJours()->Repaint();
    essais::THorlogeEssai::Pomper();
    int clics = 0;
    Calendrier->OnNumberClick = [&](TObject*) { ++clics; };
    // The cell whose id is the date.
    auto cliquer = [&](double ADate) {
        for (THtmlContent* n : Calendrier->Document()->FlatChildNodes())
            if (n->Id() == IntToStr(int32_t(ADate)) && !n->Rects().empty()) {
                const TRect r = n->Rects().front();
                const QPoint p(Calendrier->ZoneJours()->Left() + (r.Left + r.Right) / 2,
                               Calendrier->ZoneJours()->Top() + (r.Top + r.Bottom) / 2);
                QTest::mouseMove(Calendrier->Widget(), p);
                QTest::mouseClick(Calendrier->Widget(), Qt::LeftButton, {}, p);
                essais::THorlogeEssai::Pomper();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(cliquer(Date(2024, 9, 19)));
    EXPECT_EQ(Date(2024, 9, 19), Calendrier->Date().Valeur);
    EXPECT_EQ(1, clics);
    essais::CapturerEcran("jour-choisi");
    // A forbidden Sunday ignores the click.
    ASSERT_TRUE(cliquer(Date(2024, 9, 22)));
    EXPECT_EQ(Date(2024, 9, 19), Calendrier->Date().Valeur);
    EXPECT_EQ(1, clics);
}

} // namespace

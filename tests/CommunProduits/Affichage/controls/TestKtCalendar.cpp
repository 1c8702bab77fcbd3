// The date edit: the date shown in the locale's order, typed text checked against the limits,
// the forbidden days and dates with the reason in the tip, and the pop-up calendar: where it
// opens, what it is given, and the ways it closes.

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>
#include <limits>
#include <string>

namespace {

// Converts to UTF-8 so that a String compares with the narrow literals of the tests and a failed
// check prints readable text.
std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Gives midnight of the day, all time parts being zero. Adding a fraction then gives a time on
// that same day: 0.5 is noon, 0.25 is six in the morning.
TDateTime D(int AAnnee, int AMois, int AJour) {
    return plateforme::DateTimeDepuisElements(AAnnee, AMois, AJour, 0, 0, 0, 0);
}

// Every test starts from a new application, a visible form and one focused edit. The three
// pointers own nothing by themselves: the form is created with the application as owner and the
// edit with the form, so a test may delete the edit early but must then replace or null edit_.
class EditDateCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(100, 100, 420, 300);
        // The form is shown before the edit asks for the focus, since a control on a hidden form
        // cannot take it, and both the typed keys and the tips depend on that focus.
        fiche_->Show();
        edit_ = Creer<TKtEditDateCalendar>(fiche_);
        edit_->SetParent(fiche_);
        edit_->SetBounds(10, 10, 120, 20);
        edit_->SetFocus();
    }
    void TearDown() override { FreeAndNil(app_); }

    // An empty result means that no tip is showing, which is how the case tables write "accepted
    // without a word". The window is tested before its text is read because it may be null.
    std::string Bulle() const {
        return edit_->InfoTipVisible() && edit_->FenetreBulle() ? U8(edit_->FenetreBulle()->Text())
                                                                : std::string();
    }
    // Sends the edit the button message directly, so no mouse position is involved. It returns
    // void because the ASSERT macros can only leave a void function.
    void Ouvrir() {
        edit_->Perform(KM_BOUTON_ENFONCE, 0, 0);
        ASSERT_TRUE(edit_->CalendrierOuvert());
        ASSERT_NE(nullptr, edit_->Calendrier());
    }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtEditDateCalendar* edit_ = nullptr;
};

TEST_F(EditDateCalendar, DateEtTexte) {
    // fr-FR: day, month, year.
    EXPECT_EQ(edit_->FormatDate(), u"dd/mm/yyyy");
    EXPECT_FALSE(edit_->TodayDefault());
    EXPECT_EQ(20, edit_->Height());
    // The upper limit of a new edit. ValeursQuiNeSontPasDesJours puts this same value back before
    // each of its rows.
    EXPECT_EQ(double(D(2100, 12, 31)), double(edit_->DateMax()));
    const TDateTime noel = D(2024, 12, 25);
    // A time of day is kept in the date as given.
    edit_->SetDate(noel + 0.5);
    // The text shows the day only; the half day survives in Date() alone, as the next check reads.
    EXPECT_EQ(edit_->Text(), u"25/12/2024");
    EXPECT_EQ(double(edit_->Date()), double(noel) + 0.5);

    // A text given through SetText and the date expected afterwards. The rows run in order on one
    // edit, so the second depends on the first: 31/02/2025 must leave 01/03/2025 in place.
    struct TCas {
        const char16_t* Texte;
        TDateTime Date;
    };
    const TDateTime premier = D(2025, 3, 1);
    const TCas cas[] = {
        {u"01/03/2025", premier},
        // Not a day of that month: the last valid date stays.
        {u"31/02/2025", premier},
        // The blank text clears the date.
        {u"00/00/0000", TDateTime()},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        edit_->SetText(c.Texte);
        EXPECT_EQ(double(edit_->Date()), double(c.Date));
    }
    // The other way to clear: a zero date must give the same blank text that clears the date when
    // it is set as text.
    edit_->SetDate(0);
    EXPECT_EQ(edit_->Text(), edit_->TexteVide());
    EXPECT_EQ(double(edit_->Date()), 0.0);
}

// Typed over the whole selected text: the four reasons, and what the date becomes.
TEST_F(EditDateCalendar, SaisieClavierEtBulles) {
    // Frappes holds digits only, the separators being already in the text: "31022024" must read
    // 31/02/2024. Regles says whether the limits and the forbidden days are installed. Texte is
    // what stays on show even when refused, while Date is what the edit really holds.
    struct TCas {
        const char* Frappes;
        bool Regles;
        const char16_t* Texte;
        TDateTime Date;
        const char* Bulle;
    };
    // A Thursday between the two limits and not forbidden, so it is valid under all the rules used
    // below, and a refused entry shows as this date staying.
    const TDateTime depart = D(2024, 10, 10);
    const TCas cas[] = {
        {"31022024", false, u"31/02/2024", depart, "Ce format de date n'est pas valide"},
        {"15082024", true, u"15/08/2024", depart,
         "La date doit être comprise entre 01/09/2024 et 30/06/2025"},
        // 13/10/2024 is a Sunday.
        {"13102024", true, u"13/10/2024", depart,
         "Ce jour de la semaine (dimanche) n'est pas autorisé"},
        {"25122024", true, u"25/12/2024", depart,
         "Cette date ne fait pas partie des dates autorisées"},
        // A year below 1900 is still being typed: no tip, no change.
        {"12050202", false, u"12/05/0202", depart, ""},
        {"14112024", true, u"14/11/2024", D(2024, 11, 14), ""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Frappes);
        // A new edit for each row, so that neither the rules nor the tip of the previous row can
        // influence the next one. edit_ is replaced at once and never used while it points to the
        // deleted control.
        delete edit_;
        edit_ = Creer<TKtEditDateCalendar>(fiche_);
        edit_->SetParent(fiche_);
        edit_->SetBounds(10, 10, 120, 20);
        edit_->SetDate(depart);
        if (c.Regles) {
            edit_->SetDateMin(D(2024, 9, 1));
            edit_->SetDateMax(D(2025, 6, 30));
            edit_->AjouterJourInterdit(Sun);
            // The forbidden date is given with a time, six in the morning, yet typing 25122024
            // must still be refused: the comparison is by day, not by exact value.
            edit_->AjouterDateInterdite(D(2024, 12, 25) + 0.25);
        }
        edit_->SetFocus();
        // From 0 to -1 is the whole text. The eight digits then replace it from the first
        // position, wherever the caret stood before.
        edit_->Perform(EM_SETSEL, 0, -1);
        QTest::keyClicks(edit_->Widget(), c.Frappes);
        EXPECT_EQ(U8(c.Texte), U8(edit_->Text()));
        EXPECT_EQ(double(c.Date), double(edit_->Date()));
        EXPECT_EQ(c.Bulle, Bulle());
        if (&c == &cas[1]) essais::CapturerEcran("bornes");
    }
    // Committing the refused text puts the last date back.
    QTest::keyClicks(edit_->Widget(), "31");
    // The edit is still that of the last row, which accepted 14/11/2024, hence the text expected
    // here.
    edit_->ValidateEdit();
    EXPECT_EQ(u"14/11/2024", edit_->Text());
}

TEST_F(EditDateCalendar, DatesDonneesParProgramme) {
    edit_->SetDate(D(2024, 10, 10));
    edit_->SetDateMin(D(2024, 9, 1));
    edit_->SetDateMax(D(2025, 6, 30));
    // The value 9 is no day of the week. It must be ignored without breaking the chain of calls,
    // so the set read back holds Sunday alone.
    edit_->AjouterJourInterdit(Sun)->AjouterJourInterdit(TbsDaysOfWeek(9));
    EXPECT_EQ(TbsDaysOfWeeks{Sun}, edit_->JoursInterdits());
    // Given by program, a date outside the limits is moved to the nearest one: 15/08/2024 becomes
    // 01/09/2024. Typed at the keyboard, the same date is refused and the old one stays.
    edit_->SetDate(D(2024, 8, 15));
    EXPECT_EQ(double(D(2024, 9, 1)), double(edit_->Date()));
    edit_->SetDate(D(2024, 10, 10));
    // A Sunday: the previous date stays.
    edit_->SetDate(D(2024, 10, 13));
    EXPECT_EQ(double(D(2024, 10, 10)), double(edit_->Date()));
    // Without a previous date, the edit stays empty rather than showing day 0.
    edit_->SetDate(0);
    edit_->SetDate(D(2024, 10, 13));
    EXPECT_EQ(0.0, double(edit_->Date()));
    EXPECT_EQ(u"00/00/0000", edit_->Text());
    edit_->SetDate(D(2024, 10, 10));
    // A new minimum after the date brings the date to it, OnDateChange kept quiet.
    int changes = 0;
    // The counter shows that moving the date from 10/10 to 04/11 raises no event. The handler must
    // still be assigned afterwards, however the edit kept it quiet.
    edit_->OnDateChange = [&](TObject*) { ++changes; };
    edit_->SetDateMin(D(2024, 11, 4));
    EXPECT_EQ(double(D(2024, 11, 4)), double(edit_->Date()));
    EXPECT_EQ(0, changes);
    EXPECT_TRUE(edit_->OnDateChange != nullptr);
}

// Values that are no day (NaN, infinities, beyond the year 9999), given to the setters: each
// refused, the date, the limits and the text as they were; an empty edit stays empty.
TEST_F(EditDateCalendar, ValeursQuiNeSontPasDesJours) {
    // Every < or > comparison with NaN is false, so a limit check written with those operators
    // alone would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using TAppel = std::function<void(TKtEditDateCalendar&)>;
    // Vide starts the row from an empty edit instead of 10/10/2024, to check that a refused value
    // does not fill it. Appel makes the one call under test.
    struct TCas {
        const char* Nom;
        bool Vide;
        TAppel Appel;
    };
    // 1e300 is finite, so a test for NaN and infinity does not catch it, and it is far too large
    // to convert to a whole day number.
    const TCas cas[] = {
        {"SetDate(NaN)", false, [&](TKtEditDateCalendar& e) { e.SetDate(nan); }},
        {"SetDate(+inf)", false, [&](TKtEditDateCalendar& e) { e.SetDate(inf); }},
        {"SetDate(-inf)", false, [&](TKtEditDateCalendar& e) { e.SetDate(-inf); }},
        {"SetDate(1e300)", false, [&](TKtEditDateCalendar& e) { e.SetDate(1e300); }},
        {"SetDate(-1e300)", false, [&](TKtEditDateCalendar& e) { e.SetDate(-1e300); }},
        {"SetDate(NaN) vide", true, [&](TKtEditDateCalendar& e) { e.SetDate(nan); }},
        {"SetDateMin(NaN)", false, [&](TKtEditDateCalendar& e) { e.SetDateMin(nan); }},
        {"SetDateMin(-inf)", false, [&](TKtEditDateCalendar& e) { e.SetDateMin(-inf); }},
        {"SetDateMin(+inf)", false, [&](TKtEditDateCalendar& e) { e.SetDateMin(inf); }},
        {"SetDateMax(NaN)", false, [&](TKtEditDateCalendar& e) { e.SetDateMax(nan); }},
        {"SetDateMax(+inf)", false, [&](TKtEditDateCalendar& e) { e.SetDateMax(inf); }},
        {"SetDateMax(-inf)", false, [&](TKtEditDateCalendar& e) { e.SetDateMax(-inf); }},
        {"AjouterDateInterdite(NaN)", false,
         [&](TKtEditDateCalendar& e) { EXPECT_FALSE(e.AjouterDateInterdite(nan)); }},
        // An endless walk before.
        {"AjouterPeriodeInterdite(-inf, 1e300)", false,
         [&](TKtEditDateCalendar& e) { EXPECT_FALSE(e.AjouterPeriodeInterdite(-inf, 1e300)); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The limits are reset before the date, otherwise a limit left by the previous row could
        // move the starting date.
        edit_->SetDateMin(0);
        edit_->SetDateMax(D(2100, 12, 31));
        edit_->SetDate(c.Vide ? TDateTime() : D(2024, 10, 10));
        const String texte = edit_->Text();
        c.Appel(*edit_);
        EXPECT_EQ(c.Vide ? 0.0 : double(D(2024, 10, 10)), double(edit_->Date()));
        EXPECT_EQ(U8(texte), U8(edit_->Text()));
        EXPECT_EQ(0.0, double(edit_->DateMin()));
        EXPECT_EQ(double(D(2100, 12, 31)), double(edit_->DateMax()));
        // The rules still hold for a real date.
        edit_->SetDate(D(2024, 10, 11));
        EXPECT_EQ(double(D(2024, 10, 11)), double(edit_->Date()));
        // Starting at -1 proves that the 4 was written by Corriger. Given NaN, it returns the date
        // the edit holds, here 11/10/2024.
        int32_t code = -1;
        EXPECT_EQ(double(edit_->Date()), double(edit_->Corriger(nan, code)));
        EXPECT_EQ(4, code);
        EXPECT_FALSE(edit_->EstDateValide(inf));
    }
}

TEST_F(EditDateCalendar, EffacerLeTexte) {
    // Remplacement is what the OnDateChanging handler writes into the new date, and Texte what the
    // edit must then show.
    struct TCas {
        TDateTime Remplacement;
        const char16_t* Texte;
    };
    const TCas cas[] = {
        {TDateTime(), u"00/00/0000"},
        // The handler gives a date: it appears instead.
        {D(2024, 1, 2), u"02/01/2024"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(U8(c.Texte));
        // Set before the handlers are assigned, so this change leaves nothing in the journal.
        edit_->SetDate(D(2024, 10, 10));
        std::string journal;
        // Called before the change, with the date held and the proposed one by reference. Erasing
        // the text proposes 0, and what the handler leaves there is what the edit takes.
        edit_->OnDateChanging = [&](TObject*, TDateTime AAncienne, TDateTime& ANouvelle) {
            EXPECT_EQ(double(D(2024, 10, 10)), double(AAncienne));
            EXPECT_EQ(0.0, double(ANouvelle));
            ANouvelle = c.Remplacement;
            journal += "changing ";
        };
        edit_->OnDateChange = [&](TObject*) { journal += "change "; };
        edit_->Perform(EM_SETSEL, 0, -1);
        QTest::keyClick(edit_->Widget(), Qt::Key_Delete);
        EXPECT_EQ("changing change ", journal);
        EXPECT_EQ(U8(c.Texte), U8(edit_->Text()));
        EXPECT_EQ(double(c.Remplacement), double(edit_->Date()));
        // Both handlers capture journal and the current row by reference, so they are removed
        // before the journal goes out of scope and the next SetDate runs.
        edit_->OnDateChanging = nullptr;
        edit_->OnDateChange = nullptr;
    }
}

TEST_F(EditDateCalendar, LeCalendrierRecoitLesRegles) {
    edit_->SetDate(D(2024, 10, 10));
    edit_->SetDateMin(D(2024, 9, 1));
    edit_->SetDateMax(D(2025, 6, 30));
    edit_->AjouterJourInterdit(Sun);
    edit_->AjouterPeriodeInterdite(D(2024, 12, 24), D(2024, 12, 26));
    Ouvrir();
    TKtPopupMonthCalendar* c = edit_->Calendrier();
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(edit_, c->Edit());
    EXPECT_EQ(edit_, c->ComboMois()->FEdit);
    EXPECT_EQ(double(D(2024, 10, 10)), double(c->Date()));
    EXPECT_EQ(double(D(2024, 9, 1)), double(c->DateMin()));
    EXPECT_EQ(double(D(2025, 6, 30)), double(c->DateMax()));
    // One probe for each rule: 13/10 is refused as a Sunday, 25/12 lies inside the period from 24
    // to 26, and 27/12 is the first day after it.
    EXPECT_TRUE(c->EstDateInterdite(D(2024, 10, 13)));
    EXPECT_TRUE(c->EstDateInterdite(D(2024, 12, 25)));
    EXPECT_FALSE(c->EstDateInterdite(D(2024, 12, 27)));
    // Under the edit, left edges aligned.
    const int32_t bord = KtComCtrls::LargeurBordure(edit_->BorderStyle());
    const TPoint o = edit_->ClientOrigin();
    EXPECT_EQ(o.X - bord, c->Left());
    EXPECT_EQ(o.Y - bord + edit_->Height(), c->Top());
    essais::CapturerEcran("ouvert");
    // Pressed again while open: nothing new.
    edit_->Perform(KM_BOUTON_ENFONCE, 0, 0);
    EXPECT_EQ(c, edit_->Calendrier());
}

TEST_F(EditDateCalendar, PresDuBasEtDeLaDroiteIlSOuvreAuDessus) {
    // The work area ends at 1920 x 1040.
    fiche_->SetBounds(1700, 900, 210, 120);
    // The edit starts 60 pixels into a form placed at 1700, so about 160 pixels remain to its
    // right, and its bottom is at least 100 below 900. The calendar must therefore align its right
    // edge with the edit's and rest its bottom on the edit's top.
    edit_->SetBounds(60, 80, 120, 20);
    Ouvrir();
    TKtPopupMonthCalendar* c = edit_->Calendrier();
    const int32_t bord = KtComCtrls::LargeurBordure(edit_->BorderStyle());
    const TPoint o = edit_->ClientOrigin();
    EXPECT_EQ(o.X - bord + edit_->Width(), c->Left() + c->Width());
    EXPECT_EQ(o.Y - bord - c->Height(), c->Top());
}

TEST_F(EditDateCalendar, FermetureDuCalendrier) {
    enum TFaçon {
        EntreeMois,
        EchapMois,
        EntreeAnnee,
        ClicJour,
        Desactivation,
        ClicDehors,
        ToucheEdit,
        ToucheCalendrier
    };
    // Accepte tells whether the day picked in the calendar reaches the edit, Annule whether
    // OnCancel is raised before OnCloseUp. OnCloseUp itself is expected in every row.
    struct TCas {
        const char* Nom;
        TFaçon Facon;
        bool Accepte;
        bool Annule;
    };
    const TCas cas[] = {
        {"Enter in the month list", EntreeMois, true, false},
        {"Escape in the month list", EchapMois, false, false},
        {"Enter in the year", EntreeAnnee, true, false},
        {"a day clicked", ClicJour, true, false},
        {"the pop-up deactivated", Desactivation, false, false},
        {"a press outside", ClicDehors, false, false},
        {"a key on the edit", ToucheEdit, false, true},
        {"a key on the pop-up", ToucheCalendrier, false, false},
    };
    const TDateTime depart = D(2024, 10, 10);
    const TDateTime choisie = D(2024, 10, 17);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        edit_->SetDate(depart);
        std::string journal;
        edit_->OnCloseUp = [&](TObject*) { journal += "closeup "; };
        edit_->OnCancel = [&](TObject*) { journal += "cancel "; };
        Ouvrir();
        TKtPopupMonthCalendar* cal = edit_->Calendrier();
        // Changes the calendar only. The edit must keep 10/10 until a way of closing that accepts
        // passes 17/10 on, so the final date tells the two outcomes apart.
        cal->SetDate(choisie);
        switch (c.Facon) {
        case EntreeMois:
            QTest::keyClick(cal->ComboMois()->Widget(), Qt::Key_Return);
            break;
        case EchapMois:
            QTest::keyClick(cal->ComboMois()->Widget(), Qt::Key_Escape);
            break;
        case EntreeAnnee:
            cal->SpinAnnee()->ToucheValidation(VK_RETURN);
            break;
        case ClicJour:
            // Raises the event of a click on a day without having to know where that day is drawn.
            // With no handler set, the calendar would stay open and the checks after the switch
            // would fail.
            if (cal->OnNumberClick) cal->OnNumberClick(cal);
            break;
        case Desactivation:
            cal->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case ClicDehors:
            QTest::mouseClick(fiche_->Widget(), Qt::LeftButton, {}, QPoint(300, 200));
            break;
        case ToucheEdit:
            edit_->Perform(CN_KEYDOWN, 'A', 0);
            break;
        case ToucheCalendrier:
            cal->Perform(CN_KEYDOWN, 'A', 0);
            break;
        }
        EXPECT_FALSE(edit_->CalendrierOuvert());
        // Closing hides the calendar but does not free it at once, so cal can still be read here.
        // After ProcessMessages below, the pointer must no longer be used.
        EXPECT_FALSE(cal->Visible());
        EXPECT_EQ(c.Annule ? "cancel closeup " : "closeup ", journal);
        EXPECT_EQ(double(c.Accepte ? choisie : depart), double(edit_->Date()));
        // Freed later, through the posted message.
        app_->ProcessMessages();
        EXPECT_EQ(nullptr, edit_->Calendrier());
        // Closed, keys go to the edit again.
        edit_->Perform(CN_KEYDOWN, 'A', 0);
        EXPECT_EQ(c.Annule ? "cancel closeup " : "closeup ", journal);
    }
}

TEST_F(EditDateCalendar, SortieRefuseeParOnValidate) {
    auto* autre = Creer<TKtEditDateCalendar>(fiche_);
    autre->SetParent(fiche_);
    autre->SetBounds(10, 60, 120, 20);
    // AValid arrives true, and the handler refuses by clearing it. The focus must then be on the
    // first edit although the second one asked for it, with the message in the tip.
    edit_->OnValidate = [](TObject*, bool& AValid, String& AMessage) {
        EXPECT_TRUE(AValid);
        AValid = false;
        AMessage = u"Date obligatoire";
    };
    autre->SetFocus();
    EXPECT_TRUE(edit_->Focused());
    EXPECT_EQ("Date obligatoire", Bulle());
    // Freed while its pop-up is open.
    edit_->OnValidate = nullptr;
    Ouvrir();
    // Reaching the end of the test is the check: the messages still queued must be handled
    // although the edit is gone. edit_ is nulled so that nothing uses it afterwards.
    delete edit_;
    edit_ = nullptr;
    app_->ProcessMessages();
}

} // namespace

// The date edit: the date shown in the locale's order, a typed whole date taken, any other
// text leaving the last valid date.

#include "CommunProduits/Affichage/controls/KtCalendar.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

class EditDateCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_);
        edit_ = Creer<TKtEditDateCalendar>(fiche_);
        edit_->SetParent(fiche_);
    }
    void TearDown() override { FreeAndNil(app_); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtEditDateCalendar* edit_ = nullptr;
};

TEST_F(EditDateCalendar, DateEtTexte) {
    // fr-FR: day, month, year.
    EXPECT_EQ(edit_->FormatDate(), u"dd/mm/yyyy");
    EXPECT_FALSE(edit_->TodayDefault());
    const TDateTime noel = plateforme::DateTimeDepuisElements(2024, 12, 25, 0, 0, 0, 0);
    // A time of day is kept in the date as given.
    edit_->SetDate(noel + 0.5);
    EXPECT_EQ(edit_->Text(), u"25/12/2024");
    EXPECT_EQ(double(edit_->Date()), double(noel) + 0.5);

    struct TCas {
        const char16_t* Texte;
        TDateTime Date;
    };
    const TDateTime premier = plateforme::DateTimeDepuisElements(2025, 3, 1, 0, 0, 0, 0);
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
    edit_->SetDate(0);
    EXPECT_EQ(edit_->Text(), edit_->TexteVide());
    EXPECT_EQ(double(edit_->Date()), 0.0);
}

} // namespace

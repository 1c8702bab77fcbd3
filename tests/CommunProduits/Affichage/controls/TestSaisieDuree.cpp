// In-place duration and time input: the three notations with their first texts and bounds
// messages, the empty and undefined values, the refusals that reopen the input, and a
// cancelled input that leaves the caller's value as it was.

#include "CommunProduits/Affichage/controls/SaisieDuree.h"

#include "foundation/values/Duree.h"
#include "platform/rtl/DateHeure.h"
#include "tests/support/SaisieEnPlaceEssai.h"

#include <cmath>
#include <stdexcept>

namespace {

using namespace SaisieDuree;

constexpr double Minutes(double AMinutes) {
    return AMinutes / 1440;
}

class SaisieDureeEssai : public essais::SaisieEnPlaceEssai {
protected:
    bool Duree(double& ADuree, TypeOptionsSaisieDuree AOptions, double AMin = 0, double AMax = 1,
               double ASequence = 0) {
        return SaisirDuree(panneau_, Rect(3, 2, 190, 22), AMin, AMax, ASequence, touche_, ADuree,
                           AOptions);
    }
    // Checks the first text, then types and ends with Enter.
    static TGeste Verifier(const char16_t* ATexteInitial, const char* ATape) {
        return [=](TWinControl* c) {
            EXPECT_EQ(String(ATexteInitial), static_cast<TCustomEdit*>(c)->Text());
            Saisie(ATape, Qt::Key_Return)(c);
        };
    }

    TypeToucheDeValidation touche_ = tvAucune;
};

TEST_F(SaisieDureeEssai, LesTroisNotations) {
    struct TCas {
        const char* Nom;
        TypeOptionsSaisieDuree Options;
        double Sequence;
        double Depart;
        const char16_t* TexteInitial;
        const char* Tape;
        double Attendue;
        TAlignment Alignement;
    };
    const double quartDHeure = Minutes(15);
    const TCas cas[] = {
        {"heures et minutes", {}, 0, Minutes(65), u"1h05", "2h30", Minutes(150), taRightJustify},
        {"centièmes",
         {SD_EnCentieme},
         0,
         Minutes(450),
         u"7,50",
         "7,5",
         Minutes(450),
         taRightJustify},
        {"centièmes au point", {SD_EnCentieme}, 0, 0, u"0,00", "1.25", Minutes(75), taRightJustify},
        {"séquences",
         {SD_EnSequence},
         quartDHeure,
         Minutes(30),
         u"2,00",
         "3",
         Minutes(45),
         taRightJustify},
        {"heure du jour",
         {SD_TraitementHeure},
         0,
         Minutes(510),
         u"08h30",
         "9h15",
         Minutes(555),
         taLeftJustify},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Gestes({[&](TWinControl* champ) {
            EXPECT_EQ(c.Alignement, static_cast<TCustomEdit*>(champ)->Alignment());
            Verifier(c.TexteInitial, c.Tape)(champ);
        }});
        double d = c.Depart;
        EXPECT_TRUE(Duree(d, c.Options, 0, 1, c.Sequence));
        EXPECT_NEAR(c.Attendue, d, 1e-9);
        EXPECT_EQ(tvRetour, touche_);
        EXPECT_EQ(0u, GestesRestants());
    }
    EXPECT_TRUE(Messages().empty());
}

// Out of bounds: the bounds written in the input's notation, and the input reopened with
// its first text; then Escape leaves the caller's value as it was.
TEST_F(SaisieDureeEssai, HorsBornesPuisAnnulation) {
    struct TCas {
        const char* Nom;
        TypeOptionsSaisieDuree Options;
        double Min, Max, Sequence;
        const char* Tape;
        const char16_t* Message;
    };
    const TCas cas[] = {
        {"heure du jour",
         {SD_TraitementHeure},
         0,
         1,
         0,
         "25h00",
         u"L'heure doit être comprise entre 0h00 et 24h00"},
        // The maximum is excluded.
        {"24h00",
         {SD_TraitementHeure},
         0,
         1,
         0,
         "24h00",
         u"L'heure doit être comprise entre 0h00 et 24h00"},
        // Bounds beyond 20000 days are clamped before use.
        {"bornée",
         {},
         -30000,
         30000,
         0,
         "500000h00",
         u"La durée doit être comprise entre -480000h00 et 480000h00."},
        {"centièmes",
         {SD_EnCentieme},
         0,
         Minutes(90),
         0,
         "2",
         u"La durée doit être comprise entre 0,00 et 1,50."},
        {"séquences",
         {SD_EnSequence},
         0,
         Minutes(60),
         Minutes(15),
         "5",
         u"La durée doit être comprise entre 0,00 et 4,00."},
        {"format", {}, 0, 1, 0, "abc", u"La valeur saisie n'a pas le format attendu"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        boites_->Boites.clear();
        const double depart = Minutes(60);
        String initial;
        Gestes({[&](TWinControl* champ) {
                    initial = static_cast<TCustomEdit*>(champ)->Text();
                    Saisie(c.Tape, Qt::Key_Return)(champ);
                },
                [&](TWinControl* champ) {
                    EXPECT_EQ(initial, static_cast<TCustomEdit*>(champ)->Text());
                    Touche(champ, Qt::Key_Escape);
                }});
        double d = depart;
        EXPECT_FALSE(Duree(d, c.Options, c.Min, c.Max, c.Sequence));
        EXPECT_EQ(depart, d);
        EXPECT_EQ(std::vector<String>{c.Message}, Messages());
        ASSERT_EQ(1u, boites_->Boites.size());
        EXPECT_EQ(tmsInformation, boites_->Boites[0].Genre);
        EXPECT_EQ(bmsValider, boites_->Boites[0].Boutons);
        EXPECT_TRUE(boites_->Boites[0].Titre.empty());
        EXPECT_EQ(0u, GestesRestants());
    }
}

// An emptied field: NaN when undefined values are allowed, 0 when empty ones are, refused
// otherwise. Escape leaves the value (defined or not) as it was.
TEST_F(SaisieDureeEssai, ValeursVidesEtAnnulation) {
    const auto vider = [](TWinControl* c) {
        static_cast<TCustomEdit*>(c)->SelectAll();
        Touche(c, Qt::Key_Delete);
        Touche(c, Qt::Key_Return);
    };
    Gestes({vider});
    double d = Minutes(30);
    EXPECT_TRUE(Duree(d, {SD_AutoriserValeurIndefinie}));
    EXPECT_TRUE(std::isnan(d));

    // An undefined value shows an empty text.
    Gestes({Verifier(u"", "1h00")});
    EXPECT_TRUE(Duree(d, {SD_AutoriserValeurIndefinie}));
    EXPECT_NEAR(Minutes(60), d, 1e-9);

    Gestes({vider});
    d = Minutes(30);
    EXPECT_TRUE(Duree(d, {SD_AutoriserValeurVide}));
    EXPECT_EQ(0, d);

    for (TypeOptionsSaisieDuree options :
         {TypeOptionsSaisieDuree{}, TypeOptionsSaisieDuree{SD_AutoriserValeurIndefinie}}) {
        for (double depart : {Minutes(30), Duree::DureeIndefinie}) {
            Gestes({[](TWinControl* c) {
                Taper(c, "9");
                Touche(c, Qt::Key_Escape);
            }});
            d = depart;
            EXPECT_FALSE(Duree(d, options));
            EXPECT_TRUE(d == depart || (std::isnan(d) && std::isnan(depart)));
        }
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0u, GestesRestants());
}

TEST_F(SaisieDureeEssai, FinsParTabulationEtParSortie) {
    Gestes({Saisie("1h30", Qt::Key_Tab, Qt::ShiftModifier)});
    double d = 0;
    EXPECT_TRUE(Duree(d, {}));
    EXPECT_EQ(tvTabulationArriere, touche_);
    EXPECT_NEAR(Minutes(90), d, 1e-9);

    // Ended from outside with a text that does not read: cancelled silently.
    Gestes({[](TWinControl* c) {
        Saisie("abc", Qt::Key_F2)(c);
        TSingletonGestionSaisies::SortirSiEnSaisie(false);
    }});
    d = Minutes(10);
    EXPECT_FALSE(Duree(d, {}));
    EXPECT_EQ(Minutes(10), d);

    // A click elsewhere validates.
    Gestes({[](TWinControl* c) {
                static_cast<TCustomEdit*>(c)->SelectAll();
                Taper(c, "0h45");
            },
            ClicAilleurs()});
    EXPECT_TRUE(Duree(d, {}));
    EXPECT_NEAR(Minutes(45), d, 1e-9);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0u, GestesRestants());
}

// Hundredths counted in steps: only the characters of a decimal number are typed.
TEST_F(SaisieDureeEssai, CaracteresDesCentiemesEnSequence) {
    Gestes({[](TWinControl* c) {
        static_cast<TCustomEdit*>(c)->SelectAll();
        Taper(c, "2a,h5");
        EXPECT_EQ(u"2,5", static_cast<TCustomEdit*>(c)->Text());
        Touche(c, Qt::Key_Return);
    }});
    double d = 0;
    EXPECT_TRUE(Duree(d, {SD_EnCentieme, SD_EnSequence}, 0, 1, Minutes(60)));
    EXPECT_NEAR(Minutes(150), d, 1e-9);
}

TEST_F(SaisieDureeEssai, HeureSurFacade) {
    TRect attendu;
    panneau_->GetRectEdition(attendu, 2);
    Gestes({[&](TWinControl* c) {
        EXPECT_EQ(attendu, c->BoundsRect());
        Verifier(u"07h00", "7h45")(c);
    }});
    double h = Minutes(420);
    String texte = u"avant";
    EXPECT_TRUE(SaisirHeureSurFacade(panneau_, nullptr, touche_, h, texte));
    EXPECT_NEAR(Minutes(465), h, 1e-9);
    EXPECT_EQ(u"07h45", texte);

    // Cancelled: the time stays and its text is given all the same.
    Gestes({[](TWinControl* c) {
        essais::CapturerEcran("heure");
        Touche(c, Qt::Key_Escape);
    }});
    EXPECT_FALSE(SaisirHeureSurFacade(panneau_, nullptr, touche_, h, texte));
    EXPECT_NEAR(Minutes(465), h, 1e-9);
    EXPECT_EQ(u"07h45", texte);
}

// A box that raises: the caller gets the exception, the input gives everything back.
TEST_F(SaisieDureeEssai, UneBoiteQuiEchoueRendTout) {
    int32_t exceptions = 0;
    app_->OnException = [&](TObject*, const Exception&) { ++exceptions; };
    boites_->QuandMontree = [] { throw std::runtime_error("boîte en panne"); };
    Gestes({Saisie("abc", Qt::Key_Return)});
    double d = Minutes(5);
    EXPECT_THROW(Duree(d, {}), std::runtime_error);
    EXPECT_EQ(Minutes(5), d);
    EXPECT_TRUE(forme_->KeyPreview);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
    EXPECT_EQ(0, panneau_->ComponentCount());
    app_->OnException(nullptr, Exception(u"essai"));
    EXPECT_EQ(1, exceptions);
}

} // namespace

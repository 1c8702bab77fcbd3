/*
 * Checks that reading a form's resource runs the registered functions from the ancestor's to the
 * class's own, then calls Loaded on the form and on the child it owns. The functions and Loaded
 * write to the shared gJournal, and the order of its entries is what is compared. A class with no
 * registered function must raise an error and not be left in the loading state.
 */
#include "platform/rtl/FluxRessource.h"
#include "platform/vcl/RessourcesFiches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<String> gJournal;

class TRacineEssai : public TComponent {
    KT_CLASSE(TRacineEssai, TComponent)
public:
    using TComponent::TComponent;
    void Loaded() override {
        // The state is noted before the inherited call, so the entry shows it as it was on
        // entering Loaded.
        gJournal.push_back(u"Loaded " + Name() + (EnEtat(csLoading) ? u" chargement" : u""));
        inherited::Loaded();
    }
};

class TFicheA : public TRacineEssai {
    KT_CLASSE(TFicheA, TRacineEssai)
public:
    using TRacineEssai::TRacineEssai;
    TRacineEssai* Bouton = nullptr;
};

class TFicheB : public TFicheA {
    KT_CLASSE(TFicheB, TFicheA)
public:
    using TFicheA::TFicheA;
};

class TFicheSansRessource : public TRacineEssai {
    KT_CLASSE(TFicheSansRessource, TRacineEssai)
public:
    using TRacineEssai::TRacineEssai;
};

KT_DEFINIR_CLASSE(TRacineEssai, TComponent)
KT_DEFINIR_CLASSE(TFicheA, TRacineEssai)
KT_DEFINIR_CLASSE(TFicheB, TFicheA)
KT_DEFINIR_CLASSE(TFicheSansRessource, TRacineEssai)

void RessourceFicheA(TFicheA& AFiche) {
    gJournal.push_back(u"A" + String(AFiche.EnEtat(csLoading) ? u" chargement" : u""));
    AFiche.SetName(u"FicheA");
    // Owned by the form, which is how FindComponent finds it and Loaded reaches it.
    AFiche.Bouton = new TRacineEssai(&AFiche);
    AFiche.Bouton->SetName(u"Bouton");
}

void RessourceFicheB(TFicheB& AFiche) {
    gJournal.push_back(u"B");
    // The ancestor's children exist already.
    ASSERT_NE(AFiche.Bouton, nullptr);
    // The assertion above returns from this function on a null pointer, so the child is there when
    // Tag is set.
    AFiche.Bouton->Tag = 7;
    // Replaces the name FicheA given by the ancestor's function, hence "Loaded FicheB" in the
    // journal.
    AFiche.SetName(u"FicheB");
}

} // namespace

KT_RESSOURCE_FICHE(TFicheA, RessourceFicheA)
KT_RESSOURCE_FICHE(TFicheB, RessourceFicheB)

TEST(RessourcesFiches, AncestorFirstInsideLoadingThenLoadedOnceEach) {
    gJournal.clear();
    TFicheB fiche(nullptr);
    plateforme::LireRessourceFiche(&fiche, TRacineEssai::ClassInfo());
    EXPECT_EQ(gJournal, (std::vector<String>{u"A chargement", u"B", u"Loaded FicheB chargement",
                                             u"Loaded Bouton chargement"}));
    EXPECT_FALSE(fiche.EnEtat(csLoading));
    EXPECT_EQ(fiche.Bouton->Tag, 7);
    EXPECT_EQ(fiche.FindComponent(u"Bouton"), fiche.Bouton);
}

TEST(RessourcesFiches, MissingResourceRaisesWithTheClassName) {
    TFicheSansRessource fiche(nullptr);
    EXPECT_FALSE(plateforme::InitInheritedComponent(&fiche, TRacineEssai::ClassInfo()));
    try {
        plateforme::LireRessourceFiche(&fiche, TRacineEssai::ClassInfo());
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, u"Ressource TFicheSansRessource non trouvée");
    }
    EXPECT_FALSE(fiche.EnEtat(csLoading));
    // Nothing of the root ancestor's own is read: the chain stops there.
    TFicheA a(nullptr);
    // TFicheA has a registered function, yet it is also the class where the walk stops, so the
    // answer is false.
    EXPECT_FALSE(plateforme::InitInheritedComponent(&a, TFicheA::ClassInfo()));
}

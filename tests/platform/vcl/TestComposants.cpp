/*
 * Exercises component ownership, naming, removal notices, the loading and design states, and
 * copying between persistent objects. Logging components append each event to one shared journal,
 * and most ownership tests compare it with an exact list, so the order of calls is part of what is
 * checked. Components are freed either by hand or by their owner; where the owner is a local
 * variable, the end of the test frees them. The last test needs no journal: it follows a copy from
 * the destination's Assign to the source's AssignTo.
 */
#include "platform/vcl/Composants.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gJournal;

std::string Texte(const String& s) {
    return plateforme::EnUtf8(s);
}

// Logs its destruction and the removals it is told of; drops its reference when the
// referred component goes.
class TComposantJournal : public TComponent {
    KT_CLASSE(TComposantJournal, TComponent)
public:
    TComposantJournal(TComponent* AOwner, const char16_t* ANom) : TComponent(AOwner) {
        SetName(ANom);
    }
    ~TComposantJournal() override {
        // The suffix records the state as this body starts: a component being freed must already
        // carry csDestroying here.
        gJournal.push_back("detruit " + Texte(Name()) +
                           (EnEtat(csDestroying) ? " (csDestroying)" : ""));
    }
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        // Insertions and the component's own removal are left out of the journal.
        if (AOperation == opRemove && AComponent != this) {
            // The component named here may already have run its own destructor body, as "detruit
            // b" comes before "fiche apprend b"; use nothing of it beyond what TComponent holds,
            // such as its name.
            gJournal.push_back(Texte(Name()) + " apprend " + Texte(AComponent->Name()));
            if (AComponent == Reference) Reference = nullptr;
        }
        // The base call carries the notice down to owned components. Without it c, owned by a,
        // would never hear of b.
        TComponent::Notification(AComponent, AOperation);
    }
    void Loaded() override {
        // Logged before the base call, which clears csLoading; the other way round the suffix
        // would never appear.
        gJournal.push_back("Loaded " + Texte(Name()) + (EnEtat(csLoading) ? " (csLoading)" : ""));
        TComponent::Loaded();
    }
    TComponent* Reference = nullptr;
};

KT_DEFINIR_CLASSE(TComposantJournal, TComponent)

class Composants : public ::testing::Test {
protected:
    // The journal outlives each test, and components freed after a test's last check still write
    // to it.
    void SetUp() override { gJournal.clear(); }
};

TEST_F(Composants, ProprietaireDetruitLesSiensDernierInsereEnPremier) {
    auto* fiche = Creer<TComposantJournal>(nullptr, u"fiche");
    auto* a = Creer<TComposantJournal>(fiche, u"a");
    auto* b = Creer<TComposantJournal>(fiche, u"b");
    auto* c = Creer<TComposantJournal>(a, u"c");
    Creer<TComposantJournal>(fiche, u"d");
    // Three, not four: c belongs to a.
    ASSERT_EQ(3, fiche->ComponentCount());
    EXPECT_EQ(a, fiche->Components(0));
    EXPECT_EQ(b, fiche->Components(1));
    EXPECT_EQ(1, b->ComponentIndex());
    EXPECT_EQ(c, a->FindComponent(u"C"));
    EXPECT_EQ(nullptr, fiche->FindComponent(u"c")); // only the directly owned
    EXPECT_EQ(nullptr, fiche->FindComponent(u""));
    // Valid indexes run from 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(fiche->Components(3), EListError);

    // A component freed first leaves its owner's list; the owner and what it owns are told,
    // the last owned first, each passing it on to its own.
    b->Free();
    EXPECT_EQ(2, fiche->ComponentCount());
    EXPECT_EQ((std::vector<std::string>{"detruit b (csDestroying)", "fiche apprend b",
                                        "d apprend b", "a apprend b", "c apprend b"}),
              gJournal);
    gJournal.clear();

    // A destructor's own body runs before its components go.
    fiche->Free();
    // Last inserted goes first: d, then a, whose own c follows it. No "apprend" line is expected
    // when an owner takes its components down with it.
    const std::vector<std::string> attendu{"detruit fiche (csDestroying)",
                                           "detruit d (csDestroying)", "detruit a (csDestroying)",
                                           "detruit c (csDestroying)"};
    EXPECT_EQ(attendu, gJournal);
}

TEST_F(Composants, ChangerDeProprietaireEtDOrdre) {
    TComponent un(nullptr), deux(nullptr);
    auto* x = Creer<TComposantJournal>(&un, u"x");
    auto* y = Creer<TComposantJournal>(&un, u"y");
    auto* z = Creer<TComposantJournal>(&un, u"z");
    // The order x, y, z becomes z, x, y.
    z->SetComponentIndex(0);
    EXPECT_EQ(z, un.Components(0));
    EXPECT_EQ(x, un.Components(1));
    // No RemoveComponent is needed first: inserting y into another owner takes it out of the old
    // one, leaving z and x.
    deux.InsertComponent(y);
    EXPECT_EQ(&deux, y->Owner());
    EXPECT_EQ(2, un.ComponentCount());
    EXPECT_EQ(nullptr, un.FindComponent(u"y"));
    un.RemoveComponent(x);
    EXPECT_EQ(nullptr, x->Owner());
    // With no owner left, x has to be freed by hand; y and z go with deux and un.
    x->Free();
}

TEST_F(Composants, NomsVerifiesDansLeProprietaire) {
    TComponent fiche(nullptr);
    auto* a = Creer<TComposantJournal>(&fiche, u"Bouton1");
    auto* b = Creer<TComponent>(&fiche);
    try {
        // Differs from a's name only in case, which is enough to clash.
        b->SetName(u"bouton1");
        ADD_FAILURE() << "doublon accepté";
    } catch (const EComponentError& e) {
        EXPECT_EQ(u"Un composant nommé bouton1 existe déjà", e.Message);
    }
    try {
        b->SetName(u"1Bouton");
        ADD_FAILURE() << "nom incorrect accepté";
    } catch (const EComponentError& e) {
        EXPECT_EQ(u"'1Bouton' n'est pas un nom de composant correct", e.Message);
    }
    // Both refusals left the name as it was, empty.
    EXPECT_EQ(u"", b->Name());
    a->SetName(u"BOUTON1"); // its own name in another case
    b->SetName(u"Bouton_2");
    Creer<TComponent>(&fiche); // empty names never clash
    Creer<TComponent>(&fiche);
    EXPECT_EQ(b, fiche.FindComponent(u"bouton_2"));
    // Inserting a component whose name is taken is refused and changes nothing.
    TComponent autre(nullptr);
    auto* homonyme = Creer<TComposantJournal>(&autre, u"bouton1");
    EXPECT_THROW(fiche.InsertComponent(homonyme), EComponentError);
    // Still owned by autre, which therefore frees it.
    EXPECT_EQ(&autre, homonyme->Owner());
}

TEST_F(Composants, NotificationDeLiberationEntreProprietaires) {
    auto* fiche1 = Creer<TComposantJournal>(nullptr, u"fiche1");
    auto* fiche2 = Creer<TComposantJournal>(nullptr, u"fiche2");
    auto* image = Creer<TComposantJournal>(fiche1, u"image");
    auto* bouton = Creer<TComposantJournal>(fiche2, u"bouton");
    bouton->Reference = image;
    // The two have different owners, so the removal notice sent through fiche1 would not reach
    // bouton; without this request its Reference would dangle.
    image->FreeNotification(bouton);
    // The flag is set on both sides, since either may go first.
    EXPECT_TRUE(image->EnEtat(csFreeNotification));
    EXPECT_TRUE(bouton->EnEtat(csFreeNotification));

    image->Free();
    EXPECT_EQ(nullptr, bouton->Reference);
    // The owner's removal reaches the owner and the components it owns.
    const std::vector<std::string> attendu{"detruit image (csDestroying)", "bouton apprend image",
                                           "fiche1 apprend image"};
    EXPECT_EQ(attendu, gJournal);
    gJournal.clear();

    // Once the pair is removed nothing comes any more.
    auto* icone = Creer<TComposantJournal>(fiche1, u"icone");
    icone->FreeNotification(bouton);
    icone->RemoveFreeNotification(bouton);
    fiche1->Free();
    EXPECT_EQ(
        (std::vector<std::string>{"detruit fiche1 (csDestroying)", "detruit icone (csDestroying)"}),
        gJournal);
    gJournal.clear();

    // Both ways: the referring component's destruction tells the referred one.
    auto* fiche3 = Creer<TComposantJournal>(nullptr, u"fiche3");
    auto* liste = Creer<TComposantJournal>(fiche3, u"liste");
    // Here liste is the one asked to give notice, yet bouton goes first, along with fiche2.
    liste->FreeNotification(bouton);
    fiche2->Free();
    EXPECT_EQ((std::vector<std::string>{"detruit fiche2 (csDestroying)",
                                        "detruit bouton (csDestroying)", "liste apprend bouton"}),
              gJournal);
    fiche3->Free();
}

TEST_F(Composants, NotificationEntreComposantsDuMemeProprietaire) {
    auto* fiche = Creer<TComposantJournal>(nullptr, u"fiche");
    auto* menu = Creer<TComposantJournal>(fiche, u"menu");
    auto* bouton = Creer<TComposantJournal>(fiche, u"bouton");
    bouton->Reference = menu;
    bouton->FreeNotification(menu);
    menu->Free();
    EXPECT_EQ(nullptr, bouton->Reference);
    // Although bouton is both paired with menu and owned by the same fiche, it is told only once,
    // and after the owner.
    EXPECT_EQ((std::vector<std::string>{"detruit menu (csDestroying)", "fiche apprend menu",
                                        "bouton apprend menu"}),
              gJournal);
    fiche->Free();
}

TEST_F(Composants, ChargementPuisLoaded) {
    TComponent fiche(nullptr);
    auto* c = Creer<TComposantJournal>(&fiche, u"c");
    c->EntrerChargement();
    EXPECT_TRUE(c->EnEtat(csLoading));
    c->Loaded();
    EXPECT_FALSE(c->EnEtat(csLoading));
    EXPECT_EQ(std::vector<std::string>{"Loaded c (csLoading)"}, gJournal);

    // Reaches components already owned, such as c.
    fiche.SetDesigning(true);
    EXPECT_TRUE(c->EnEtat(csDesigning));
    auto* d = Creer<TComponent>(&fiche); // inserted into a designed owner
    EXPECT_TRUE(d->EnEtat(csDesigning));
}

class TValeur : public TPersistent {
    KT_CLASSE(TValeur, TPersistent)
public:
    int Valeur = 0;
    void Assign(TPersistent* ASource) override {
        TValeur* v = nullptr;
        // A null source fails this conversion too and goes on to the base class, which raises the
        // error.
        if (EssayerConvertirObjet(ASource, v)) {
            Valeur = v->Valeur;
            return;
        }
        // Hands over to the source's AssignTo; without this call an unknown source would be
        // ignored silently.
        TPersistent::Assign(ASource);
    }
};
KT_DEFINIR_CLASSE(TValeur, TPersistent)

// Knows how to copy itself into a TValeur, which does not know it.
class TSource : public TPersistent {
    KT_CLASSE(TSource, TPersistent)
protected:
    void AssignTo(TPersistent* ADest) override {
        TValeur* v = nullptr;
        if (EssayerConvertirObjet(ADest, v)) {
            v->Valeur = 42;
            return;
        }
        // Reached when neither side knows the other; the base class raises EConvertError.
        TPersistent::AssignTo(ADest);
    }
};
KT_DEFINIR_CLASSE(TSource, TPersistent)

TEST(Persistant, AssignParLaDestinationOuLaSource) {
    TValeur* a = Creer<TValeur>();
    TValeur* b = Creer<TValeur>();
    TSource* s = Creer<TSource>();
    b->Valeur = 7;
    a->Assign(b);
    EXPECT_EQ(7, a->Valeur);
    // TValeur does not recognise s, so the base Assign calls s's AssignTo, which writes 42 over
    // the 7.
    a->Assign(s);
    EXPECT_EQ(42, a->Valeur);
    try {
        // Fails in this direction: TSource has no Assign of its own and TValeur no AssignTo. The
        // message names the source first, then the destination.
        s->Assign(a);
        ADD_FAILURE() << "affectation acceptée";
    } catch (const EConvertError& e) {
        EXPECT_EQ(u"Impossible d'assigner TValeur à TSource", e.Message);
    }
    try {
        a->Assign(nullptr);
        ADD_FAILURE() << "affectation de nil acceptée";
    } catch (const EConvertError& e) {
        EXPECT_EQ(u"Impossible d'assigner nil à TValeur", e.Message);
    }
    a->Free();
    b->Free();
    s->Free();
}

} // namespace

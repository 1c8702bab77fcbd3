/*
 * Checks a context that finds objects and interfaces by name and turns to its parent for names it
 * lacks. Objects are only borrowed, as the tests pass addresses of locals, whereas interfaces and
 * the parent are held by reference. Witnesses that set a flag on destruction make these lifetimes
 * visible. For a missing name the Try calls return false and clear the output, and the Get calls
 * raise.
 */
#include "serialization/formats/ContexteSerialisation.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Carries no state, as the tests tell instances apart by address alone.
class TObjetEssai : public TObject {
    KT_CLASSE(TObjetEssai, TObject)
public:
    TObjetEssai() = default;
};

// Tells when the last reference is gone.
class TTemoin : public TObjetInterfacable {
    KT_CLASSE(TTemoin, TObjetInterfacable)
public:
    explicit TTemoin(bool* ADetruit) : TObjetInterfacable(true), FDetruit(ADetruit) {}
    ~TTemoin() override { *FDetruit = true; }

private:
    // Borrowed, and written by the destructor, so the flag must outlive the witness: the tests
    // declare it before any reference that may hold one.
    bool* FDetruit;
};

// A context that supplies one object of its own, as the session code's does.
class TContexteAvecGestionnaire : public TContexteSerialisation {
    KT_CLASSE(TContexteAvecGestionnaire, TContexteSerialisation)
public:
    explicit TContexteAvecGestionnaire(TObject* AGestionnaire) : FGestionnaire(AGestionnaire) {}
    // Answers its own name before any stored entry is looked at, so an object stored under that
    // name would not be returned. Other names take the inherited path, through the stored entries
    // and the parent.
    bool TryGetObjet(const String& ANom, TObject*& AObjet) override {
        if (ANom == u"GestionSessionsUtilisateurs") {
            AObjet = FGestionnaire;
            return true;
        }
        return inherited::TryGetObjet(ANom, AObjet);
    }

private:
    TObject* FGestionnaire;
};

} // namespace

KT_DEFINIR_CLASSE(TObjetEssai, TObject)
KT_DEFINIR_CLASSE(TTemoin, TObjetInterfacable)
KT_DEFINIR_CLASSE(TContexteAvecGestionnaire, TContexteSerialisation)

namespace {

// Without a parent the result is the root of a chain, where a lookup ends.
Ref<IContexteSerialisation> NouveauContexte(IContexteSerialisation* AParent = nullptr) {
    return Ref<IContexteSerialisation>(Creer<TContexteSerialisation>(AParent));
}

void AttendreIntrouvable(const std::function<void()>& AAction) {
    try {
        AAction();
        // FAIL() records the failure and returns from this function only, so the calling test goes
        // on with its next line.
        FAIL() << "aucune exception";
    } catch (const Exception& e) {
        // The handler also catches descendants of Exception; this comparison accepts the base
        // class alone.
        EXPECT_EQ(e.ClassType(), Exception::ClassInfo());
        EXPECT_EQ(e.Message, u"Élément introuvable");
    }
}

TEST(ContexteSerialisation, ObjetsStockesRemplacesEtRetires) {
    TObjetEssai a, b;
    Ref<IContexteSerialisation> contexte = NouveauContexte();

    contexte->SetObjet(u"absent", nullptr); // removing a missing name is no error
    contexte->SetObjet(u"Interlocuteur", &a);
    EXPECT_EQ(contexte->GetObjet(u"Interlocuteur"), &a);
    contexte->SetObjet(u"Interlocuteur", &b);
    EXPECT_EQ(contexte->GetObjet(u"Interlocuteur"), &b);

    // Names are compared exactly.
    TObject* trouve = &a;
    EXPECT_FALSE(contexte->TryGetObjet(u"interlocuteur", trouve));
    // The variable held the address of a before the call, so null shows that a failed lookup
    // overwrites its output.
    EXPECT_EQ(trouve, nullptr);

    contexte->SetObjet(u"Interlocuteur", nullptr);
    AttendreIntrouvable([&] { contexte->GetObjet(u"Interlocuteur"); });
}

TEST(ContexteSerialisation, LeParentRepondApresLEnfant) {
    TObjetEssai duParent, deLEnfant;
    bool temoinDetruit = false;
    Ref<IInterface> temoin(Creer<TTemoin>(&temoinDetruit));
    Ref<IContexteSerialisation> parent = NouveauContexte();
    parent->SetObjet(u"Interlocuteur", &duParent);
    parent->SetInterface(u"Canal", temoin.Get());
    Ref<IContexteSerialisation> enfant = NouveauContexte(parent.Get());

    EXPECT_EQ(enfant->GetObjet(u"Interlocuteur"), &duParent);
    EXPECT_EQ(enfant->GetInterface(u"Canal"), temoin);

    // The child's entry hides the parent's one of the same name without changing it, as the next
    // two checks show.
    enfant->SetObjet(u"Interlocuteur", &deLEnfant);
    EXPECT_EQ(enfant->GetObjet(u"Interlocuteur"), &deLEnfant);
    EXPECT_EQ(parent->GetObjet(u"Interlocuteur"), &duParent);

    // Null removes the child's entry and is not stored as a value, so the parent's object becomes
    // visible again.
    enfant->SetObjet(u"Interlocuteur", nullptr);
    EXPECT_EQ(enfant->GetObjet(u"Interlocuteur"), &duParent);

    // A name missing from the whole chain.
    Ref<IInterface> trouvee = temoin;
    // The output starts out holding temoin, so the null checked next proves that a failed search
    // clears it, even after going through the parent.
    EXPECT_FALSE(enfant->TryGetInterface(u"Absent", trouvee));
    EXPECT_EQ(trouvee, nullptr);
    AttendreIntrouvable([&] { enfant->GetInterface(u"Absent"); });
    AttendreIntrouvable([&] { enfant->GetObjet(u"Absent"); });
}

TEST(ContexteSerialisation, ObjetEtInterfaceDeMemeNomSontDistincts) {
    TObjetEssai objet;
    bool detruit = false;
    Ref<IContexteSerialisation> contexte = NouveauContexte();
    contexte->SetObjet(u"X", &objet);
    {
        // This reference ends with the block, which leaves the context as the sole holder of the
        // witness.
        Ref<IInterface> temoin(Creer<TTemoin>(&detruit));
        contexte->SetInterface(u"X", temoin.Get());
    }
    EXPECT_FALSE(detruit); // the context holds the interface
    EXPECT_EQ(contexte->GetObjet(u"X"), &objet);
    EXPECT_NE(contexte->GetInterface(u"X"), nullptr);

    // Objects and interfaces are kept apart, so removing X as an object must leave the interface X
    // in place.
    contexte->SetObjet(u"X", nullptr);
    EXPECT_NE(contexte->GetInterface(u"X"), nullptr);
    // Gives up the last reference, so the witness is destroyed at once, while the context is still
    // alive.
    contexte->SetInterface(u"X", nullptr);
    EXPECT_TRUE(detruit);
    AttendreIntrouvable([&] { contexte->GetInterface(u"X"); });
}

TEST(ContexteSerialisation, LibereSesInterfacesEtSonParent) {
    bool interfaceDetruite = false, parentDetruit = false;
    Ref<IContexteSerialisation> enfant;
    {
        Ref<IContexteSerialisation> parent = NouveauContexte();
        // The temporary reference lives until the end of the statement, which keeps the witness
        // alive until the context has taken its own.
        parent->SetInterface(u"Temoin", Ref<IInterface>(Creer<TTemoin>(&parentDetruit)).Get());
        enfant = NouveauContexte(parent.Get());
        enfant->SetInterface(u"Temoin", Ref<IInterface>(Creer<TTemoin>(&interfaceDetruite)).Get());
    }
    EXPECT_FALSE(parentDetruit); // the child holds its parent
    EXPECT_FALSE(interfaceDetruite);
    // The child was the last holder of its parent, so this one release ends both contexts and,
    // with them, both witnesses.
    enfant = nullptr;
    EXPECT_TRUE(interfaceDetruite);
    EXPECT_TRUE(parentDetruit);
}

TEST(ContexteSerialisation, GetObjetPasseParTryGetObjetDUnDescendant) {
    TObjetEssai gestionnaire, autre;
    Ref<IContexteSerialisation> contexte(Creer<TContexteAvecGestionnaire>(&gestionnaire));
    contexte->SetObjet(u"Autre", &autre);
    // Found although it was never stored: GetObjet goes through the virtual TryGetObjet, so a
    // descendant needs to override that method alone.
    EXPECT_EQ(contexte->GetObjet(u"GestionSessionsUtilisateurs"), &gestionnaire);
    EXPECT_EQ(contexte->GetObjet(u"Autre"), &autre);
    // Reached through the interface of a child too.
    Ref<IContexteSerialisation> enfant = NouveauContexte(contexte.Get());
    EXPECT_EQ(enfant->GetObjet(u"GestionSessionsUtilisateurs"), &gestionnaire);
    EXPECT_NE(Interroger<IContexteSerialisation>(enfant), nullptr);
}

} // namespace

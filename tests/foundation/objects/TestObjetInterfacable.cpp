/*
 * Checks reference counting, aggregation between objects and the finalisation of static classes by
 * counting destructor runs and logging finaliser names. The object tests create small classes with
 * Creer, hold them through Ref or raw _AddRef and _Release calls, and compare gDestructions, which
 * the fixture resets before each test. The finalisation tests register classes in an early, a late
 * or a per-thread list, run the lists, and compare the order in which the finalisers wrote to
 * gJournal. Because those lists belong to the process, the tests that touch the early and late
 * lists run in a child process, where the fixture first empties the early list.
 */
#include "foundation/objects/ObjetInterfacable.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// IInterface is a virtual base so that an object offering several interfaces holds a single
// IInterface; the casts to IInterface* in the tests would otherwise be ambiguous.
class ITest : public virtual IInterface {
    KT_INTERFACE(ITest, "{3C1D6A52-8E0B-4C8F-9A51-0E8C2B7D4F11}")
public:
    virtual int Valeur() = 0;
};

// No class here implements this interface; the tests use it to ask an object for something it does
// not have.
class IAutre : public virtual IInterface {
    KT_INTERFACE(IAutre, "{0B6E2F3A-1C4D-4E5F-8A9B-C0D1E2F3A4B5}")
public:
    virtual int Autre() = 0;
};

// Raised by the destructors of TObjetTest and TExtensionTest. Classes derived from TObjetTest
// count once, through the base destructor.
int gDestructions = 0;

// ALibererAZero decides whether the last _Release destroys the object. AValeur marks an instance,
// so that a test can tell which object answered: 7 by default, 11 for an inner object, 42 for one
// made by the instantiator.
class TObjetTest : public TObjetInterfacable, public virtual ITest {
    KT_CLASSE(TObjetTest, TObjetInterfacable)
public:
    explicit TObjetTest(bool ALibererAZero, int AValeur = 7)
        : TObjetInterfacable(ALibererAZero), FValeur(AValeur) {}
    ~TObjetTest() override { ++gDestructions; }
    int Valeur() override { return FValeur; }

private:
    int FValeur;
};

// Takes and drops a reference to itself while it is being built.
class TObjetReferenceDansConstructeur : public TObjetTest {
    KT_CLASSE(TObjetReferenceDansConstructeur, TObjetTest)
public:
    // With free at zero on, the count goes 0, 1, 0 inside the constructor. That return to zero
    // must not destroy the object, since Creer has yet to hand it to the caller.
    TObjetReferenceDansConstructeur() : TObjetTest(true) { Ref<ITest> moi(this); }
};

// Calls Liberer, then Free, on itself while it is being destroyed.
class TObjetLibereDansDestructeur : public TObjetTest {
    KT_CLASSE(TObjetLibereDansDestructeur, TObjetTest)
public:
    // The message goes to a String of the caller's, which outlives the object; a field of the
    // object would be gone before the test could read it.
    explicit TObjetLibereDansDestructeur(String* AMessage)
        : TObjetTest(false), FMessage(AMessage) {}
    ~TObjetLibereDansDestructeur() override {
        // Liberer stands outside the try because it is expected to do nothing here, while Free is
        // expected to throw. That exception has to be caught inside the destructor: destructors
        // are noexcept by default, so letting it out would end the program.
        Liberer();
        try {
            Free();
        } catch (const Exception& e) {
            *FMessage = e.Message;
        }
    }

private:
    String* FMessage;
};

// Counts in the same gDestructions as TObjetTest, so when an extended object and its inner object
// die together the counter rises by two.
class TExtensionTest : public TObjetInterfacableExtensible {
    KT_CLASSE(TExtensionTest, TObjetInterfacableExtensible)
public:
    TExtensionTest() : TObjetInterfacableExtensible(true) {}
    ~TExtensionTest() override { ++gDestructions; }
};

class TInstanciateurTest : public TCustomInstanciateur {
    KT_CLASSE(TInstanciateurTest, TCustomInstanciateur)
public:
    explicit TInstanciateurTest(TClass AClasse) : TCustomInstanciateur(AClasse) {}
    // The class given at construction selects the object. TObjetTest gives an instance that frees
    // itself at zero and holds 42; other classes give null, which lets the test see how
    // InstancierInterface treats an empty result.
    TObject* Instancier() override {
        if (FClasse == TObjetTest::ClassInfo()) return Creer<TObjetTest>(true, 42);
        if (FClasse == TObject::ClassInfo()) return nullptr;
        return nullptr;
    }
};

} // namespace

// ITest is listed for TObjetTest only; the classes derived from it do not repeat it.
KT_DEFINIR_CLASSE(TObjetTest, TObjetInterfacable, ITest)
KT_DEFINIR_CLASSE(TObjetReferenceDansConstructeur, TObjetTest)
KT_DEFINIR_CLASSE(TObjetLibereDansDestructeur, TObjetTest)
KT_DEFINIR_CLASSE(TExtensionTest, TObjetInterfacableExtensible)
KT_DEFINIR_CLASSE(TInstanciateurTest, TCustomInstanciateur)

class ObjetInterfacable : public ::testing::Test {
protected:
    // The counter is global and would otherwise carry the destructions of one test into the next,
    // whose expected values start from 0.
    void SetUp() override { gDestructions = 0; }
};

TEST_F(ObjetInterfacable, LibereAZeroQuandLaDerniereReferenceTombe) {
    TObjetTest* objet = Creer<TObjetTest>(true);
    {
        // The count goes to 1 with a and 2 with b, back to 1 when a is cleared, and to 0 when b
        // leaves the block. From then on objet points to freed memory and may not be read.
        Ref<ITest> a(objet);
        Ref<ITest> b = a;
        EXPECT_EQ(2, objet->RefCount());
        a = nullptr;
        EXPECT_EQ(0, gDestructions);
        EXPECT_EQ(7, b->Valeur());
    }
    EXPECT_EQ(1, gDestructions);

    // Never referenced: only its owner frees it.
    TObjetTest* seul = Creer<TObjetTest>(true);
    EXPECT_EQ(1, gDestructions);
    seul->Free();
    EXPECT_EQ(2, gDestructions);

    // Without free at zero, the last release leaves it alive.
    TObjetTest* garde = Creer<TObjetTest>(false);
    { Ref<ITest> r(garde); }
    // The count went to 1 and back to 0 without a destruction, so the total is still the 2 reached
    // above.
    EXPECT_EQ(2, gDestructions);
    garde->Free();
    EXPECT_EQ(3, gDestructions);
}

TEST_F(ObjetInterfacable, UneReferenceDansLeConstructeurNeDetruitPas) {
    auto* objet = Creer<TObjetReferenceDansConstructeur>();
    EXPECT_EQ(0, gDestructions);
    EXPECT_EQ(0, objet->RefCount());
    { Ref<ITest> r(objet); }
    // The same 1 then 0 as in the constructor now destroys the object: releases count normally
    // once creation is over.
    EXPECT_EQ(1, gDestructions);
}

TEST_F(ObjetInterfacable, QueryInterfaceDonneLInterfaceDemandeeOuRien) {
    Ref<ITest> test(Creer<TObjetTest>(true));
    Ref<IAvecConteneur> conteneur;
    ASSERT_TRUE(Supports(test, conteneur));
    // One reference is held by test and the other by conteneur, which Supports filled from the
    // same object. Both interfaces therefore share one count.
    EXPECT_EQ(2, dynamic_cast<TObjetTest*>(test.Get())->RefCount());

    // Starts from a value that is not null, so the null found afterwards proves that a failed
    // query clears the output pointer instead of leaving it as it was.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, test->QueryInterface(IAutre::IID, &p));
    EXPECT_EQ(nullptr, p);
    // One identity for every interface of the object.
    EXPECT_EQ(Interroger<IInterface>(test), Interroger<IInterface>(conteneur));
}

TEST_F(ObjetInterfacable, Liberer) {
    TObjetTest* objet = Creer<TObjetTest>(false);
    objet->_AddRef();
    objet->_AddRef();
    // Liberer does not destroy an object that still has two references; it makes the last release
    // do so. The count goes 2, 1, 0 and the destruction comes at 0, although the object was
    // created without free at zero.
    objet->Liberer();
    EXPECT_EQ(0, gDestructions);
    objet->_Release();
    EXPECT_EQ(0, gDestructions);
    objet->_Release();
    EXPECT_EQ(1, gDestructions);

    // With no reference outstanding there is no release to wait for, so Liberer destroys the
    // object at once.
    Creer<TObjetTest>(false)->Liberer();
    EXPECT_EQ(2, gDestructions);
}

TEST_F(ObjetInterfacable, DestructionEnCoursLibererEtDoubleDestruction) {
    String message;
    Creer<TObjetLibereDansDestructeur>(&message)->Free();
    // Free started the destruction, and the two further attempts made inside the destructor did
    // not run it a second time.
    EXPECT_EQ(1, gDestructions);
    EXPECT_EQ(u"Erreur interne : double destruction d'un objet de classe "
              u"TObjetLibereDansDestructeur.",
              message);
}

TEST_F(ObjetInterfacable, DetruireUnObjetReferenceEstUneErreurQuiGardeLeStockage) {
    TObjetTest* objet = Creer<TObjetTest>(false);
    // Keeps the address for the end of the test. Free throws after the destructor has run but
    // leaves the memory allocated, so it is returned with operator delete, which runs no
    // destructor. The reference is detached before that, or r would reach into freed memory when
    // it goes out of scope.
    void* stockage = objet;
    Ref<ITest> r(objet);
    try {
        objet->Free();
        FAIL() << "exception attendue";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Erreur interne : tentative de destruction d'un objet de classe TObjetTest "
                  u"référencé comme interface.",
                  e.Message);
    }
    // The count of 1 shows that the error is raised after the destructor body has run, not in
    // place of the destruction.
    EXPECT_EQ(1, gDestructions);
    // The storage is still ours: the count is still readable there.
    r.Detacher();
    ::operator delete(stockage);
}

TEST_F(ObjetInterfacable, SetConteneurDeplaceLesReferences) {
    // All three are created without free at zero, so counts may fall to 0 as references move
    // between them and each object still exists for the next check.
    TObjetTest* a = Creer<TObjetTest>(false);
    TObjetTest* b = Creer<TObjetTest>(false);
    TObjetTest* x = Creer<TObjetTest>(false);
    for (int i = 0; i < 3; ++i)
        x->_AddRef();

    // The three references held on x are carried over to its container, whose count goes from 0 to
    // 3.
    x->SetConteneur(static_cast<IInterface*>(a), false);
    EXPECT_EQ(3, a->RefCount());
    x->SetConteneur(static_cast<IInterface*>(a), true); // same container: delegation only
    EXPECT_EQ(3, a->RefCount());
    Ref<ITest> parX;
    ASSERT_TRUE(Supports(static_cast<IInterface*>(x), parX));
    EXPECT_EQ(static_cast<ITest*>(a), parX.Get()); // answered by the container
    // Three references moved from x plus the one in parX, which counts on a because a answered the
    // query.
    EXPECT_EQ(4, a->RefCount());
    // Must be dropped before the container changes: it belongs to a itself, does not move with
    // those of x, and would leave a at 1 instead of 0.
    parX = nullptr;

    x->SetConteneur(static_cast<IInterface*>(b), false);
    EXPECT_EQ(0, a->RefCount());
    EXPECT_EQ(3, b->RefCount());
    EXPECT_EQ(static_cast<IInterface*>(b), x->GetConteneur().Get());
    // Without a container the three references come back to x, so they can be released on x below.
    x->SetConteneur(nullptr, false);
    EXPECT_EQ(0, b->RefCount());
    EXPECT_EQ(3, x->RefCount());
    // The references have to go before Free, which refuses to destroy an object that is still
    // referenced.
    for (int i = 0; i < 3; ++i)
        x->_Release();
    for (TObjetTest* o : {a, b, x})
        o->Free();
}

TEST_F(ObjetInterfacable, EtendreAgregeLObjetInterne) {
    Ref<IInterfaceExtensible> extensible(Creer<TExtensionTest>());
    // The raw pointer stays usable because the extension ties the life of x to that of the
    // extensible object; it is valid until both are destroyed at the end.
    TObjetTest* x = Creer<TObjetTest>(true, 11);
    ASSERT_TRUE(extensible->Etendre(ITest::IID, x));

    Ref<ITest> test;
    ASSERT_TRUE(Supports(extensible, test));
    EXPECT_EQ(static_cast<ITest*>(x), test.Get());
    EXPECT_EQ(11, test->Valeur());
    // The inner object answers with the extensible object's identity.
    EXPECT_EQ(Interroger<IInterface>(extensible).Get(),
              Interroger<IInterface>(static_cast<IInterface*>(x)).Get());
    test = nullptr;

    // A second extension of the same GUID is refused and leaves the other object alone.
    Ref<ITest> y(Creer<TObjetTest>(true, 12));
    EXPECT_FALSE(extensible->Etendre(ITest::IID, dynamic_cast<IAvecConteneur*>(y.Get())));
    // A null container shows that the refused call did not attach y to the extensible object.
    EXPECT_EQ(nullptr, Interroger<IAvecConteneur>(y)->GetConteneur().Get());
    // An interface the object does not have cannot be extended.
    EXPECT_FALSE(extensible->Etendre(IAutre::IID, dynamic_cast<IAvecConteneur*>(y.Get())));
    // This is the only reference to y. Had either refused call kept one, y would survive and the
    // counter would still be 0.
    y = nullptr;
    EXPECT_EQ(1, gDestructions);

    // References taken through the inner object keep the extensible object alive.
    Ref<ITest> parInterne = Interroger<ITest>(static_cast<IInterface*>(x));
    // The reference in parInterne, though asked of x, counts on the extensible object. Clearing
    // the direct reference therefore destroys neither object.
    extensible = nullptr;
    EXPECT_EQ(1, gDestructions);
    EXPECT_EQ(11, parInterne->Valeur());
    parInterne = nullptr;
    // The extensible object and its inner object, each once.
    EXPECT_EQ(3, gDestructions);
}

TEST_F(ObjetInterfacable, InstanciateurDonneLInterfaceDuNouvelObjet) {
    Ref<IInstanciateur> instanciateur(Creer<TInstanciateurTest>(TObjetTest::ClassInfo()));
    Ref<IInterface> objet = instanciateur->InstancierInterface();
    ASSERT_TRUE(objet);
    EXPECT_EQ(42, Interroger<ITest>(objet)->Valeur());
    // The new object was made with free at zero, and the reference taken by Interroger ended with
    // its statement, so clearing this one destroys it.
    objet = nullptr;
    EXPECT_EQ(1, gDestructions);
    Ref<IInstanciateur> vide(Creer<TInstanciateurTest>(TObject::ClassInfo()));
    EXPECT_FALSE(vide->InstancierInterface());
}

TEST(ObjetsConversions, ConversionsSansType) {
    // The integer is sign-extended to the width of a pointer, so -1 sets every bit, and the way
    // back gives -1 again.
    EXPECT_EQ(~NativeUInt(0), reinterpret_cast<NativeUInt>(EntierVersObjet(-1)));
    EXPECT_EQ(-1, ObjetVersEntier(EntierVersObjet(-1)));
    enum class E : int8_t { A = -1, B = 3 };
    // An enumeration goes through 32 bits without sign extension beyond them: the int8_t value -1
    // becomes 0xFFFFFFFF, and with 64-bit pointers the upper half stays zero, unlike the integer
    // conversion above.
    EXPECT_EQ(NativeUInt(0xFFFFFFFFu), reinterpret_cast<NativeUInt>(EnumereVersObjet(E::A)));
    EXPECT_EQ(E::B, ObjetVersEnumere<E>(EnumereVersObjet(E::B)));

    const double max = std::numeric_limits<double>::max();
    for (double v : {0.0, -0.0, max, -max, std::numeric_limits<double>::denorm_min()})
        EXPECT_TRUE(EstNombreFini(v)) << v;
    for (double v : {INFINITY, -INFINITY, NAN, -NAN})
        EXPECT_FALSE(EstNombreFini(v)) << v;

    TObject* objet = Creer<TObjetTest>(true);
    TObjetInterfacable* base = nullptr;
    EXPECT_TRUE(EssayerConvertirObjet(objet, base));
    EXPECT_EQ(objet, static_cast<TObject*>(base));
    // A value that is not null, to prove that a refused conversion sets the output to null.
    TExtensionTest* autre = reinterpret_cast<TExtensionTest*>(1);
    EXPECT_FALSE(EssayerConvertirObjet(objet, autre));
    EXPECT_EQ(nullptr, autre);
    objet->Free();
}

// --- finalisation of static classes ------------------------------------------------------

namespace {
// Finaliser names in call order. No lock protects it, so a test that lets another thread write
// here joins that thread before reading.
std::vector<std::string> gJournal;
int gAppelsRecenseur = 0;

// The name is logged before Action runs, so a finaliser that throws or registers a class again
// still leaves its trace. A comma in Action must stand inside parentheses, or the preprocessor
// takes it for a further argument.
#define CLASSE_JOURNAL(Nom, Action)                                                                \
    class Nom : public TClasseFinalisable {                                                        \
        KT_CLASSE_FINALISABLE(Nom)                                                                 \
    };                                                                                             \
    void Nom::Finaliser() {                                                                        \
        gJournal.push_back(#Nom);                                                                  \
        Action;                                                                                    \
    }                                                                                              \
    KT_DEFINIR_CLASSE_FINALISABLE(Nom)

CLASSE_JOURNAL(TFinA, {})
CLASSE_JOURNAL(TFinB, throw Exception(u"ignorée"))
CLASSE_JOURNAL(TFinC, {})
CLASSE_JOURNAL(TFinTardive, {})
CLASSE_JOURNAL(TFinThread, {})
// Registers another class in the list being finalised.
CLASSE_JOURNAL(TFinRecenseAutre, TClasseFinalisable::RecenserFinalisation(&TFinC::ClasseFinalisable,
                                                                          cfFinalisationPrecoce))
// Registers itself again on every call.
CLASSE_JOURNAL(TFinSansFin, ++gAppelsRecenseur;
               TClasseFinalisable::RecenserFinalisation(&TFinSansFin::ClasseFinalisable,
                                                        cfFinalisationPrecoce))
} // namespace

// The lists are the process's own and hold the product's singletons too (the debugger's
// evaluation buffer cannot be made again once finalised): each test runs in a process of
// its own, so that the other tests of this process keep them.
class Finalisation : public ::testing::Test {
protected:
    // In the parent process the role is empty and the lists must be left alone. In the child the
    // early list is run first, and the journal is cleared after it, so the checks see only what
    // the test registers.
    void SetUp() override {
        if (essais::RoleEnfant().empty()) return;
        // What the modules' initialisation registered goes first.
        TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
        gJournal.clear();
        gAppelsRecenseur = 0;
    }
};

TEST_F(Finalisation, ParListeDernierRecenseEnPremier) {
    // The parent stops here once the child has been dealt with; the rest of the body runs in the
    // child.
    if (essais::DansUnProcessusAPart()) return;
    TClasseFinalisable::RecenserFinalisation(&TFinA::ClasseFinalisable, cfFinalisationPrecoce);
    TClasseFinalisable::RecenserFinalisation(&TFinTardive::ClasseFinalisable,
                                             cfFinalisationTardive);
    TClasseFinalisable::RecenserFinalisation(&TFinB::ClasseFinalisable, cfFinalisationPrecoce);
    TClasseFinalisable::RecenserFinalisation(&TFinThread::ClasseFinalisable, cfFinalisationThread);
    TClasseFinalisable::RecenserFinalisation(&TFinRecenseAutre::ClasseFinalisable,
                                             cfFinalisationPrecoce);

    // Asking for the thread list runs that list alone; the early and late entries registered above
    // stay for the second call.
    TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    EXPECT_EQ((std::vector<std::string>{"TFinThread"}), gJournal);
    gJournal.clear();

    // The early list, then this thread's, then the late one; an exception does not stop
    // the list, and a class registered during the finalisation is finalised too.
    TClasseFinalisable::RecenserFinalisation(&TFinThread::ClasseFinalisable, cfFinalisationThread);
    // The early list is taken from its end: TFinRecenseAutre runs first and adds TFinC, which is
    // now last and so comes next, then TFinB, whose exception is absorbed, then TFinA.
    TClasseFinalisable::FinaliserTout(cfFinalisationTardive);
    EXPECT_EQ((std::vector<std::string>{"TFinRecenseAutre", "TFinC", "TFinB", "TFinA", "TFinThread",
                                        "TFinTardive"}),
              gJournal);
}

TEST_F(Finalisation, ChaqueThreadASaListe) {
    if (essais::DansUnProcessusAPart()) return;
    std::thread autre([] {
        TClasseFinalisable::RecenserFinalisation(&TFinThread::ClasseFinalisable,
                                                 cfFinalisationThread);
        TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    });
    // The join also makes the other thread's write to gJournal visible here before it is read.
    autre.join();
    EXPECT_EQ((std::vector<std::string>{"TFinThread"}), gJournal);
    gJournal.clear();
    TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    EXPECT_TRUE(gJournal.empty());
}

namespace {

// What the finalisation of a class registered by a thread of ours saw of that thread.
struct TVuFinThread {
    int Appels = 0;
    uint64_t Thread = 0;
    bool FinAnnoncee = false; // Finished, or the handle signalled
};
TVuFinThread gVuFinThread;
// Borrowed, not owned: set before the thread starts, because the finaliser reads it on that
// thread, and cleared once the thread object is freed.
TThread* gThreadObserve = nullptr;

class TFinThreadObservee : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TFinThreadObservee)
};
// Runs on the thread that is ending and records whether its end can already be seen from outside.
// The zero timeout makes the wait a simple poll; a real wait on its own handle would block the
// thread.
void TFinThreadObservee::Finaliser() {
    ++gVuFinThread.Appels;
    gVuFinThread.Thread = plateforme::IdThreadCourant();
    plateforme::TObjetAttente* const objets[] = {&gThreadObserve->Handle()};
    gVuFinThread.FinAnnoncee =
        gThreadObserve->Finished() ||
        plateforme::AttendrePlusieurs(objets, 0) == plateforme::WAIT_OBJECT_0;
}
KT_DEFINIR_CLASSE_FINALISABLE(TFinThreadObservee)

class TThreadRecenseur : public TThread {
    KT_CLASSE(TThreadRecenseur, TThread)
public:
    // Created suspended, which leaves time to set gThreadObserve and OnTerminate before Start.
    TThreadRecenseur() : TThread(true) {}
    uint64_t Id = 0;

protected:
    void Execute() override {
        Id = plateforme::IdThreadCourant();
        // Has to be called from Execute: the thread list belongs to the calling thread, and the
        // constructor runs on the creator's.
        TClasseFinalisable::RecenserFinalisation(&TFinThreadObservee::ClasseFinalisable,
                                                 cfFinalisationThread);
    }
};
KT_DEFINIR_CLASSE(TThreadRecenseur, TThread)

} // namespace

TEST_F(Finalisation, UnThreadDuProgrammeFinaliseSaListeAvantDAnnoncerSaFin) {
    // The fixture does not reset this record. The test needs no child process, since it registers
    // only in the list of the thread it creates.
    gVuFinThread = {};
    auto* thread = Creer<TThreadRecenseur>();
    gThreadObserve = thread;
    // Starts at -1 to tell an OnTerminate that was not called from one called before the list had
    // run, which would give 0.
    int appelsAvantOnTerminate = -1;
    thread->OnTerminate = [&](TObject*) { appelsAvantOnTerminate = gVuFinThread.Appels; };
    thread->Start();
    thread->WaitFor();
    // Once the wait is over the list has run, on the thread, before its end was told.
    EXPECT_EQ(1, gVuFinThread.Appels);
    EXPECT_EQ(thread->Id, gVuFinThread.Thread);
    EXPECT_FALSE(gVuFinThread.FinAnnoncee);
    EXPECT_EQ(1, appelsAvantOnTerminate);
    // The operating-system thread is gone with its thread-local data: nothing ran again.
    thread->Free();
    gThreadObserve = nullptr;
    EXPECT_EQ(1, gVuFinThread.Appels);
}

TEST_F(Finalisation, UneListeQuiRepousseSansFinEstAbandonnee) {
    if (essais::DansUnProcessusAPart()) return;
    TClasseFinalisable::RecenserFinalisation(&TFinSansFin::ClasseFinalisable,
                                             cfFinalisationPrecoce);
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
    // Each call registers the class again, so the list does not empty by itself; FinaliserTout
    // gives up after 101 calls instead of looping for ever.
    EXPECT_EQ(101, gAppelsRecenseur);
    // Still registered: the next finalisation calls it again.
    gAppelsRecenseur = 0;
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
    EXPECT_EQ(101, gAppelsRecenseur);
    TClasseFinalisable::LibererListes();
}

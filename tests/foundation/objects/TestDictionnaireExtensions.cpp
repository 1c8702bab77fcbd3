/*
 * Checks a dictionary of extensions found by GUID, the list of class and GUID descriptions, a
 * dictionary of objects by class, and the size computations for sets. Small interfaces and classes
 * declared here serve as entries, and destructors or an observer record what happens to them. Two
 * registries also exist as process-wide singletons: Finaliser drops the content and the next call
 * creates it anew. The extension singleton can be used from one thread alone, while the
 * description singleton has a critical section that its owner may enter again.
 */
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/Ensemble.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

// IInterface is a virtual base so that a class with several of these interfaces, such as
// TServiceAB, holds it once.
class IServiceA : public virtual IInterface {
    KT_INTERFACE(IServiceA, "{6A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}")
public:
    virtual int A() = 0;
};

class IServiceB : public virtual IInterface {
    KT_INTERFACE(IServiceB, "{7B2C3D4E-5F60-4182-93A4-B5C6D7E8F90A}")
public:
    virtual int B() = 0;
};

// Derives from an interface that has a GUID but has none of its own: the parent's GUID must not be
// found in its place.
class IServiceSansGuid : public virtual IServiceA {
    KT_INTERFACE_SANS_GUID(IServiceSansGuid)
};

// A and B return opposite numbers, so a call that reached the wrong interface would show in the
// sign.
class TServiceAB : public TObjetInterfacable, public virtual IServiceA, public virtual IServiceB {
    KT_CLASSE(TServiceAB, TObjetInterfacable)
public:
    explicit TServiceAB(int AValeur) : TObjetInterfacable(true), FValeur(AValeur) {}
    int A() override { return FValeur; }
    int B() override { return -FValeur; }

private:
    int FValeur;
};

// Provides IServiceA and nothing more; used to register an object under a GUID it cannot answer
// for.
class TServiceA : public TObjetInterfacable, public virtual IServiceA {
    KT_CLASSE(TServiceA, TObjetInterfacable)
public:
    TServiceA() : TObjetInterfacable(true) {}
    int A() override { return 1; }
};

// Plain keys that belong to no interface declared here. The dictionary accepts them, as it does
// not require a GUID to be that of the object's interface.
constexpr TGUID G1 = TGUID::Lire("{00000001-0000-0000-0000-000000000000}");
constexpr TGUID G2 = TGUID::Lire("{00000002-0000-0000-0000-000000000000}");
constexpr TGUID G3 = TGUID::Lire("{00000003-0000-0000-0000-000000000000}");

} // namespace

KT_DEFINIR_CLASSE(TServiceAB, TObjetInterfacable, IServiceA, IServiceB)
KT_DEFINIR_CLASSE(TServiceA, TObjetInterfacable, IServiceA)

TEST(DictionnaireExtensions, RechercheTypeeEtAbsence) {
    TDictionnaireExtensions dictionnaire;
    EXPECT_TRUE(dictionnaire.EstVide());
    Ref<IServiceA> service(Creer<TServiceAB>(5));
    // The GUID comes from the static type of the reference, here IServiceA. The next call
    // registers the same object under IServiceB, with the GUID given by hand.
    dictionnaire.Ajouter(service);
    dictionnaire.AjouterExtension(IServiceB::IID, service.Get());
    dictionnaire.AjouterExtension(G3, nullptr); // ignored
    EXPECT_FALSE(dictionnaire.Connait(G3));

    EXPECT_EQ(5, dictionnaire.Get<IServiceA>()->A());
    EXPECT_EQ(-5, dictionnaire.Get<IServiceB>()->B()); // queried for the GUID asked

    // True accepts absence and gives an empty reference. With false, as below, the search raises
    // an exception that names the GUID.
    EXPECT_FALSE(dictionnaire.Get<IServiceSansGuid>(true));
    EXPECT_EQ(TGUID{}, GuidDeTypeInterface<IServiceSansGuid>());
    try {
        dictionnaire.GetNonType(G1, false);
        FAIL();
    } catch (const EExtensionNonSupportee_GraveNePasIgnorer& e) {
        EXPECT_EQ(u"Extension non recensée {00000001-0000-0000-0000-000000000000}", e.Message);
    }
    EXPECT_EQ(nullptr, dictionnaire.GetNonType(G1, true));
}

TEST(DictionnaireExtensions, ExtensionQuiNeFournitPasLInterface) {
    TDictionnaireExtensions dictionnaire;
    Ref<IServiceA> seulementA(Creer<TServiceA>());
    // Registration does not check that the object provides the interface. The mismatch appears on
    // reading: Connait answers true because the GUID is there, but TryGet fails and leaves the
    // reference empty.
    dictionnaire.AjouterExtension(IServiceB::IID, seulementA.Get());
    Ref<IServiceB> b;
    EXPECT_TRUE(dictionnaire.Connait(IServiceB::IID));
    EXPECT_FALSE(dictionnaire.TryGet(b));
    EXPECT_FALSE(b);
}

TEST(DictionnaireExtensions, SuppressionSousTousSesGuidsEtDoublons) {
    TDictionnaireExtensions dictionnaire;
    Ref<IServiceA> x(Creer<TServiceAB>(1));
    Ref<IServiceA> y(Creer<TServiceAB>(2));
    // One object under two GUIDs, which matters for the removal below.
    dictionnaire.AjouterExtensions({G1, G2}, x.Get());
    dictionnaire.AjouterExtension(G3, y.Get());
    try {
        // The GUIDs are added one after the other: IServiceA::IID goes in, then G2 fails because x
        // already has it. The exception does not undo the first.
        dictionnaire.AjouterExtensions({IServiceA::IID, G2}, y.Get());
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(u"Doublons non autorisés", e.Message);
    }
    EXPECT_TRUE(dictionnaire.Connait(IServiceA::IID)); // registered before the duplicate

    // Removing one GUID takes the extension out under all its GUIDs, so G2 goes with G1. G3 stays,
    // as it leads to y.
    dictionnaire.SupprimerExtension(G1);
    EXPECT_FALSE(dictionnaire.Connait(G1));
    EXPECT_FALSE(dictionnaire.Connait(G2));
    EXPECT_TRUE(dictionnaire.Connait(G3));
    dictionnaire.SupprimerExtension(G1); // unregistered: nothing
    dictionnaire.Vider();
    EXPECT_TRUE(dictionnaire.EstVide());
}

// The observer hears what enters and what leaves, a refused duplicate and an absent removal
// never: a removal names the GUID asked for, then the others of the same extension.
TEST(DictionnaireExtensions, LObservateurEntendChaqueEntreeEtSortie) {
    TDictionnaireExtensions dictionnaire;
    std::vector<std::pair<TGUID, bool>> vus;
    dictionnaire.DefinirObservateur(
        [&vus](const TGUID& AIID, bool AAjout) { vus.emplace_back(AIID, AAjout); });
    Ref<IServiceA> x(Creer<TServiceAB>(1));
    Ref<IServiceA> y(Creer<TServiceAB>(2));
    dictionnaire.AjouterExtensions({G1, G2, G3}, x.Get());
    dictionnaire.AjouterExtension(IServiceA::IID, y.Get());
    // A null extension is ignored, so the observer hears nothing of it.
    dictionnaire.AjouterExtension(IServiceB::IID, nullptr);
    EXPECT_THROW(dictionnaire.AjouterExtension(G1, y.Get()), EListError);
    dictionnaire.SupprimerExtension(G2);
    dictionnaire.SupprimerExtension(G2);
    // Four entries (G1, G2, G3 and IServiceA::IID) and three exits, as removing G2 takes G1 and G3
    // along. The null extension, the duplicate and the second removal of G2 add nothing.
    ASSERT_EQ(7u, vus.size());
    const std::vector<std::pair<TGUID, bool>> ajouts(vus.begin(), vus.begin() + 4);
    EXPECT_EQ((std::vector<std::pair<TGUID, bool>>{
                  {G1, true}, {G2, true}, {G3, true}, {IServiceA::IID, true}}),
              ajouts);
    // The GUID asked for is reported first.
    EXPECT_EQ(std::make_pair(G2, false), vus[4]);
    // The other two in any order.
    EXPECT_FALSE(vus[5].second);
    EXPECT_FALSE(vus[6].second);
    EXPECT_TRUE((vus[5].first == G1 && vus[6].first == G3) ||
                (vus[5].first == G3 && vus[6].first == G1));
    // Once the observer is taken off, the removal goes unheard and the count stays at 7. It holds
    // a reference to vus, which is destroyed before the dictionary.
    dictionnaire.DefinirObservateur(nullptr);
    dictionnaire.SupprimerExtension(IServiceA::IID);
    EXPECT_EQ(7u, vus.size());
}

TEST(DictionnaireExtensions, LeRegistreDuProcessusAppartientAuPremierThread) {
    // This first use ties the registry to the thread of the test.
    TSingletonDictionnaireExtensions::AjouterExtensions({G1},
                                                        Ref<IServiceA>(Creer<TServiceA>()).Get());
    EXPECT_TRUE(TSingletonDictionnaireExtensions::Connait(G1));

    // Returns the message of the exception raised in a new thread. It is caught inside that
    // thread, because an exception leaving a thread's function ends the process, and the join
    // makes the message ready to read.
    auto essayerDepuisUnAutreThread = [] {
        String message;
        std::thread autre([&] {
            try {
                TSingletonDictionnaireExtensions::Connait(G1);
            } catch (const Exception& e) {
                message = e.Message;
            }
        });
        autre.join();
        return message;
    };
    EXPECT_EQ(u"On ne doit pas accéder aux extensions plusieurs threads.",
              essayerDepuisUnAutreThread());

    // Finalised and created again, it still belongs to the same thread.
    TSingletonDictionnaireExtensions::Finaliser();
    // The content went with the old registry, so G1 is unknown; the link to the thread was kept.
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(G1));
    EXPECT_EQ(u"On ne doit pas accéder aux extensions plusieurs threads.",
              essayerDepuisUnAutreThread());
}

// --- meta-information -------------------------------------------------------------------

namespace {
// A chain of three levels below TObject, to follow the parents from one description to the next.
class TNiveau1 : public TObject {
    KT_CLASSE(TNiveau1, TObject)
};
class TNiveau2 : public TNiveau1 {
    KT_CLASSE(TNiveau2, TNiveau1)
};
class TNiveau3 : public TNiveau2 {
    KT_CLASSE(TNiveau3, TNiveau2)
};
namespace autre {
// Another class with the same name as one above.
class TNiveau1 : public TObject {
    KT_CLASSE(TNiveau1, TObject)
};
} // namespace autre

// Notes its number in the journal when destroyed. The journal is not owned and has to outlive the
// object.
class TObjetPossede : public TObject {
    KT_CLASSE(TObjetPossede, TObject)
public:
    TObjetPossede(std::vector<int>* AJournal, int ANumero) : FJournal(AJournal), FNumero(ANumero) {}
    ~TObjetPossede() override { FJournal->push_back(FNumero); }

private:
    std::vector<int>* FJournal;
    int FNumero;
};
} // namespace

// The fourth definition gives autre::TNiveau1 the bare name TNiveau1, so two classes clash on
// purpose in searches by name.
KT_DEFINIR_CLASSE(TNiveau1, TObject)
KT_DEFINIR_CLASSE(TNiveau2, TNiveau1)
KT_DEFINIR_CLASSE(TNiveau3, TNiveau2)
KT_DEFINIR_CLASSE_NOMMEE(autre::TNiveau1, u"TNiveau1", TObject)
KT_DEFINIR_CLASSE(TObjetPossede, TObject)

namespace {
// Has no enumerators: its range, 0 to 39, comes from the declaration below. A set of 40 values
// needs 5 bytes, a size that storage rounds up.
enum class TypeQuarante : uint8_t {};
}
KT_INFOS_INTERVALLE(TypeQuarante, uint8_t, 0, 39)

TEST(MetaInfo, ClasseEtSesAncetresDecritsUneFois) {
    TListeMetaInfo liste;
    // Asking for the lowest class also gives access to the descriptions of its ancestors, up to
    // TObject, which has no parent. Names are kept in upper case.
    Ref<IMetaInfoClasse> info3 = liste.GetMetaInfoClasse(TNiveau3::ClassInfo());
    ASSERT_TRUE(info3);
    EXPECT_EQ(u"TNIVEAU3", info3->GetNom());
    Ref<IMetaInfoClasse> info2 = info3->GetParent();
    Ref<IMetaInfoClasse> info1 = info2->GetParent();
    Ref<IMetaInfoClasse> racine = info1->GetParent();
    EXPECT_EQ(TNiveau2::ClassInfo(), info2->GetClasse());
    EXPECT_EQ(TObject::ClassInfo(), racine->GetClasse());
    EXPECT_FALSE(racine->GetParent());
    EXPECT_EQ(u"TOBJECT", racine->GetNom());
    // Described once: a second request gives the same objects.
    EXPECT_EQ(info3, liste.GetMetaInfoClasse(TNiveau3::ClassInfo()));
    EXPECT_EQ(info1, liste.GetMetaInfoClasse(TNiveau1::ClassInfo()));
    EXPECT_FALSE(liste.GetMetaInfoClasse(nullptr));
    Ref<ICacheGuid> cache = Interroger<ICacheGuid>(info3);
    ASSERT_TRUE(cache);
    // A class description can hold a GUID, but here none is known, and reading it gives an empty
    // one.
    EXPECT_FALSE(cache->GetGuidConnu());
    EXPECT_TRUE(cache->GetGuid().EstVide());

    // By name, any case; two classes of one name share a key and are told apart by class.
    EXPECT_EQ(Ref<IMetaInfo>(info3), liste.GetMetaInfoParNom(u"tniveau3"));
    Ref<IMetaInfoClasse> homonyme = liste.GetMetaInfoClasse(autre::TNiveau1::ClassInfo());
    EXPECT_NE(info1, homonyme);
    // Now that two classes answer to this name, the search gives nothing rather than choosing one
    // of them. Before the homonym was described, info1 was the sole candidate.
    EXPECT_FALSE(liste.GetMetaInfoParNom(u"TNiveau1"));
    EXPECT_FALSE(liste.GetMetaInfoParNom(u"inconnue"));
}

TEST(MetaInfo, ParGuidAvecSesNoms) {
    TListeMetaInfo liste;
    const Ref<IMetaInfo> info = liste.GetMetaInfo(G1, u"IFSTout", {u"Alias"});
    EXPECT_EQ(u"IFSTout", info->GetNom());
    // The GUID is the key. The first request fixes the name and the aliases; a later one gets the
    // same object, and the names it brings are dropped, which is why "AutreNom" is not found.
    EXPECT_EQ(info, liste.GetMetaInfo(G1, u"AutreNom", {u"Encore"}));
    EXPECT_EQ(info, liste.GetMetaInfoParNom(u"ifstout"));
    EXPECT_EQ(info, liste.GetMetaInfoParNom(u"ALIAS"));
    EXPECT_FALSE(liste.GetMetaInfoParNom(u"AutreNom"));
    EXPECT_TRUE(Interroger<ICacheGuid>(info)->GetGuidConnu());
    // A TMetaInfo answers the description of its own class.
    EXPECT_EQ(TMetaInfo::ClassInfo(),
              Interroger<IAvecMetaInfoClasse>(info)->GetMetaInfoClasse()->GetClasse());
}

TEST(MetaInfo, SingletonEtSectionCritique) {
    TSingletonMetaInfo::EntrerSectionCritique();
    TSingletonMetaInfo::EntrerSectionCritique(); // re-entrant for its owner
    // Works while the section is held, as the calling thread is its owner.
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoClasse(TNiveau2::ClassInfo()));
    // Two entries call for two exits; with just one, the section would stay held.
    TSingletonMetaInfo::SortirSectionCritique();
    TSingletonMetaInfo::SortirSectionCritique();
    TSingletonMetaInfo::Finaliser();
    // The list was dropped by Finaliser, and this request builds a new one and describes the class
    // again.
    EXPECT_EQ(TNiveau2::ClassInfo(),
              TSingletonMetaInfo::GetMetaInfoClasse(TNiveau2::ClassInfo())->GetClasse());
}

TEST(DictionnaireObjetParClasse, LibereSesObjetsDernierEnPremier) {
    // Declared before the dictionary's block, since the owned objects write to it when the
    // dictionary is destroyed.
    std::vector<int> journal;
    auto* libre = new TObjetPossede(&journal, 0);
    {
        TDictionnaireObjetParClasse dictionnaire(false);
        // The last argument gives ownership: with true the dictionary deletes the object, with
        // false it stays with the caller.
        dictionnaire.EnregistrerObjet(TNiveau1::ClassInfo(), new TObjetPossede(&journal, 1), true);
        dictionnaire.EnregistrerObjet(TNiveau2::ClassInfo(), libre, false);
        dictionnaire.EnregistrerObjet(TNiveau3::ClassInfo(), new TObjetPossede(&journal, 3), true);
        // A class can be registered once; the refused attempt leaves the first entry in place, as
        // the next line shows.
        EXPECT_THROW(dictionnaire.EnregistrerObjet(TNiveau2::ClassInfo(), libre, false),
                     EListError);
        EXPECT_EQ(libre, dictionnaire.Get_(TNiveau2::ClassInfo()));
        try {
            dictionnaire.Get_(TObject::ClassInfo());
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(u"Classe non recensée TObject", e.Message);
        }
        // Here the second argument accepts an absent class for this call alone, and the answer is
        // null.
        EXPECT_EQ(nullptr, dictionnaire.Get_(TObject::ClassInfo(), true));
    }
    // Objects are freed from the last registered to the first: 3, then 1. Number 0 is missing
    // because it was registered without ownership; the test deletes it itself.
    EXPECT_EQ((std::vector<int>{3, 1}), journal);
    delete libre;
    // True in the constructor accepts absent classes for the whole dictionary, without the extra
    // argument.
    TDictionnaireObjetParClasse permissif(true);
    EXPECT_EQ(nullptr, permissif.Get_(TObject::ClassInfo()));
}

TEST(TailleEnsembles, StockageEtTaille) {
    // Expected storage for 0 to 10 bytes. Up to 8 the size goes up to the next of 1, 2, 4 or 8, so
    // 3 takes 4 and 5 takes 8; above 8 it is kept as it is, and 0 still takes 1.
    const int attendus[] = {1, 1, 2, 4, 4, 8, 8, 8, 8, 9, 10};
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(attendus[n], TailleStockage(n)) << n;
    EXPECT_EQ(16, TailleStockage(16));
    EXPECT_EQ(1, TailleEnsemble(0, 7, false));
    EXPECT_EQ(2, TailleEnsemble(0, 8, false));
    // Bytes are counted from the one that holds the lowest value, so 8 to 15 fit in a single byte
    // although the highest value is 15.
    EXPECT_EQ(1, TailleEnsemble(8, 15, false));
    EXPECT_EQ(4, TailleEnsemble(0, 31, true));
    // 40 values fill 5 bytes. True asks for the storage size, which rounds 5 up to 8; false gives
    // the bare 5.
    EXPECT_EQ(8, TailleEnsemble(0, 39, true));
    EXPECT_EQ(5, TailleEnsemble(0, 39, false));
    EXPECT_EQ(TypeInfo<TypeQuarante>(), TypeElementEnsemble(TypeInfo<Ensemble<TypeQuarante>>()));
    // Same result from the type information of a set, whose element type supplies the bounds 0 and
    // 39.
    EXPECT_EQ(8, TailleEnsemble(TypeInfo<Ensemble<TypeQuarante>>(), true));
    EXPECT_EQ(IServiceA::IID, GuidDeTypeInterface(TypeInfo<Ref<IServiceA>>()));
    EXPECT_TRUE(GuidDeTypeInterface(TypeInfo<Ref<IServiceSansGuid>>()).EstVide());
}

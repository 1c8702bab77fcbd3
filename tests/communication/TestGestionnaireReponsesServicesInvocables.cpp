/*
 * Checks the manager that ties each pending exchange to its subscriber by a number and passes on
 * answers, exceptions and ends. An exchange is registered first, may receive several callbacks,
 * and leaves the manager with its final answer, its exception or its end; what arrives for it
 * later is dropped. The subscribers write each delivery as a line in a shared journal, which the
 * tests compare. Other tests look at who owns the subscriber, the exception or the bytes at each
 * moment.
 */
#include "communication/GestionnaireReponsesServicesInvocables.h"

#include "communication/InvocateurInterlocuteur.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

std::string Utf8(const String& ATexte) {
    std::string r;
    for (Char c : ATexte)
        r.push_back(static_cast<char>(c)); // the tests' texts are ASCII
    return r;
}

// Writes each delivery as one line: "nom reponse m=… d=… f=…", "nom exception …",
// "nom fin erreur|ok message".
class TAbonneReponseEssai : public TObjetInterfacable,
                            public virtual IAbonneReponseServiceInvocable {
    KT_CLASSE(TAbonneReponseEssai, TObjetInterfacable)
public:
    // AJournal must outlive the deliveries. ADetruit, when given, is set by the destructor, which
    // lets a test see the moment the last reference goes.
    TAbonneReponseEssai(std::string ANom, TJournal* AJournal, bool* ADetruit = nullptr)
        : TObjetInterfacable(true), Nom(std::move(ANom)), Journal(AJournal), Detruit(ADetruit) {}
    ~TAbonneReponseEssai() override {
        if (Detruit != nullptr) *Detruit = true;
    }

    void SurReponse(int32_t AIndiceMethode, IContexteSerialisation*, const TBytes& ADonnees,
                    uint32_t AFlags) override {
        Journal->push_back(Nom + " reponse m=" + std::to_string(AIndiceMethode) + " d=" +
                           std::to_string(ADonnees.size()) + " f=" + std::to_string(AFlags));
        // Runs inside the delivery, after its line is written, so that a test can call the manager
        // again from there.
        if (Action) Action();
    }
    void SurException(std::unique_ptr<Exception> AException) override {
        Journal->push_back(Nom + " exception " + Utf8(AException->Message));
    }
    void SurFin(bool AErreur, const String& AMessage) override {
        Journal->push_back(Nom + " fin " + (AErreur ? "erreur " : "ok ") + Utf8(AMessage));
        // Raises after logging, so the journal shows the end even for a subscriber that fails in
        // it.
        if (EchecFin) throw Exception(u"echec fin");
    }

    std::string Nom;
    TJournal* Journal;
    bool* Detruit;
    bool EchecFin = false;
    std::function<void()> Action;
};

// Counts its live instances, to show that an undelivered exception is freed.
class EExceptionComptee : public Exception {
public:
    explicit EExceptionComptee(int* AVivantes) : Exception(u"comptee"), Vivantes(AVivantes) {
        ++*Vivantes;
    }
    ~EExceptionComptee() override { --*Vivantes; }
    int* Vivantes;
};

struct Montage {
    // Declared before the journal, hence destroyed after it. This relies on the manager releasing
    // its remaining subscribers without a delivery, which would write to a journal already gone.
    Ref<TGestionnaireReponsesServicesInvocables> gestionnaire{
        Creer<TGestionnaireReponsesServicesInvocables>()};
    TJournal journal;
    Ref<IAbonneReponseServiceInvocable> Abonne(const std::string& ANom) {
        return Ref<IAbonneReponseServiceInvocable>(Creer<TAbonneReponseEssai>(ANom, &journal));
    }
    // The temporary reference goes at the end of the statement, so from then on the manager alone
    // keeps the subscriber alive. Returns the number given to the exchange.
    int32_t Enregistrer(const std::string& ANom) {
        return gestionnaire->EnregistrerAbonne(Abonne(ANom).Get());
    }
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneReponseEssai, TObjetInterfacable, IAbonneReponseServiceInvocable)

TEST(GestionnaireReponses, LesIdsCommencentAUnEtRepartentAUnApresLeDernier) {
    Montage m;
    EXPECT_TRUE(m.gestionnaire->EstVide());
    EXPECT_EQ(1, m.Enregistrer("a"));
    EXPECT_EQ(2, m.Enregistrer("b"));
    // Sets the counter just below the largest signed 32-bit number: the next exchange gets
    // 2147483647, and the one after it must start again at 1.
    m.gestionnaire->SetDernierIdEchange(2147483646);
    EXPECT_EQ(2147483647, m.Enregistrer("c"));
    m.gestionnaire->TerminerEchange(1, false, u"");
    // Works because exchange 1 was ended just before. The count goes back to 1 and not to 0, which
    // TerminerEchange takes to mean all exchanges.
    EXPECT_EQ(1, m.Enregistrer("d"));
    // Id 2 is still pending after the full turn: refused, nothing registered.
    EXPECT_EQ(u"Doublons non autorisés", essais::MessageDe([&] { m.Enregistrer("e"); }));
    m.gestionnaire->TerminerEchange(0, false, u"");
    // Sorted on a copy, so that the check does not depend on the order in which the exchanges are
    // ended together.
    EXPECT_EQ((TJournal{"a fin ok ", "b fin ok ", "c fin ok ", "d fin ok "}), [&] {
        TJournal j = m.journal;
        std::sort(j.begin(), j.end());
        return j;
    }());
    // The next id after the refused one goes on from there.
    EXPECT_EQ(3, m.Enregistrer("f"));
}

// The entry of an ended exchange is kept for the next one: a refused id neither holds the
// refused subscriber nor spoils the entry, and the other exchanges keep theirs.
TEST(GestionnaireReponses, LEntreeGardeeDUnEchangeFiniSertAuSuivant) {
    Montage m;
    EXPECT_EQ(1, m.Enregistrer("a"));
    EXPECT_EQ(2, m.Enregistrer("b"));
    m.gestionnaire->TerminerEchange(2, false, u"");
    // The next number is then 1, which a still holds, so the registration is refused. The one
    // after that is 2, whose exchange has ended and whose entry is free again.
    m.gestionnaire->SetDernierIdEchange(0);
    bool detruit = false;
    {
        const Ref<IAbonneReponseServiceInvocable> refuse(
            Creer<TAbonneReponseEssai>("e", &m.journal, &detruit));
        EXPECT_EQ(u"Doublons non autorisés",
                  essais::MessageDe([&] { m.gestionnaire->EnregistrerAbonne(refuse.Get()); }));
    }
    // The block's reference was the last one: a manager that had kept the refused subscriber would
    // leave this false.
    EXPECT_TRUE(detruit);
    EXPECT_EQ(2, m.Enregistrer("f"));
    m.gestionnaire->TransmettreReponse(2, -1, nullptr, TBytes{7}, 0);
    // Method index -1 marks the final answer, even with no data: the exchange ends with it, and no
    // separate call to TerminerEchange is needed.
    m.gestionnaire->TransmettreReponse(1, -1, nullptr, TBytes{}, 0);
    EXPECT_TRUE(m.gestionnaire->EstVide());
    EXPECT_EQ((TJournal{"b fin ok ", "f reponse m=-1 d=1 f=0", "f fin ok ",
                        "a reponse m=-1 d=0 f=0", "a fin ok "}),
              m.journal);
}

TEST(GestionnaireReponses, UneReponseFinaleDonneLesDonneesPuisLaFinUneSeuleFois) {
    Montage m;
    const int32_t id = m.Enregistrer("a");
    // The flags reach the subscriber unchanged: 0x1020 is 4096 + 32, the 4128 in the journal.
    m.gestionnaire->TransmettreReponse(id, -1, nullptr, TBytes{1, 2, 3}, 0x1020);
    EXPECT_TRUE(m.gestionnaire->EstVide());
    // The number is no longer pending, so these three late calls are ignored without raising, and
    // the journal keeps its two lines.
    m.gestionnaire->TransmettreReponse(id, -1, nullptr, TBytes{4}, 0);
    m.gestionnaire->TransmettreException(id, std::make_unique<Exception>(u"tard"));
    m.gestionnaire->TerminerEchange(id, true, u"tard");
    EXPECT_EQ((TJournal{"a reponse m=-1 d=3 f=4128", "a fin ok "}), m.journal);
}

TEST(GestionnaireReponses, UneReponseAPrendre) {
    // A subscriber that does not take the bytes sees them as a final response and leaves
    // them; the synchronous one moves them out, without a copy; an id not pending leaves
    // them too.
    Montage m;
    const int32_t id = m.Enregistrer("a");
    TBytes donnees{1, 2, 3};
    m.gestionnaire->TransmettreReponseAPrendre(id, nullptr, donnees, 0x1020);
    EXPECT_EQ((TJournal{"a reponse m=-1 d=3 f=4128", "a fin ok "}), m.journal);
    EXPECT_EQ((TBytes{1, 2, 3}), donnees);
    EXPECT_TRUE(m.gestionnaire->EstVide());

    Ref<TAbonneReponseServiceInvocableSynchrone> synchrone(
        Creer<TAbonneReponseServiceInvocableSynchrone>(false));
    const int32_t autre = m.gestionnaire->EnregistrerAbonne(synchrone.Get());
    // One above the number just given, so nobody is waiting for it and the bytes must stay with
    // the caller.
    m.gestionnaire->TransmettreReponseAPrendre(autre + 1, nullptr, donnees, 0);
    EXPECT_EQ(3u, donnees.size());
    TBytes grand(70000, 7);
    // The address is noted before the hand-over: finding it again in the received vector proves
    // that the buffer was moved through, where equal contents would not rule out a copy.
    const uint8_t* octets = grand.data();
    m.gestionnaire->TransmettreReponseAPrendre(autre, nullptr, grand, 0);
    EXPECT_TRUE(grand.empty());
    EXPECT_TRUE(synchrone->Termine());
    TBytes recue;
    Ref<TAttenteBloquante> attente(Creer<TAttenteBloquante>());
    synchrone->Attendre(recue, attente.Get(), 10);
    EXPECT_EQ(octets, recue.data());
    EXPECT_EQ(70000u, recue.size());
}

// An index other than -1 is a callback, and any number of them leave the exchange pending. An
// empty one does not end it either: the index decides, not the size of the data.
TEST(GestionnaireReponses, LesRappelsLaissentLEchangeOuvertJusquASaFin) {
    Montage m;
    const int32_t id = m.Enregistrer("a");
    m.gestionnaire->TransmettreReponse(id, 5, nullptr, TBytes{9}, 0);
    m.gestionnaire->TransmettreReponse(id, 5, nullptr, TBytes{}, 0);
    EXPECT_FALSE(m.gestionnaire->EstVide());
    m.gestionnaire->TerminerEchange(id, false, u"");
    EXPECT_TRUE(m.gestionnaire->EstVide());
    EXPECT_EQ((TJournal{"a reponse m=5 d=1 f=0", "a reponse m=5 d=0 f=0", "a fin ok "}), m.journal);
}

TEST(GestionnaireReponses, UneExceptionEstRemiseAvecLaFinOuLibereeSansAbonne) {
    Montage m;
    const int32_t id = m.Enregistrer("a");
    // One call gives the subscriber the exception and then its end, and closes the exchange. The
    // end itself is marked ok, so a subscriber learns of the failure from SurException and not
    // from the flag of SurFin.
    m.gestionnaire->TransmettreException(id, std::make_unique<Exception>(u"refus"));
    EXPECT_TRUE(m.gestionnaire->EstVide());
    EXPECT_EQ((TJournal{"a exception refus", "a fin ok "}), m.journal);

    int vivantes = 0;
    // Tries both ways of having no subscriber: an exchange already ended, and number 77, which was
    // not given out. The manager owns the exception once it is passed, so it has to free it here,
    // and the count returns to 0.
    EXPECT_NO_THROW(
        m.gestionnaire->TransmettreException(id, std::make_unique<EExceptionComptee>(&vivantes)));
    EXPECT_NO_THROW(
        m.gestionnaire->TransmettreException(77, std::make_unique<EExceptionComptee>(&vivantes)));
    EXPECT_EQ(0, vivantes);
    EXPECT_EQ(2u, m.journal.size());
}

TEST(GestionnaireReponses, TerminerToutFinitChaqueEchangeUneFois) {
    Montage m;
    // Ending everything when nothing is pending is allowed and delivers nothing.
    m.gestionnaire->TerminerEchange(0, true, u"ferme");
    EXPECT_TRUE(m.journal.empty());
    for (const char* nom : {"a", "b", "c"})
        m.Enregistrer(nom);
    m.gestionnaire->TerminerEchange(0, true, u"ferme");
    std::sort(m.journal.begin(), m.journal.end());
    EXPECT_EQ((TJournal{"a fin erreur ferme", "b fin erreur ferme", "c fin erreur ferme"}),
              m.journal);
    EXPECT_TRUE(m.gestionnaire->EstVide());
}

// A subscriber that raises in its end still lets the others end; the failure reaches the
// caller.
TEST(GestionnaireReponses, TerminerToutMalgreUnAbonneQuiLeve) {
    Montage m;
    Ref<TAbonneReponseEssai> leve(Creer<TAbonneReponseEssai>("x", &m.journal));
    leve->EchecFin = true;
    m.Enregistrer("a");
    m.gestionnaire->EnregistrerAbonne(leve.Get());
    m.Enregistrer("b");
    EXPECT_EQ(u"echec fin",
              essais::MessageDe([&] { m.gestionnaire->TerminerEchange(0, true, u"f"); }));
    // Three lines: x logs its end before raising, and a and b get theirs whichever comes first.
    EXPECT_EQ(3u, m.journal.size());
    // The exchange of the subscriber that raised is removed too, so a second call would not end it
    // again.
    EXPECT_TRUE(m.gestionnaire->EstVide());
}

// Recent means registered since the last call to OublierEchangesRecents. Interrupting ends those
// with an error and leaves the older ones waiting, so a failure in one stage of the work does not
// touch exchanges that were already under way.
TEST(GestionnaireReponses, InterrompreNeFinitQueLesEchangesRecents) {
    Montage m;
    m.Enregistrer("ancien");
    m.gestionnaire->OublierEchangesRecents();
    m.Enregistrer("r1");
    m.Enregistrer("r2");
    m.gestionnaire->InterrompreEchangesRecents(u"echec annexes");
    // The first interruption used up the recent exchanges, so this second one finds none and its
    // message does not appear.
    m.gestionnaire->InterrompreEchangesRecents(u"encore");
    EXPECT_EQ((TJournal{"r1 fin erreur echec annexes", "r2 fin erreur echec annexes"}), m.journal);
    EXPECT_FALSE(m.gestionnaire->EstVide());
    // Forgetting leaves the exchanges pending.
    m.Enregistrer("r3");
    m.gestionnaire->OublierEchangesRecents();
    m.gestionnaire->InterrompreEchangesRecents(u"rien");
    EXPECT_EQ(2u, m.journal.size());
}

// The manager holds the subscriber during a delivery: one whose last outside reference goes
// meanwhile lives until the delivery ends; one still registered at destruction is released
// without an end.
TEST(GestionnaireReponses, LAbonneVitPendantSaLivraisonEtEstRelacheALaDestruction) {
    Montage m;
    bool detruit = false;
    Ref<TAbonneReponseEssai> abonne(Creer<TAbonneReponseEssai>("a", &m.journal, &detruit));
    const int32_t id = m.gestionnaire->EnregistrerAbonne(abonne.Get());
    // A bare pointer, because the action below clears the reference through which the subscriber
    // would otherwise be reached.
    TAbonneReponseEssai* brut = abonne.Get();
    // Takes away both holds in the middle of the delivery: the test's own reference, then the
    // registration, by ending the exchange from within. What keeps the subscriber alive until its
    // SurReponse returns is the reference held by the running delivery.
    brut->Action = [&] {
        abonne = nullptr;
        m.gestionnaire->TerminerEchange(id, false, u"dedans");
        EXPECT_FALSE(detruit);
    };
    m.gestionnaire->TransmettreReponse(id, 4, nullptr, {}, 0);
    // The delivery has returned and let go of the last reference.
    EXPECT_TRUE(detruit);
    EXPECT_EQ((TJournal{"a reponse m=4 d=0 f=0", "a fin ok dedans"}), m.journal);

    bool detruit2 = false;
    // The temporary reference ends with this statement, so the subscriber lives through its
    // registration alone.
    m.gestionnaire->EnregistrerAbonne(
        Ref<IAbonneReponseServiceInvocable>(Creer<TAbonneReponseEssai>("b", &m.journal, &detruit2))
            .Get());
    m.gestionnaire = nullptr;
    EXPECT_TRUE(detruit2);
    // Still the two lines of a: b was released without being told of an end.
    EXPECT_EQ(2u, m.journal.size());
}

// An answer behind a header of the floors below: the synchronous subscriber gives it where it
// stands with its start, or without the header through Attendre; a subscriber that copies
// sees it without the header.
TEST(GestionnaireReponses, UneReponsePriseDerriereSonEnTete) {
    Montage m;
    const int32_t id = m.Enregistrer("a");
    TBytes donnees{0, 0, 0, 0, 0, 1, 2, 3};
    // The last argument is the length of the header: 8 bytes less 5 gives the 3 that the copying
    // subscriber sees.
    m.gestionnaire->TransmettreReponseAPrendre(id, nullptr, donnees, 0, 5);
    EXPECT_EQ((TJournal{"a reponse m=-1 d=3 f=0", "a fin ok "}), m.journal);

    Ref<TAttenteBloquante> attente(Creer<TAttenteBloquante>());
    for (const bool surPlace : {true, false}) {
        SCOPED_TRACE(surPlace ? "sur place" : "sans l'en-tête");
        Ref<TAbonneReponseServiceInvocableSynchrone> synchrone(
            Creer<TAbonneReponseServiceInvocableSynchrone>(false));
        const int32_t echange = m.gestionnaire->EnregistrerAbonne(synchrone.Get());
        TBytes grand(70000, 7);
        // Marks the last byte of the header. If one byte too few were removed, a 9 would stand at
        // the front of the answer, among the sevens expected.
        grand[4] = 9;
        const uint8_t* octets = grand.data();
        m.gestionnaire->TransmettreReponseAPrendre(echange, nullptr, grand, 0, 5);
        TBytes recue;
        // Starts at a value that is not the expected one, so the check shows that AttendreSurPlace
        // did set it.
        size_t debut = 99;
        if (surPlace) {
            // In place, the caller gets the whole vector, header included, and must start reading
            // at debut. This saves moving nearly 70000 bytes down.
            synchrone->AttendreSurPlace(recue, debut, attente.Get(), 10);
            EXPECT_EQ(5u, debut);
            EXPECT_EQ(octets, recue.data()); // neither copied nor moved down
            EXPECT_EQ(70000u, recue.size());
        } else {
            // Attendre gives the answer without its header: 70000 less 5 is 69995 bytes.
            synchrone->Attendre(recue, attente.Get(), 10);
            EXPECT_EQ(69995u, recue.size());
            EXPECT_EQ(TBytes(69995, 7), recue);
        }
    }
}

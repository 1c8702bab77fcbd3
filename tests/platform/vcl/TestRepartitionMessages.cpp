/*
 * Checks how a message given to an object finds its handler: the table of its own class, then
 * those of its ancestors, then DefaultHandler. Two small classes, one derived from the other, add
 * a label to the shared gTrace and work on Result, so a test can compare both the path taken and
 * the answer. Other tests put another WindowProc in front of the tables and follow the window
 * handle from its creation to the end of its object. gTrace outlives the tests, so it has to be
 * cleared before a trace is compared.
 */
#include "platform/vcl/RepartitionMessages.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t WM_ESSAI_COMMUN = WM_USER + 1;
constexpr uint32_t WM_ESSAI_BASE = WM_USER + 2;
// In neither class's table, so it must reach DefaultHandler.
constexpr uint32_t WM_ESSAI_AUCUN = WM_USER + 3;

std::vector<std::string> gTrace;

class TBaseEssai : public TComposantMessages {
    KT_CLASSE(TBaseEssai, TComposantMessages)
    KT_TABLE_MESSAGES(TBaseEssai)
public:
    using TComposantMessages::TComposantMessages;
    void DefaultHandler(TMessage& AMessage) override {
        gTrace.push_back("défaut");
        AMessage.Result = -1;
    }

private:
    void Commun(TMessage& AMessage) {
        gTrace.push_back("base.commun");
        // Adds instead of assigning, so the result tells the route: 0 + 10 when reached directly,
        // 1 + 10 = 11 after the derived handler.
        AMessage.Result += 10;
    }
    void Base(TMessage& AMessage) {
        gTrace.push_back("base.base");
        AMessage.Result = static_cast<LRESULT>(AMessage.WParam + AMessage.LParam);
    }
};
KT_DEFINIR_CLASSE(TBaseEssai, TComposantMessages)
KT_DEFINIR_MESSAGES(TBaseEssai, KT_MESSAGE(WM_ESSAI_COMMUN, Commun),
                    KT_MESSAGE(WM_ESSAI_BASE, Base))

class TDeriveeEssai : public TBaseEssai {
    KT_CLASSE(TDeriveeEssai, TBaseEssai)
    KT_TABLE_MESSAGES(TDeriveeEssai)
public:
    using TBaseEssai::TBaseEssai;

private:
    // Its own part, then the ancestor's, as a message method calling inherited.
    void Commun(TMessage& AMessage) {
        gTrace.push_back("dérivée.commun");
        AMessage.Result = 1;
        // Naming this class makes the search go on above it. The same message is passed along, so
        // the ancestor finds the 1 set here.
        DispatchHerite(TDeriveeEssai::ClassInfo(), AMessage);
    }
    void Timer(TMessage& AMessage) {
        gTrace.push_back("dérivée.timer");
        // Result is not touched here: the -1 expected for the derived class can only come from
        // DefaultHandler.
        DispatchHerite(TDeriveeEssai::ClassInfo(), AMessage);
    }
};
KT_DEFINIR_CLASSE(TDeriveeEssai, TBaseEssai)
KT_DEFINIR_MESSAGES(TDeriveeEssai, KT_MESSAGE(WM_ESSAI_COMMUN, Commun), KT_MESSAGE(WM_TIMER, Timer))

struct TCasRepartition {
    bool Derivee;
    uint32_t Message;
    std::vector<std::string> Trace;
    LRESULT Resultat;
};

} // namespace

TEST(RepartitionMessages, TableDeLaClassePuisAncetresPuisDefaut) {
    const TCasRepartition cas[] = {
        {false, WM_ESSAI_COMMUN, {"base.commun"}, 10},
        {false, WM_ESSAI_BASE, {"base.base"}, 7},
        {false, WM_ESSAI_AUCUN, {"défaut"}, -1},
        {false, WM_TIMER, {"défaut"}, -1},
        {true, WM_ESSAI_COMMUN, {"dérivée.commun", "base.commun"}, 11},
        {true, WM_ESSAI_BASE, {"base.base"}, 7},
        {true, WM_ESSAI_AUCUN, {"défaut"}, -1},
        // No ancestor handles it: inherited ends in the default handler.
        {true, WM_TIMER, {"dérivée.timer", "défaut"}, -1},
    };
    for (const TCasRepartition& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Derivee << " " << c.Message);
        TBaseEssai* objet = c.Derivee ? Creer<TDeriveeEssai>(nullptr) : Creer<TBaseEssai>(nullptr);
        // Cleared after the object is made, so the trace holds only what Perform causes.
        gTrace.clear();
        EXPECT_EQ(c.Resultat, objet->Perform(c.Message, 3, 4));
        EXPECT_EQ(c.Trace, gTrace);
        objet->Free();
    }
}

TEST(RepartitionMessages, ProcedureRemplaceeVoitLesMessagesAvantLaClasse) {
    TDeriveeEssai* objet = Creer<TDeriveeEssai>(nullptr);
    // Taken before the replacement: calling objet->WindowProc from inside the new procedure would
    // call that procedure again without end.
    const TWndMethod ancienne = objet->WindowProc;
    objet->WindowProc = [&](TMessage& AMessage) {
        gTrace.push_back("sous-classe");
        if (AMessage.Msg == WM_ESSAI_BASE) {
            AMessage.Result = 99; // kept from the class
            return;
        }
        ancienne(AMessage);
    };
    gTrace.clear();
    EXPECT_EQ(99, objet->Perform(WM_ESSAI_BASE, 3, 4));
    EXPECT_EQ(11, objet->Perform(WM_ESSAI_COMMUN, 0, 0));
    EXPECT_EQ(
        (std::vector<std::string>{"sous-classe", "sous-classe", "dérivée.commun", "base.commun"}),
        gTrace);
    // The handle's messages take the same procedure.
    gTrace.clear();
    EXPECT_EQ(99, SendMessage(objet->Handle(), WM_ESSAI_BASE, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"sous-classe"}, gTrace);
    objet->Free();
}

TEST(RepartitionMessages, PoigneeCreeALaDemandeEtRetireeAvecLObjet) {
    TBaseEssai* objet = Creer<TBaseEssai>(nullptr);
    EXPECT_FALSE(objet->HandleAllocated());
    const HWND handle = objet->Handle();
    EXPECT_TRUE(objet->HandleAllocated());
    EXPECT_EQ(handle, objet->Handle());
    EXPECT_TRUE(plateforme::FenetreValide(handle));
    objet->Free();
    EXPECT_FALSE(plateforme::FenetreValide(handle));
    // Set to 0 first, so the error read below must come from this SendMessage to a dead handle.
    plateforme::SetLastError(0);
    EXPECT_EQ(0, SendMessage(handle, WM_ESSAI_BASE, 1, 2));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, plateforme::GetLastError());
}

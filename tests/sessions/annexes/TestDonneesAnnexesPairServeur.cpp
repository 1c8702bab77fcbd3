// The caller's session and languages travelling with real calls from the console to the
// simulated administered server (tests/peers/) over a channel: the server runs the method
// under them, puts its own state back after the call, and refuses a session that is not the
// calling interlocutor's.

#include "sessions/manager/I_GestionSessionsUtilisateurs.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"
#include "tests/communication/EssaisPairServeur.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/peers/SessionsPair.h"
#include "tests/sessions/annexes/EssaisAnnexes.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

// Over TCP, the channel key set on both ends once the server is known: a service whose calls
// carry the session is not sealed with the fixed cipher, so its channel needs a key of its own.
class DonneesAnnexesPairServeur_ : public EssaiPairServeur {
protected:
    void SetUp() override {
        EssaiPairServeur::SetUp();
        pair_serveur::DeclarerSessions();
    }
    void TearDown() override {
        FOuverture = nullptr;
        FSessionAppel = nullptr;
        EssaiPairServeur::TearDown();
    }

    // Connected, the server's sessions services offered, then its proxies and annex data
    // loaded through a context that gives the pieces the console's manager.
    void Demarrer() {
        ASSERT_NO_FATAL_FAILURE(ConnecterTcp(false));
        ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KSessions));
        ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
        FDistant = ImageDuServeur();
        ASSERT_NO_FATAL_FAILURE(InstallerCleCanal(KCleCanalHexa));
        const Ref<IInterface> contexte(
            Creer<TContexteSerialisationSessionUtilisateur>(FConsole.Gestion()));
        FDistant->SetSourceContexteSerialisation(contexte.Get());
        FDistant->ChargerProxies(nullptr);
        ASSERT_TRUE(FDistant->ProxiesCharges());
        ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FOuverture));
        ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FSessionAppel));
    }

    // A session opened on the server, known to the console under the same identifier and
    // made its current one.
    TGUID OuvrirEtRendreCourante(bool AEtrangere) {
        const TGUID id = FOuverture->Ouvrir(AEtrangere);
        FConsole.OuvrirClient(id, FInterlocuteur->GetIdentifiant(), true);
        EXPECT_EQ(id, FConsole.Gestion()->GetIdSessionCourante());
        return id;
    }

    pair_serveur::TBancSessions FConsole;
    Ref<IOuvertureSessionsPair> FOuverture;
    Ref<ISessionAppelPair> FSessionAppel;
};

// The method runs under the console's current session and its thread's languages (merged with
// the fallbacks); between calls the server has no current session again, also after a method
// that raised; a session of another interlocutor is refused with its short hash and leaves
// nothing behind; the channel serves on.
TEST_F(DonneesAnnexesPairServeur_, LAppelPorteLaSessionEtLesLanguesDeLaConsole) {
    essais::TLanguesFixees langues({2057, 1036}, {1036});
    Demarrer();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TGUID{}, FOuverture->Courante());

    const TGUID propre = OuvrirEtRendreCourante(false);
    EXPECT_EQ(SessionsGelees::EmpreinteCourte(propre) + u"|2057,9,1036,12",
              FSessionAppel->Decrire());
    EXPECT_EQ(TGUID{}, FOuverture->Courante());

    EXPECT_EQ(u"échec sous session",
              essais::MessageDeClasse<EErreurPairServeur>([&] { FSessionAppel->Echouer(); }));
    EXPECT_EQ(TGUID{}, FOuverture->Courante());

    const TGUID etrangere = OuvrirEtRendreCourante(true);
    EXPECT_EQ(u"Erreur. Session utilisateur " + SessionsGelees::EmpreinteCourte(etrangere) +
                  u" invalide",
              essais::MessageDe([&] { FSessionAppel->Decrire(); }));
    EXPECT_EQ(TGUID{}, FOuverture->Courante());

    FConsole.Gestion()->ActiverSession(propre, true);
    {
        essais::TLanguesFixees autres({3082}, {1036}, "de_DE.UTF-8");
        EXPECT_EQ(SessionsGelees::EmpreinteCourte(propre) + u"|3082,10,1036,12,1031,7",
                  FSessionAppel->Decrire());
    }
    EXPECT_TRUE(FCanaux->Raisons.empty()) << plateforme::EnUtf8(FCanaux->Raisons.front());
}

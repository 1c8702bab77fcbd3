// The whole annex block of the sessions, written by one sessions manager (the console's) and
// read by a second (a server's), applied for one call and undone after it.

#include "communication/GestionDonneesAnnexesComposee.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/system/LanguesPreferees.h"
#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "tests/peers/SessionsPair.h"
#include "tests/sessions/annexes/EssaisAnnexes.h"

#include <gtest/gtest.h>

#include <functional>

using essais::FormateurAnnexes;
using essais::OctetsEcrits;
using essais::TLanguesFixees;
using Langues = std::vector<uint16_t>;

namespace {

const TGUID KIdSession = StringToGUID(u"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}");
const TGUID KIdPrecedente = StringToGUID(u"{0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9}");
const TGUID KConsole = StringToGUID(u"{11111111-2222-4333-8444-555555555555}");
const TGUID KAutre = StringToGUID(u"{99999999-8888-4777-8666-555555555555}");

// The session GUID as the formatter writes it, then the console thread's 2057 and 1036 merged
// with the process's 1036 and the user's French: 2057, 9, 1036, 12.
const TBytes KPieceSession{0x3B, 0x2A, 0x1C, 0x6F, 0x5E, 0x4D, 0x60, 0x4F,
                           0x81, 0x72, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8};
const TBytes KPieceLangues{4, 0, 0, 0, 0x09, 0x08, 0x09, 0x00, 0x0C, 0x04, 0x0C, 0x00};
const Langues KLanguesConsole{2057, 9, 1036, 12};

TBytes Concatener(const TBytes& A, const TBytes& B) {
    TBytes r = A;
    r.insert(r.end(), B.begin(), B.end());
    return r;
}

// The two pieces in the order a server composes them.
Ref<TGestionDonneesAnnexesComposee>
Annexes(IGestionSessionsUtilisateurs* AGestion,
        TGestionDonneesAnnexesSession::TypeIdentificationAppelant AAppelant = nullptr) {
    Ref<TGestionDonneesAnnexesSession> session(Creer<TGestionDonneesAnnexesSession>());
    session->SetGestionSessions(AGestion);
    if (AAppelant) session->SetIdentificationAppelant(std::move(AAppelant));
    Ref<TGestionDonneesAnnexesComposee> annexes(Creer<TGestionDonneesAnnexesComposee>());
    annexes->AjouterGestion(session.Get());
    annexes->AjouterGestion(
        Ref<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesPreferencesLinguistiques>()).Get());
    return annexes;
}

// The console's block: its current session and its thread's languages.
TBytes BlocConsole(uint32_t AAutorisations) {
    pair_serveur::TBancSessions console;
    console.OuvrirClient(KIdSession, KConsole, true);
    TLanguesFixees langues({2057, 1036}, {1036});
    auto formateur = FormateurAnnexes();
    Annexes(console.Gestion())->EcrireDonneesAnnexes(formateur.get(), AAutorisations);
    return OctetsEcrits(*formateur);
}

// What the serving side does around a method: read the block, begin, run, end with the
// outcome, the failure going on.
void Appliquer(IGestionDonneesAnnexes* AAnnexes, const TBytes& ABloc,
               const std::function<void()>& AMethode) {
    auto formateur = FormateurAnnexes(ABloc);
    Ref<ITransactionBackendServices> transaction;
    AAnnexes->OuvrirTransaction(transaction, formateur.get(), 0);
    ASSERT_TRUE(transaction);
    EXPECT_EQ(static_cast<int64_t>(ABloc.size()), formateur->GetFlux()->Position());
    transaction->Debuter(nullptr);
    try {
        AMethode();
    } catch (...) {
        transaction->Terminer(false);
        throw;
    }
    transaction->Terminer(true);
}

} // namespace

// Both pieces in the composite's order; each option bit leaves out what it excludes, the
// other bits nothing.
TEST(DonneesAnnexesEntreGestionnaires, OctetsDuBlocEtBitsDExclusion) {
    const TBytes complet = Concatener(KPieceSession, KPieceLangues);
    EXPECT_EQ((TBytes{0x3B, 0x2A, 0x1C, 0x6F, 0x5E, 0x4D, 0x60, 0x4F, 0x81, 0x72,
                      0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0x04, 0x00, 0x00, 0x00,
                      0x09, 0x08, 0x09, 0x00, 0x0C, 0x04, 0x0C, 0x00}),
              complet);
    const struct {
        uint32_t Autorisations;
        TBytes Bloc;
    } cas[] = {
        {0, complet},
        {0x100, KPieceLangues},
        {0x800000, KPieceLangues},
        {0x800100, KPieceLangues},
        {0x10, {}},
        {0x110, {}},
        {0x8000, complet},
        {0x400, complet},
        {0xFF7FFEEF, complet},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Autorisations);
        EXPECT_EQ(c.Bloc, BlocConsole(c.Autorisations));
    }
}

// The server's manager has its own current session; during the call the received session is
// current and the received languages are the thread's, and after it the previous session (with
// its level) and languages come back, whether the method returned or raised.
TEST(DonneesAnnexesEntreGestionnaires, LeBlocRecuSAppliquePourUnAppelPuisSeDefait) {
    const TBytes bloc = BlocConsole(0);
    for (bool leve : {false, true}) {
        SCOPED_TRACE(leve ? "levée" : "réussite");
        pair_serveur::TBancSessions serveur;
        IGestionSessionsUtilisateurs* gestion = serveur.Gestion();
        serveur.OuvrirClient(KIdPrecedente, KAutre, true);
        serveur.OuvrirClient(KIdSession, KConsole, false);
        TLanguesFixees langues({3082}, {1036});
        const TypeEtatSessionCourante avant = gestion->GetEtatSessionCourante();
        ASSERT_EQ(KIdPrecedente, avant.IdSession);

        const Ref<TGestionDonneesAnnexesComposee> annexes =
            Annexes(gestion, [] { return KConsole; });
        bool execute = false;
        const auto methode = [&] {
            execute = true;
            EXPECT_EQ(KIdSession, gestion->GetIdSessionCourante());
            EXPECT_EQ(KLanguesConsole, plateforme::LanguesThread());
            if (leve) throw Exception(u"échec de la méthode");
        };
        if (leve) {
            EXPECT_THROW(Appliquer(annexes.Get(), bloc, methode), Exception);
        } else {
            Appliquer(annexes.Get(), bloc, methode);
        }
        EXPECT_TRUE(execute);
        const TypeEtatSessionCourante apres = gestion->GetEtatSessionCourante();
        EXPECT_EQ(avant.IdSession, apres.IdSession);
        EXPECT_EQ(avant.Niveau, apres.Niveau);
        EXPECT_EQ(Langues{3082}, plateforme::LanguesThread());
    }
}

// A received session is taken only from the interlocutor it belongs to: another caller, an
// unknown caller or a session the server does not know is refused with the identifier's short
// hash, before the method and before anything (session or languages) changed.
TEST(DonneesAnnexesEntreGestionnaires, UneSessionDUnAutreInterlocuteurEstRefusee) {
    const TBytes bloc = BlocConsole(0);
    const struct {
        const char* Nom;
        TGUID Appelant;
        bool Connue;
    } cas[] = {
        {"autre appelant", KAutre, true},
        {"appelant inconnu", TGUID{}, true},
        {"session inconnue", KConsole, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        pair_serveur::TBancSessions serveur;
        IGestionSessionsUtilisateurs* gestion = serveur.Gestion();
        serveur.OuvrirClient(KIdPrecedente, KAutre, true);
        if (c.Connue) serveur.OuvrirClient(KIdSession, KConsole, false);
        TLanguesFixees langues({3082}, {1036});
        const TGUID appelant = c.Appelant;
        const Ref<TGestionDonneesAnnexesComposee> annexes =
            Annexes(gestion, [appelant] { return appelant; });
        bool execute = false;
        try {
            Appliquer(annexes.Get(), bloc, [&] { execute = true; });
            ADD_FAILURE() << "acceptée";
        } catch (const Exception& e) {
            EXPECT_EQ(u"Erreur. Session utilisateur 3C0BFF78 invalide", e.Message);
        }
        EXPECT_FALSE(execute);
        EXPECT_EQ(KIdPrecedente, gestion->GetIdSessionCourante());
        EXPECT_EQ(Langues{3082}, plateforme::LanguesThread());
    }
}

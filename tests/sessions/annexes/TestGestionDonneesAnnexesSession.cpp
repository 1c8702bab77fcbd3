#include "sessions/annexes/GestionDonneesAnnexesSession.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/ContexteSerialisation.h"
#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"
#include "tests/sessions/annexes/EssaisAnnexes.h"

#include <gtest/gtest.h>

using essais::FormateurAnnexes;
using essais::OctetsEcrits;

namespace {

const TGUID KIdSession = StringToGUID(u"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}");
// The GUID as it lies in memory: D1, D2 and D3 little-endian, then the 8 bytes.
const TBytes KBlocSession{0x3B, 0x2A, 0x1C, 0x6F, 0x5E, 0x4D, 0x60, 0x4F,
                          0x81, 0x72, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8};

Ref<ITransactionBackendServices> Lire(const TBytes& ABloc, uint32_t AAutorisations) {
    auto formateur = FormateurAnnexes(ABloc);
    Ref<ITransactionBackendServices> transaction;
    Ref<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesSession>())
        ->OuvrirTransaction(transaction, formateur.get(), AAutorisations);
    EXPECT_EQ(transaction ? 16 : 0, formateur->GetFlux()->Position());
    return transaction;
}

} // namespace

// Each of 0x10, 0x100 and 0x800000 leaves the session out, on both sides, and the manager
// is not even asked; the other bits do not.
TEST(GestionDonneesAnnexesSession, LesBitsDExclusionNEcriventNiNeLisentRien) {
    for (uint32_t autorisations : {0x10u, 0x100u, 0x800000u, 0x800110u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(autorisations);
        auto formateur = FormateurAnnexes();
        Ref<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesSession>())
            ->EcrireDonneesAnnexes(formateur.get(), autorisations);
        EXPECT_TRUE(OctetsEcrits(*formateur).empty());
        EXPECT_FALSE(Lire(KBlocSession, autorisations));
    }
    for (uint32_t autorisations : {0u, 0x8000u, 0x1u, 0x400000u, 0xFF7FFEEFu}) {
        SCOPED_TRACE(autorisations);
        const Ref<ITransactionBackendServices> transaction = Lire(KBlocSession, autorisations);
        ASSERT_TRUE(transaction);
        EXPECT_EQ(
            KIdSession,
            dynamic_cast<TTransactionBackendServicesIdSession*>(transaction.Get())->GetIdSession());
    }
}

TEST(GestionDonneesAnnexesSession, UnBlocSansSessionEstRefuse) {
    try {
        Lire(TBytes(16, 0), 0);
        ADD_FAILURE() << "accepté";
    } catch (const Exception& e) {
        EXPECT_EQ(u"L'accès est interdit aux utilisateurs non authentifiés.", e.Message);
    }
    EXPECT_THROW(Lire(TBytes(15, 0x11), 0), EReadError);
}

// The piece a server hands out is rebuilt by its class; an entry of the context under the
// manager's name that is not a manager is not taken for one.
TEST(GestionDonneesAnnexesSession, LaPieceRelueTrouveSonGestionnaireDansLeContexte) {
    Ref<TGestionDonneesAnnexesSession> envoyee(Creer<TGestionDonneesAnnexesSession>());
    auto ecriture = FormateurAnnexes();
    ecriture->EcrireObjet(static_cast<IGestionDonneesAnnexes*>(envoyee.Get()), TFSTout::Classe());
    const TBytes octets = OctetsEcrits(*ecriture);

    Ref<IInterface> gestionnaire(Creer<TContexteSerialisation>());
    for (bool avecContexte : {true, false}) {
        SCOPED_TRACE(avecContexte);
        Ref<TContexteSerialisation> parent(Creer<TContexteSerialisation>());
        Ref<TContexteSerialisation> contexte(Creer<TContexteSerialisation>(parent.Get()));
        auto lecture = FormateurAnnexes(octets);
        if (avecContexte) {
            // Not a manager: the cast gives nothing, and the piece holds nothing wrong.
            parent->SetInterface(kNomContexteGestionSessionsUtilisateurs, gestionnaire.Get());
        }
        lecture->SetContexte(contexte.Get());
        const Ref<IInterface> lue = lecture->LireObjet(TFSTout::Classe());
        Ref<IGestionDonneesAnnexes> piece;
        ASSERT_TRUE(Supports<IGestionDonneesAnnexes>(lue.Get(), piece));
        auto* session = dynamic_cast<TGestionDonneesAnnexesSession*>(piece.Get());
        ASSERT_NE(nullptr, session);
        // Nothing usable in the context: the piece falls back on the process-wide registry,
        // which has no manager here.
        EXPECT_THROW(session->GetGestionSessions(), EExtensionNonSupportee_GraveNePasIgnorer);
    }
}

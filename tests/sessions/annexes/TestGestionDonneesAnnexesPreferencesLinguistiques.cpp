#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"

#include "platform/rtl/Flux.h"
#include "platform/system/LanguesPreferees.h"
#include "tests/sessions/annexes/EssaisAnnexes.h"

#include <gtest/gtest.h>

using essais::FormateurAnnexes;
using essais::OctetsEcrits;
using essais::TLanguesFixees;
using Langues = std::vector<uint16_t>;

namespace {

Ref<IGestionDonneesAnnexes> PieceLangues() {
    return Ref<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesPreferencesLinguistiques>());
}

TBytes Ecrire(uint32_t AAutorisations) {
    auto formateur = FormateurAnnexes();
    PieceLangues()->EcrireDonneesAnnexes(formateur.get(), AAutorisations);
    return OctetsEcrits(*formateur);
}

Ref<ITransactionBackendServices> Lire(const TBytes& ABloc, uint32_t AAutorisations) {
    auto formateur = FormateurAnnexes(ABloc);
    Ref<ITransactionBackendServices> transaction;
    PieceLangues()->OuvrirTransaction(transaction, formateur.get(), AAutorisations);
    return transaction;
}

// The thread's 2057 and 1036, the process's 1036, the user's French: the merged list is
// 2057, 9, 1036, 12.
const TBytes KBlocLangues{4, 0, 0, 0, 0x09, 0x08, 0x09, 0x00, 0x0C, 0x04, 0x0C, 0x00};

} // namespace

TEST(GestionDonneesAnnexesPreferencesLinguistiques, EcritLaListeFusionneeDuThread) {
    TLanguesFixees langues({2057, 1036}, {1036});
    EXPECT_EQ(KBlocLangues, Ecrire(0));
}

// Only 0x10 leaves the languages out; the bits that leave the session out do not.
TEST(GestionDonneesAnnexesPreferencesLinguistiques, SeulLeBit0x10ExclutLesLangues) {
    TLanguesFixees langues({2057, 1036}, {1036});
    const struct {
        uint32_t Autorisations;
        bool Presentes;
    } cas[] = {{0, true},      {0x100, true},     {0x800000, true}, {0x10, false},
               {0x110, false}, {0x800010, false}, {0x8000, true},   {0xFFFFFFEF, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Autorisations);
        EXPECT_EQ(c.Presentes ? KBlocLangues : TBytes{}, Ecrire(c.Autorisations));
        const Ref<ITransactionBackendServices> transaction = Lire(KBlocLangues, c.Autorisations);
        EXPECT_EQ(c.Presentes, static_cast<bool>(transaction));
    }
}

// The received list is the thread's during the call, and the thread's own list (not the
// merged one) comes back after it, whatever the outcome; the count 0 sets an empty list.
TEST(GestionDonneesAnnexesPreferencesLinguistiques, LaTransactionPoseLesLanguesRecuesPuisRestaure) {
    const struct {
        TBytes Bloc;
        Langues Recues;
    } cas[] = {{KBlocLangues, {2057, 9, 1036, 12}},
               {{0, 0, 0, 0}, {}},
               {{1, 0, 0, 0, 0x07, 0x04}, {1031}}};
    for (bool succes : {true, false}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << c.Recues.size() << (succes ? " succes" : " echec"));
            TLanguesFixees langues({3082}, {1036});
            const Ref<ITransactionBackendServices> transaction = Lire(c.Bloc, 0);
            ASSERT_TRUE(transaction);
            transaction->Debuter(nullptr);
            EXPECT_EQ(c.Recues, plateforme::LanguesThread());
            transaction->Terminer(succes);
            EXPECT_EQ(Langues{3082}, plateforme::LanguesThread());
        }
    }
}

// A peer's count is checked against the bytes that follow before anything is sized.
TEST(GestionDonneesAnnexesPreferencesLinguistiques, UnNombreNegatifOuTropGrandEstRefuse) {
    const TBytes cas[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 0x04},       // -1
        {0x00, 0x00, 0x00, 0x80},                   // the smallest Integer
        {0x02, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x0C}, // two announced, three bytes left
        {0xFF, 0xFF, 0xFF, 0x7F, 0x0C, 0x04},       // the largest Integer
        {0x01, 0x00},                               // no whole count
    };
    for (const TBytes& bloc : cas) {
        SCOPED_TRACE(testing::PrintToString(bloc));
        try {
            Lire(bloc, 0);
            ADD_FAILURE() << "accepté";
        } catch (const EReadError& e) {
            EXPECT_EQ(u"Erreur de lecture du flux", e.Message);
        }
    }
}

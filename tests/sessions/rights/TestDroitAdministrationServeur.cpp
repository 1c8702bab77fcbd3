/*
 * Checks that each of the five questions of an administration right reads its own bit of one
 * unsigned set. The first test builds rights from several sets and compares all five answers at
 * once, so a question that reads a neighbour's bit is caught. The others check that the right can
 * be found through its interface's identifier and that the super-administrator's right is a class
 * derived from the plain one.
 */
#include "sessions/rights/DroitAdministrationServeur.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Answers in bit order: the set 5, binary 00101, gives true, false, true, false, false.
std::array<bool, 5> Bits(IDroitAdministrationServeur* ADroit) {
    return {ADroit->AutoriseBit0(), ADroit->AutoriseBit1(), ADroit->AutoriseBit2(),
            ADroit->AutoriseBit3(), ADroit->AutoriseBit4()};
}

TEST(DroitAdministrationServeur, ChaqueQuestionLitSonBit) {
    // The default set is 15, bits 0 to 3, so bit 4 must be asked for explicitly. 0xFFFFFFE0 sets
    // every bit from 5 up, and none of them may leak into an answer.
    const struct {
        const char* Nom;
        Ref<IDroitAdministrationServeur> Droit;
        std::array<bool, 5> Attendu;
    } cas[] = {
        {"par défaut", Creer<TDroitAdministrationServeur>(), {true, true, true, true, false}},
        {"ensemble 8", Creer<TDroitAdministrationServeur>(8u), {false, false, false, true, false}},
        {"ensemble 16",
         Creer<TDroitAdministrationServeur>(16u),
         {false, false, false, false, true}},
        {"ensemble 5", Creer<TDroitAdministrationServeur>(5u), {true, false, true, false, false}},
        {"bits inutilisés seuls",
         Creer<TDroitAdministrationServeur>(0xFFFFFFE0u),
         {false, false, false, false, false}},
        {"super-administrateur",
         Creer<TDroitAdministrationServeurSuperAdministrateur>(),
         {true, true, true, true, false}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, Bits(c.Droit.Get())) << c.Nom;
}

TEST(DroitAdministrationServeur, TrouveParLeGuidDeSonInterface) {
    const Ref<IInterface> objet(static_cast<IDroitAdministrationServeur*>(
        Creer<TDroitAdministrationServeurSuperAdministrateur>()));
    EXPECT_EQ(TGUID::Lire("{25E3ADB4-351E-461F-A611-ECC3B2520674}"),
              IDroitAdministrationServeur::IID);
    Ref<IDroitAdministrationServeur> droit;
    ASSERT_TRUE(Supports(objet.Get(), droit));
    EXPECT_TRUE(droit->AutoriseBit3());
}

TEST(DroitAdministrationServeur, SuperAdministrateurEstUneClasseDistincte) {
    TDroitAdministrationServeur* simple = Creer<TDroitAdministrationServeur>();
    TDroitAdministrationServeur* super = Creer<TDroitAdministrationServeurSuperAdministrateur>();
    // The Refs hold the objects while the raw pointers remain in use for the calls that the
    // interface does not offer.
    const Ref<IInterface> r1(static_cast<IDroitAdministrationServeur*>(simple));
    const Ref<IInterface> r2(static_cast<IDroitAdministrationServeur*>(super));
    EXPECT_TRUE(super->InheritsFrom(TDroitAdministrationServeur::ClassInfo()));
    EXPECT_FALSE(simple->InheritsFrom(TDroitAdministrationServeurSuperAdministrateur::ClassInfo()));
    EXPECT_EQ(15u, super->Droits());
}

} // namespace

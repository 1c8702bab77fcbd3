/*
 * Checks typed method pointers, which pair a member function with an object, and the type
 * information declared with them. Calls are made directly, and also through a dynamic pointer
 * whose arguments arrive as a block in a TRelais. The relay then uses the same operations table to
 * replay that block on the real target, so Operations and Cible must be set before the first call.
 */
#include "platform/rtl/PtrMethode.h"

#include <gtest/gtest.h>

#include <vector>

KT_TYPE_PTR_METHODE(TNotifEssaiA, void(int32_t))
KT_TYPE_PTR_METHODE(TNotifEssaiB, void(int32_t)) // the same signature, another type
KT_TYPE_PTR_METHODE(TNotifEssaiMixte, void(double, int32_t&, String, float))

namespace {

struct TCible {
    std::vector<int32_t> Recus;
    void Sur(int32_t A) { Recus.push_back(A); }
    void Autre(int32_t A) { Recus.push_back(-A); }
    void Mixte(double A, int32_t& B, String C, float D) {
        B += static_cast<int32_t>(A + D) + static_cast<int32_t>(C.size());
        C = u"changé"; // a copy: the caller's text stays
    }
};

// Records each call's block, then replays it on a target.
struct TRelais : plateforme::TRelaisPtrMethode {
    plateforme::TPtrMethodeBrute Cible;
    const plateforme::TOperationsPtrMethode* Operations = nullptr;
    int Appels = 0;
    void ExecuterPtrMethode(void* const* ABloc) override {
        ++Appels;
        Operations->Appeler(Cible, ABloc);
        Operations->Appeler(Cible, ABloc); // twice: a reference parameter is shared
    }
};

} // namespace

TEST(PtrMethode, IdentiteParCodeEtObjet) {
    TCible a, b;
    // The table below varies the object and the method one at a time: equality needs both to
    // match, and a null pointer equals neither.
    const TNotifEssaiA sur = TNotifEssaiA::De<&TCible::Sur>(&a);
    struct Cas {
        TNotifEssaiA Autre;
        bool Egal;
    } cas[] = {
        {TNotifEssaiA::De<&TCible::Sur>(&a), true},
        {TNotifEssaiA::De<&TCible::Sur>(&b), false},
        {TNotifEssaiA::De<&TCible::Autre>(&a), false},
        {nullptr, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Egal, sur == c.Autre);
    EXPECT_FALSE(TNotifEssaiA());
    EXPECT_EQ(TNotifEssaiA(), TNotifEssaiA(nullptr));
    // Going to the raw form and back loses nothing that equality looks at.
    EXPECT_EQ(sur, TNotifEssaiA::DepuisBrute(sur.Brute()));

    sur(4);
    TNotifEssaiA::De<&TCible::Autre> (&a)(5);
    EXPECT_EQ((std::vector<int32_t>{4, -5}), a.Recus);
}

TEST(PtrMethode, TypeInfoParTypeDeclare) {
    PTypeInfo a = TypeInfo<TNotifEssaiA>();
    EXPECT_EQ(tkMethod, a->Kind);
    EXPECT_EQ(u"TNotifEssaiA", a->Name());
    EXPECT_NE(a, TypeInfo<TNotifEssaiB>());
    ASSERT_NE(nullptr, a->OperationsPtrMethode);
    EXPECT_EQ(1u, a->OperationsPtrMethode->NombreParametres);
    // A single int32_t sets no bit. In the mixed type the double at position 1 sets bit 1, so the
    // mask is 1 << 1 = 2; counting the float at position 4 would add 16.
    EXPECT_EQ(0, a->OperationsPtrMethode->MasqueSse);
    // Positions 1 and 4 are floating-point; only positions 1 to 3 count.
    EXPECT_EQ(2, TypeInfo<TNotifEssaiMixte>()->OperationsPtrMethode->MasqueSse);
}

TEST(PtrMethode, PointeurDynamiqueEtRejeuDuBloc) {
    TCible cible;
    TRelais relais;
    relais.Operations = TypeInfo<TNotifEssaiMixte>()->OperationsPtrMethode;
    relais.Cible = TNotifEssaiMixte::De<&TCible::Mixte>(&cible).Brute();
    const TNotifEssaiMixte dynamique =
        TNotifEssaiMixte::DepuisBrute(relais.Operations->CreerDynamique(&relais));
    // The inner cast moves to the base part first: Data holds the address of the
    // TRelaisPtrMethode, which need not be that of the whole TRelais.
    EXPECT_EQ(static_cast<void*>(static_cast<plateforme::TRelaisPtrMethode*>(&relais)),
              dynamique.Data);

    int32_t compte = 1;
    const String texte = u"abc";
    dynamique(2.25, compte, texte, 0.75f);
    EXPECT_EQ(1, relais.Appels);
    // Each replay adds int(2.25 + 0.75) = 3 and the text's length 3, so 1 becomes 7, then 13.
    EXPECT_EQ(1 + 2 * (3 + 3), compte); // both replays wrote the caller's variable
    EXPECT_EQ(u"abc", texte);
}

// Interfaces declared by component classes: found from the class chain, never counted.

#include "platform/vcl/InterfacesComposants.h"

#include "platform/vcl/Composants.h"

#include <gtest/gtest.h>

namespace {

// Verifies that an interface listed in KT_DEFINIR_CLASSE can be found from a plain TComponent
// pointer, both on the class that lists it and on a descendant that lists none. InterfaceDeclaree
// gives the first pointer, then Supports queries that same pointer again by interface. IAutreEssai
// is never implemented here, so each lookup for it must fail. _AddRef and _Release must return -1:
// references do not decide how long a component lives.
class IPeintEssai : public virtual IInterface {
    KT_INTERFACE(IPeintEssai, "{5B0E1A52-7C1D-4F0B-9E61-2B3A4C5D6E01}")
public:
    virtual int32_t Couleur() = 0;
};

class IAutreEssai : public virtual IInterface {
    KT_INTERFACE(IAutreEssai, "{5B0E1A52-7C1D-4F0B-9E61-2B3A4C5D6E02}")
};

class TComposantPeint : public TComponent, public TInterfacesComposant, public virtual IPeintEssai {
    KT_CLASSE(TComposantPeint, TComponent)
public:
    using TComponent::TComponent;
    int32_t Couleur() override { return 7; }
};
KT_DEFINIR_CLASSE(TComposantPeint, TComponent, IPeintEssai)

// Declares nothing itself: its ancestor's interface answers.
class TComposantDerive : public TComposantPeint {
    KT_CLASSE(TComposantDerive, TComposantPeint)
public:
    using TComposantPeint::TComposantPeint;
};
KT_DEFINIR_CLASSE(TComposantDerive, TComposantPeint)

TEST(InterfacesComposants, LaClasseEtSesAncetresDonnentLeursInterfacesSansCompter) {
    // These are locals without an owner, so a count that deleted at zero would destroy a stack
    // object.
    TComposantPeint peint(nullptr);
    TComposantDerive derive(nullptr);
    TComponent simple(nullptr);
    for (TComponent* c : {static_cast<TComponent*>(&peint), static_cast<TComponent*>(&derive)}) {
        IPeintEssai* i = plateforme::InterfaceDeclaree<IPeintEssai>(c);
        ASSERT_NE(nullptr, i);
        EXPECT_EQ(7, i->Couleur());
        EXPECT_EQ(nullptr, plateforme::InterfaceDeclaree<IAutreEssai>(c));
        Ref<IPeintEssai> r;
        EXPECT_TRUE(Supports<IPeintEssai>(i, r)) << "QueryInterface from the table";
        EXPECT_EQ(i, r.Get());
        EXPECT_FALSE(Supports<IAutreEssai>(i));
        EXPECT_TRUE(Supports<IInterface>(i));
        EXPECT_EQ(-1, i->_AddRef());
        EXPECT_EQ(-1, i->_Release());
    }
    // Neither a component whose class lists nothing nor a null pointer is an error: both give
    // null.
    EXPECT_EQ(nullptr, plateforme::InterfaceDeclaree<IPeintEssai>(&simple));
    EXPECT_EQ(nullptr, plateforme::InterfaceDeclaree<IPeintEssai>(nullptr));
}

} // namespace

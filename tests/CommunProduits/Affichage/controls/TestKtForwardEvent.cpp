// A procedure with captured state as a notify event: each event calls it with its own sender,
// and the captured state goes with the owner.

#include "CommunProduits/Affichage/controls/KtForwardEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(KtForwardEvent, ChaqueEvenementAppelleAvecSonEmetteurEtLEtatPartAvecLeProprietaire) {
    auto proprietaire = std::make_unique<TComponent>(nullptr);
    auto etat = std::make_shared<std::vector<TObject*>>();
    const std::weak_ptr<std::vector<TObject*>> temoin = etat;
    TNotifyEvent a, b;
    {
        const TProcNotify proc = [etat](TObject* Sender) { etat->push_back(Sender); };
        a = KtForwardEvent::CreerNotifyEvent(proprietaire.get(), proc);
        b = KtForwardEvent::CreerNotifyEvent(proprietaire.get(), proc);
    }
    TComponent x(nullptr), y(nullptr);
    a(&x);
    b(&y);
    a(nullptr);
    EXPECT_EQ(*etat, (std::vector<TObject*>{&x, &y, nullptr}));
    ASSERT_EQ(proprietaire->ComponentCount(), 2);
    EXPECT_TRUE(dynamic_cast<TForwardNotifyEvent*>(proprietaire->Components(0)));

    etat.reset();
    EXPECT_FALSE(temoin.expired()) << "the components hold the procedure";
    proprietaire.reset();
    EXPECT_TRUE(temoin.expired()) << "freed with the owner";
}

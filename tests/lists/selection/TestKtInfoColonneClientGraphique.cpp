// The console's column infos: the three constructors that register the column in a skinned
// list's grid, the one that reads a description service without registering, the one built
// from the screen's maps alone, the grid found once, and the class that adds nothing.

#include "lists/selection/KtInfoColonneClientGraphique.h"

#include "lists/data/I_UtilitaireAffichageColonne.h"
#include "lists/selection/KtInfoColonneSuppressionDefinirColonnes.h"
#include "platform/rtl/InterfacedObject.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A description service whose titles and hint carry the column name they were asked for, so an
// expected value such as "Long colDecrite" proves both which method answered and which name
// reached it.
class TUtilitaireEssai : public TInterfacedObject, public virtual IUtilitaireAffichageColonneStr {
    KT_CLASSE(TUtilitaireEssai, TInterfacedObject)
public:
    String GetTitreLong(const String& ANom) override { return u"Long " + ANom; }
    // An empty short title takes the long one.
    String GetTitreCourt(const String&) override { return {}; }
    TGraphic* GetImageTitre(const String&) override { return nullptr; }
    // 77 differs from the width of 0 that a column built without the service has, so finding it
    // proves the service was read.
    int32_t GetLargeurDPI96(const String&) override { return 77; }
    String GetChaineLargeurInitiale(const String&) override { return u"WWWW"; }
    String GetHintTitre(const String& ANom) override { return u"Bulle " + ANom; }
    bool GetToujoursVisible(const String&) override { return true; }
    bool GetEditable(const String&) override { return true; }
};
KT_DEFINIR_CLASSE(TUtilitaireEssai, TInterfacedObject, IUtilitaireAffichageColonneStr)

class TColonneDerivee : public TKtInfoColonneSuppressionDefinirColonnesAEradiquer {
    KT_CLASSE(TColonneDerivee, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)
public:
    // The flag is optional: tests that don't watch the destruction leave it null, and the
    // destructor then writes nothing.
    explicit TColonneDerivee(bool* ADetruite = nullptr) : FDetruite(ADetruite) {}
    ~TColonneDerivee() override {
        if (FDetruite) *FDetruite = true;
    }

private:
    // Borrowed, not owned: the bool must outlive the column, since the destructor writes through
    // it.
    bool* FDetruite;
};
KT_DEFINIR_CLASSE(TColonneDerivee, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)

class ColonneClientGraphique : public TSkinListeEssai<TKtSkinListe> {};

// The registering constructors, on the base and on a descendant of the class that adds
// nothing: the grid is the list's, the column is in it with the state the base gave.
TEST_F(ColonneClientGraphique, LesConstructeursEnregistrentDansLaGrille) {
    TypeObjetsColonne objets;
    // ConstruireColonne takes the bare object and runs the chosen Create method on it through the
    // lambda, then hands the same column back.
    auto* nom = ConstruireColonne(Creer<TKtInfoColonneClientGraphique>(),
                                  [&](TKtInfoColonneClientGraphique& c) {
                                      c.CreateNom(liste_, objets, u"colNom", 40, u"bulle");
                                  });
    auto* titre = ConstruireColonne(Creer<TColonneDerivee>(), [&](TColonneDerivee& c) {
        // The short title is passed empty, so TitreCourt must end up as "Titre long", checked
        // below.
        c.CreateTitre(liste_, objets, u"colTitre", u"", u"Titre long", 90, {}, true, nullptr);
    });
    auto* car = ConstruireColonne(Creer<TColonneDerivee>(), [&](TColonneDerivee& c) {
        c.CreateNbChr(liste_, objets, u"colCar", u"C", u"Car", {}, 12, false, nullptr);
    });
    EXPECT_EQ(3, liste_->GetNombreColonnes());
    // The element type is spelled out because nom is a base pointer while titre and car point to
    // the derived class; a plain braced list would not deduce one common type.
    for (TKtInfoColonneClientGraphique* c :
         std::initializer_list<TKtInfoColonneClientGraphique*>{nom, titre, car}) {
        SCOPED_TRACE(plateforme::EnUtf8(c->Nom));
        EXPECT_EQ(static_cast<IGrilleInfoColonne*>(&Grille()), c->OrmelStringList);
        EXPECT_EQ(c, liste_->GetColonneParNom(c->Nom));
        EXPECT_TRUE(c->Autorisee);
        EXPECT_TRUE(c->Editable());
    }
    EXPECT_EQ(40, nom->LargeurDefautDPI96());
    EXPECT_EQ(u"bulle", nom->DefaultHintCelluleTitre());
    EXPECT_EQ(u"Titre long", titre->TitreCourt);
    EXPECT_TRUE(titre->ToujoursVisible);
    EXPECT_EQ(12, car->NombreDefaultCharInitial());
}

TEST_F(ColonneClientGraphique, LaGrilleTrouveeUneSeuleFois) {
    TypeObjetsColonne objets{{TKtSkinListe::ClassInfo(), liste_}};
    auto* c = Creer<TColonneDerivee>();
    // A marker address, only compared and never dereferenced: it just has to be non-null and
    // different from the real grid.
    IGrilleInfoColonne* autre = reinterpret_cast<IGrilleInfoColonne*>(this);
    c->OrmelStringList = autre;
    // A grid already set is kept, even though the map holds a list that could replace it; the
    // lookup runs only when the field is null.
    c->RecupererObjets(objets);
    EXPECT_EQ(autre, c->OrmelStringList);
    c->OrmelStringList = nullptr;
    c->RecupererObjets(objets);
    EXPECT_EQ(static_cast<IGrilleInfoColonne*>(&Grille()), c->OrmelStringList);
    // An object of another class under the key is no skinned list.
    TypeObjetsColonne faux{{TKtSkinListe::ClassInfo(), c}};
    // Cleared again, otherwise the grid found just above would be kept and the wrong object in the
    // map would never be looked at.
    c->OrmelStringList = nullptr;
    c->RecupererObjets(faux);
    EXPECT_EQ(nullptr, c->OrmelStringList);
    // This column was never put in a list, so the test frees it itself.
    c->Free();
}

TEST_F(ColonneClientGraphique, DepuisLesCartesSansEtAvecService) {
    TypeObjetsColonne objets{{TKtSkinListe::ClassInfo(), liste_}};
    // Held for the whole test, because raw pointers taken from it are used down to the CreateUtil
    // call.
    Ref<TUtilitaireEssai> service(Creer<TUtilitaireEssai>());
    // The service object is in the map, but under IInterface's identifier, so a lookup by the
    // description interface's identifier misses it. The column then keeps its bare state: not
    // authorised, not editable, width 0.
    TypeInterfacesColonne sans{{IInterface::IID, static_cast<IInterface*>(service.Get())}};
    auto* nue = ConstruireColonne(Creer<TColonneDerivee>(),
                                  [&](TColonneDerivee& c) { c.CreateIO(u"colNue", objets, sans); });
    EXPECT_EQ(u"colNue", nue->Nom);
    EXPECT_FALSE(nue->Autorisee);
    EXPECT_FALSE(nue->Editable());
    EXPECT_EQ(0, nue->Largeur);
    EXPECT_EQ(nullptr, nue->UtilColStr());
    EXPECT_EQ(3, nue->NombreMinChar);
    // The grid is found in the map, but the column is not added to it.
    EXPECT_EQ(static_cast<IGrilleInfoColonne*>(&Grille()), nue->OrmelStringList);
    EXPECT_EQ(0, liste_->GetNombreColonnes());

    TypeInterfacesColonne avec{
        {IUtilitaireAffichageColonneStr::IID,
         static_cast<IInterface*>(static_cast<IUtilitaireAffichageColonneStr*>(service.Get()))}};
    // Same grid map as before; only the key of the service changes, so every difference from the
    // first column comes from the service being found.
    auto* decrite = ConstruireColonne(Creer<TColonneDerivee>(), [&](TColonneDerivee& c) {
        c.CreateIO(u"colDecrite", objets, avec);
    });
    EXPECT_EQ(service.Get(), decrite->UtilColStr());
    // GetTitreCourt answers an empty string, so the short title falls back to "Long colDecrite",
    // the same text as the long one.
    EXPECT_EQ(u"Long colDecrite", decrite->TitreCourt);
    EXPECT_EQ(u"Long colDecrite", decrite->TitreLong);
    EXPECT_EQ(77, decrite->Largeur);
    EXPECT_EQ(77, decrite->LargeurDefautDPI96());
    EXPECT_EQ(u"Bulle colDecrite", decrite->DefaultHintCelluleTitre());
    EXPECT_TRUE(decrite->Autorisee);
    EXPECT_TRUE(decrite->Editable());
    EXPECT_TRUE(decrite->ToujoursVisible);
    EXPECT_EQ(u"WWWW", decrite->ChaineLargeurInitialeUC);

    // Read from the service, which is not kept; not registered.
    auto* util = ConstruireColonne(Creer<TColonneDerivee>(), [&](TColonneDerivee& c) {
        // Here the grid and the service are passed directly instead of being looked up by key.
        c.CreateUtil(&Grille(), u"colUtil", service.Get(), objets);
    });
    EXPECT_EQ(nullptr, util->UtilColStr());
    EXPECT_EQ(u"Long colUtil", util->TitreLong);
    EXPECT_EQ(77, util->Largeur);
    EXPECT_TRUE(util->Autorisee);
    EXPECT_EQ(u"WWWW", util->ChaineLargeurInitialeUC);
    EXPECT_EQ(0, liste_->GetNombreColonnes());
    // None of the three was registered in the list, so they are freed here, while the service
    // reference is still held.
    for (TColonneDerivee* c : {nue, decrite, util})
        c->Free();
}

TEST_F(ColonneClientGraphique, UneConstructionQuiEchoueLibereLaColonne) {
    bool detruite = false;
    auto* c = Creer<TColonneDerivee>(&detruite);
    // The lambda throws before any Create method has run. The exception must reach the caller
    // unchanged, and the column must be freed on the way, so c dangles afterwards and only the
    // flag may be read.
    EXPECT_THROW(ConstruireColonne(c, [](TColonneDerivee&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_TRUE(detruite);
}

} // namespace

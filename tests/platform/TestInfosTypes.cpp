#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
enum TypeCouleur : uint8_t { cRouge, cVert, cBleu };
enum TypeDix : uint8_t { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9 };
enum class TypeCardinalPropre : uint32_t {};
enum class TypeTroisADouze : uint8_t {};

class TAttributEssai : public TCustomAttribute {
    KT_CLASSE(TAttributEssai, TCustomAttribute)
public:
    explicit TAttributEssai(String ATexte) : Texte(std::move(ATexte)) {}
    String Texte;
};

struct TypeFiche {
    bool Actif;
    uint32_t Compte;
    String Nom;
    TDateTime Date;
    TypeCouleur Couleur;
    std::vector<uint16_t> Mots;
};
} // namespace

KT_DEFINIR_CLASSE(TAttributEssai, TCustomAttribute)
KT_INFOS_ENUMERATION(TypeCouleur, cRouge, cVert, cBleu)
KT_INFOS_ENUMERATION(TypeDix, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9)
KT_INFOS_ENTIER(TypeCardinalPropre, uint32_t)
KT_INFOS_INTERVALLE(TypeTroisADouze, uint8_t, 3, 12)
KT_INFOS_RECORD(TypeFiche, KT_ATTRIBUTS(KT_ATTRIBUT(TAttributEssai, u"fiche")),
                KT_CHAMP(Actif, KT_ATTRIBUT(TAttributEssai, u"actif")), KT_CHAMP(Compte),
                KT_CHAMP(Nom), KT_CHAMP(Date), KT_CHAMP(Couleur), KT_CHAMP(Mots))

TEST(InfosTypes, IdentiteParTypeDeclare) {
    EXPECT_NE(TypeInfo<TDateTime>(), TypeInfo<double>());
    EXPECT_EQ(TypeInfo<TDateTime>()->Kind, TypeInfo<double>()->Kind);
    EXPECT_NE(TypeInfo<TypeCardinalPropre>(), TypeInfo<Cardinal>());
    EXPECT_EQ(u"TypeCardinalPropre", TypeInfo<TypeCardinalPropre>()->Name());
    EXPECT_EQ(otULong, TypeInfo<TypeCardinalPropre>()->TypeOrdinal);
    EXPECT_EQ(u"Cardinal", TypeInfo<uint32_t>()->Name());
    EXPECT_EQ(tkInt64, TypeInfo<UInt64>()->Kind);
    EXPECT_EQ(-1, TypeInfo<UInt64>()->MaxValue);
    EXPECT_EQ(tkUString, TypeInfo<String>()->Kind);
    EXPECT_EQ(tkEnumeration, TypeInfo<bool>()->Kind);
    EXPECT_EQ(tkClass, TypeInfo<TCustomAttribute*>()->Kind);
    EXPECT_EQ(u"TCustomAttribute", TypeInfo<TCustomAttribute*>()->Name());
    EXPECT_EQ(tkDynArray, TypeInfo<std::vector<Word>>()->Kind);
    EXPECT_EQ(TypeInfo<Word>(), TypeInfo<std::vector<Word>>()->TypeBase);
}

TEST(InfosTypes, EnumerationsEtNoms) {
    const PTypeInfo t = TypeInfo<TypeCouleur>();
    EXPECT_EQ(1u, t->Taille);
    EXPECT_EQ(2, t->MaxValue);
    EXPECT_EQ(u"cBleu", plateforme::GetEnumName(t, 2));
    EXPECT_EQ(u"", plateforme::GetEnumName(t, 3));
    EXPECT_EQ(1, plateforme::GetEnumValue(t, u"CVERT"));
    EXPECT_EQ(-1, plateforme::GetEnumValue(t, u"cJaune"));
    EXPECT_EQ(u"True", plateforme::GetEnumName(TypeInfo<bool>(), 1));

    const PTypeInfo intervalle = TypeInfo<TypeTroisADouze>();
    EXPECT_EQ(3, intervalle->MinValue);
    EXPECT_EQ(12, intervalle->MaxValue);
}

TEST(InfosTypes, EnsemblesStockesCommeLOriginal) {
    Ensemble<TypeDix> e{d0, d9};
    ASSERT_EQ(2u, sizeof(e));
    EXPECT_EQ(0x01, e.Octets()[0]);
    EXPECT_EQ(0x02, e.Octets()[1]);
    EXPECT_TRUE(e.Contient(d9));
    EXPECT_FALSE(e.Contient(d1));
    EXPECT_EQ(tkSet, TypeInfo<Ensemble<TypeDix>>()->Kind);
    EXPECT_EQ(TypeInfo<TypeDix>(), TypeInfo<Ensemble<TypeDix>>()->TypeBase);

    Ensemble<TypeTroisADouze> s{static_cast<TypeTroisADouze>(3)};
    ASSERT_EQ(2u, sizeof(s));
    EXPECT_EQ(0x08, s.Octets()[0]); // element 3 is bit 3 of the first byte
    EXPECT_EQ((Ensemble<TypeDix>{d9}), e - Ensemble<TypeDix>{d0});
}

TEST(InfosTypes, RecordsEtAttributs) {
    const PTypeInfo t = TypeInfo<TypeFiche>();
    ASSERT_EQ(tkRecord, t->Kind);
    ASSERT_EQ(6u, t->NombreChamps);
    const auto champs = t->ChampsRecord();
    EXPECT_EQ(u"Compte", champs[1].Nom);
    EXPECT_EQ(TypeInfo<uint32_t>(), champs[1].Type);
    EXPECT_EQ(offsetof(TypeFiche, Nom), champs[2].Offset);
    EXPECT_EQ(TypeInfo<TDateTime>(), champs[3].Type);

    auto attribut = plateforme::CreerAttribut(champs[0].Attributs, TAttributEssai::ClassInfo());
    ASSERT_TRUE(attribut);
    EXPECT_EQ(u"actif", static_cast<TAttributEssai*>(attribut.get())->Texte);
    EXPECT_TRUE(plateforme::CreerAttributs(champs[1].Attributs).empty());
    EXPECT_EQ(u"fiche",
              static_cast<TAttributEssai*>(
                  plateforme::CreerAttribut(t->Attributs, TAttributEssai::ClassInfo()).get())
                  ->Texte);

    // A Boolean field holding 2 keeps its byte.
    TypeFiche fiche{};
    const uint8_t deux = 2;
    std::memcpy(reinterpret_cast<char*>(&fiche) + champs[0].Offset, &deux, 1);
    EXPECT_EQ(2, plateforme::LireOrdinal(reinterpret_cast<char*>(&fiche) + champs[0].Offset,
                                         champs[0].Type));
}

namespace {
class IServiceEssai : public virtual IInterface {
    KT_INTERFACE(IServiceEssai, "{1BBC9DEE-20E5-4BFF-A1C2-2A84951ECB56}")
public:
    virtual TypeFiche GetParametres() = 0;
    virtual void SetDuree(Integer AValue) = 0;
    virtual void Modifier(const String& AAdresseOrg, const String& AAdresse) = 0;
    virtual bool Lire(TGUID& AIdentifiant, IServiceEssai* ARappel) = 0;
    virtual void Effacer() = 0;
};
class IServiceEssaiEtendu : public virtual IServiceEssai {
    KT_INTERFACE(IServiceEssaiEtendu, "{1BBC9DEE-20E5-4BFF-A1C2-2A84951ECB57}")
public:
    virtual Cardinal Compter() = 0;
};
} // namespace

KT_INFOS_INTERFACE(IServiceEssai, IInterface, KT_METHODE(GetParametres),
                   KT_METHODE(SetDuree, AValue), KT_METHODE(Modifier, AAdresseOrg, AAdresse),
                   KT_METHODE(Lire, AIdentifiant, ARappel), KT_METHODE(Effacer))
KT_INFOS_INTERFACE(IServiceEssaiEtendu, IServiceEssai, KT_METHODE(Compter))

TEST(InfosTypes, OperationsDesInterfacesDansLeurOrdre) {
    const PTypeInfo t = TypeInfo<Ref<IServiceEssai>>();
    ASSERT_EQ(tkInterface, t->Kind);
    EXPECT_EQ(IServiceEssai::IID, t->Guid);
    EXPECT_EQ(u"IServiceEssai", t->Name());
    const auto methodes = t->MethodesInterface();
    ASSERT_EQ(5u, methodes.size());
    EXPECT_EQ(u"GetParametres", methodes[0].Nom);
    EXPECT_EQ(TypeInfo<TypeFiche>(), methodes[0].Resultat);
    EXPECT_EQ(0u, methodes[0].NombreParametres);
    EXPECT_EQ(u"Effacer", methodes[4].Nom); // the last one stays last
    EXPECT_EQ(nullptr, methodes[4].Resultat);

    const plateforme::TMethodeInterface& modifier = methodes[2];
    ASSERT_EQ(2u, modifier.NombreParametres);
    EXPECT_EQ(u"AAdresseOrg", modifier.NomParametre(0));
    EXPECT_EQ(u"AAdresse", modifier.NomParametre(1));
    EXPECT_EQ(TypeInfo<String>(), modifier.Parametres[1].Type);
    EXPECT_EQ(plateforme::pfConst, modifier.DrapeauxParametre(1));
    EXPECT_EQ(0, methodes[1].DrapeauxParametre(0));
    EXPECT_EQ(TypeInfo<Integer>(), methodes[1].Parametres[0].Type);

    const plateforme::TMethodeInterface& lire = methodes[3];
    EXPECT_EQ(plateforme::pfVar, lire.DrapeauxParametre(0));
    EXPECT_EQ(TypeInfo<TGUID>(), lire.Parametres[0].Type);
    EXPECT_EQ(t, lire.Parametres[1].Type); // an interface pointer is an interface reference
    EXPECT_EQ(TypeInfo<bool>(), lire.Resultat);

    const PTypeInfo etendu = TypeInfo<Ref<IServiceEssaiEtendu>>();
    EXPECT_EQ(t, etendu->Parent());
    ASSERT_EQ(1u, etendu->MethodesInterface().size());
    EXPECT_EQ(TypeInfo<Cardinal>(), etendu->MethodesInterface()[0].Resultat);
    EXPECT_EQ(nullptr, t->Parent());
    // An interface without described operations has none.
    EXPECT_TRUE(TypeInfo<Ref<IInterface>>()->MethodesInterface().empty());
}

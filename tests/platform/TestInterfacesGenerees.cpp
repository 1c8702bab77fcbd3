#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct TypePoint {
    uint8_t Genre;
    int64_t Valeur;
    String Libelle;
};

class IEchoEssai : public virtual IInterface {
    KT_INTERFACE(IEchoEssai, "{6E2D7C41-5B0A-4F3E-9D11-0A1B2C3D4E5F}")
public:
    virtual int32_t Additionner(int32_t A, double B) = 0;
    virtual String Joindre(const String& A, String& B, std::span<const String> C) = 0;
    virtual void Lire(int32_t AIndice, TypePoint& APoint, std::vector<uint16_t>& AMots) = 0;
    virtual Ref<IEchoEssai> Moi() = 0;
    virtual double Moitie(double A) = 0;
};

} // namespace

KT_INFOS_RECORD(TypePoint, KT_AUCUN_ATTRIBUT, KT_CHAMP(Genre), KT_CHAMP(Valeur), KT_CHAMP(Libelle))
KT_INFOS_INTERFACE(IEchoEssai, IInterface, KT_METHODE(Additionner, A, B),
                   KT_METHODE(Joindre, A, B, C), KT_METHODE(Lire, AIndice, out APoint, AMots),
                   KT_METHODE(Moi), KT_METHODE(Moitie, A))

namespace {

using namespace plateforme;

class TEchoEssai : public TInterfacedObject, public virtual IEchoEssai {
    KT_CLASSE(TEchoEssai, TInterfacedObject)
public:
    TEchoEssai() = default;
    int32_t Additionner(int32_t A, double B) override { return A + static_cast<int32_t>(B); }
    String Joindre(const String& A, String& B, std::span<const String> C) override {
        String r = A + u"|" + B;
        for (const String& s : C)
            r += u"," + s;
        B = u"changé";
        return r;
    }
    void Lire(int32_t AIndice, TypePoint& APoint, std::vector<uint16_t>& AMots) override {
        APoint = {7, -AIndice, u"point"};
        AMots.push_back(static_cast<uint16_t>(AMots.size() + 100));
    }
    Ref<IEchoEssai> Moi() override { return this; }
    double Moitie(double A) override { return A / 2; }
};

// A handler that lays every frame out with one slot per parameter, by reference for what
// is written back or bigger than 8 bytes, and runs the call on a real implementation through
// its stubs: what a hub and a multicast invoker do.
class TRelaisEssai : public TRelaisAppels {
public:
    explicit TRelaisEssai(IEchoEssai* ACible) : FCible(ACible) {
        const auto methodes = TypeInfo<Ref<IEchoEssai>>()->MethodesInterface();
        for (const TMethodeInterface& m : methodes) {
            TDispositionMethode d;
            d.TaillePile = 8;
            auto ajouter = [&](uint32_t ATaille, bool AEcrit, bool AEntrant, bool ASortant) {
                TDispositionParametre p;
                p.Offset = d.TaillePile + 24;
                p.ParReference = AEcrit || ATaille > 16;
                p.Entrant = AEntrant;
                p.Sortant = ASortant;
                d.TaillePile += p.ParReference ? 8 : (ATaille + 7) / 8 * 8;
                d.Parametres.push_back(p);
            };
            if (m.Resultat) {
                d.AvecValeurRetour = true;
                d.ResultatDansRegistre = m.Resultat->TailleDeclaree <= 8 && !ImageGeree(m.Resultat);
                if (d.ResultatDansRegistre)
                    d.Parametres.push_back({0, false, false, true});
                else
                    ajouter(8, true, false, true);
            }
            for (size_t i = 0; i < m.NombreParametres; ++i) {
                const uint8_t f = m.DrapeauxParametre(i);
                const bool tableau = f & pfArray;
                // An open array is 16 bytes by value.
                ajouter(tableau ? 16 : m.Parametres[i].Type->TailleDeclaree, f & (pfVar | pfOut),
                        !(f & pfOut), f & (pfVar | pfOut));
            }
            FDispositions.push_back(d);
        }
    }

    const TDispositionMethode& DispositionMethode(int32_t AIndice) override {
        return FDispositions.at(AIndice - 3);
    }
    int32_t Executer(int32_t AIndice, uint8_t* ATrame) override {
        ++Appels;
        if (AIndice < 3) {
            int32_t r = 1;
            if (AIndice == 0) {
                const TGUID* iid;
                void** sortie;
                std::memcpy(&iid, ATrame + kOffsetIidQueryInterface, 8);
                std::memcpy(&sortie, ATrame + kOffsetSortieQueryInterface, 8);
                r = FCible->QueryInterface(*iid, sortie);
            }
            std::memcpy(ATrame, &r, 4);
            return 8;
        }
        DeclarationInterface<IEchoEssai>().Transmettre(FCible, AIndice, ATrame,
                                                       DispositionMethode(AIndice));
        return 0;
    }
    int Appels = 0;

private:
    IEchoEssai* FCible;
    std::vector<TDispositionMethode> FDispositions;
};

} // namespace
KT_DEFINIR_CLASSE(TEchoEssai, TInterfacedObject, IEchoEssai)
namespace {

struct Montage {
    Ref<TEchoEssai> Cible{Creer<TEchoEssai>()};
    TRelaisEssai Relais{Cible.Get()};
    std::unique_ptr<TImplementationGeneree> Generee{
        DeclarationInterface<IEchoEssai>().Creer(&Relais)};
    IEchoEssai* Interface() { return static_cast<IEchoEssai*>(Generee->Interface()); }
};

} // namespace

TEST(InterfacesGenerees, ChaqueGenreDeParametreFaitLAllerRetour) {
    Montage m;
    IEchoEssai* i = m.Interface();
    EXPECT_EQ(44, i->Additionner(40, 4.75));
    EXPECT_DOUBLE_EQ(1.25, i->Moitie(2.5)); // a float result comes back whole

    String b = u"b";
    const String c[] = {u"x", u"", u"zé"};
    EXPECT_EQ(u"a|b,x,,zé", i->Joindre(u"a", b, c));
    EXPECT_EQ(u"changé", b); // the var parameter is written back
    EXPECT_EQ(u"a|changé", i->Joindre(u"a", b, {}));

    TypePoint p{1, 2, u"avant"};
    std::vector<uint16_t> mots{1, 2};
    i->Lire(5, p, mots);
    EXPECT_EQ(7, p.Genre);
    EXPECT_EQ(-5, p.Valeur);
    EXPECT_EQ(u"point", p.Libelle);
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 102}), mots);

    Ref<IEchoEssai> moi = i->Moi();
    EXPECT_EQ(static_cast<IEchoEssai*>(m.Cible.Get()), moi.Get());
    // Every call went through the handler, the interface's own three included.
    const int avant = m.Relais.Appels;
    Ref<IEchoEssai> r(i);
    EXPECT_EQ(avant + 1, m.Relais.Appels);
}

TEST(InterfacesGenerees, LaDispositionDuGestionnaireDoitCorrespondreALaDeclaration) {
    struct TRelaisFaux : TRelaisAppels {
        TDispositionMethode d;
        const TDispositionMethode& DispositionMethode(int32_t) override { return d; }
        int32_t Executer(int32_t, uint8_t*) override { return 0; }
    } relais;
    std::unique_ptr<TImplementationGeneree> g(DeclarationInterface<IEchoEssai>().Creer(&relais));
    EXPECT_THROW(static_cast<IEchoEssai*>(g->Interface())->Additionner(1, 2), EInvalidOperation);
}

TEST(InterfacesGenerees, LaDeclarationSeTrouveParSonGuid) {
    EXPECT_EQ(nullptr, TrouverDeclarationInterface(IEchoEssai::IID));
    DeclarerInterfaceInvocable<IEchoEssai>();
    const TDeclarationInterface* d = TrouverDeclarationInterface(IEchoEssai::IID);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(TypeInfo<Ref<IEchoEssai>>(), d->Type);
    EXPECT_EQ(6, PremierIndiceMethodes<IEchoEssai>() + 3);
}

TEST(InterfacesGenerees, DispositionDeclareeDesTypes) {
    struct Cas {
        PTypeInfo Type;
        uint32_t Taille, Alignement;
    } cas[] = {
        {TypeInfo<String>(), 8, 8},           {TypeInfo<Ref<IEchoEssai>>(), 8, 8},
        {TypeInfo<std::vector<int>>(), 8, 8}, {TypeInfo<TGUID>(), 16, 4},
        {TypeInfo<TypePoint>(), 24, 8},       {TypeInfo<bool>(), 1, 1},
        {TypeInfo<long double>(), 8, 8},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Taille, c.Type->TailleDeclaree) << String(c.Type->Name()).size();
        EXPECT_EQ(c.Alignement, c.Type->AlignementDeclare);
    }
    const auto champs = TypeInfo<TypePoint>()->ChampsRecord();
    EXPECT_EQ(0u, champs[0].OffsetDeclare);
    EXPECT_EQ(8u, champs[1].OffsetDeclare);
    EXPECT_EQ(16u, champs[2].OffsetDeclare);
}

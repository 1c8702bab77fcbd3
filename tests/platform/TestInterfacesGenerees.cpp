#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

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

class IOctetsEssai : public virtual IInterface {
    KT_INTERFACE(IOctetsEssai, "{3B9E0D52-7A61-4C8F-B2D4-5E6F70819A2B}")
public:
    virtual TBytes Renvoyer(const TBytes& A) = 0;
    virtual void Completer(TBytes& A) = 0;
};

} // namespace

KT_INFOS_RECORD(TypePoint, KT_AUCUN_ATTRIBUT, KT_CHAMP(Genre), KT_CHAMP(Valeur), KT_CHAMP(Libelle))
KT_INFOS_INTERFACE(IEchoEssai, IInterface, KT_METHODE(Additionner, A, B),
                   KT_METHODE(Joindre, A, B, C), KT_METHODE(Lire, AIndice, out APoint, AMots),
                   KT_METHODE(Moi), KT_METHODE(Moitie, A))
KT_INFOS_INTERFACE(IOctetsEssai, IInterface, KT_METHODE(Renvoyer, A), KT_METHODE(Completer, A))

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

// Says where the bytes it was given and the ones it gives back lie.
class TOctetsEssai : public TInterfacedObject, public virtual IOctetsEssai {
    KT_CLASSE(TOctetsEssai, TInterfacedObject)
public:
    TOctetsEssai() = default;
    TBytes Renvoyer(const TBytes& A) override {
        Vu = &A;
        TBytes r = A;
        r.push_back(1);
        Rendu = r.data();
        return r;
    }
    void Completer(TBytes& A) override {
        A.push_back(2);
        Rendu = A.data();
    }
    const TBytes* Vu = nullptr;
    const uint8_t* Rendu = nullptr;
};

// A handler that lays every frame out with one slot per parameter, by reference for what
// is written back or bigger than 8 bytes, and runs the call on a real implementation through
// its stubs: what a hub and a multicast invoker do.
template <class I>
class TRelaisEssaiDe : public TRelaisAppels {
public:
    explicit TRelaisEssaiDe(I* ACible) : FCible(ACible) {
        const auto methodes = TypeInfo<Ref<I>>()->MethodesInterface();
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
        if (Avant) Avant(AIndice, ATrame);
        DeclarationInterface<I>().Transmettre(FCible, AIndice, ATrame, DispositionMethode(AIndice));
        if (Apres) Apres(AIndice, ATrame);
        return 0;
    }
    bool ImagesLibresAuRetour() override { return Preter; }

    // The image of parameter AParametre of method AIndice in the frame.
    TBlocTableau*& Bloc(int32_t AIndice, uint8_t* ATrame, size_t AParametre) {
        return *reinterpret_cast<TBlocTableau**>(
            PlaceParametre(ATrame, DispositionMethode(AIndice).Parametres[AParametre]));
    }

    int Appels = 0;
    bool Preter = false;
    std::function<void(int32_t, uint8_t*)> Avant, Apres;

private:
    I* FCible;
    std::vector<TDispositionMethode> FDispositions;
};
using TRelaisEssai = TRelaisEssaiDe<IEchoEssai>;

} // namespace
KT_DEFINIR_CLASSE(TEchoEssai, TInterfacedObject, IEchoEssai)
KT_DEFINIR_CLASSE(TOctetsEssai, TInterfacedObject, IOctetsEssai)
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

// A byte array crosses a generated implementation without a copy where the handler allows it:
// lent to the frame, read where its block holds it, its result taken from its image; a block
// still held when the call returns keeps bytes of its own.
TEST(InterfacesGenerees, TableauxDOctetsPretesPrisEtGardes) {
    Ref<TOctetsEssai> cible(Creer<TOctetsEssai>());
    TRelaisEssaiDe<IOctetsEssai> relais(cible.Get());
    std::unique_ptr<TImplementationGeneree> g(DeclarationInterface<IOctetsEssai>().Creer(&relais));
    IOctetsEssai* i = static_cast<IOctetsEssai*>(g->Interface());
    const TBytes attendu{7, 8, 9, 1};

    struct TCas {
        const char* Nom;
        bool Preter;
        bool GarderArgument, GarderResultat, Adopter;
    } cas[] = {
        {"sans prêt : l'argument est copié dans son image", false, false, false, false},
        {"prêt : l'image est l'argument même, le résultat pris sans copie", true, false, false,
         false},
        {"prêt gardé après l'appel : le bloc prend sa copie", true, true, false, false},
        {"résultat gardé : l'appelant en reçoit une copie", true, false, true, false},
        {"argument venu du fil : la méthode lit le vecteur de son bloc", true, false, false, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        relais.Preter = c.Preter;
        TBytes argument{7, 8, 9};
        const uint8_t* vu = nullptr;
        TBlocTableau* garde = nullptr;
        const TBytes* adopte = nullptr;
        relais.Avant = [&](int32_t AIndice, uint8_t* ATrame) {
            TBlocTableau*& bloc = relais.Bloc(AIndice, ATrame, 1);
            vu = bloc->Elements();
            if (c.GarderArgument) {
                AjouterReferenceBloc(bloc);
                garde = bloc;
            }
            if (c.Adopter) {
                // As a frame read from the wire holds it.
                LibererImage(TypeInfo<TBytes>(), &bloc);
                bloc = AdopterOctets(TBytes(argument));
                adopte = OctetsDuBloc(bloc);
            }
        };
        relais.Apres = [&](int32_t AIndice, uint8_t* ATrame) {
            if (!c.GarderResultat) return;
            garde = relais.Bloc(AIndice, ATrame, 0);
            AjouterReferenceBloc(garde);
        };
        const TBytes resultat = i->Renvoyer(argument);
        EXPECT_EQ(resultat, attendu);
        EXPECT_EQ(vu == argument.data(), c.Preter);
        EXPECT_EQ(resultat.data() == cible->Rendu, !c.GarderResultat);
        if (c.Adopter) EXPECT_EQ(cible->Vu, adopte);
        if (garde != nullptr) {
            argument.assign(3, 0xEE);
            const TBytes attenduGarde = c.GarderResultat ? attendu : TBytes{7, 8, 9};
            EXPECT_EQ(TBytes(garde->Elements(), garde->Elements() + garde->Longueur), attenduGarde);
            if (c.GarderArgument) EXPECT_NE(garde->Elements(), argument.data());
            LibererImage(TypeInfo<TBytes>(), &garde);
        }
    }

    // Read and written: the array written back is the method's own vector.
    relais.Avant = relais.Apres = nullptr;
    TBytes ecrit{5};
    i->Completer(ecrit);
    EXPECT_EQ(ecrit, (TBytes{5, 2}));
    EXPECT_EQ(ecrit.data(), cible->Rendu);
}

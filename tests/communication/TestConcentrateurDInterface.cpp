#include "communication/ConcentrateurDInterface.h"

#include "communication/InfoServiceInvocable.h"
#include "communication/InjecteurCode.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <vector>

namespace {

class ICalculEssai : public virtual IInterface {
    KT_INTERFACE(ICalculEssai, "{01340286-012D-490F-812B-A9ADB7F869E0}")
public:
    virtual double Moitie(double A) = 0;
    virtual int32_t Ajouter(int32_t A, int32_t B) = 0;
};

class IAutreEssai : public virtual IInterface {
    KT_INTERFACE(IAutreEssai, "{03B04EB6-7690-447E-B315-282E79D5630C}")
public:
    virtual void Rien() = 0;
};

// Never declared in the registry.
class INonDeclareEssai : public virtual IInterface {
    KT_INTERFACE(INonDeclareEssai, "{05DD943B-CF2D-400C-AC8F-FFE119B978D8}")
public:
    virtual void Rien() = 0;
};

} // namespace

KT_INFOS_INTERFACE(ICalculEssai, IInterface, KT_METHODE(Moitie, A), KT_METHODE(Ajouter, A, B))
KT_INFOS_INTERFACE(IAutreEssai, IInterface, KT_METHODE(Rien))
KT_INFOS_INTERFACE(INonDeclareEssai, IInterface, KT_METHODE(Rien))

namespace {

class TCalculEssai : public TObjetInterfacable, public virtual ICalculEssai {
    KT_CLASSE(TCalculEssai, TObjetInterfacable)
public:
    TCalculEssai() : TObjetInterfacable(true) {}
    double Moitie(double A) override { return A / 2; }
    int32_t Ajouter(int32_t A, int32_t B) override { return A + B; }
};

// A hub that passes every call on to a real implementation and keeps what it saw.
class TConcentrateurEssai : public TConcentrateurDInterface {
public:
    int32_t Executer(int32_t AIndiceMethode, uint8_t* ATrame) override {
        if (AIndiceMethode < 3) return TConcentrateurDInterface::Executer(AIndiceMethode, ATrame);
        const plateforme::TDispositionMethode& d = DispositionMethode(AIndiceMethode);
        Trame.assign(ATrame, ATrame + d.TailleTrame());
        Methodes.push_back(AIndiceMethode);
        Resultat = TransmettreAppel(static_cast<IInterface*>(Cible.Get()), AIndiceMethode, ATrame);
        return d.TaillePile;
    }

    Ref<ICalculEssai> Cible;
    std::vector<int32_t> Methodes;
    std::vector<uint8_t> Trame; // the last frame, as the hub received it
    int64_t Resultat = 0;
};

template <class I>
TConcentrateurEssai* CreerConcentrateur() {
    plateforme::DeclarerInterfaceInvocable<I>();
    TConcentrateurEssai* c = Creer<TConcentrateurEssai>();
    c->Initialiser(SerialisationAuto::DecrireInterface<I>().Get());
    return c;
}

uint64_t gHorloge = 0;
uint64_t HorlogeEssai() {
    return gHorloge;
}

void AttendreMessageLibere(const std::function<void()>& AAppel) {
    try {
        AAppel();
        ADD_FAILURE() << "pas d'exception";
    } catch (const Exception& e) {
        EXPECT_EQ(String(RS_AccesVTableLiberee), e.Message);
    }
}

} // namespace

KT_DEFINIR_CLASSE(TCalculEssai, TObjetInterfacable, ICalculEssai)

TEST(ConcentrateurDInterface, QueryInterfaceParLInterfaceGeneree) {
    TConcentrateurEssai* c = CreerConcentrateur<ICalculEssai>();
    void* generee = c->InterfaceGeneree();
    ASSERT_NE(nullptr, generee);
    auto* i = static_cast<ICalculEssai*>(generee);
    struct Cas {
        TGUID Iid;
        HRESULT Attendu;
        void* Pointeur;
    } cas[] = {
        // The service's GUID gives the generated interface back; the hub's own interfaces
        // come first; anything else is refused.
        {ICalculEssai::IID, S_OK, generee},
        {IInterface::IID, S_OK, static_cast<IInterface*>(c)},
        {IAvecConteneur::IID, S_OK, static_cast<IAvecConteneur*>(c)},
        {IAutreEssai::IID, E_NOINTERFACE, nullptr},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(GUIDToString(k.Iid)));
        void* sortie = reinterpret_cast<void*>(1);
        EXPECT_EQ(k.Attendu, i->QueryInterface(k.Iid, &sortie));
        EXPECT_EQ(k.Pointeur, sortie);
        EXPECT_EQ(k.Attendu == S_OK ? 1 : 0, c->RefCount());
        if (k.Attendu == S_OK) {
            EXPECT_EQ(0, i->_Release());
        }
    }
    {
        // The counted form counts on the hub, through the generated entries.
        const Ref<IInterface> r = c->GetInterfaceGeneree();
        EXPECT_EQ(1, c->RefCount());
        EXPECT_EQ(Interroger<ICalculEssai>(r).Get(), i);
    }
    EXPECT_EQ(0, c->RefCount());
    c->Liberer();
}

TEST(ConcentrateurDInterface, AppelsParLaTrameEtTransmettreAppel) {
    TConcentrateurEssai* c = CreerConcentrateur<ICalculEssai>();
    c->Cible = Creer<TCalculEssai>();
    auto* i = static_cast<ICalculEssai*>(c->InterfaceGeneree());

    // A Double argument in position 1 travels as a float (mask 2), and a Double result
    // comes back to the caller whole.
    TInfoMethodeServiceInvocable* moitie = c->InfoService()->GetMethode(3);
    EXPECT_EQ(2, moitie->GetMasqueSse());
    EXPECT_DOUBLE_EQ(2.75, i->Moitie(5.5));
    const int32_t offset = moitie->Disposition().Parametres[1].Offset;
    double vu;
    std::memcpy(&vu, c->Trame.data() + offset, sizeof vu);
    EXPECT_EQ(5.5, vu);
    double rendu;
    std::memcpy(&rendu, &c->Resultat, sizeof rendu);
    EXPECT_EQ(2.75, rendu); // TransmettreAppel gives the Double's 8 bytes

    EXPECT_EQ(9, i->Ajouter(4, 5));
    EXPECT_EQ(9, c->Resultat);
    EXPECT_EQ((std::vector<int32_t>{3, 4}), c->Methodes);

    // An object without the interface can't be called.
    struct TSansCalcul : TObjetInterfacable {
        TSansCalcul() : TObjetInterfacable(true) {}
    };
    const Ref<IInterface> autre(static_cast<IInterface*>(Creer<TSansCalcul>()));
    uint8_t trame[64] = {};
    EXPECT_THROW(c->TransmettreAppel(autre.Get(), 4, trame), EIntfCastError);
    c->Cible = nullptr;
    c->Liberer();
}

TEST(ConcentrateurDInterface, AppelApresDestructionEtRecyclage) {
    TConcentrateurEssai* c = CreerConcentrateur<ICalculEssai>();
    auto* i = static_cast<ICalculEssai*>(c->InterfaceGeneree());
    c->Liberer();
    // Every entry raises now, IInterface's own included; nothing reaches the freed hub.
    AttendreMessageLibere([&] { i->Moitie(1); });
    AttendreMessageLibere([&] { i->_AddRef(); });
    AttendreMessageLibere([&] {
        void* p;
        i->QueryInterface(ICalculEssai::IID, &p);
    });

    // The next hub of the same interface takes the same implementation back; another
    // interface gets one of its own.
    TConcentrateurEssai* d = CreerConcentrateur<ICalculEssai>();
    EXPECT_EQ(static_cast<void*>(i), d->InterfaceGeneree());
    d->Cible = Creer<TCalculEssai>();
    EXPECT_EQ(3, i->Ajouter(1, 2));
    TConcentrateurEssai* e = CreerConcentrateur<IAutreEssai>();
    EXPECT_NE(d->InterfaceGeneree(), e->InterfaceGeneree());
    d->Cible = nullptr;
    d->Liberer();
    e->Liberer();
    ASSERT_NE(nullptr, TSingletonInjecteurCode::Injecteur());
    // Both are kept for recycling (other tests of the process may have left theirs too).
    const auto& recycles = TSingletonInjecteurCode::Injecteur()->TableauxARecycler();
    auto recycle = [&](const void* AInterface) {
        return std::any_of(recycles.begin(), recycles.end(),
                           [&](const auto& t) { return t.Tableau->Interface() == AInterface; });
    };
    EXPECT_TRUE(recycle(i));
    EXPECT_EQ(1, std::count_if(recycles.begin(), recycles.end(), [&](const auto& t) {
                  return t.Declaration == &plateforme::DeclarationInterface<IAutreEssai>();
              }));
}

TEST(ConcentrateurDInterface, InitialisationRefusee) {
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<INonDeclareEssai>();
    TConcentrateurEssai* c = Creer<TConcentrateurEssai>();
    EXPECT_THROW(c->Initialiser(info.Get()), EInvalidOperation);
    EXPECT_EQ(nullptr, c->InterfaceGeneree());
    // With the declaration given, once only.
    c->Initialiser(info.Get(), &plateforme::DeclarationInterface<INonDeclareEssai>());
    EXPECT_NE(nullptr, c->InterfaceGeneree());
    EXPECT_THROW(c->Initialiser(info.Get()), EInvalidOperation);
    c->Liberer();
}

TEST(InjecteurCode, RecyclageSelonLeTickCount) {
    const plateforme::TDeclarationInterface& a = plateforme::DeclarationInterface<ICalculEssai>();
    const plateforme::TDeclarationInterface& b = plateforme::DeclarationInterface<IAutreEssai>();
    gHorloge = 1000;
    TInjecteurCode injecteur(&HorlogeEssai);
    plateforme::TImplementationGeneree* t1 = injecteur.AllouerMemoire(a);
    plateforme::TImplementationGeneree* t2 = injecteur.AllouerMemoire(a);
    injecteur.LibererMemoire(t1, a);
    ASSERT_EQ(1u, injecteur.TableauxARecycler().size());
    EXPECT_EQ(1000 + TInjecteurCode::kDelaiRecyclage,
              injecteur.TableauxARecycler()[0].TickcountMax);

    // Reused whatever its age, before the expired ones go.
    gHorloge += 2 * TInjecteurCode::kDelaiRecyclage;
    EXPECT_EQ(t1, injecteur.AllouerMemoire(a));
    EXPECT_TRUE(injecteur.TableauxARecycler().empty());

    // At its deadline a table is still kept; one tick later the next allocation or release
    // frees it.
    injecteur.LibererMemoire(t1, a);
    gHorloge += TInjecteurCode::kDelaiRecyclage;
    plateforme::TImplementationGeneree* t3 = injecteur.AllouerMemoire(b);
    EXPECT_EQ(1u, injecteur.TableauxARecycler().size());
    gHorloge += 1;
    injecteur.LibererMemoire(t2, a);
    ASSERT_EQ(1u, injecteur.TableauxARecycler().size());
    EXPECT_EQ(t2, injecteur.TableauxARecycler()[0].Tableau);
    gHorloge += 1;
    plateforme::TImplementationGeneree* t4 = injecteur.AllouerMemoire(b);
    EXPECT_NE(t3, t4); // another interface: a new one
    EXPECT_EQ(1u, injecteur.TableauxARecycler().size());
    injecteur.LibererMemoire(t3, b);
    injecteur.LibererMemoire(t4, b);
    // The destructor frees what is still kept.
}

#include "communication/ProxyGeneriqueServiceInvocable.h"

#include "communication/SerialisationAuto.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/communication/BoucleServices.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

enum TypeCouleurProxyEssai : uint8_t { ceRouge, ceVert, ceBleu };

struct TypePointProxyEssai {
    uint8_t Genre = 0;
    int64_t Valeur = 0;
    String Libelle;
};

// An object that travels by its class name and its fields.
class TObjetProxyEssai : public TObjetSerialisable {
    KT_CLASSE(TObjetProxyEssai, TObjetSerialisable)
public:
    explicit TObjetProxyEssai(bool ALibererAZero = false) : TObjetSerialisable(ALibererAZero) {}
    String Nom;
    int32_t Compte = 0;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Serialiser(AFormateur, AFormat);
        AFormateur->EcrireString(Nom);
        AFormateur->EcrireInteger(Compte);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Deserialiser(AFormateur, AFormat);
        Nom = AFormateur->LireString();
        Compte = AFormateur->LireInteger();
    }
};

// A service's own exception, with a field.
class EErreurProxyEssai : public EExceptionSerialisable {
    KT_EXCEPTION(EErreurProxyEssai, EExceptionSerialisable)
public:
    int32_t Code = 0;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Serialiser(AFormateur, AFormat);
        AFormateur->EcrireInteger(Code);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Deserialiser(AFormateur, AFormat);
        Code = AFormateur->LireInteger();
    }
};

class IServiceCalculProxy : public virtual IInterface {
    KT_INTERFACE(IServiceCalculProxy, "{3F1C9B52-7E0D-4A86-B5C2-91D0E4F7A613}")
public:
    virtual int32_t Somme(int32_t A, int64_t B, double C, bool D, TypeCouleurProxyEssai E,
                          const Ensemble<TypeCouleurProxyEssai>& F, uint8_t G) = 0;
    virtual String Joindre(const String& A, String B, String& C, String& D) = 0;
    virtual bool Chercher(int32_t A, String& B) = 0;
    virtual TypePointProxyEssai Deplacer(const TypePointProxyEssai& P, int32_t DX) = 0;
    virtual std::vector<String> Doubler(const std::vector<int32_t>& A,
                                        std::span<const String> B) = 0;
    virtual void Modifier(TObjetProxyEssai* AObjet) = 0;
    virtual void Lever(int32_t ACode) = 0;
    virtual double Moitie(double A) = 0;
    virtual TGUID Inverser(const TGUID& G) = 0;
    virtual Ref<IInterface> Compter(IInterface* AObjet) = 0;
    // More parameters than a call keeps in place.
    virtual int64_t Positions(int32_t A, int32_t B, int32_t C, int32_t D, int32_t E, int32_t F,
                              int32_t G, int32_t H, const String& I) = 0;
};

} // namespace

KT_INFOS_ENUMERATION(TypeCouleurProxyEssai, ceRouge, ceVert, ceBleu)
KT_INFOS_RECORD(TypePointProxyEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(Genre), KT_CHAMP(Valeur),
                KT_CHAMP(Libelle))
KT_INFOS_INTERFACE(IServiceCalculProxy, IInterface, KT_METHODE(Somme, A, B, C, D, E, F, G),
                   KT_METHODE(Joindre, A, B, C, out D), KT_METHODE(Chercher, A, out B),
                   KT_METHODE(Deplacer, P, DX), KT_METHODE(Doubler, A, B),
                   KT_METHODE(Modifier, AObjet), KT_METHODE(Lever, ACode), KT_METHODE(Moitie, A),
                   KT_METHODE(Inverser, G), KT_METHODE(Compter, AObjet),
                   KT_METHODE(Positions, A, B, C, D, E, F, G, H, I))

namespace {

class TServiceCalculProxy : public TObjetInterfacable, public virtual IServiceCalculProxy {
    KT_CLASSE(TServiceCalculProxy, TObjetInterfacable)
public:
    TServiceCalculProxy() : TObjetInterfacable(true) {}
    int32_t Somme(int32_t A, int64_t B, double C, bool D, TypeCouleurProxyEssai E,
                  const Ensemble<TypeCouleurProxyEssai>& F, uint8_t G) override {
        return A + static_cast<int32_t>(B) + static_cast<int32_t>(C * 10) + (D ? 1000 : 0) +
               E * 10000 + (F.Contient(ceBleu) ? 100000 : 0) + G * 1000000;
    }
    String Joindre(const String& A, String B, String& C, String& D) override {
        D = u"sortie:" + C;
        C = A + B;
        return A + u"+" + B;
    }
    bool Chercher(int32_t A, String& B) override {
        B = u"trouvé " + IntToStr(A);
        return A > 0;
    }
    TypePointProxyEssai Deplacer(const TypePointProxyEssai& P, int32_t DX) override {
        return {static_cast<uint8_t>(P.Genre + 1), P.Valeur + DX, P.Libelle + u"'"};
    }
    std::vector<String> Doubler(const std::vector<int32_t>& A, std::span<const String> B) override {
        std::vector<String> r;
        for (int32_t a : A)
            r.push_back(IntToStr(2 * a));
        for (const String& b : B)
            r.push_back(b + b);
        return r;
    }
    void Modifier(TObjetProxyEssai* AObjet) override {
        if (AObjet == nullptr) return;
        AObjet->Nom += u" modifié";
        ++AObjet->Compte;
    }
    void Lever(int32_t ACode) override {
        EErreurProxyEssai e(u"Échec de l'opération");
        e.Code = ACode;
        throw e;
    }
    double Moitie(double A) override { return A / 2; }
    TGUID Inverser(const TGUID& G) override {
        TGUID r = G;
        for (int i = 0; i < 8; ++i)
            r.D4[i] = G.D4[7 - i];
        r.D1 = ~G.D1;
        return r;
    }
    // The object read from the request, counted once more and sent back.
    Ref<IInterface> Compter(IInterface* AObjet) override {
        if (auto* objet = dynamic_cast<TObjetProxyEssai*>(AObjet)) ++objet->Compte;
        return AObjet;
    }
    int64_t Positions(int32_t A, int32_t B, int32_t C, int32_t D, int32_t E, int32_t F, int32_t G,
                      int32_t H, const String& I) override {
        int64_t r = 0;
        for (int32_t chiffre : {static_cast<int32_t>(I.size()), H, G, F, E, D, C, B, A})
            r = r * 10 + chiffre;
        return r;
    }
};

// A caller's proxy and a receiving proxy on a real implementation, joined in one process.
struct Montage {
    Montage() {
        plateforme::DeclarerInterfaceInvocable<IServiceCalculProxy>();
        reception.AjouterProxy(ProxyGeneriqueServiceInvocable::CreerPourCible(
                                   TypeInfo<Ref<IServiceCalculProxy>>(),
                                   static_cast<IServiceCalculProxy*>(cible.Get()), TYPE_CLIENT_TOUS)
                                   .Get());
        appelant = Ref<TProxyGeneriqueServiceInvocable>(Creer<TProxyGeneriqueServiceInvocable>(
            SerialisationAuto::DecrireInterface<IServiceCalculProxy>().Get(), TYPE_CLIENT_TOUS,
            false));
        appelant->SetInvocateur(invocateur.Get());
        interface =
            Interroger<IServiceCalculProxy>(static_cast<IProxyServiceInvocable*>(appelant.Get()));
    }
    Ref<TServiceCalculProxy> cible{Creer<TServiceCalculProxy>()};
    TListeProxiesServicesInvocables reception;
    Ref<essais::TInvocateurBoucle> invocateur{Creer<essais::TInvocateurBoucle>(&reception)};
    Ref<TProxyGeneriqueServiceInvocable> appelant;
    Ref<IServiceCalculProxy> interface;
};

} // namespace

KT_DEFINIR_OBJET_SERIALISABLE(TObjetProxyEssai, TObjetSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurProxyEssai, EExceptionSerialisable)
KT_DEFINIR_CLASSE(TServiceCalculProxy, TObjetInterfacable, IServiceCalculProxy)

namespace {
struct Declarations {
    Declarations() {
        TObjetSerialisable::DeclarerMetaInfoClasse(TObjetProxyEssai::ClassInfo());
        EExceptionSerialisable::DeclarerMetaInfoClasse(EErreurProxyEssai::ClassInfo());
    }
};
void Declarer() {
    static Declarations d;
}
} // namespace

TEST(ProxyGenerique, ChaqueGenreEtChaqueModeFontLAllerRetour) {
    Declarer();
    Montage m;
    ASSERT_TRUE(m.interface);
    IServiceCalculProxy* i = m.interface.Get();

    EXPECT_EQ(1 + 20 + 35 + 1000 + 20000 + 100000 + 3000000,
              i->Somme(1, 20, 3.5, true, ceBleu, {ceRouge, ceBleu}, 3));
    EXPECT_DOUBLE_EQ(-1.25, i->Moitie(-2.5));
    EXPECT_EQ(987654321, i->Positions(1, 2, 3, 4, 5, 6, 7, 8, u"neuf12345"));

    String c = u"entrée", d = u"ignoré";
    EXPECT_EQ(u"a+b", i->Joindre(u"a", u"b", c, d));
    EXPECT_EQ(u"ab", c);
    EXPECT_EQ(u"sortie:entrée", d);

    String b;
    EXPECT_TRUE(i->Chercher(7, b));
    EXPECT_EQ(u"trouvé 7", b);

    const TypePointProxyEssai p = i->Deplacer({4, -10, u"p"}, 3);
    EXPECT_EQ(5, p.Genre);
    EXPECT_EQ(-7, p.Valeur);
    EXPECT_EQ(u"p'", p.Libelle);

    const String ouvert[] = {u"x", u"é"};
    EXPECT_EQ((std::vector<String>{u"2", u"-4", u"xx", u"éé"}), i->Doubler({1, -2}, ouvert));
    EXPECT_TRUE(i->Doubler({}, {}).empty());

    // An object passed by value comes back as its fields, into the caller's own object.
    TObjetProxyEssai objet;
    objet.Nom = u"objet";
    objet.Compte = 41;
    i->Modifier(&objet);
    EXPECT_EQ(u"objet modifié", objet.Nom);
    EXPECT_EQ(42, objet.Compte);
    i->Modifier(nullptr);

    // An interface travels as its object's class name and fields: a new object comes back.
    Ref<TObjetProxyEssai> source(Creer<TObjetProxyEssai>(true));
    source->Nom = u"source";
    source->Compte = 1;
    Ref<IInterface> retour = i->Compter(static_cast<IFSTout*>(source.Get()));
    auto* copie = dynamic_cast<TObjetProxyEssai*>(retour.Get());
    ASSERT_NE(nullptr, copie);
    EXPECT_NE(source.Get(), copie);
    EXPECT_EQ(u"source", copie->Nom);
    EXPECT_EQ(2, copie->Compte);
    EXPECT_EQ(1, source->Compte);
    EXPECT_FALSE(i->Compter(nullptr));

    TGUID g = IServiceCalculProxy::IID;
    const TGUID inverse = i->Inverser(g);
    EXPECT_EQ(~g.D1, inverse.D1);
    EXPECT_EQ(g.D4[0], inverse.D4[7]);
    EXPECT_EQ(g.D2, inverse.D2);
}

TEST(ProxyGenerique, LExceptionDeLImplementationArriveAvecSaClasseEtSesChamps) {
    Declarer();
    Montage m;
    try {
        m.interface->Lever(17);
        FAIL() << "pas d'exception";
    } catch (const EErreurProxyEssai& e) {
        EXPECT_EQ(u"Échec de l'opération", e.Message);
        EXPECT_EQ(17, e.Code);
    }
}

// F(A: Integer; out B: string): Boolean sends A only; the reply holds B, then the result.
TEST(ProxyGenerique, OctetsDeLaRequeteEtDeLaReponse) {
    Declarer();
    Montage m;
    String b;
    EXPECT_FALSE(m.interface->Chercher(-2, b));
    EXPECT_EQ((TBytes{0xFE, 0xFF, 0xFF, 0xFF}), m.invocateur->DerniereRequete);
    const std::string texte = "trouvé -2";
    TBytes attendu{static_cast<uint8_t>(texte.size()), 0, 0, 0};
    attendu.insert(attendu.end(), texte.begin(), texte.end());
    attendu.push_back(0); // False, on one byte
    EXPECT_EQ(attendu, m.invocateur->DerniereReponse);

    // An object by value: its class name and fields in, its fields only back; nil is "NIL"
    // in and nothing back.
    m.interface->Modifier(nullptr);
    EXPECT_EQ((TBytes{3, 0, 0, 0, 'N', 'I', 'L'}), m.invocateur->DerniereRequete);
    EXPECT_TRUE(m.invocateur->DerniereReponse.empty());
}

// The receiving side may take the request's bytes: the answers are the same bytes, the
// request is left empty; a call refused before it reads anything leaves the bytes whole.
TEST(ProxyGenerique, LaRequetePriseDonneLesMemesReponses) {
    Declarer();
    Montage m;
    const std::vector<std::function<void()>> appels = {
        [&] {
            String b;
            m.interface->Chercher(-2, b);
        },
        [&] { m.interface->Moitie(4); },
        [&] {
            m.interface->Inverser(TGUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
        },
        [&] { m.interface->Positions(1, 2, 3, 4, 5, 6, 7, 8, String(5000, u'x')); }};
    for (size_t i = 0; i < appels.size(); ++i) {
        m.invocateur->Prendre = false;
        appels[i]();
        const TBytes requete = m.invocateur->DerniereRequete;
        const TBytes reponse = m.invocateur->DerniereReponse;
        m.invocateur->Prendre = true;
        appels[i]();
        EXPECT_EQ(requete, m.invocateur->DerniereRequete) << i;
        EXPECT_EQ(reponse, m.invocateur->DerniereReponse) << i;
        EXPECT_TRUE(m.invocateur->RequeteApres.empty()) << i;
    }
    m.invocateur->OptionsAjoutees = 0x400;
    EXPECT_THROW(m.interface->Moitie(4), Exception);
    EXPECT_EQ(m.invocateur->DerniereRequete, m.invocateur->RequeteApres);
    EXPECT_FALSE(m.invocateur->RequeteApres.empty());
}

TEST(ProxyGenerique, LesOptionsDUnAppelRecuSontVerifiees) {
    Declarer();
    Montage m;
    // Bits that invokers add on the way are tolerated.
    m.invocateur->OptionsAjoutees = 0x1000 | 0x10;
    EXPECT_DOUBLE_EQ(2, m.interface->Moitie(4));
    // A compression or cipher bit that differs is not.
    for (uint32_t bit : {0x400u, 0x100u}) {
        m.invocateur->OptionsAjoutees = bit;
        EXPECT_EQ(u"Accès refusé, les options de sécurité de communication n'ont pas les valeurs "
                  u"attendues.",
                  essais::MessageDe([&] { m.interface->Moitie(4); }));
    }
}

TEST(ProxyGenerique, InterfacesDuProxy) {
    Declarer();
    Montage m;
    IInterface* proxy = static_cast<IProxyServiceInvocable*>(m.appelant.Get());
    EXPECT_TRUE(Supports<IAvecInfoServiceInvocable>(proxy));
    EXPECT_FALSE(Supports<IInfoServiceInvocable>(proxy));
    // The service interface is the hub's generated implementation, not the proxy itself.
    EXPECT_NE(static_cast<void*>(m.interface.Get()), static_cast<void*>(m.appelant.Get()));
    EXPECT_FALSE(m.appelant->PeutEtreAsynchrone());
}

TEST(ProxyGenerique, UnProxyReluGardeSaDescriptionEtRefuseUneDescriptionAlteree) {
    Declarer();
    Montage m;
    auto* flux = Creer<TBytesStream>();
    auto* ecriture = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    ecriture->EcrireObjet(static_cast<IProxyServiceInvocable*>(m.appelant.Get()),
                          TFSTout::Classe());
    TBytes octets = flux->Bytes();
    ecriture->Free();

    auto lire = [](const TBytes& AOctets) {
        auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true);
        Ref<IInterface> objet;
        try {
            objet = f->LireObjet(TFSTout::Classe());
        } catch (...) {
            f->Free();
            throw;
        }
        f->Free();
        return Interroger<IProxyServiceInvocable>(objet);
    };
    Ref<IProxyServiceInvocable> relu = lire(octets);
    ASSERT_TRUE(relu);
    EXPECT_EQ(IServiceCalculProxy::IID, relu->GetGuidService());
    EXPECT_EQ(TYPE_CLIENT_TOUS, relu->GetTypeDeClient());
    EXPECT_FALSE(relu->GetCible());
    EXPECT_FALSE(relu->GetInvocateur());
    relu->SetInvocateur(m.invocateur.Get());
    Ref<IServiceCalculProxy> i = Interroger<IServiceCalculProxy>(relu);
    ASSERT_TRUE(i);
    EXPECT_DOUBLE_EQ(3, i->Moitie(6));

    // The first method's name, altered in the bytes: the description is not the one our
    // declaration gives. It is read whole, so what follows it still reads, but refused: the
    // proxy offers no interface, and a call received for it fails with the reason.
    const std::string nom = "Somme";
    auto it = std::search(octets.begin(), octets.end(), nom.begin(), nom.end());
    ASSERT_NE(octets.end(), it);
    *it = 'T';
    Ref<IProxyServiceInvocable> refuse = lire(octets);
    ASSERT_TRUE(refuse);
    const String raison = dynamic_cast<TProxyGeneriqueServiceInvocable*>(refuse.Get())->GetRefus();
    EXPECT_NE(String::npos, raison.find(u"méthode 3 (Somme), le nom diffère"))
        << plateforme::EnUtf8(raison);
    EXPECT_FALSE(Interroger<IServiceCalculProxy>(refuse));
    refuse->SetCible(static_cast<IServiceCalculProxy*>(m.cible.Get()));
    EXPECT_EQ(raison, essais::MessageDe<Exception>(
                          [&] { refuse->InvoquerMethode(3, nullptr, TBytes(), 0, nullptr); }));
}

// A proxy keeps its formatter from call to call: an answer that fails to be read leaves
// nothing behind for the next calls, on either side.
TEST(ProxyGenerique, UneReponseIllisibleNeGenePasLesAppelsSuivants) {
    Declarer();
    Montage m;
    for (bool prendre : {false, true}) {
        SCOPED_TRACE(prendre);
        m.invocateur->Prendre = prendre;
        String b;
        m.invocateur->AlterationReponse = [](TBytes& AReponse) { AReponse.resize(2); };
        EXPECT_THROW(m.interface->Chercher(5, b), Exception);
        m.invocateur->AlterationReponse = nullptr;
        EXPECT_TRUE(m.interface->Chercher(5, b));
        EXPECT_EQ(u"trouvé 5", b);
        const String z[] = {u"z"};
        EXPECT_EQ((std::vector<String>{u"6", u"zz"}), m.interface->Doubler({3}, z));
        EXPECT_DOUBLE_EQ(1.5, m.interface->Moitie(3));
    }
}

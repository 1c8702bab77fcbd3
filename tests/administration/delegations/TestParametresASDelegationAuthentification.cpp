#include "administration/delegations/ParametresASDelegationAuthentification.h"

#include "administration/delegations/ParametresASDelegationCAS.h"
#include "administration/delegations/ParametresASDelegationOidc.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

constexpr TGUID kId1 = TGUID::Lire("{11223344-5566-7788-99AA-BBCCDDEEFF00}");
constexpr TGUID kId2 = TGUID::Lire("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

TypeTableauParametresASDelegation DeuxDelegations() {
    TypeOrdinauxEspaces espaces;
    espaces.Inclure(3).Inclure(200);
    return {
        {kId1, u"ENT é", true, {ML_VieScolaire}, espaces, false},
        {kId2, u"Second", false, {ML_ModeAdministratif, ML_ModeEnseignant}, {}, true},
    };
}

TBytes Ecrire(TObjetSerialisable* AObjet, bool AEnObjet) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    if (AEnObjet)
        formateur->EcrireObjet(static_cast<IFSTout*>(AObjet), TFSTout::Classe());
    else
        AObjet->Serialiser(formateur, TFSTout::Classe());
    const TBytes octets = flux->Bytes();
    formateur->Free();
    return octets;
}

template <class F>
void AvecLecteur(const TBytes& AOctets, F AAppel) {
    TBytesStream* flux = Creer<TBytesStream>(AOctets);
    flux->SetPosition(0);
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    try {
        AAppel(formateur);
    } catch (...) {
        formateur->Free();
        throw;
    }
    formateur->Free();
}

void AttendreEntreesEgales(const TypeTableauParametresASDelegation& AAttendu,
                           const TypeTableauParametresASDelegation& ALu) {
    ASSERT_EQ(AAttendu.size(), ALu.size());
    for (size_t i = 0; i < AAttendu.size(); ++i) {
        EXPECT_EQ(AAttendu[i].IdParametres, ALu[i].IdParametres) << i;
        EXPECT_EQ(AAttendu[i].Nom, ALu[i].Nom) << i;
        EXPECT_EQ(AAttendu[i].Actif, ALu[i].Actif) << i;
        EXPECT_TRUE(AAttendu[i].ModesDeLogin == ALu[i].ModesDeLogin) << i;
        EXPECT_TRUE(AAttendu[i].Espaces == ALu[i].Espaces) << i;
        EXPECT_EQ(AAttendu[i].EstEntityIdForce, ALu[i].EstEntityIdForce) << i;
    }
}

} // namespace

TEST(ParametresASDelegationAuthentification, FluxDeReferenceEtClassesReconstruites) {
    ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    TypeOrdinauxEspaces espaces;
    espaces.Inclure(0).Inclure(255);
    Ref<TDelegationCASAS> cas(Creer<TDelegationCASAS>(true));
    cas->Affecter(daCAS, {ML_ModeEnseignant}, espaces, true, false, DeuxDelegations());
    cas->SetInfoComplementaire(u"info du serveur");

    const TBytes champs = Ecrire(cas.Get(), false);
    EXPECT_EQ(essais::LireFichier(essais::CheminSourceEssai(
                  "administration/delegations/references/DescriptionCas.flux")),
              std::string(champs.begin(), champs.end()));

    // As the service answer carries it: rebuilt as an object of its class.
    AvecLecteur(Ecrire(cas.Get(), true), [&](IFormatter* AFormateur) {
        Ref<IDelegationCASAS> lue =
            Interroger<IDelegationCASAS>(AFormateur->LireObjet(TFSTout::Classe()));
        ASSERT_TRUE(lue);
        EXPECT_EQ(daCAS, lue->GetProtocole());
        EXPECT_TRUE(lue->GetModesDeLogin() == TypeModesDeLogin{ML_ModeEnseignant});
        EXPECT_TRUE(lue->GetEspaces() == espaces);
        EXPECT_TRUE(lue->AccepteDelegationsMultiples());
        EXPECT_FALSE(lue->GereEntityIdForce());
        AttendreEntreesEgales(DeuxDelegations(), *lue->GetParametres());
        EXPECT_EQ(u"info du serveur", lue->GetInfoComplementaire());
    });

    // Without delegations: the count 0; an OpenID Connect description ends there.
    Ref<TDelegationOidcAS> oidc(Creer<TDelegationOidcAS>(true));
    oidc->Affecter(daOidc, {}, {}, false, true, {});
    const TBytes octetsOidc = Ecrire(oidc.Get(), false);
    Ref<TDelegationOidcAS> relue(Creer<TDelegationOidcAS>(true));
    AvecLecteur(octetsOidc, [&](IFormatter* AFormateur) {
        relue->Deserialiser(AFormateur, TFSTout::Classe());
        EXPECT_EQ(AFormateur->GetFlux()->Size(), AFormateur->GetFlux()->Position());
    });
    EXPECT_TRUE(relue->GetParametres()->empty());
    EXPECT_TRUE(relue->GereEntityIdForce());
    EXPECT_EQ(daOidc, relue->GetProtocole());
}

TEST(ParametresASDelegationAuthentification, FluxIncorrectRefuseSansRienPerdre) {
    Ref<TDelegationCASAS> cas(Creer<TDelegationCASAS>(true));
    cas->Affecter(daCAS, {ML_ModeEnseignant}, {}, true, false, DeuxDelegations());
    cas->SetInfoComplementaire(u"x");
    const TBytes octets = Ecrire(cas.Get(), false);

    struct TCas {
        const char* Nom;
        TBytes Octets;
    };
    std::vector<TCas> cases;
    for (size_t taille = 0; taille < octets.size(); taille += 7)
        cases.push_back({"tronqué", TBytes(octets.begin(), octets.begin() + taille)});
    // Counts the bytes left cannot hold: a huge one and a negative one.
    Ref<TDelegationOidcAS> vide(Creer<TDelegationOidcAS>(true));
    vide->Affecter(daOidc, {}, {}, false, false, {});
    TBytes enorme = Ecrire(vide.Get(), false);
    for (int i = 1; i <= 4; ++i)
        enorme[enorme.size() - i] = i == 1 ? 0x7F : 0xFF;
    cases.push_back({"nombre énorme", enorme});
    TBytes negatif = enorme;
    negatif[negatif.size() - 1] = 0x80;
    cases.push_back({"nombre négatif", negatif});

    for (const TCas& c : cases) {
        Ref<TDelegationCASAS> garde(Creer<TDelegationCASAS>(true));
        garde->Affecter(daSAML, {ML_VieScolaire}, {}, false, true, DeuxDelegations());
        EXPECT_THROW(AvecLecteur(c.Octets,
                                 [&](IFormatter* AFormateur) {
                                     garde->Deserialiser(AFormateur, TFSTout::Classe());
                                 }),
                     EReadError)
            << c.Nom << " " << c.Octets.size();
        EXPECT_EQ(daSAML, garde->GetProtocole()) << c.Nom;
        AttendreEntreesEgales(DeuxDelegations(), *garde->GetParametres());
    }
}

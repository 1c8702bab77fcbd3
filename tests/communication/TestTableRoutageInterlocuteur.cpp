#include "communication/GestionnaireInterlocuteurs.h"
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/TableRoutageInterlocuteur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "serialization/json/I_RefJsonObject.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

using essais::MessageDe;
using plateforme::EnUtf8;

namespace {

// One message handed over to a node.
struct TypeMessageRoutageEssai {
    TGUID IdSource, IdCible;
    int32_t IdEchange = 0;
    uint32_t Autorisations = 0;
    TBytes Donnees;
};

// The far side of a channel: messages handed to one end are queued, and delivered by
// Pomper to the interlocutor of the other end as coming from that other end, as two
// processes would see them.
class TCanalRoutageEssai;
struct TypeFileRoutageEssai {
    struct TypeEnAttente {
        Ref<TCanalRoutageEssai> Arrivee;
        TypeMessageRoutageEssai Message;
    };
    std::deque<TypeEnAttente> Messages;
    std::vector<std::string> Erreurs;
    void Pomper();
};

class TCanalRoutageEssai : public TObjetInterfacable, public virtual IIntermediaire {
    KT_CLASSE(TCanalRoutageEssai, TObjetInterfacable)
public:
    TCanalRoutageEssai(TypeFileRoutageEssai* AFile, const char* ANom)
        : TObjetInterfacable(true), FFile(AFile),
          FDescription(I_RefJsonObject::RefJsonObjectDepuisTexte(
              u"{\"canal\":\"" + plateforme::DeUtf8(ANom) + u"\"}")) {}

    Ref<IRefJsonObject> GetInfoProtection() override { return FDescription; }
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        if (Refuser) throw Exception(u"canal en panne");
        TypeMessageRoutageEssai message{AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees};
        Envoyes.push_back(message);
        if (FFile && Autre) FFile->Messages.push_back({Autre, message});
    }

    // The interlocutor of this end, and the other end.
    Ref<IInterlocuteur> Interlocuteur;
    Ref<TCanalRoutageEssai> Autre;
    std::vector<TypeMessageRoutageEssai> Envoyes;
    bool Refuser = false; // every message handed over fails

private:
    TypeFileRoutageEssai* FFile;
    Ref<IRefJsonObject> FDescription;
};
KT_DEFINIR_CLASSE(TCanalRoutageEssai, TObjetInterfacable, IIntermediaire)

void TypeFileRoutageEssai::Pomper() {
    // Bounded: a loop between nodes shows as a failure, not as a hung test.
    for (int tour = 0; tour < 1000 && !Messages.empty(); ++tour) {
        TypeEnAttente m = std::move(Messages.front());
        Messages.pop_front();
        if (!m.Arrivee->Interlocuteur) continue; // closed meanwhile
        try {
            m.Arrivee->Interlocuteur->TraiterMessageRecu(
                m.Arrivee.Get(), m.Message.IdSource, m.Message.IdCible, m.Message.IdEchange,
                m.Message.Autorisations, m.Message.Donnees);
        } catch (const Exception& e) {
            Erreurs.push_back(EnUtf8(e.Message));
        }
    }
    EXPECT_TRUE(Messages.empty());
}

// What the subscribers of an interlocutor hear.
class TAbonneRoutageEssai : public TAbonneInterlocuteur {
    KT_CLASSE(TAbonneRoutageEssai, TAbonneInterlocuteur)
public:
    void SurConnexion(IInterlocuteur* AInterlocuteur) override {
        Evenements.push_back("+" + EnUtf8(GUIDToString(AInterlocuteur->GetIdOrigine())));
    }
    void SurDeconnexion(IInterlocuteur* AInterlocuteur) override {
        Evenements.push_back("-" + EnUtf8(GUIDToString(AInterlocuteur->GetIdOrigine())));
    }
    void SurAjoutIdentifiantImage(const TGUID& AId) override {
        Evenements.push_back("image+" + EnUtf8(GUIDToString(AId)));
    }
    void SurSuppressionIdentifiantImage(const TGUID& AId) override {
        Evenements.push_back("image-" + EnUtf8(GUIDToString(AId)));
    }
    std::vector<std::string> Evenements;
};
KT_DEFINIR_CLASSE(TAbonneRoutageEssai, TAbonneInterlocuteur)

std::string Connexion(char ASigne, IInterlocuteur* AInterlocuteur) {
    return ASigne + EnUtf8(GUIDToString(AInterlocuteur->GetIdOrigine()));
}

String TexteJson(const Ref<IRefJsonObject>& AJson) {
    const TBytes octets = I_RefJsonObject::RefJsonObjectEnOctets(AJson);
    return plateforme::DecoderUtf8(octets.data(), octets.size());
}

Ref<IInterlocuteur> NouvelInterlocuteur(int32_t ARoles = 0, bool AAvecIsolation = false) {
    return Creer<TInterlocuteur>(ARoles, nullptr, nullptr, AAvecIsolation, nullptr, nullptr, false,
                                 nullptr, nullptr);
}

TTableRoutageInterlocuteur& Table(const Ref<IInterlocuteur>& AInterlocuteur) {
    return *dynamic_cast<TInterlocuteur&>(*AInterlocuteur).TableRoutage();
}

// The target reached under AId, null when AId has no route.
IInterlocuteur* CibleDe(const Ref<IInterlocuteur>& AInterlocuteur, const TGUID& AId) {
    const TypeInfoRoutageInterlocuteur* route = Table(AInterlocuteur).Chercher(AId);
    return route ? route->Cible.Get() : nullptr;
}

// Several processes joined by channels, delivered in order by one queue.
class Reseau {
public:
    ~Reseau() {
        for (const Ref<TCanalRoutageEssai>& canal : FCanaux) {
            canal->Interlocuteur = nullptr;
            canal->Autre = nullptr;
        }
        for (const Ref<IInterlocuteur>& i : FInterlocuteurs)
            i->Liberer();
    }

    Ref<IInterlocuteur> Ajouter(Ref<IInterlocuteur> AInterlocuteur) {
        FInterlocuteurs.push_back(AInterlocuteur);
        return AInterlocuteur;
    }

    // A channel opens between A and B: each end announces what that channel may learn.
    std::pair<Ref<TCanalRoutageEssai>, Ref<TCanalRoutageEssai>>
    Ouvrir(const Ref<IInterlocuteur>& A, const Ref<IInterlocuteur>& B, const char* ANom) {
        Ref<TCanalRoutageEssai> cA = Creer<TCanalRoutageEssai>(&File, ANom);
        Ref<TCanalRoutageEssai> cB = Creer<TCanalRoutageEssai>(&File, ANom);
        cA->Interlocuteur = A;
        cB->Interlocuteur = B;
        cA->Autre = cB;
        cB->Autre = cA;
        FCanaux.push_back(cA);
        FCanaux.push_back(cB);
        dynamic_cast<TInterlocuteur&>(*A).AnnoncerInterlocuteursConnectes(cA.Get());
        dynamic_cast<TInterlocuteur&>(*B).AnnoncerInterlocuteursConnectes(cB.Get());
        File.Pomper();
        return {cA, cB};
    }

    // A channel closes: each end withdraws the routes that go through it.
    void Fermer(const std::pair<Ref<TCanalRoutageEssai>, Ref<TCanalRoutageEssai>>& ACanal) {
        for (const Ref<TCanalRoutageEssai>& bout : {ACanal.first, ACanal.second}) {
            Ref<IInterlocuteur> i = bout->Interlocuteur;
            bout->Interlocuteur = nullptr;
            TypeTableauInterlocuteursConnectes parLui;
            for (const TypeInfoInterlocuteurConnecte& c :
                 i->ListerInterlocuteursConnectes(nullptr, false))
                if (Table(i).RouteParIntermediaire(c.Identifiant, bout.Get())) parLui.push_back(c);
            i->RetirerInterlocuteursConnectes(parLui, bout.Get());
        }
        File.Pomper();
    }

    TypeFileRoutageEssai File;

private:
    std::vector<Ref<IInterlocuteur>> FInterlocuteurs;
    std::vector<Ref<TCanalRoutageEssai>> FCanaux;
};

} // namespace

TEST(TableRoutage, TroisProcessusEnChaineApprennentPuisOublientLeursRoutes) {
    Reseau reseau;
    Ref<IInterlocuteur> x = reseau.Ajouter(NouvelInterlocuteur(0x1));
    Ref<IInterlocuteur> y = reseau.Ajouter(NouvelInterlocuteur(0x2));
    Ref<IInterlocuteur> z = reseau.Ajouter(NouvelInterlocuteur(0x4));
    Ref<TAbonneRoutageEssai> abonneX = Creer<TAbonneRoutageEssai>();
    x->GetAbonnes()->Abonner(abonneX, false);

    const auto xy = reseau.Ouvrir(x, y, "xy");
    const auto yz = reseau.Ouvrir(y, z, "yz");
    EXPECT_TRUE(reseau.File.Erreurs.empty()) << reseau.File.Erreurs.front();

    // X reaches Z through Y's channel, by a portable interlocutor that stands for Z.
    IInterlocuteur* zDansX = CibleDe(x, z->GetIdentifiant());
    ASSERT_NE(nullptr, zDansX);
    EXPECT_TRUE(zDansX->EstPortable());
    EXPECT_EQ(z->GetIdentifiant(), zDansX->GetIdOrigine());
    EXPECT_EQ(y->GetIdentifiant(), zDansX->GetIdDeclarant());
    EXPECT_EQ(0x4, zDansX->GetRoles());
    EXPECT_EQ(xy.first.Get(), Table(x).Chercher(z->GetIdentifiant())->Intermediaire.Get());
    // Z reaches X the same way: X's own key and the key of Y's portable of X lead to one
    // portable in Z.
    IInterlocuteur* xDansZ = CibleDe(z, x->GetIdentifiant());
    ASSERT_NE(nullptr, xDansZ);
    EXPECT_EQ(x->GetIdentifiant(), xDansZ->GetIdOrigine());
    EXPECT_EQ(xDansZ, CibleDe(z, CibleDe(y, x->GetIdentifiant())->GetIdentifiant()));

    // The itinerary from Z to X, as X holds it: Z, the channel yz seen from both ends, Y,
    // the channel xy seen from both ends.
    const TypeItineraire itineraire = x->GetItineraire(z->GetIdentifiant());
    ASSERT_EQ(6u, itineraire.size());
    const bool interlocuteurs[] = {true, false, false, true, false, false};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(interlocuteurs[i], itineraire[i].EstInterlocuteur) << i;
    EXPECT_EQ(z->GetIdentifiant(), itineraire[0].IDInterlocuteur);
    EXPECT_EQ(u"{\"canal\":\"yz\"}", TexteJson(itineraire[1].InfoProtection_));
    EXPECT_EQ(u"{\"canal\":\"xy\"}", TexteJson(itineraire[5].InfoProtection_));
    // The portable of Y in X is filled in on demand: it is a route of X.
    EXPECT_EQ(CibleDe(x, y->GetIdentifiant()), itineraire[3].Interlocuteur.Get());
    EXPECT_EQ(y->GetIdentifiant(), itineraire[3].IDInterlocuteur);

    // X's subscribers heard that Z's portable is connected to X.
    const Ref<IInterlocuteur> zPortable = zDansX;
    EXPECT_NE(abonneX->Evenements.end(),
              std::find(abonneX->Evenements.begin(), abonneX->Evenements.end(),
                        Connexion('+', zPortable.Get())));

    // Y and Z part: X forgets Z, whose portable goes inactive, and hears of it.
    reseau.Fermer(yz);
    EXPECT_TRUE(reseau.File.Erreurs.empty()) << reseau.File.Erreurs.front();
    EXPECT_EQ(nullptr, CibleDe(x, z->GetIdentifiant()));
    EXPECT_EQ(nullptr, CibleDe(z, x->GetIdentifiant()));
    EXPECT_FALSE(zPortable->EstActif());
    EXPECT_NE(abonneX->Evenements.end(),
              std::find(abonneX->Evenements.begin(), abonneX->Evenements.end(),
                        Connexion('-', zPortable.Get())));
    const auto connectes = x->GetInterlocuteursConnectes();
    EXPECT_EQ(connectes.end(), std::find(connectes.begin(), connectes.end(), zPortable));
    // X still reaches Y.
    EXPECT_NE(nullptr, CibleDe(x, y->GetIdentifiant()));
    EXPECT_TRUE(x->GetItineraire(z->GetIdentifiant()).empty());

    reseau.Fermer(xy);
    EXPECT_EQ(nullptr, CibleDe(x, y->GetIdentifiant()));
    EXPECT_EQ(1u, x->ListerInterlocuteursConnectes(nullptr, false).size()); // its own route
}

TEST(TableRoutage, ServeurEnIsolationSepareSesPairs) {
    Reseau reseau;
    Ref<IInterlocuteur> serveur = reseau.Ajouter(NouvelInterlocuteur(0, true));
    Ref<IInterlocuteur> p1 = reseau.Ajouter(NouvelInterlocuteur());
    Ref<IInterlocuteur> p2 = reseau.Ajouter(NouvelInterlocuteur());
    reseau.Ouvrir(serveur, p1, "p1");
    reseau.Ouvrir(serveur, p2, "p2");
    EXPECT_TRUE(reseau.File.Erreurs.empty()) << reseau.File.Erreurs.front();

    EXPECT_NE(nullptr, CibleDe(p1, serveur->GetIdentifiant()));
    EXPECT_NE(nullptr, CibleDe(p2, serveur->GetIdentifiant()));
    EXPECT_NE(nullptr, CibleDe(serveur, p1->GetIdentifiant()));
    EXPECT_NE(nullptr, CibleDe(serveur, p2->GetIdentifiant()));
    EXPECT_EQ(nullptr, CibleDe(p1, p2->GetIdentifiant()));
    EXPECT_EQ(nullptr, CibleDe(p2, p1->GetIdentifiant()));
    // An entry announced without isolation GUID takes its declarant's.
    EXPECT_EQ(p1->GetIdentifiant(), Table(serveur).Chercher(p1->GetIdentifiant())->IdIsolation);
    // No key of the other peer's side reached either peer.
    for (const auto& [pair, autre] : {std::pair{p1, p2}, std::pair{p2, p1}})
        for (const TypeInfoInterlocuteurConnecte& c :
             pair->ListerInterlocuteursConnectes(nullptr, false))
            EXPECT_NE(autre->GetIdentifiant(), c.Cible->GetIdOrigine());
}

TEST(TableRoutage, SecondCanalEntreLesMemesProcessusRefuse) {
    Reseau reseau;
    Ref<IInterlocuteur> x = reseau.Ajouter(NouvelInterlocuteur());
    Ref<IInterlocuteur> y = reseau.Ajouter(NouvelInterlocuteur());
    const auto premier = reseau.Ouvrir(x, y, "premier");
    const auto second = reseau.Ouvrir(x, y, "second");
    // The refusal is silent: the announcement's processing takes back what it added.
    EXPECT_TRUE(reseau.File.Erreurs.empty()) << reseau.File.Erreurs.front();

    // Each still reaches the other through the first channel only.
    EXPECT_TRUE(Table(y).RouteParIntermediaire(x->GetIdentifiant(), premier.second.Get()));
    EXPECT_TRUE(Table(x).RouteParIntermediaire(y->GetIdentifiant(), premier.first.Get()));
    for (const auto& [i, bout] : {std::pair{x, second.first}, std::pair{y, second.second}})
        for (const TypeInfoInterlocuteurConnecte& c :
             i->ListerInterlocuteursConnectes(nullptr, false))
            EXPECT_FALSE(Table(i).RouteParIntermediaire(c.Identifiant, bout.Get()));
}

namespace {

TBytes OctetsGuid(const TGUID& AGuid) {
    TBytes octets(16);
    std::memcpy(octets.data(), &AGuid, 16);
    return octets;
}

void Ajouter(TBytes& AOctets, const TBytes& AAutres) {
    AOctets.insert(AOctets.end(), AAutres.begin(), AAutres.end());
}

} // namespace

TEST(TableRoutage, SondeSansRouteRepondueParUneDeconnexion) {
    Ref<IInterlocuteur> x = NouvelInterlocuteur();
    Ref<TCanalRoutageEssai> canal = Creer<TCanalRoutageEssai>(nullptr, "c");
    const TGUID inconnu = TGUID::Lire("{A3A2A1A0-A5A4-A7A6-A8A9-AAABACADAEAF}");
    Table(x).TraiterSondeRoute(TGUID::Lire("{11111111-2222-3333-4444-555555555555}"), inconnu,
                               canal.Get());

    // Worked out from the layout: version 2; the declarant (X); one entry whose identifier
    // and target are the probed GUID and whose origin, declarant, roles, identity,
    // isolation and steps are null or empty: 4+16+4 + 16+16+16+16+4+4+16+4 = 116 bytes.
    TBytes attendu = {2, 0, 0, 0};
    Ajouter(attendu, OctetsGuid(x->GetIdentifiant()));
    Ajouter(attendu, {1, 0, 0, 0});
    Ajouter(attendu, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC,
                      0xAD, 0xAE, 0xAF});
    Ajouter(attendu, OctetsGuid(inconnu));
    Ajouter(attendu, TBytes(16 + 16 + 4 + 4 + 16 + 4, 0));
    ASSERT_EQ(1u, canal->Envoyes.size());
    const TypeMessageRoutageEssai& reponse = canal->Envoyes[0];
    EXPECT_EQ(x->GetIdentifiant(), reponse.IdSource);
    EXPECT_EQ(GuidDiffusionAnnonces, reponse.IdCible);
    EXPECT_EQ(0, reponse.IdEchange);
    EXPECT_EQ(0x122u, reponse.Autorisations);
    EXPECT_EQ(116u, reponse.Donnees.size());
    EXPECT_EQ(attendu, reponse.Donnees);

    // A probe for X itself is not answered.
    Table(x).TraiterSondeRoute(inconnu, x->GetIdentifiant(), canal.Get());
    EXPECT_EQ(1u, canal->Envoyes.size());
    x->Liberer();
}

TEST(TableRoutage, EntreeDeSonOrigineDevientUnIdentifiantImage) {
    Ref<IInterlocuteur> x = NouvelInterlocuteur();
    Ref<TAbonneRoutageEssai> abonne = Creer<TAbonneRoutageEssai>();
    x->GetAbonnes()->Abonner(abonne, false);
    Ref<TCanalRoutageEssai> canal = Creer<TCanalRoutageEssai>(nullptr, "c");
    const TGUID cle = TGUID::Lire("{0B0B0B0B-0000-0000-0000-000000000001}");

    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.IdInterlocuteurDeclarant = TGUID::Lire("{0D0D0D0D-0000-0000-0000-000000000001}");
    annonce.InfoConnectes.resize(1);
    annonce.InfoConnectes[0].Identifiant = cle;
    annonce.InfoConnectes[0].IdCible = cle;
    annonce.InfoConnectes[0].IdInterlocuteurOrig = x->GetIdOrigine();
    Table(x).TraiterAnnonceConnexion(annonce.Serialiser(), canal.Get());
    EXPECT_EQ(std::vector<TGUID>{cle}, x->GetIdentifiantsImage());
    EXPECT_EQ(x.Get(), CibleDe(x, cle));
    ASSERT_EQ(1u, abonne->Evenements.size());
    EXPECT_EQ("image+" + EnUtf8(GUIDToString(cle)), abonne->Evenements[0]);

    // An announcement with no entry changes nothing and tells nobody.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant vide;
    Table(x).TraiterAnnonceConnexion(vide.Serialiser(), canal.Get());
    EXPECT_EQ(1u, abonne->Evenements.size());
    EXPECT_TRUE(canal->Envoyes.empty());

    Table(x).TraiterAnnonceDeconnexion(annonce.Serialiser(), canal.Get());
    EXPECT_TRUE(x->GetIdentifiantsImage().empty());
    ASSERT_EQ(2u, abonne->Evenements.size());
    EXPECT_EQ("image-" + EnUtf8(GUIDToString(cle)), abonne->Evenements[1]);
    EXPECT_TRUE(x->EstActif());
    x->Liberer();
}

TEST(TableRoutage, AnnonceAbimeeRefuseeSansRienAjouter) {
    Ref<IInterlocuteur> x = NouvelInterlocuteur();
    Ref<TCanalRoutageEssai> canal = Creer<TCanalRoutageEssai>(nullptr, "c");
    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.InfoConnectes.resize(1);
    annonce.InfoConnectes[0].Identifiant = TGUID::Lire("{0C0C0C0C-0000-0000-0000-000000000001}");
    TBytes octets = annonce.Serialiser();
    octets.push_back(0);
    EXPECT_EQ(String(RS_InformationsRoutageIncorrectes),
              MessageDe([&] { Table(x).TraiterAnnonceConnexion(octets, canal.Get()); }));
    EXPECT_EQ(1u, x->ListerInterlocuteursConnectes(nullptr, false).size());
    x->Liberer();
}

namespace {

// An announcement by ADeclarant of one interlocutor of its own, with an itinerary.
TBytes AnnonceDUnInterlocuteur(const TGUID& ADeclarant, const TGUID& AIdentifiant) {
    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.IdInterlocuteurDeclarant = ADeclarant;
    annonce.InfoConnectes.resize(1);
    TypeInfoInterlocuteurConnectePortable& entree = annonce.InfoConnectes[0];
    entree.Identifiant = AIdentifiant;
    entree.IdCible = AIdentifiant;
    entree.IdInterlocuteurOrig = AIdentifiant;
    entree.IdInterlocuteurDeclarant = ADeclarant;
    entree.InfoItineraire.resize(1);
    entree.InfoItineraire[0].EstInterlocuteur = true;
    entree.InfoItineraire[0].IDInterlocuteur = AIdentifiant;
    return annonce.Serialiser();
}

} // namespace

TEST(TableRoutage, DoublonParUnSecondCanalRefuseApresUneSonde) {
    Ref<IInterlocuteur> x = NouvelInterlocuteur();
    Ref<TCanalRoutageEssai> premier = Creer<TCanalRoutageEssai>(nullptr, "premier");
    Ref<TCanalRoutageEssai> second = Creer<TCanalRoutageEssai>(nullptr, "second");
    const TGUID k = TGUID::Lire("{0F0F0F0F-0000-0000-0000-000000000001}");
    Table(x).TraiterAnnonceConnexion(AnnonceDUnInterlocuteur(k, k), premier.Get());
    const Ref<IInterlocuteur> portable = CibleDe(x, k);
    ASSERT_NE(nullptr, portable);
    const size_t nbConnectes = x->GetInterlocuteursConnectes().size();
    const size_t nbEnvoyes = premier->Envoyes.size(); // what linking the portable passed on

    // The same interlocutor through a second channel while the first still routes it: the
    // first is probed for it (flags 0x4100, exchange 0, no payload), nothing is raised.
    Table(x).TraiterAnnonceConnexion(AnnonceDUnInterlocuteur(k, k), second.Get());
    ASSERT_EQ(nbEnvoyes + 1, premier->Envoyes.size());
    const TypeMessageRoutageEssai& sonde = premier->Envoyes.back();
    EXPECT_EQ(x->GetIdentifiant(), sonde.IdSource);
    EXPECT_EQ(k, sonde.IdCible);
    EXPECT_EQ(0, sonde.IdEchange);
    EXPECT_EQ(0x4100u, sonde.Autorisations);
    EXPECT_TRUE(sonde.Donnees.empty());
    EXPECT_TRUE(second->Envoyes.empty());
    EXPECT_TRUE(Table(x).RouteParIntermediaire(k, premier.Get()));
    EXPECT_EQ(portable.Get(), CibleDe(x, k));
    EXPECT_EQ(nbConnectes, x->GetInterlocuteursConnectes().size());

    // The answer to the probe (the first channel no longer reaches it) removes the route;
    // the peer's next attempt through the second channel is accepted.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant absent;
    absent.InfoConnectes.resize(1);
    absent.InfoConnectes[0].Identifiant = k;
    absent.InfoConnectes[0].IdCible = k;
    Table(x).TraiterAnnonceDeconnexion(absent.Serialiser(), premier.Get());
    EXPECT_EQ(nullptr, CibleDe(x, k));
    EXPECT_FALSE(portable->EstActif());
    Table(x).TraiterAnnonceConnexion(AnnonceDUnInterlocuteur(k, k), second.Get());
    EXPECT_TRUE(Table(x).RouteParIntermediaire(k, second.Get()));
    x->Liberer();
}

TEST(TableRoutage, AjoutQuiNePeutEtreTransmisEstDefait) {
    Ref<IInterlocuteur> x = NouvelInterlocuteur();
    Ref<TCanalRoutageEssai> enPanne = Creer<TCanalRoutageEssai>(nullptr, "en panne");
    Ref<TCanalRoutageEssai> bon = Creer<TCanalRoutageEssai>(nullptr, "bon");
    const TGUID k1 = TGUID::Lire("{0E0E0E0E-0000-0000-0000-000000000001}");
    const TGUID k2 = TGUID::Lire("{0E0E0E0E-0000-0000-0000-000000000002}");
    Table(x).TraiterAnnonceConnexion(AnnonceDUnInterlocuteur(k1, k1), enPanne.Get());
    ASSERT_NE(nullptr, CibleDe(x, k1));

    // What X learns from the other channel cannot be passed on to the failing one: it is
    // taken back, its portable deactivated, and nothing is raised to the dispatcher.
    enPanne->Refuser = true;
    Table(x).TraiterAnnonceConnexion(AnnonceDUnInterlocuteur(k2, k2), bon.Get());
    EXPECT_EQ(nullptr, CibleDe(x, k2));
    EXPECT_NE(nullptr, CibleDe(x, k1));
    for (const Ref<IInterlocuteur>& connecte : x->GetInterlocuteursConnectes())
        EXPECT_NE(k2, connecte->GetIdOrigine());
    x->Liberer();
}

TEST(TableRoutage, LierDeuxInterlocuteursDuProcessus) {
    Ref<IInterlocuteur> a = NouvelInterlocuteur();
    Ref<IInterlocuteur> b = NouvelInterlocuteur();
    Ref<IInterlocuteur> c = NouvelInterlocuteur();
    Ref<TAbonneRoutageEssai> abonneA = Creer<TAbonneRoutageEssai>();
    a->GetAbonnes()->Abonner(abonneA, false);
    TableRoutageInterlocuteur::LierInterlocuteurs(a.Get(), b.Get());
    TableRoutageInterlocuteur::LierInterlocuteurs(b.Get(), c.Get());
    // A learned C through B, by propagation; C learned A the same way.
    EXPECT_EQ(c.Get(), CibleDe(a, c->GetIdentifiant()));
    EXPECT_EQ(b.Get(), Table(a).Chercher(c->GetIdentifiant())->Intermediaire.Get());
    EXPECT_EQ(a.Get(), CibleDe(c, a->GetIdentifiant()));
    EXPECT_EQ((std::vector<std::string>{Connexion('+', b.Get()), Connexion('+', c.Get())}),
              abonneA->Evenements);
    const TypeItineraire itineraire = a->GetItineraire(c->GetIdentifiant());
    ASSERT_EQ(2u, itineraire.size());
    EXPECT_EQ(c.Get(), itineraire[0].Interlocuteur.Get());
    EXPECT_EQ(b.Get(), itineraire[1].Interlocuteur.Get());

    // C goes: A and B forget it, and A's subscribers hear it.
    c->Liberer();
    EXPECT_EQ(nullptr, CibleDe(a, c->GetIdentifiant()));
    EXPECT_EQ(nullptr, CibleDe(b, c->GetIdentifiant()));
    EXPECT_EQ(Connexion('-', c.Get()), abonneA->Evenements.back());
    EXPECT_EQ(b.Get(), CibleDe(a, b->GetIdentifiant()));
    a->Liberer();
    b->Liberer();
}

// --- the interlocutor manager ---------------------------------------------------------------

namespace {

class TInterlocuteurPublieEssai : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurPublieEssai, TInterlocuteur)
public:
    explicit TInterlocuteurPublieEssai(int32_t ARoles)
        : TInterlocuteur(ARoles, nullptr, nullptr, false, nullptr, nullptr, false, nullptr,
                         nullptr) {}
    void Liberer() override {
        ++NbLiberations;
        if (Gestionnaire) TrouveDurantLiberation = Gestionnaire->GetInterlocuteurPublie(-1);
        TInterlocuteur::Liberer();
    }
    int NbLiberations = 0;
    IGestionnaireInterlocuteurs* Gestionnaire = nullptr;
    Ref<IInterlocuteur> TrouveDurantLiberation;
};
KT_DEFINIR_CLASSE(TInterlocuteurPublieEssai, TInterlocuteur)

} // namespace

TEST(GestionnaireInterlocuteurs, PublieParRoleSansPartagerDeRole) {
    Ref<IGestionnaireInterlocuteurs> gestionnaire = Creer<TGestionnaireInterlocuteurs>();
    Ref<TInterlocuteurPublieEssai> a = Creer<TInterlocuteurPublieEssai>(0x3);
    Ref<TInterlocuteurPublieEssai> b = Creer<TInterlocuteurPublieEssai>(0x2);
    Ref<TInterlocuteurPublieEssai> b4 = Creer<TInterlocuteurPublieEssai>(0x4);
    Ref<TInterlocuteurPublieEssai> sansRole = Creer<TInterlocuteurPublieEssai>(0);
    gestionnaire->PublierInterlocuteur(a.Get());
    EXPECT_EQ(String(RS_RoleDejaPublie),
              MessageDe([&] { gestionnaire->PublierInterlocuteur(b.Get()); }));
    EXPECT_EQ(static_cast<IInterlocuteur*>(a.Get()),
              gestionnaire->GetInterlocuteurPublie(0x2).Get());
    gestionnaire->PublierInterlocuteur(b4.Get());
    gestionnaire->PublierInterlocuteur(sansRole.Get());
    gestionnaire->PublierInterlocuteur(sansRole.Get()); // a roles word of 0 never conflicts

    struct Cas {
        int32_t Roles;
        IInterlocuteur* Attendu;
    };
    for (const Cas& cas : {Cas{0x6, a.Get()}, Cas{0x4, b4.Get()}, Cas{0x1, a.Get()},
                           Cas{0x8, nullptr}, Cas{0, nullptr}}) {
        SCOPED_TRACE(cas.Roles);
        EXPECT_EQ(cas.Attendu, gestionnaire->GetInterlocuteurPublie(cas.Roles).Get());
    }

    // Withdrawn before any is released: a look-up made meanwhile finds nothing.
    a->Gestionnaire = gestionnaire.Get();
    b4->Gestionnaire = gestionnaire.Get();
    gestionnaire->DepublierInterlocuteurs();
    EXPECT_EQ(1, a->NbLiberations);
    EXPECT_EQ(1, b4->NbLiberations);
    EXPECT_EQ(2, sansRole->NbLiberations);
    EXPECT_EQ(0, b->NbLiberations);
    EXPECT_FALSE(a->TrouveDurantLiberation);
    EXPECT_FALSE(b4->TrouveDurantLiberation);
    EXPECT_FALSE(a->EstActif());
    EXPECT_EQ(nullptr, gestionnaire->GetInterlocuteurPublie(-1).Get());
    b->Liberer();
}

TEST(GestionnaireInterlocuteurs, TrouveDansLesExtensionsEtLibereAvecLui) {
    Ref<IGestionnaireInterlocuteurs> trouve;
    EXPECT_FALSE(I_GestionnaireInterlocuteurs::GetGestionnaireInterlocuteurs(trouve));
    EXPECT_FALSE(trouve);

    Ref<TInterlocuteurPublieEssai> a = Creer<TInterlocuteurPublieEssai>(0x1);
    {
        Ref<IGestionnaireInterlocuteurs> gestionnaire = Creer<TGestionnaireInterlocuteurs>();
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionnaireInterlocuteurs::IID},
                                                            gestionnaire.Get());
        ASSERT_TRUE(I_GestionnaireInterlocuteurs::GetGestionnaireInterlocuteurs(trouve));
        EXPECT_EQ(gestionnaire.Get(), trouve.Get());
        trouve->PublierInterlocuteur(a.Get());
        trouve = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    }
    // The last reference went: the manager was destroyed, releasing what it published.
    EXPECT_EQ(1, a->NbLiberations);
    EXPECT_FALSE(I_GestionnaireInterlocuteurs::GetGestionnaireInterlocuteurs(trouve));
}

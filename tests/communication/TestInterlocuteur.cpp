#include "communication/Interlocuteur.h"

#include "communication/GestionnaireReponsesServicesInvocables.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "communication/ServiceInvocable.h"
#include "communication/TableRoutageInterlocuteur.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using essais::MessageDe;

// --- a service, its failure, and what the tests observe ------------------------------------

namespace {

class IServiceEssaiInterlocuteur : public virtual IInterface {
    KT_INTERFACE(IServiceEssaiInterlocuteur, "{4B8E1C62-7D3A-4F59-A0B2-93C6E5D1F708}")
public:
    virtual int32_t Doubler(int32_t A) = 0;
    virtual void Echouer(const String& AMessage) = 0;
};

class EErreurServiceEssai : public EExceptionSerialisable {
    KT_EXCEPTION(EErreurServiceEssai, EExceptionSerialisable)
};

} // namespace

KT_INFOS_INTERFACE(IServiceEssaiInterlocuteur, IInterface, KT_METHODE(Doubler, A),
                   KT_METHODE(Echouer, AMessage))

namespace {

class TServiceEssaiInterlocuteur : public TServiceInvocable,
                                   public virtual IServiceEssaiInterlocuteur {
    KT_CLASSE(TServiceEssaiInterlocuteur, TServiceInvocable)
public:
    explicit TServiceEssaiInterlocuteur(TInterlocuteur* AInterlocuteur)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), Interlocuteur(AInterlocuteur) {}

    int32_t Doubler(int32_t A) override {
        Appelant = Interlocuteur->GetIdAppelant();
        EchangeAppelant = Interlocuteur->GetIdEchangeAppelant();
        return 2 * A;
    }
    void Echouer(const String& AMessage) override { throw EErreurServiceEssai(AMessage); }

    TInterlocuteur* Interlocuteur;
    TGUID Appelant{};
    int32_t EchangeAppelant = 0;

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceEssaiInterlocuteur>(TYPE_CLIENT_TOUS).Get());
    }
};

// Keeps what the response manager delivers.
class TAbonneReponse : public TObjetInterfacable, public virtual IAbonneReponseServiceInvocable {
    KT_CLASSE(TAbonneReponse, TObjetInterfacable)
public:
    TAbonneReponse() : TObjetInterfacable(true) {}
    void SurReponse(int32_t AIndiceMethode, IContexteSerialisation*, const TBytes& ADonnees,
                    uint32_t AFlags) override {
        Methodes.push_back(AIndiceMethode);
        Donnees = ADonnees;
        Drapeaux = AFlags;
    }
    void SurException(std::unique_ptr<Exception> AException) override {
        ExceptionRecue = std::move(AException);
    }
    void SurFin(bool AErreur, const String& AMessage) override {
        Fini = true;
        Erreur = AErreur;
        MessageFin = AMessage;
    }

    std::vector<int32_t> Methodes;
    TBytes Donnees;
    uint32_t Drapeaux = 0;
    std::unique_ptr<Exception> ExceptionRecue;
    bool Fini = false, Erreur = false;
    String MessageFin;
};

// A service invoker over an interlocutor: the request goes through TraiterRequete, and the
// answer, which comes back within the call in one process, is read from the subscriber.
class TInvocateurEssai : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurEssai, TObjetInterfacable)
public:
    TInvocateurEssai(TInterlocuteur* AInterlocuteur, const TGUID& ACible)
        : TObjetInterfacable(true), Interlocuteur(AInterlocuteur), Cible(ACible) {}
    uint32_t GetTypeDeClient() override { return 128; }
    bool GetSansAttenteReponse() override { return false; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override {
        return Interlocuteur->GetContexteSerialisation();
    }
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool) override {
        Ref<TAbonneReponse> abonne(Creer<TAbonneReponse>());
        const int32_t echange = Interlocuteur->GetGestionnaireReponses()->EnregistrerAbonne(
            static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
        const TBytes annexes = Interlocuteur->GetDonneesAnnexes(AOptions);
        Interlocuteur->TraiterRequete(Interlocuteur->GetIdentifiant(), Cible, echange, AOptions,
                                      AGuidService, AIndiceMethode, ARequete, annexes);
        if (abonne->ExceptionRecue) abonne->ExceptionRecue->Lever();
        if (!abonne->Fini) throw Exception(u"pas de réponse");
        if (abonne->Erreur) throw Exception(abonne->MessageFin);
        AReponse = abonne->Donnees;
    }

    TInterlocuteur* Interlocuteur;
    TGUID Cible;
};

// One message as a node saw it.
struct TypeMessageVu {
    TGUID IdSource, IdCible;
    int32_t IdEchange;
    uint32_t Autorisations;
    TBytes Donnees;
};

// One end of a test channel: hands what it takes to the interlocutor at the far end, with the
// far end's channel object as source, as the two intermediaries of a real channel would.
class TCanalEssai : public TObjetInterfacable,
                    public virtual IIntermediaire,
                    public virtual IIntermediaireCommunication {
    KT_CLASSE(TCanalEssai, TObjetInterfacable)
public:
    TCanalEssai() : TObjetInterfacable(true) {}

    Ref<IRefJsonObject> GetInfoProtection() override {
        return I_RefJsonObject::RefJsonObjectDepuisTexte(u"{\"canal\":\"essai\"}");
    }
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        Vus.push_back({AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees});
        if (!Echec.empty()) throw Exception(Echec);
        if (!Relayer) return;
        if (AAutorisations & MSG_REPONSE_RENVOYEE) {
            // Parked and handed back as if received from the peer.
            Proche->TraiterMessageRecu(static_cast<IIntermediaire*>(this), AIdCible, AIdSource,
                                       AIdEchange, AAutorisations & ~MSG_REPONSE_RENVOYEE,
                                       ADonnees);
            return;
        }
        Lointain->TraiterMessageRecu(static_cast<IIntermediaire*>(Retour), AIdSource, AIdCible,
                                     AIdEchange, AAutorisations, ADonnees);
    }
    // The verb by which the interlocutors send: the room in front noted, then taken as above.
    void EnvoyerMessage(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                        int32_t AIdEchange, uint32_t AAutorisations,
                        TTamponEnvoi ADonnees) override {
        Reserves.push_back(ADonnees.Reserve());
        TraiterMessageRecu(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations,
                           std::move(ADonnees).Extraire());
    }
    void DefinirCleChiffrement(const TBytes& ACle) override { Cle = ACle; }
    void FermerCanal() override { Ferme = true; }

    std::vector<size_t> Reserves;       // one for each message that came by EnvoyerMessage
    TInterlocuteur* Proche = nullptr;   // the interlocutor on this side
    TInterlocuteur* Lointain = nullptr; // the one on the far side
    TCanalEssai* Retour = nullptr;      // the far side's channel object
    bool Relayer = true;
    String Echec; // when set, every message taken fails with it
    std::vector<TypeMessageVu> Vus;
    TBytes Cle;
    bool Ferme = false;
};

// Gives invokers that send from the connector's own interlocutor toward the target asked.
class TFabriqueEssai : public TObjetInterfacable,
                       public virtual IFabriqueInvocateursInterlocuteurs {
    KT_CLASSE(TFabriqueEssai, TObjetInterfacable)
public:
    TFabriqueEssai() : TObjetInterfacable(true) {}
    Ref<IInvocateurService> CreerInvocateur(IInterlocuteur*, const TGUID& AIdCible, int32_t,
                                            uint32_t) override {
        ++NbInvocateurs;
        return Ref<IInvocateurService>(Creer<TInvocateurEssai>(Emetteur, AIdCible));
    }
    TInterlocuteur* Emetteur = nullptr;
    int NbInvocateurs = 0;
};

class TConnecteurEssai : public TObjetInterfacable, public virtual IConnecteurInterlocuteur {
    KT_CLASSE(TConnecteurEssai, TObjetInterfacable)
public:
    TConnecteurEssai() : TObjetInterfacable(true) {}
    bool EstActif() override { return Actif; }
    void Activer(bool AActif) override {
        Actif = AActif;
        ++NbActivations;
    }
    Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return Fabrique; }
    bool Actif = true;
    int NbActivations = 0;
    Ref<IFabriqueInvocateursInterlocuteurs> Fabrique;
};

// Blocks measured on a clock that the test moves.
class TInterlocuteurHorloge : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurHorloge, TInterlocuteur)
public:
    using TInterlocuteur::TInterlocuteur;
    int64_t Maintenant = 1000;

protected:
    int64_t TickCountCourant() override { return Maintenant; }
};

class TAbonneInterlocuteurEssai : public TAbonneInterlocuteur {
    KT_CLASSE(TAbonneInterlocuteurEssai, TAbonneInterlocuteur)
public:
    void SurVerificationContraintesApplicatives(const TGUID& AId, Exception*& AException) override {
        VuAppelant = AId;
        if (Refuser && AException == nullptr) AException = new EErreurServiceEssai(u"refusé");
    }
    void SurEnvoiNotification(IInterlocuteur*, const TGUID&, uint32_t, bool& AAutoriser) override {
        ++NbNotifications;
        if (Interdire) AAutoriser = false;
    }
    void SurTrace(const String& AMessage) override { Traces.push_back(AMessage); }
    bool Refuser = false, Interdire = false;
    int NbNotifications = 0;
    TGUID VuAppelant{};
    std::vector<String> Traces;
};

TInterlocuteur* NouvelInterlocuteur(int32_t ARoles = 0, IInterface* AConnecteur = nullptr,
                                    IRefJsonObject* AIdentite = nullptr) {
    return Creer<TInterlocuteur>(ARoles, AConnecteur, AIdentite, false, nullptr, nullptr, false,
                                 nullptr, nullptr);
}

// Holds an interlocutor and frees it as its owner would.
struct Tenu {
    explicit Tenu(TInterlocuteur* AI) : I(AI), R(static_cast<IInterlocuteur*>(AI)) {}
    ~Tenu() { I->Liberer(); }
    TInterlocuteur* operator->() const { return I; }
    TInterlocuteur* I;
    Ref<IInterlocuteur> R;
};

// Two interlocutors of "two processes" joined by a test channel and told of each other by
// announcements, with a service on B.
struct DeuxBouts {
    DeuxBouts() {
        plateforme::DeclarerInterfaceInvocable<IServiceEssaiInterlocuteur>();
        fabrique->Emetteur = B.I;
        connecteurB->Fabrique = fabrique.Get();
        ab->Proche = A.I;
        ab->Lointain = B.I;
        ab->Retour = ba.Get();
        ba->Proche = B.I;
        ba->Lointain = A.I;
        ba->Retour = ab.Get();
        A->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ab.Get()));
        B->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ba.Get()));
        service = Creer<TServiceEssaiInterlocuteur>(B.I);
        appelant = ProxyGeneriqueServiceInvocable::CreerPourCible(
            TypeInfo<Ref<IServiceEssaiInterlocuteur>>(), nullptr, TYPE_CLIENT_TOUS);
        invocateur = Creer<TInvocateurEssai>(A.I, B->GetIdentifiant());
        appelant->SetInvocateur(invocateur.Get());
        interface = Interroger<IServiceEssaiInterlocuteur>(
            static_cast<IProxyServiceInvocable*>(appelant.Get()));
        ab->Vus.clear();
        ba->Vus.clear();
    }
    ~DeuxBouts() {
        interface = nullptr;
        appelant = nullptr;
        invocateur = nullptr;
    }
    Ref<TFabriqueEssai> fabrique{Creer<TFabriqueEssai>()};
    Ref<TConnecteurEssai> connecteurB{Creer<TConnecteurEssai>()};
    Tenu A{NouvelInterlocuteur(1)};
    Tenu B{NouvelInterlocuteur(2, static_cast<IConnecteurInterlocuteur*>(connecteurB.Get()))};
    Ref<TCanalEssai> ab{Creer<TCanalEssai>()}; // A's side
    Ref<TCanalEssai> ba{Creer<TCanalEssai>()}; // B's side
    TServiceEssaiInterlocuteur* service = nullptr;
    Ref<TProxyGeneriqueServiceInvocable> appelant;
    Ref<TInvocateurEssai> invocateur;
    Ref<IServiceEssaiInterlocuteur> interface;
};

const TGUID kInconnu = {0x0BADF00D, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

} // namespace

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurServiceEssai, EExceptionSerialisable)
KT_DEFINIR_CLASSE(TServiceEssaiInterlocuteur, TServiceInvocable, IServiceEssaiInterlocuteur)
KT_DEFINIR_CLASSE(TAbonneReponse, TObjetInterfacable, IAbonneReponseServiceInvocable)
KT_DEFINIR_CLASSE(TInvocateurEssai, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_CLASSE(TCanalEssai, TObjetInterfacable, IIntermediaire, IIntermediaireCommunication)
KT_DEFINIR_CLASSE(TFabriqueEssai, TObjetInterfacable, IFabriqueInvocateursInterlocuteurs)
KT_DEFINIR_CLASSE(TConnecteurEssai, TObjetInterfacable, IConnecteurInterlocuteur)
KT_DEFINIR_CLASSE(TInterlocuteurHorloge, TInterlocuteur)
KT_DEFINIR_CLASSE(TAbonneInterlocuteurEssai, TAbonneInterlocuteur)

namespace {
struct Declarations {
    Declarations() {
        EExceptionSerialisable::DeclarerMetaInfoClasse(EErreurServiceEssai::ClassInfo());
    }
} declarations;
} // namespace

// --- identity, state, blocks --------------------------------------------------------------

TEST(Interlocuteur, IdentiteAvecSesTroisPairesDansLOrdre) {
    Tenu i(NouvelInterlocuteur(1024));
    const TJSONValue& id = *i->GetInfoProtection()->GetJsonObject();
    ASSERT_EQ(3u, id.size());
    auto it = id.begin();
    EXPECT_EQ("type", it.key());
    EXPECT_EQ("endpoint", it.value());
    ++it;
    EXPECT_EQ("id", it.key());
    EXPECT_EQ(plateforme::EnUtf8(GUIDToString(i->GetIdentifiant())), it.value());
    ++it;
    EXPECT_EQ("roles", it.key());
    EXPECT_EQ(1024, it.value());

    // The creator's pairs stay first; its own "type", "id" and "roles" are replaced, and
    // its object is not touched.
    Ref<IRefJsonObject> base = I_RefJsonObject::RefJsonObjectDepuisTexte(
        u"{\"roles\":\"x\",\"app\":\"console\",\"type\":1}");
    Tenu j(NouvelInterlocuteur(-2, nullptr, base.Get()));
    EXPECT_EQ(u"{\"app\":\"console\",\"type\":\"endpoint\",\"id\":\"" +
                  GUIDToString(j->GetIdentifiant()) + u"\",\"roles\":-2}",
              TJSONUtilitaire::ToStr(j->GetInfoProtection()->GetJsonObject()));
    EXPECT_EQ(3u, base->GetJsonObject()->size());
    EXPECT_EQ(j->GetIdentifiant(), j->GetIdOrigine());
    EXPECT_NE(i->GetIdentifiant(), j->GetIdentifiant());
}

TEST(Interlocuteur, CreeActifAvecSaRouteEtSesServicesIntegres) {
    Ref<TConnecteurEssai> connecteur(Creer<TConnecteurEssai>());
    Tenu i(NouvelInterlocuteur(0, static_cast<IConnecteurInterlocuteur*>(connecteur.Get())));
    EXPECT_TRUE(i->EstActif());
    EXPECT_TRUE(i->ProxiesCharges());
    ASSERT_NE(nullptr, i->TableRoutage()->Chercher(i->GetIdentifiant()));
    EXPECT_TRUE(i->GetListeProxies()->ProxyRecense(IServiceGestionProxies::IID));
    EXPECT_TRUE(i->ConnecteurActif());
    i->SetActif(true);
    EXPECT_EQ(0, connecteur->NbActivations);

    // Deactivation ends every pending exchange and stops the connector.
    Ref<TAbonneReponse> abonnes[3] = {Ref<TAbonneReponse>(Creer<TAbonneReponse>()),
                                      Ref<TAbonneReponse>(Creer<TAbonneReponse>()),
                                      Ref<TAbonneReponse>(Creer<TAbonneReponse>())};
    for (auto& a : abonnes)
        i->GetGestionnaireReponses()->EnregistrerAbonne(
            static_cast<IAbonneReponseServiceInvocable*>(a.Get()));
    i->SetActif(false);
    for (auto& a : abonnes) {
        EXPECT_TRUE(a->Fini);
        EXPECT_TRUE(a->Erreur);
        EXPECT_EQ(String(RS_CanalCommunicationFerme), a->MessageFin);
    }
    EXPECT_FALSE(i->EstActif());
    EXPECT_FALSE(connecteur->Actif);
    EXPECT_EQ(0, i->GetListeProxies()->Nombre());
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] {
                  i->TraiterRequete(i->GetIdentifiant(), i->GetIdentifiant(), 0, 0,
                                    IServiceGestionProxies::IID, 3, {}, {});
              }));
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] {
                  i->TraiterReponse(i->GetIdentifiant(), i->GetIdentifiant(), 1, 0, 0, {});
              }));

    // Reactivation enters the own route and the built-in services again.
    i->ActiverConnecteur(true);
    EXPECT_TRUE(connecteur->Actif);
    EXPECT_TRUE(i->EstActif());
    EXPECT_TRUE(i->GetListeProxies()->ProxyRecense(IServiceGestionProxies::IID));
}

TEST(Interlocuteur, ConnecteurSansLInterfaceRefuse) {
    Ref<TAbonneReponse> pasUnConnecteur(Creer<TAbonneReponse>());
    EXPECT_THROW(
        NouvelInterlocuteur(0, static_cast<IAbonneReponseServiceInvocable*>(pasUnConnecteur.Get())),
        EInvalidCast);
}

TEST(Interlocuteur, PortableSansConnecteurNiServices) {
    Ref<TConnecteurEssai> connecteur(Creer<TConnecteurEssai>());
    const TGUID origine = kInconnu;
    Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObjectDepuisTexte(u"{\"n\":1}");
    Tenu p(Creer<TInterlocuteur>(5, static_cast<IConnecteurInterlocuteur*>(connecteur.Get()),
                                 identite.Get(), false, nullptr, nullptr, true, &origine, nullptr));
    EXPECT_TRUE(p->EstPortable());
    EXPECT_EQ(nullptr, p->GetConnecteur().Get());
    EXPECT_FALSE(p->ProxiesCharges());
    EXPECT_EQ(origine, p->GetIdOrigine());
    EXPECT_EQ(identite.Get(), p->GetInfoProtection().Get());
    EXPECT_EQ(0, p->GetListeProxies()->Nombre());
    // Its deactivation leaves the shared connector alone.
    p->SetActif(false);
    EXPECT_TRUE(connecteur->Actif);
    EXPECT_EQ(0, connecteur->NbActivations);
}

TEST(Interlocuteur, BlocagesParSourceEtParDuree) {
    Tenu i(Creer<TInterlocuteurHorloge>(0, nullptr, nullptr, false, nullptr, nullptr, false,
                                        nullptr, nullptr));
    auto* h = static_cast<TInterlocuteurHorloge*>(i.I);
    const TGUID source = kInconnu;
    i->AjouterBlocage(source, 1, u"première");
    i->AjouterBlocage(source, 1, u"dernière");
    i->AjouterBlocage(i->GetIdentifiant(), 0, u"toujours");
    EXPECT_EQ(u"dernière", MessageDe([&] { i->AppliquerBlocages(source); }));
    h->Maintenant += 60000;
    EXPECT_EQ(u"dernière", MessageDe([&] { i->AppliquerBlocages(source); }));
    h->Maintenant += 1;
    EXPECT_NO_THROW(i->AppliquerBlocages(source));
    ASSERT_EQ(1u, i->Blocages().size());
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), i->Blocages()[0].TickcountMax);
    h->Maintenant = std::numeric_limits<int64_t>::max() - 1;
    EXPECT_EQ(u"toujours", MessageDe([&] { i->AppliquerBlocages(i->GetIdentifiant()); }));

    // A blocked source's request is answered with the block's reason.
    Ref<TAbonneReponse> abonne(Creer<TAbonneReponse>());
    const int32_t echange = i->GetGestionnaireReponses()->EnregistrerAbonne(
        static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
    i->TraiterRequete(i->GetIdentifiant(), i->GetIdentifiant(), echange, 0,
                      IServiceGestionProxies::IID, 3, {}, {});
    ASSERT_TRUE(abonne->ExceptionRecue);
    EXPECT_EQ(u"toujours", abonne->ExceptionRecue->Message);
}

TEST(Interlocuteur, NotificationsEtContraintesParLesAbonnes) {
    Tenu i(NouvelInterlocuteur());
    Ref<TAbonneInterlocuteurEssai> abonne(Creer<TAbonneInterlocuteurEssai>());
    i->GetAbonnes()->Abonner(Ref<IAbonneInterlocuteur>(abonne.Get()), false);
    const TGUID autre = kInconnu;
    EXPECT_TRUE(i->PeutNotifier(autre, MSG_NOTIFICATION_RESTREINTE));
    i->SetIdDestinataireNotification(i->GetIdentifiant());
    EXPECT_FALSE(i->PeutNotifier(autre, MSG_NOTIFICATION_RESTREINTE));
    EXPECT_EQ(1, abonne->NbNotifications); // not asked once the recipient refused
    EXPECT_TRUE(i->PeutNotifier(autre, 0));
    abonne->Interdire = true;
    EXPECT_FALSE(i->PeutNotifier(autre, 0));

    EXPECT_NO_THROW(i->VerifierContraintesAppelant());
    abonne->Refuser = true;
    EXPECT_EQ(u"refusé", MessageDe<EErreurServiceEssai>([&] { i->VerifierContraintesAppelant(); }));
}

TEST(Interlocuteur, ExceptionIllisibleRemplaceeParUnTexte) {
    Tenu i(NouvelInterlocuteur());
    const std::unique_ptr<Exception> e = i->DeserialiserException({1, 2, 3});
    ASSERT_TRUE(e);
    EXPECT_EQ(Exception::ClassInfo(), e->ClassType());
    EXPECT_EQ(0u,
              e->Message.find(u"Une exception s'est produite mais n'a pas pu être transmise ("));

    const std::unique_ptr<Exception> relue =
        i->DeserialiserException(i->SerialiserException(ERoutageImpossibleSilencieux(u"x")));
    EXPECT_EQ(ERoutageImpossibleSilencieux::ClassInfo(), relue->ClassType());
    // Any other exception travels as its message and class name.
    const std::unique_ptr<Exception> rendue =
        i->DeserialiserException(i->SerialiserException(EListError(u"liste")));
    EXPECT_TRUE(rendue->InheritsFrom(EExceptionRendueSerialisable::ClassInfo()));
    EXPECT_EQ(u"liste", rendue->Message);
}

// --- requests and responses in one interlocutor and between two -----------------------------

TEST(Interlocuteur, RequeteSansReponseEtSourceInconnue) {
    DeuxBouts m;
    const TGUID b = m.B->GetIdentifiant();
    const TBytes params; // Echouer's parameters are not read before the failure matters
    // Exchange 0, or 0x80000: no answer even when the service fails, and the source need not
    // be routable.
    EXPECT_NO_THROW(
        m.B->TraiterRequete(kInconnu, b, 0, 0, IServiceEssaiInterlocuteur::IID, 99, params, {}));
    EXPECT_NO_THROW(m.B->TraiterRequete(kInconnu, b, 5, MSG_SANS_REPONSE,
                                        IServiceEssaiInterlocuteur::IID, 99, params, {}));
    EXPECT_TRUE(m.ba->Vus.empty());
    // An answer wanted from an unknown source: routing fails, loud or silent.
    const String depuis = ::Format(RS_RoutageImpossibleDepuis_S, {GUIDToString(kInconnu)});
    EXPECT_EQ(depuis, essais::MessageDeClasse<ERoutageImpossible>([&] {
                  m.B->TraiterRequete(kInconnu, b, 5, 0, IServiceEssaiInterlocuteur::IID, 3, {},
                                      {});
              }));
    EXPECT_EQ(depuis, essais::MessageDeClasse<ERoutageImpossibleSilencieux>([&] {
                  m.B->TraiterRequete(kInconnu, b, 5, MSG_ROUTAGE_SILENCIEUX,
                                      IServiceEssaiInterlocuteur::IID, 3, {}, {});
              }));
}

TEST(Interlocuteur, AppelEtExceptionAuTraversDuCanal) {
    DeuxBouts m;
    EXPECT_EQ(42, m.interface->Doubler(21));
    EXPECT_EQ(m.A->GetIdentifiant(), m.service->Appelant);
    EXPECT_NE(0, m.service->EchangeAppelant);
    EXPECT_EQ(TGUID{}, m.B->GetIdAppelant()); // restored after the execution
    ASSERT_EQ(1u, m.ab->Vus.size());
    ASSERT_EQ(1u, m.ba->Vus.size());
    EXPECT_EQ(MSG_REQUETE, m.ab->Vus[0].Autorisations);
    // The response keeps the flags the dispatcher gave the request.
    EXPECT_EQ(MSG_REPONSE | MSG_ROUTAGE_SILENCIEUX, m.ba->Vus[0].Autorisations);
    EXPECT_EQ(m.ab->Vus[0].IdEchange, m.ba->Vus[0].IdEchange);

    // The service's own exception class comes back and is caught as itself.
    try {
        m.interface->Echouer(u"panne du service");
        ADD_FAILURE() << "no exception";
    } catch (const EErreurServiceEssai& e) {
        EXPECT_EQ(u"panne du service", e.Message);
    }
    EXPECT_EQ(1, m.ba->Vus.back().Donnees[0]); // status 1
}

TEST(Interlocuteur, DeuxInterlocuteursDuProcessusLies) {
    plateforme::DeclarerInterfaceInvocable<IServiceEssaiInterlocuteur>();
    Tenu A(NouvelInterlocuteur());
    Tenu B(NouvelInterlocuteur());
    TableRoutageInterlocuteur::LierInterlocuteurs(A.R.Get(), B.R.Get());
    TServiceEssaiInterlocuteur* service = Creer<TServiceEssaiInterlocuteur>(B.I);
    Ref<TProxyGeneriqueServiceInvocable> appelant = ProxyGeneriqueServiceInvocable::CreerPourCible(
        TypeInfo<Ref<IServiceEssaiInterlocuteur>>(), nullptr, TYPE_CLIENT_TOUS);
    Ref<TInvocateurEssai> invocateur(Creer<TInvocateurEssai>(A.I, B->GetIdentifiant()));
    appelant->SetInvocateur(invocateur.Get());
    auto interface = Interroger<IServiceEssaiInterlocuteur>(
        static_cast<IProxyServiceInvocable*>(appelant.Get()));
    EXPECT_EQ(14, interface->Doubler(7));
    EXPECT_EQ(A->GetIdentifiant(), service->Appelant);
    EXPECT_EQ(u"local", MessageDe<EErreurServiceEssai>([&] { interface->Echouer(u"local"); }));
}

TEST(Interlocuteur, ReponsesRenvoyeesEtInterruption) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    // Through the channel: parked there and handed back to A's own exchange.
    Ref<TAbonneReponse> abonne(Creer<TAbonneReponse>());
    const int32_t echange = m.A->GetGestionnaireReponses()->EnregistrerAbonne(
        static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
    m.A->InterrompreAttente(a, b, echange, 0, u"trop long");
    ASSERT_TRUE(abonne->ExceptionRecue);
    EXPECT_TRUE(abonne->ExceptionRecue->InheritsFrom(EInterruptionAttenteReponse::ClassInfo()));
    EXPECT_EQ(u"trop long", abonne->ExceptionRecue->Message);
    ASSERT_EQ(1u, m.ab->Vus.size());
    EXPECT_EQ(MSG_REPONSE | MSG_REPONSE_RENVOYEE, m.ab->Vus[0].Autorisations);
    EXPECT_TRUE(m.ba->Vus.empty());

    // Addressed to itself: turned back at once, to the source's manager, without 0x40.
    Ref<TAbonneReponse> second(Creer<TAbonneReponse>());
    const int32_t echange2 = m.A->GetGestionnaireReponses()->EnregistrerAbonne(
        static_cast<IAbonneReponseServiceInvocable*>(second.Get()));
    m.A->TraiterReponse(a, a, echange2, MSG_REPONSE_RENVOYEE | 0x20, 0, {7});
    EXPECT_EQ((TBytes{7}), second->Donnees);
    EXPECT_EQ(0x20u, second->Drapeaux);

    // A response for nowhere, or whose exception is unreadable, raises nothing.
    EXPECT_NO_THROW(m.A->TraiterReponse(b, kInconnu, 3, 0, 0, {}));
    Ref<TAbonneReponse> troisieme(Creer<TAbonneReponse>());
    const int32_t echange3 = m.A->GetGestionnaireReponses()->EnregistrerAbonne(
        static_cast<IAbonneReponseServiceInvocable*>(troisieme.Get()));
    EXPECT_NO_THROW(m.A->TraiterReponse(b, a, echange3, 0, 1, {0xFF, 0xFE}));
    ASSERT_TRUE(troisieme->ExceptionRecue);
    EXPECT_EQ(0u, troisieme->ExceptionRecue->Message.find(u"Une exception s'est produite"));
}

TEST(Interlocuteur, RappelsVersLeGestionnaireDeReponses) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    Ref<TAbonneReponse> abonne(Creer<TAbonneReponse>());
    const int32_t echange = m.A->GetGestionnaireReponses()->EnregistrerAbonne(
        static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
    // B calls back into A's pending exchange, then ends it; neither is answered.
    m.B->TraiterRequete(b, a, echange, MSG_REQUETE_RAPPEL, IServiceEssaiInterlocuteur::IID, 4,
                        {1, 2}, {});
    EXPECT_EQ((std::vector<int32_t>{4}), abonne->Methodes);
    EXPECT_FALSE(abonne->Fini);
    m.B->TraiterRequete(b, a, echange, MSG_REQUETE_RAPPEL, IServiceEssaiInterlocuteur::IID, -1, {},
                        {});
    EXPECT_TRUE(abonne->Fini);
    EXPECT_FALSE(abonne->Erreur);
    EXPECT_TRUE(m.ab->Vus.empty());
    ASSERT_EQ(2u, m.ba->Vus.size());
    EXPECT_EQ(MSG_REQUETE | MSG_REQUETE_RAPPEL, m.ba->Vus[1].Autorisations);
}

// A channel that cannot take a one-way message: the failure goes to the interlocutor's own
// sender (a callback, a notification), which nothing else would tell; a message relayed for
// another interlocutor is dropped, as a one-way request's failures are.
TEST(Interlocuteur, EchecDEnvoiSansReponse) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    m.ba->Echec = u"canal en panne";
    EXPECT_EQ(u"canal en panne", MessageDe([&] {
                  m.B->TraiterRequete(b, a, 7, MSG_REQUETE_RAPPEL | MSG_SANS_REPONSE,
                                      IServiceEssaiInterlocuteur::IID, 4, {}, {});
              }));
    EXPECT_EQ(u"canal en panne", MessageDe([&] {
                  m.B->TraiterRequete(b, a, 0, MSG_NOTIFICATION_CS, IServiceEssaiInterlocuteur::IID,
                                      4, {}, {});
              }));
    EXPECT_NO_THROW(
        m.B->TraiterRequete(kInconnu, a, 0, 0, IServiceEssaiInterlocuteur::IID, 4, {}, {}));
    EXPECT_EQ(3u, m.ba->Vus.size());
}

TEST(Interlocuteur, ProxiesDuPairChargesParLePortable) {
    DeuxBouts m;
    // A's service, this time, and B's stand-in for A, made by the announcement.
    TServiceEssaiInterlocuteur* service = Creer<TServiceEssaiInterlocuteur>(m.A.I);
    Ref<IInterlocuteur> portable;
    for (const Ref<IInterlocuteur>& i : m.B->GetInterlocuteursConnectes())
        if (i->GetIdOrigine() == m.A->GetIdentifiant()) portable = i;
    ASSERT_TRUE(portable);
    ASSERT_TRUE(portable->EstPortable());
    EXPECT_EQ(nullptr, portable->GetConnecteur().Get());
    EXPECT_EQ(m.fabrique.Get(), portable->GetFabriqueInvocateurs().Get());
    EXPECT_FALSE(portable->ProxiesCharges());

    // A notification for it waits for the proxies and runs once they are loaded: one for a
    // service that has no notification proxy fails the load, which leaves the state at 0
    // and can be tried again; the notification is not run twice.
    const TGUID id = portable->GetIdentifiant();
    portable->TraiterRequete(id, id, 0, MSG_NOTIFICATION_CS, IServiceEssaiInterlocuteur::IID, 3, {},
                             {});
    auto* p = dynamic_cast<TInterlocuteur*>(portable.Get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1u, p->NbNotificationsEnAttente());
    EXPECT_EQ(::Format(RS_ProxyIntrouvable_S, {GUIDToString(IServiceEssaiInterlocuteur::IID)}),
              MessageDe([&] { portable->ChargerProxies(nullptr); }));
    EXPECT_EQ(0, p->EtatProxies());
    EXPECT_EQ(0, portable->GetListeProxies()->Nombre());
    EXPECT_EQ(0u, p->NbNotificationsEnAttente());

    portable->ChargerProxies(nullptr);
    EXPECT_TRUE(portable->ProxiesCharges());
    EXPECT_EQ(2, m.fabrique->NbInvocateurs);
    // The peer's proxies arrived through the channel, each sending through the factory's
    // invoker.
    Ref<IServiceEssaiInterlocuteur> distant;
    ASSERT_TRUE(portable->GetListeProxies()->TryGetService(distant));
    EXPECT_EQ(18, distant->Doubler(9));
    EXPECT_EQ(m.B->GetIdentifiant(), service->Appelant);
    // Loaded already: nothing more.
    portable->ChargerProxies(nullptr);
    EXPECT_EQ(2, m.fabrique->NbInvocateurs);

    portable->DechargerProxies(nullptr);
    EXPECT_FALSE(portable->ProxiesCharges());
    EXPECT_EQ(0, portable->GetListeProxies()->Nombre());
}

TEST(Interlocuteur, NotificationCSMiseEnAttenteTantQueLesProxiesNeSontPasCharges) {
    const TGUID origine = kInconnu;
    Tenu p(Creer<TInterlocuteur>(0, nullptr, nullptr, false, nullptr, nullptr, true, &origine,
                                 nullptr));
    const TGUID id = p->GetIdentifiant();
    p->TraiterRequete(id, id, 0, MSG_NOTIFICATION_CS, IServiceEssaiInterlocuteur::IID, 3, {1}, {2});
    p->TraiterRequete(id, id, 0, MSG_NOTIFICATION_CS, IServiceEssaiInterlocuteur::IID, 4, {3}, {});
    ASSERT_EQ(2u, p->NbNotificationsEnAttente());
    p->ViderNotificationsEnAttente();
    EXPECT_EQ(0u, p->NbNotificationsEnAttente());
    // Without an invoker factory the load fails and can be tried again.
    EXPECT_ANY_THROW(p->ChargerProxies(nullptr));
    EXPECT_EQ(0, p->EtatProxies());
}

// --- keys, closes, and the dispatcher's refusals ---------------------------------------------

TEST(Interlocuteur, ClesEtFermeturesRoutees) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    // Named interlocutor here: installed on its channel toward the target, nothing sent.
    m.A->TransmettreCle(a, b, a, {1, 2, 3});
    EXPECT_EQ((TBytes{1, 2, 3}), m.ab->Cle);
    m.A->TransmettreFermeture(a, b, a);
    EXPECT_TRUE(m.ab->Ferme);
    EXPECT_TRUE(m.ab->Vus.empty());
    // Named elsewhere: passed on with the kind alone, exchange 0.
    m.A->TransmettreCle(a, b, b, {4});
    m.A->TransmettreFermeture(a, b, b);
    ASSERT_EQ(2u, m.ab->Vus.size());
    EXPECT_EQ(MSG_CLE_CANAL, m.ab->Vus[0].Autorisations);
    EXPECT_EQ(0, m.ab->Vus[0].IdEchange);
    EXPECT_EQ(MessagesInterlocuteur::EcrireCle(b, {4}), m.ab->Vus[0].Donnees);
    EXPECT_EQ(MSG_FERMETURE_NEGOCIEE, m.ab->Vus[1].Autorisations);
    EXPECT_EQ(MessagesInterlocuteur::EcrireFermeture(b), m.ab->Vus[1].Donnees);
    EXPECT_TRUE(m.ba->Cle.empty());
    // No route: dropped.
    EXPECT_NO_THROW(m.A->TransmettreCle(a, kInconnu, a, {1}));
    EXPECT_NO_THROW(m.A->TransmettreFermeture(a, kInconnu, a));
}

// Every kind that an interlocutor sends goes by the one verb, written behind the room of the
// channel's headers: nothing is copied again below it, nothing asks the node what it is.
TEST(Interlocuteur, ChaqueEnvoiParLeVerbeUniqueAvecLaPlaceDesEnTetes) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    m.ab->Reserves.clear();
    m.ba->Reserves.clear();
    m.A->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(m.ab.Get()));
    EXPECT_EQ(42, m.interface->Doubler(21));
    m.A->TransmettreCle(a, b, b, {4});
    m.A->TransmettreFermeture(a, b, b);
    m.A->TraiterMessageRecu(m.ab.Get(), b, b, 0, RoutageInterlocuteur::DrapeauxSondeRoute, {});
    m.ab->Relayer = false;
    m.A->TraiterMessageRecu(
        m.ab.Get(), b, kInconnu, 9, MSG_REQUETE,
        MessagesInterlocuteur::EcrireRequete(IServiceEssaiInterlocuteur::IID, 3, {}, {}));

    std::vector<uint32_t> genres;
    for (const TypeMessageVu& v : m.ab->Vus)
        genres.push_back(v.Autorisations &
                         (MSG_ANNONCE_CONNEXION | MSG_REQUETE | MSG_REPONSE | MSG_CLE_CANAL |
                          MSG_FERMETURE_NEGOCIEE | MSG_SONDE_ROUTE));
    EXPECT_EQ((std::vector<uint32_t>{MSG_ANNONCE_CONNEXION, MSG_REQUETE, MSG_CLE_CANAL,
                                     MSG_FERMETURE_NEGOCIEE, MSG_SONDE_ROUTE, MSG_REPONSE}),
              genres);
    EXPECT_EQ(MessagesInterlocuteur::EcrireCle(b, {4}), m.ab->Vus[2].Donnees);
    EXPECT_EQ(MessagesInterlocuteur::EcrireFermeture(b), m.ab->Vus[3].Donnees);
    EXPECT_TRUE(m.ab->Vus[4].Donnees.empty());
    // B's side: its answer to the call at least.
    ASSERT_FALSE(m.ba->Vus.empty());
    for (TCanalEssai* canal : {m.ab.Get(), m.ba.Get()}) {
        EXPECT_EQ(canal->Vus.size(), canal->Reserves.size());
        for (const size_t reserve : canal->Reserves)
            EXPECT_EQ(KReserveEnTetesEnvoi, reserve);
    }
}

// A request taken from a channel and served here by a proxy is read where it stands in the
// message (which it empties), annex data or not, with the answer of the copying path; a
// callback's is copied out, the message left whole.
TEST(Interlocuteur, RequeteRecuePriseLueSurPlace) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    EXPECT_EQ(42, m.interface->Doubler(21));
    ASSERT_EQ(1u, m.ab->Vus.size());
    ASSERT_EQ(1u, m.ba->Vus.size());
    const TypeMessageVu appel = m.ab->Vus[0];
    const TBytes reponse = m.ba->Vus[0].Donnees;
    const TypeRequeteInterlocuteur lue = MessagesInterlocuteur::LireRequete(appel.Donnees);
    m.ba->Relayer = false;
    struct Cas {
        const char* Nom;
        TBytes Annexes;
        uint32_t Drapeaux;
        bool Prise;
    };
    const Cas cas[] = {
        {"appel", {}, 0, true},
        {"appel avec annexes", {1, 2, 3}, 0, true},
        {"rappel", {}, MSG_REQUETE_RAPPEL, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        m.ba->Vus.clear();
        const TBytes message = MessagesInterlocuteur::EcrireRequete(
            lue.GuidService, lue.IndiceMethode, lue.Parametres, c.Annexes);
        TBytes octets = message;
        m.B->TraiterMessageRecuAPrendre(m.ba.Get(), a, b, appel.IdEchange,
                                        appel.Autorisations | c.Drapeaux, octets);
        EXPECT_EQ(c.Prise ? TBytes{} : message, octets);
        if (c.Prise) {
            ASSERT_EQ(1u, m.ba->Vus.size());
            EXPECT_EQ(reponse, m.ba->Vus[0].Donnees);
        }
    }
}

// An answer taken from a channel reaches its subscriber without its header; one from a source
// routed elsewhere is dropped, the message left whole.
TEST(Interlocuteur, ReponseRecuePriseSansSonEnTete) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    for (const bool usurpee : {false, true}) {
        SCOPED_TRACE(usurpee ? "usurpée" : "de sa route");
        Ref<TAbonneReponse> abonne(Creer<TAbonneReponse>());
        const int32_t echange = m.A->GetGestionnaireReponses()->EnregistrerAbonne(
            static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
        const TBytes message = MessagesInterlocuteur::EcrireReponse(0, {7, 8, 9});
        TBytes octets = message;
        m.A->TraiterMessageRecuAPrendre(usurpee ? m.ba.Get() : m.ab.Get(), b, a, echange,
                                        MSG_REPONSE, octets);
        EXPECT_EQ(!usurpee, abonne->Fini);
        EXPECT_EQ(usurpee ? TBytes{} : (TBytes{7, 8, 9}), abonne->Donnees);
        if (usurpee) {
            EXPECT_EQ(message, octets);
            m.A->GetGestionnaireReponses()->TerminerEchange(echange, false, String());
        }
    }
}

TEST(Interlocuteur, DestinationSansRouteReponduAussitot) {
    DeuxBouts m;
    const TGUID b = m.B->GetIdentifiant();
    m.ab->Relayer = false;
    const TBytes requete =
        MessagesInterlocuteur::EcrireRequete(IServiceEssaiInterlocuteur::IID, 3, {}, {});
    m.A->TraiterMessageRecu(m.ab.Get(), b, kInconnu, 9, MSG_REQUETE | 0x20, requete);
    ASSERT_EQ(1u, m.ab->Vus.size());
    const TypeMessageVu& r = m.ab->Vus[0];
    EXPECT_EQ(kInconnu, r.IdSource);
    EXPECT_EQ(b, r.IdCible);
    EXPECT_EQ(9, r.IdEchange);
    // Answered by the executing node: the request's flags as the dispatcher gave them.
    EXPECT_EQ(MSG_REPONSE | 0x20 | MSG_ROUTAGE_SILENCIEUX, r.Autorisations);
    const TypeReponseInterlocuteur lue = MessagesInterlocuteur::LireReponse(r.Donnees);
    EXPECT_EQ(1, lue.Statut);
    const std::unique_ptr<Exception> e = m.A->DeserialiserException(lue.Donnees);
    EXPECT_EQ(ERoutageImpossibleSilencieux::ClassInfo(), e->ClassType());
    EXPECT_EQ(::Format(RS_RoutageImpossibleVers_S, {GUIDToString(kInconnu)}), e->Message);
}

TEST(Interlocuteur, RequeteDUneSourceQueLeNoeudNeRoutePas) {
    DeuxBouts m;
    const TGUID b = m.B->GetIdentifiant();
    IIntermediaire* canal = m.ba.Get(); // the node through which A is routed on B's side
    m.interface->Doubler(1);
    const TBytes doubler = m.ab->Vus[0].Donnees; // a request that B executes
    m.ba->Relayer = false;
    Ref<TAbonneInterlocuteurEssai> abonne(Creer<TAbonneInterlocuteurEssai>());
    m.B->GetAbonnes()->Abonner(Ref<IAbonneInterlocuteur>(abonne.Get()), false);
    struct Cas {
        const char* Nom;
        TGUID Source; // kInconnu has no route on B; B's own route goes through no node
        int32_t Echange;
        uint32_t Options; // the service refuses a call whose options it did not declare
        bool Repondue, Executee, Tracee;
    };
    const Cas cas[] = {
        {"sans route, réponse attendue", kInconnu, 4, 0x20, true, false, false},
        {"routée ailleurs, réponse attendue", b, 5, 0x20, true, false, false},
        {"sans route, sans réponse", kInconnu, 0, 0, false, true, false},
        {"routée ailleurs, sans réponse", b, 0, 0, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        m.ba->Vus.clear();
        abonne->Traces.clear();
        m.service->Appelant = TGUID{};
        EXPECT_NO_THROW(m.B->TraiterMessageRecu(canal, c.Source, b, c.Echange,
                                                MSG_REQUETE | c.Options, doubler));
        EXPECT_EQ(c.Executee, m.service->Appelant == c.Source);
        const std::vector<String> traces =
            c.Tracee ? std::vector<String>{::Format(RS_RequeteUsurpeeIgnoree_S, {GUIDToString(b)})}
                     : std::vector<String>{};
        EXPECT_EQ(traces, abonne->Traces);
        ASSERT_EQ(c.Repondue ? 1u : 0u, m.ba->Vus.size());
        if (!c.Repondue) continue;
        // Back to the node it came from, with the request's flags, 0x4 turned into 0x8.
        const TypeMessageVu& r = m.ba->Vus[0];
        EXPECT_EQ(b, r.IdSource);
        EXPECT_EQ(c.Source, r.IdCible);
        EXPECT_EQ(c.Echange, r.IdEchange);
        EXPECT_EQ(MSG_REPONSE | c.Options, r.Autorisations);
        const TypeReponseInterlocuteur lue = MessagesInterlocuteur::LireReponse(r.Donnees);
        EXPECT_EQ(1, lue.Statut);
        const std::unique_ptr<Exception> e = m.B->DeserialiserException(lue.Donnees);
        EXPECT_EQ(ERoutageImpossibleSilencieux::ClassInfo(), e->ClassType());
        EXPECT_EQ(::Format(RS_RoutageImpossibleDepuis_S, {GUIDToString(c.Source)}), e->Message);
    }
    // Nothing of it reached the channel: B still serves A.
    m.ba->Relayer = true;
    EXPECT_EQ(6, m.interface->Doubler(3));
}

TEST(Interlocuteur, MessagesAbimesOuUsurpesRefuses) {
    DeuxBouts m;
    const TGUID a = m.A->GetIdentifiant(), b = m.B->GetIdentifiant();
    IIntermediaire* canal = m.ab.Get(); // the node through which B is routed on A's side
    const TBytes requete =
        MessagesInterlocuteur::EcrireRequete(IServiceEssaiInterlocuteur::IID, 3, {}, {});
    TBytes trop = requete;
    trop.push_back(0);
    struct Cas {
        const char* Nom;
        TGUID Source;
        IIntermediaire* Noeud;
        uint32_t Autorisations;
        TBytes Donnees;
        String Message;
    };
    const Cas cas[] = {
        {"requête courte", b, canal, MSG_REQUETE, TBytes(27, 0), RS_RequeteFormatIncorrect},
        {"requête trop longue", b, canal, MSG_REQUETE, trop, RS_RequeteFormatIncorrect},
        {"réponse courte", b, canal, MSG_REPONSE, TBytes(4, 0), RS_ReponseFormatIncorrect},
        {"clé courte", b, canal, MSG_CLE_CANAL, TBytes(3, 0), RS_ReponseFormatIncorrect},
        {"fermeture longue", b, canal, MSG_FERMETURE_NEGOCIEE, TBytes(17, 0),
         RS_ReponseFormatIncorrect},
        {"aucun genre", b, canal, 0x20 | 0x100 | 0x80000000u, requete, RS_RequeteFormatIncorrect},
        {"sans noeud", b, nullptr, MSG_REQUETE, requete, RS_RequeteFormatIncorrect},
        {"sonde sans noeud",
         b,
         nullptr,
         MSG_AUTORISATIONS_SONDE_ROUTE,
         {},
         RS_RequeteFormatIncorrect},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const String message = MessageDe<EExceptionSerialisable>(
            [&] { m.A->TraiterMessageRecu(c.Noeud, c.Source, a, 4, c.Autorisations, c.Donnees); });
        EXPECT_EQ(c.Message, message);
    }
    // Announcement bits win over the request's: the payload is read as an announcement.
    try {
        m.A->TraiterMessageRecu(canal, b, a, 4, MSG_REQUETE | MSG_ANNONCE_CONNEXION, requete);
    } catch (const Exception&) {
    }
    EXPECT_EQ(TGUID{}, m.service->Appelant); // none of them ran the service
    // A spoofed response or key is dropped without a word.
    EXPECT_NO_THROW(m.A->TraiterMessageRecu(canal, kInconnu, a, 1, MSG_REPONSE,
                                            MessagesInterlocuteur::EcrireReponse(0, {})));
    EXPECT_NO_THROW(m.A->TraiterMessageRecu(canal, kInconnu, a, 0, MSG_CLE_CANAL,
                                            MessagesInterlocuteur::EcrireCle(a, {1})));
    EXPECT_TRUE(m.ab->Cle.empty());
    EXPECT_TRUE(m.A->EstActif());
}

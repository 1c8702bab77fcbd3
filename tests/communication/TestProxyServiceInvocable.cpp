/*
 * Checks a service proxy and the list that holds proxies by GUID, from their serialised form to
 * the running of an incoming call. The test doubles write each step they perform into one log
 * shared by the process, and the call tests compare that log with the exact sequence expected.
 * Because the log is shared, it is emptied before each test, and again once a test has prepared
 * its annex data. Refusals are compared by message text through a small helper that turns a raised
 * exception into a string.
 */
#include "communication/ProxyServiceInvocable.h"

#include "communication/GestionDonneesAnnexesComposee.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/FormateurTexte.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/communication/EssaisProxies.h"
#include "tests/support/ObjetsEssai.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using essais::JournalEssai;
using essais::PObjet;
using Journal = std::vector<std::string>;

namespace {

// The sixteen bytes run from 01 to 10 in hexadecimal and are all different, so a swapped or
// misplaced byte shows up in the serialised form.
constexpr TGUID kService = TGUID::Lire("{01020304-0506-0708-090A-0B0C0D0E0F10}");
constexpr TGUID kAutreService = TGUID::Lire("{A1B2C3D4-0000-4000-8000-00000000CAFE}");

// With no bytes the formatter starts on an empty stream and serves for writing; given the bytes of
// an earlier one, it reads them back.
PObjet<TBinaryFormatter> NouveauFormateur(const TBytes& AOctets = {}) {
    return PObjet<TBinaryFormatter>(
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true));
}

// The cast is unchecked: the formatter passed in must be working on a TBytesStream, otherwise the
// behaviour is undefined.
TBytes OctetsEcrits(TCustomFormateur& AFormateur) {
    return static_cast<TBytesStream*>(AFormateur.GetFlux())->Bytes();
}

Ref<IProxyServiceInvocable> NouveauProxy(const TGUID& AGuid, uint32_t AMasque = TYPE_CLIENT_TOUS,
                                         bool AAsynchrone = false) {
    return Ref<IProxyServiceInvocable>(Creer<TEssaiProxy>(AGuid, AMasque, AAsynchrone));
}

// What an exception says, or "<rien>" when none is raised.
String Echec(const std::function<void()>& AAction) {
    // Only Exception and its descendants become text. Anything else thrown passes through to the
    // test framework and fails the test.
    try {
        AAction();
    } catch (const Exception& e) {
        return e.Message;
    }
    return u"<rien>";
}

// The same text is expected from GetProxy, GetService and InvoquerService, so the tests build it
// in one place.
String NonRecense(const TGUID& AGuid) {
    return u"Service non recensé " + GUIDToString(AGuid);
}

class ProxyServiceInvocable_ : public ::testing::Test {
protected:
    // The declaration is repeated before each test, so it must tolerate being called several times
    // in one process.
    void SetUp() override {
        essais::DeclarerEssaisProxies();
        JournalEssai().clear();
    }
};

} // namespace

// --- the proxy -------------------------------------------------------------------------------

TEST_F(ProxyServiceInvocable_, FormeSerialiseeEtRelecture) {
    // The mask 64, the target and the invoker all differ from what a proxy read back holds. That
    // is how the test shows they are not carried by the serialised form.
    auto* proxy = Creer<TEssaiProxy>(kService, 64u, true);
    Ref<IProxyServiceInvocable> tenu(proxy);
    tenu->SetCible(Ref<IInterface>(static_cast<IEssaiService*>(Creer<TEssaiService>())).Get());
    tenu->SetInvocateur(Creer<TEssaiInvocateur>());

    // The fields: the GUID's 16 bytes as in memory, then one Boolean byte.
    auto champs = NouveauFormateur();
    proxy->Serialiser(champs.get(), TFSTout::Classe());
    // The GUID's first three fields are little-endian integers: 01020304 gives 04 03 02 01, 0506
    // gives 06 05 and 0708 gives 08 07. The last eight bytes keep their written order, and the
    // final 01 is the asynchronous flag set to true, 17 bytes in all.
    EXPECT_EQ((TBytes{0x04, 0x03, 0x02, 0x01, 0x06, 0x05, 0x08, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                      0x0E, 0x0F, 0x10, 0x01}),
              OctetsEcrits(*champs));

    // Read back by its class: the GUID and the flag only.
    auto ecriture = NouveauFormateur();
    // Unlike the direct call to Serialiser above, this writes the object in a form from which
    // LireObjet can find the class and create the instance itself.
    ecriture->EcrireObjet(tenu.Get(), TFSTout::Classe());
    auto lecture = NouveauFormateur(OctetsEcrits(*ecriture));
    const Ref<IProxyServiceInvocable> relu =
        Interroger<IProxyServiceInvocable>(lecture->LireObjet(TFSTout::Classe()));
    ASSERT_TRUE(relu);
    EXPECT_EQ(TEssaiProxy::ClassInfo(), dynamic_cast<TObject*>(relu.Get())->ClassType());
    EXPECT_EQ(kService, relu->GetGuidService());
    EXPECT_TRUE(relu->GetAsynchronePossible());
    EXPECT_EQ(TYPE_CLIENT_TOUS, relu->GetTypeDeClient());
    EXPECT_FALSE(relu->GetCible());
    EXPECT_FALSE(relu->GetInvocateur());

    // The virtual constructor's proxy.
    Ref<IProxyServiceInvocable> vide(Creer<TEssaiProxy>(true));
    EXPECT_EQ(TYPE_CLIENT_TOUS, vide->GetTypeDeClient());
    EXPECT_FALSE(vide->GetAsynchronePossible());
}

TEST_F(ProxyServiceInvocable_, FormeDeTrace) {
    Ref<IProxyServiceInvocable> proxy = NouveauProxy(kService, 64u, true);
    PObjet<TFormateurTexte> trace(
        Creer<TFormateurTexte>(TEncoding::UTF8(), nullptr, true, String(), u"  "));
    trace->EcrireObjet(proxy.Get(), TFSPourTrace::Classe());
    String texte = TEncoding::UTF8()->GetString(OctetsEcrits(*trace));
    // Carriage returns are dropped so that the expected text holds whichever line ending the
    // formatter writes.
    std::erase(texte, u'\r');
    EXPECT_EQ(u"Objet\n  NomMetaInfo\n    TESSAIPROXY\n"
              u"  Classe\n    TEssaiProxy\n"
              u"  Service\n    {01020304-0506-0708-090A-0B0C0D0E0F10}\n"
              u"  AsynchronePossible\n    true\n",
              texte);
}

TEST_F(ProxyServiceInvocable_, EnvoyerAppelPasseParLInvocateur) {
    auto* proxy = Creer<TEssaiProxy>(kService, TYPE_CLIENT_TOUS, true);
    Ref<IProxyServiceInvocable> tenu(proxy);
    auto* invocateur = Creer<TEssaiInvocateur>();
    invocateur->Reponse = {9, 8};
    tenu->SetInvocateur(invocateur);

    // The request is a named variable because EnvoyerAppel empties the caller's array; the invoker
    // has still received the full 1, 2, 3.
    TBytes requete{1, 2, 3};
    EXPECT_EQ((TBytes{9, 8}), proxy->EnvoyerAppel(5, requete, 0x400));
    EXPECT_EQ(kService, invocateur->GuidRecu);
    EXPECT_EQ(5, invocateur->IndiceRecu);
    EXPECT_EQ((TBytes{1, 2, 3}), invocateur->RequeteRecue);
    EXPECT_EQ(0x400u, invocateur->OptionsRecues);
    EXPECT_TRUE(invocateur->AsynchroneRecu);
    EXPECT_TRUE(requete.empty());

    // Released also when the call fails.
    invocateur->Echec = true;
    // Filled again because the successful call emptied it; otherwise the check after the failing
    // call would prove nothing.
    requete = {4};
    EXPECT_EQ(u"canal fermé", Echec([&] { proxy->EnvoyerAppel(3, requete, 0); }));
    EXPECT_TRUE(requete.empty());

    // With no invoker there is no route for the call, and it is refused with EInvalidOperation.
    tenu->SetInvocateur(nullptr);
    requete = {4};
    EXPECT_THROW(proxy->EnvoyerAppel(3, requete, 0), EInvalidOperation);
}

// --- the list ------------------------------------------------------------------------------

TEST_F(ProxyServiceInvocable_, EnregistrementEtRemplacement) {
    PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
    EXPECT_FALSE(liste->ProxyRecense(kService));
    EXPECT_EQ(NonRecense(kService), Echec([&] { liste->GetProxy(kService); }));

    // Both proxies carry the same GUID, so the second takes the place of the first: the count
    // stays at 1 and GetProxy returns the second.
    const auto premier = NouveauProxy(kService), second = NouveauProxy(kService);
    liste->AjouterProxy(premier.Get());
    liste->AjouterProxy(second.Get());
    EXPECT_TRUE(liste->ProxyRecense(kService));
    EXPECT_EQ(second, liste->GetProxy(kService));
    EXPECT_EQ(1, liste->Nombre());

    // Under another GUID than its own, then removed; removing an absent GUID does nothing.
    liste->SetProxy(kAutreService, premier.Get());
    EXPECT_EQ(premier, liste->GetProxy(kAutreService));
    liste->SetProxy(kAutreService, nullptr);
    liste->SetProxy(kAutreService, nullptr);
    EXPECT_FALSE(liste->ProxyRecense(kAutreService));
    EXPECT_TRUE(liste->ProxyRecense(kService));

    // Emptying releases the proxies.
    dynamic_cast<TObjetInterfacable*>(second.Get())->_AddRef();
    const int32_t avant = dynamic_cast<TObjetInterfacable*>(second.Get())->RefCount();
    liste->Vider();
    EXPECT_EQ(avant - 1, dynamic_cast<TObjetInterfacable*>(second.Get())->RefCount());
    dynamic_cast<TObjetInterfacable*>(second.Get())->_Release();
    EXPECT_FALSE(liste->ProxyRecense(kService));
    EXPECT_TRUE(liste->TableauProxies(TYPE_CLIENT_TOUS).empty());
}

TEST_F(ProxyServiceInvocable_, TableauProxiesParTypeDeClient) {
    const TGUID guids[] = {TGUID::Lire("{00000001-0000-0000-0000-000000000000}"),
                           TGUID::Lire("{00000002-0000-0000-0000-000000000000}"),
                           TGUID::Lire("{00000003-0000-0000-0000-000000000000}"),
                           TGUID::Lire("{00000004-0000-0000-0000-000000000000}")};
    // A proxy is selected when its mask shares at least one bit with the requested type. For 128,
    // the first matches through TYPE_CLIENT_TOUS and the fourth through 128 | 2048, giving {0, 3};
    // a type of 0 shares no bit with any mask and selects nothing.
    const uint32_t masques[] = {TYPE_CLIENT_TOUS, 64u, 0x80000000u, 128u | 2048u};
    PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
    for (int i = 0; i < 4; ++i)
        liste->AjouterProxy(NouveauProxy(guids[i], masques[i]).Get());

    struct Cas {
        uint32_t TypeDeClient;
        std::vector<int> Attendus; // indexes into guids
    };
    const Cas cas[] = {
        {0, {}},
        {32, {0}},
        {64, {0, 1}},
        {128, {0, 3}},
        {0x80000000u, {0, 2}},
        {TYPE_CLIENT_TOUS, {0, 1, 2, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.TypeDeClient);
        std::vector<int> obtenus;
        // Each proxy is turned back into its position in guids. An unknown GUID would give 4,
        // which no case expects.
        for (const Ref<IProxyServiceInvocable>& proxy : liste->TableauProxies(c.TypeDeClient))
            obtenus.push_back(static_cast<int>(
                std::find(std::begin(guids), std::end(guids), proxy->GetGuidService()) -
                std::begin(guids)));
        // Sorted so that the comparison does not depend on the order in which the list returns its
        // proxies.
        std::sort(obtenus.begin(), obtenus.end());
        EXPECT_EQ(c.Attendus, obtenus);
    }
}

TEST_F(ProxyServiceInvocable_, ServiceDeGuid) {
    PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
    const Ref<IInterface> local(static_cast<IEssaiService*>(Creer<TEssaiService>()));
    const Ref<IInterface> sansService(Creer<TEssaiSansService>());

    // A local target that implements the service.
    Ref<IProxyServiceInvocable> proxy = NouveauProxy(IEssaiService::IID);
    proxy->SetCible(local.Get());
    liste->AjouterProxy(proxy.Get());
    Ref<IEssaiService> service;
    ASSERT_TRUE(liste->TryGetService(service));
    EXPECT_EQ(42, service->Valeur());
    EXPECT_EQ(42, liste->GetService<IEssaiService>()->Valeur());

    // One that does not: false, and the output cleared.
    proxy->SetCible(sansService.Get());
    // The variable still holds the service obtained above, so finding it empty afterwards proves
    // that the failed lookup cleared it.
    EXPECT_FALSE(liste->TryGetService(service));
    EXPECT_FALSE(service);
    // A proxy is registered here, yet a target lacking the interface gives the same error as a
    // GUID that is not registered.
    EXPECT_EQ(NonRecense(IEssaiService::IID), Echec([&] { liste->GetService<IEssaiService>(); }));

    // Without a target, the proxy itself is asked (the generic proxy answers the service).
    Ref<IProxyServiceInvocable> distant = NouveauProxy(IFSPourTrace::IID);
    liste->AjouterProxy(distant.Get());
    Ref<IFSPourTrace> trace;
    ASSERT_TRUE(liste->TryGetService(trace));
    // Compared as TObject because two interface pointers to one object can have different
    // addresses.
    EXPECT_EQ(dynamic_cast<TObject*>(distant.Get()), dynamic_cast<TObject*>(trace.Get()));

    // Nothing registered.
    void* brut = reinterpret_cast<void*>(1);
    EXPECT_FALSE(liste->TryGetServiceDeGuid(kAutreService, brut));
    EXPECT_EQ(nullptr, brut);
}

// --- an incoming call ----------------------------------------------------------------------

TEST_F(ProxyServiceInvocable_, InvoquerServiceDansLOrdre) {
    // The defaults describe an ordinary successful call, and each case overrides only what it
    // changes.
    struct Cas {
        const char* Nom;
        uint32_t Autorisations = 0;
        bool AvecGestion = true;
        bool EchecLecture = false;
        bool EchecDebut = false;
        int32_t Methode = 3;
        bool AvecJournal = true;
        bool EchecJournal = false;
        Journal Attendu;
        const char16_t* Erreur = nullptr; // null: success, echoing the parameters
    };
    // The trace holds the error message, the service's GUID and the method index, then 0. A
    // transaction that fails to start is traced too, although the method has not run.
    const std::string echec3 =
        "TracerEchec début refusé {01020304-0506-0708-090A-0B0C0D0E0F10} 3 0";
    const std::string echec99 =
        "TracerEchec méthode en échec {01020304-0506-0708-090A-0B0C0D0E0F10} 99 0";
    // The normal order is read, start, invoke, end. A read failure stops before the transaction
    // and is not traced; a start failure is traced but nothing is ended. When the method fails,
    // the trace comes before Terminer(0), and a journal that fails in turn neither hides the
    // method's error nor prevents that ending. The authorisations reach the method unchanged:
    // 0x8000 | 0x400 is 33792, and with them neither reading nor transaction takes place.
    const Cas cas[] = {
        {.Nom = "ordinaire",
         .Attendu = {"Lire 5=5", "t.Debuter(journal)", "InvoquerMethode 3 0 (journal)",
                     "t.Terminer(1)"}},
        {.Nom = "sans données annexes",
         .Autorisations = 0x8000 | 0x400,
         .Attendu = {"InvoquerMethode 3 33792 (journal)"}},
        {.Nom = "sans gestion", .AvecGestion = false, .Attendu = {"InvoquerMethode 3 0 (journal)"}},
        {.Nom = "sans journal",
         .AvecJournal = false,
         .Attendu = {"Lire 5=5", "t.Debuter", "InvoquerMethode 3 0", "t.Terminer(1)"}},
        {.Nom = "lecture en échec",
         .EchecLecture = true,
         .Attendu = {"Lire 5=5"},
         .Erreur = u"lecture refusée"},
        {.Nom = "début en échec",
         .EchecDebut = true,
         .Attendu = {"Lire 5=5", "t.Debuter(journal)", echec3},
         .Erreur = u"début refusé"},
        {.Nom = "méthode en échec",
         .Methode = TEssaiProxy::MethodeEnEchec,
         .Attendu = {"Lire 5=5", "t.Debuter(journal)", "InvoquerMethode 99 0 (journal)", echec99,
                     "t.Terminer(0)"},
         .Erreur = u"méthode en échec"},
        {.Nom = "méthode en échec, journal en panne",
         .Methode = TEssaiProxy::MethodeEnEchec,
         .EchecJournal = true,
         .Attendu = {"Lire 5=5", "t.Debuter(journal)", "InvoquerMethode 99 0 (journal)", echec99,
                     "t.Terminer(0)"},
         .Erreur = u"méthode en échec"},
        {.Nom = "méthode en échec sans journal",
         .Methode = TEssaiProxy::MethodeEnEchec,
         .AvecJournal = false,
         .Attendu = {"Lire 5=5", "t.Debuter", "InvoquerMethode 99 0", "t.Terminer(0)"},
         .Erreur = u"méthode en échec"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        JournalEssai().clear();
        PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
        liste->AjouterProxy(NouveauProxy(kService).Get());
        if (c.AvecJournal)
            liste->SetJournalInvocations(Creer<TEssaiJournalInvocations>(c.EchecJournal));

        auto* gestion = Creer<TEssaiGestion>(true);
        Ref<IGestionDonneesAnnexes> tenue(gestion);
        gestion->Valeur = 5;
        gestion->EchecLecture = c.EchecLecture;
        gestion->Transaction = Creer<TEssaiTransaction>("t", c.EchecDebut);
        auto ecriture = NouveauFormateur();
        // The annex bytes are produced by the same manager that will read them, hence "Lire 5=5".
        // They are passed even in the case without a manager, where they are left unread.
        gestion->EcrireDonneesAnnexes(ecriture.get(), 0);
        const TBytes annexes = OctetsEcrits(*ecriture);
        // Cleared again so that the log compared below holds only what InvoquerService causes.
        JournalEssai().clear();

        TBytes reponse;
        const String erreur = Echec([&] {
            reponse = liste->InvoquerService(kService, c.Methode, TBytes{7, 7}, annexes,
                                             c.AvecGestion ? tenue.Get() : nullptr, nullptr,
                                             c.Autorisations);
        });
        EXPECT_EQ(c.Erreur ? String(c.Erreur) : String(u"<rien>"), erreur);
        if (!c.Erreur) {
            // The test proxy answers with the method index followed by the parameters: method 3
            // with {7, 7} gives {3, 7, 7}.
            EXPECT_EQ((TBytes{static_cast<uint8_t>(c.Methode), 7, 7}), reponse);
        }
        EXPECT_EQ(c.Attendu, JournalEssai());
    }
}

TEST_F(ProxyServiceInvocable_, InvoquerServiceRefusesAvantToutAppel) {
    PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
    // The journal and the manager are both in place, so an empty log means that neither was used.
    liste->SetJournalInvocations(Creer<TEssaiJournalInvocations>());
    auto* gestion = Creer<TEssaiGestion>(true);
    Ref<IGestionDonneesAnnexes> tenue(gestion);
    gestion->Transaction = Creer<TEssaiTransaction>("t");

    // No proxy: nothing read, nothing traced.
    EXPECT_EQ(
        NonRecense(kService), Echec([&] {
            liste->InvoquerService(kService, 3, {}, TBytes{0, 0, 0, 0}, tenue.Get(), nullptr, 0);
        }));
    EXPECT_TRUE(JournalEssai().empty());

    // Annex data shorter than what the manager reads: the stream's read error, the call not
    // run.
    liste->AjouterProxy(NouveauProxy(kService).Get());
    // Caught by type rather than through Echec, so that the exception's class is checked as well
    // as its message.
    try {
        liste->InvoquerService(kService, 3, {}, TBytes{1, 0}, tenue.Get(), nullptr, 0);
        ADD_FAILURE() << "des données annexes tronquées ont été acceptées";
    } catch (const EReadError& e) {
        EXPECT_EQ(String(plateforme::RS_ErreurLectureFlux), e.Message);
    }
    EXPECT_TRUE(JournalEssai().empty());
}

TEST_F(ProxyServiceInvocable_, InvoquerServiceAvecUnCompositeDeDeuxTransactions) {
    PObjet<TListeProxiesServicesInvocables> liste(Creer<TListeProxiesServicesInvocables>());
    liste->AjouterProxy(NouveauProxy(kService).Get());
    auto* composite = Creer<TGestionDonneesAnnexesComposee>();
    Ref<IGestionDonneesAnnexes> tenu(composite);
    // Both managers write into one stream in the order added and must read it back in that same
    // order, 1 then 2.
    for (int32_t valeur : {1, 2}) {
        auto* gestion = Creer<TEssaiGestion>(true);
        gestion->Valeur = valeur;
        gestion->Transaction = Creer<TEssaiTransaction>("t" + std::to_string(valeur));
        composite->AjouterGestion(gestion);
    }
    auto ecriture = NouveauFormateur();
    composite->EcrireDonneesAnnexes(ecriture.get(), 0);
    const TBytes annexes = OctetsEcrits(*ecriture);
    JournalEssai().clear();

    liste->InvoquerService(kService, 4, {}, annexes, tenu.Get(), nullptr, 0);
    // The transactions nest: t1 starts first and ends last, around t2. No journal was given to the
    // list, so "(journal)" is absent from these entries.
    EXPECT_EQ((Journal{"Lire 1=1", "Lire 2=2", "t1.Debuter", "t2.Debuter", "InvoquerMethode 4 0",
                       "t2.Terminer(1)", "t1.Terminer(1)"}),
              JournalEssai());
}

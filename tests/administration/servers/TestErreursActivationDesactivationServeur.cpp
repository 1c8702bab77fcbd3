// The activation and deactivation errors as they cross the channel and as the console handles
// them: every declared class comes back as itself with its fields, in the order the bytes
// show, and the concrete classes are known from start-up; what is not sent arrives empty. Their
// handling follows a table of errors, answers and contexts, with the message boxes recorded;
// the question of the connected-clients error lists who is connected.

#include "administration/servers/ErreursActivationDesactivationServeur.h"
#include "administration/servers/ErreursActivationDesactivationVar.h"

#include "application/I_MessageSimple.h"
#include "application/ImplInformationApplication.h"
#include "application/SingletonServiceNTKorva.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TErreur = EErreurActivationDesactivationServeur;

// --- the bytes, written and read by hand ---------------------------------------------------

struct TOctets {
    std::vector<uint8_t> Octets;
    // Each writer returns the object, so an expected sequence is written as a chain in field
    // order. The four bytes are copied as the machine holds them: on a little-endian one, 3
    // becomes 03 00 00 00.
    TOctets& Entier(int32_t AValeur) {
        const auto* p = reinterpret_cast<const uint8_t*>(&AValeur);
        Octets.insert(Octets.end(), p, p + 4); // little-endian, as the channel has it
        return *this;
    }
    TOctets& Booleen(bool AValeur) {
        Octets.push_back(AValeur ? 1 : 0);
        return *this;
    }
    // The count is in UTF-8 bytes, not characters: "é" alone is counted as 2.
    TOctets& Chaine(const String& AValeur) {
        const std::string utf8 = plateforme::EnUtf8(AValeur);
        Entier(static_cast<int32_t>(utf8.size()));
        Octets.insert(Octets.end(), utf8.begin(), utf8.end());
        return *this;
    }
};

// The bytes of the exception as a server sends it.
std::vector<uint8_t> Ecrire(const Exception& AException) {
    // The stream is not freed here: it is passed to the formatter with true, and only the
    // formatter is freed at the end.
    TMemoryStream* flux = Creer<TMemoryStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    ExceptionSerialisable::EcrireException(formateur, AException);
    std::vector<uint8_t> octets(static_cast<size_t>(flux->Size()));
    // Writing left the position at the end, so it goes back to 0 before the read. The bytes are
    // copied out before the formatter is freed.
    flux->SetPosition(0);
    flux->ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    formateur->Free();
    return octets;
}

// The exception the console rebuilds from those bytes.
std::unique_ptr<Exception> Lire(const std::vector<uint8_t>& AOctets) {
    TMemoryStream* flux = Creer<TMemoryStream>();
    flux->WriteBuffer(AOctets.data(), static_cast<int64_t>(AOctets.size()));
    // Without this return to the start, the reader would begin after the last byte written.
    flux->SetPosition(0);
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    std::unique_ptr<Exception> lue;
    // Reading may throw, so the formatter is freed on both paths and the exception goes on
    // unchanged to the test.
    try {
        lue = ExceptionSerialisable::LireException(formateur);
    } catch (...) {
        formateur->Free();
        throw;
    }
    formateur->Free();
    return lue;
}

// The class's name as the bytes open with it (a counted UTF-8 text), and what follows.
std::string NomEnTete(const std::vector<uint8_t>& AOctets, std::vector<uint8_t>& ASuite) {
    // The buffer must hold at least 4 + n bytes. With a count of 5, the name is bytes 4 to 8 and
    // ASuite starts at byte 9.
    int32_t n = 0;
    std::memcpy(&n, AOctets.data(), 4);
    ASuite.assign(AOctets.begin() + 4 + n, AOctets.end());
    return std::string(AOctets.begin() + 4, AOctets.begin() + 4 + n);
}

// Changes ASCII letters only, which lets class names be compared without regard to case; the bytes
// of accented characters pass through as they are.
std::string Majuscules(std::string ATexte) {
    for (char& c : ATexte)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ATexte;
}

// The counts are positional and of one type, so a swap compiles silently. The exchange count comes
// fourth here, although the bytes sent leave it out.
TypeDecompteSessions Decompte(int32_t ALourds, int32_t AHttp, int32_t AWeb, int32_t AEchange,
                              int32_t ARelais, int32_t AServeurs) {
    TypeDecompteSessions d;
    d.NbClientsLourd = ALourds;
    d.NbServeursHttp = AHttp;
    d.NbServicesWeb = AWeb;
    d.NbClientsEchangeData = AEchange;
    d.NbRelais = ARelais;
    d.NbServeurs = AServeurs;
    return d;
}

// For the error classes built from a title and a message alone. The accents make byte and
// character counts differ: "Titre é" has 7 characters but 8 bytes in UTF-8.
template <class E>
std::unique_ptr<E> Simple(bool ARecuperable) {
    auto e = std::make_unique<E>(u"Titre é", u"Message « accentué »");
    // Set after construction, so the flag is the test's choice whatever the constructor gave.
    e->SetRecuperable(ARecuperable);
    return e;
}

// --- the message boxes, recorded -----------------------------------------------------------

struct TBoite {
    String Texte;
    String Titre;
    TypeMessageSimple Genre = 0;
    TypeBoutonsMessageSimple Boutons = 0;
    int32_t Delai = -1; // -1: a box without delay
    // Compares all five fields, so one vector comparison checks the text, title, kind, buttons and
    // delay of the boxes as well as their order.
    bool operator==(const TBoite&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TBoite.
// It makes a failed comparison print readable boxes.
void PrintTo(const TBoite& ABoite, std::ostream* AFlux) {
    *AFlux << "{" << plateforme::EnUtf8(ABoite.Texte) << " | " << plateforme::EnUtf8(ABoite.Titre)
           << " | genre " << int(ABoite.Genre) << " boutons " << ABoite.Boutons << " délai "
           << ABoite.Delai << "}";
}

// Takes the place of the real message display: it records each box and answers at once, so the
// handling code runs through without a user.
class TBoitesEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TBoitesEssai, TObjetInterfacable)
public:
    TBoitesEssai() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, TControl*,
                            bool, bool, TypeMiseEnAttenteMessage,
                            TypeOptionsMessageSimple AOptions) override {
        // This call has no delay, and -1 keeps its boxes distinct from those of the delayed call,
        // even when the text is the same.
        return Noter({ATexte, ATitre, AGenre, ABoutons, -1}, AOptions);
    }
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
                                     TypeOptionsMessageSimple AOptions) override {
        // TBoite has no field for these two arguments, so they are checked here, on the way in,
        // for each delayed box.
        EXPECT_TRUE(AModal);
        EXPECT_EQ(0, AMiseEnAttente);
        return Noter({ATexte, ATitre, AGenre, ABoutons, ADelai}, AOptions);
    }
    int32_t GetModeGestion() override { return 1; }

    std::deque<int32_t> Reponses; // to the questions, in turn; No once they run out
    std::vector<TBoite> Boites;

private:
    // Both display methods end here, so plain and delayed boxes share one recorded order and one
    // queue of answers.
    int32_t Noter(TBoite ABoite, TypeOptionsMessageSimple AOptions) {
        EXPECT_EQ(0, AOptions) << "never HTML";
        // Worked out before the box is moved into the list, since ABoite must not be read after
        // that.
        const bool question = I_MessageSimple::EstUneQuestion(ABoite.Genre, ABoite.Boutons);
        Boites.push_back(std::move(ABoite));
        // A plain notice returns 1 and leaves the queue alone; only questions use up an answer.
        if (!question) return 1;
        // 7 is No, and the tests queue 6 for Yes. An unexpected question is therefore declined,
        // and still shows up in Boites.
        if (Reponses.empty()) return 7;
        const int32_t r = Reponses.front();
        Reponses.pop_front();
        return r;
    }
};

KT_DEFINIR_CLASSE(TBoitesEssai, TObjetInterfacable, IGestionMessageSimple)

class ErreursActivationDesactivationServeur : public ::testing::Test {
protected:
    void SetUp() override {
        Ref<IGestionMessageSimple> boites(Creer<TBoitesEssai>());
        boites_ = dynamic_cast<TBoitesEssai*>(boites.Get());
        // A stack may already be registered. If so, the recorder is pushed on top of it; otherwise
        // a new stack is created around the recorder and registered.
        pile_ = TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
        if (pile_) {
            pile_->Empiler(boites.Get());
        } else {
            pile_ = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(boites.Get()));
            TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                                pile_.Get());
            pileAjoutee_ = true;
        }
        boitesRef_ = boites;
    }
    void TearDown() override {
        // This flag is global and one test turns it on; resetting it keeps later tests from
        // running as if inside the service.
        TSingletonServiceNTKorva::SetLance(false);
        // Undoes exactly what SetUp did: a stack registered here is withdrawn, while one found
        // already there only loses the recorder and stays for its owner.
        if (pileAjoutee_)
            TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        else
            pile_->Depiler();
        if (informationAjoutee_)
            TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    }
    // The running application's description names the kinds of connected servers.
    void DecrireApplication() {
        // An existing description is kept. informationAjoutee_ then stays false, so TearDown does
        // not remove what this fixture did not add.
        if (TSingletonDictionnaireExtensions::Get<IInformationApplication>(true)) return;
        Ref<IInformationApplication> info(Creer<TInformationApplication>(
            u"VELLARY", PKT_Vellary, GAI_ServeurDonnees, TypeVersion::Create({1, 0, 0, 0}), win64,
            FRANCE, kModeEnvironnementAucun));
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            info.Get());
        informationAjoutee_ = true;
    }

    // Typed view of the object that boitesRef_ holds, used to queue answers and read the boxes. It
    // must not be used once that reference is gone.
    TBoitesEssai* boites_ = nullptr;
    Ref<IGestionMessageSimple> boitesRef_;
    Ref<IPileGestionMessageSimple> pile_;
    bool pileAjoutee_ = false;
    bool informationAjoutee_ = false;
};

} // namespace

// Before anything is sent: the console must know the classes by their name from start-up,
// since the sender is another process.
TEST_F(ErreursActivationDesactivationServeur, ClassesConcretesDeclareesAuDemarrage) {
    const TClass classes[] = {
        EErreurMiseEnServiceServeurDeconnecteDuControleur::ClassInfo(),
        EErreurMiseEnServiceEmplacementBaseInaproprie::ClassInfo(),
        EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::ClassInfo(),
        EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::ClassInfo(),
        EErreurMiseEnServiceBaseNonChargee::ClassInfo(),
        EErreurMiseEnServiceFichierInaccessible::ClassInfo(),
        EErreurMiseEnServiceBaseNonSauvee::ClassInfo(),
        EErreurMiseEnServiceFichiersBaseInvalides::ClassInfo(),
        EErreurMiseEnServiceFormatFichierInconnu::ClassInfo(),
        EErreurMiseEnServiceArchiveOuverte::ClassInfo(),
        EErreurMiseEnServiceServiceNTPresent::ClassInfo(),
        EErreurMiseEnServiceServeurDonneesSansNomPublie::ClassInfo(),
        EErreurMiseEnServiceParametresSecuriteIncorrects::ClassInfo(),
        EErreurMiseEnServiceParametresDelegationsIncorrects::ClassInfo(),
        EErreurArretMiseEnServiceClientEnModeExclusif::ClassInfo(),
        EErreurArretMiseEnServiceClientsConnectes::ClassInfo(),
        EErreurArretMiseEnServiceClientsConnectesVar::ClassInfo(),
    };
    for (const TClass classe : classes) {
        SCOPED_TRACE(plateforme::EnUtf8(classe->ClassName()));
        // Looked up by name, not through the class reference at hand, because a name is all the
        // reader finds at the head of the bytes.
        const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(classe->ClassName());
        ASSERT_TRUE(info);
        // Knowing the name is not enough: the entry must also offer IInstanciateur, or there would
        // be no way to create the object being read.
        EXPECT_TRUE(Interroger<IInstanciateur>(info));
    }
}

// Each error is written, its bytes compared with a sequence built by hand, then read back. Both
// halves are needed: if writer and reader swapped the same two fields, the round trip alone would
// still pass.
TEST_F(ErreursActivationDesactivationServeur, AllerRetourDeChaqueClasseDansLOrdreDesOctets) {
    struct TCas {
        std::unique_ptr<TErreur> Erreur;
        std::vector<uint8_t> ApresBase; // the class's own fields, after title and flag
    };
    // The exchange count is 0 on purpose: it is not written, so another value would not come back
    // and the comparison of counts below would fail.
    const TypeDecompteSessions d = Decompte(3, 2, 4, 0, 5, 6);
    // The name comes first, then five counts, with the exchange count skipped between 4 and 5.
    // "Serveur données" takes 16 bytes in UTF-8, so these fields make 4 + 16 + 5 × 4 = 40 bytes.
    const TOctets champsClients =
        TOctets().Chaine(u"Serveur données").Entier(3).Entier(2).Entier(4).Entier(5).Entier(6);
    // Built outside the table because its flag is changed after construction; the table then takes
    // it over by move.
    auto clients =
        std::make_unique<EErreurArretMiseEnServiceClientsConnectes>(u"Serveur données", d);
    clients->SetRecuperable(false); // the flag travels as it is, whatever the class
    TCas cas[] = {
        {Simple<EErreurMiseEnServiceServeurDeconnecteDuControleur>(false), {}},
        {std::make_unique<EErreurMiseEnServiceEmplacementBaseInaproprie>(u"Base sur un partage",
                                                                         u"\\\\nas\\base", true),
         TOctets().Chaine(u"\\\\nas\\base").Booleen(true).Octets},
        {Simple<EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule>(false), {}},
        {Simple<EErreurMiseEnServiceEmplacementArchivageEnLectureSeule>(true), {}},
        {Simple<EErreurMiseEnServiceBaseNonChargee>(false), {}},
        {Simple<EErreurMiseEnServiceFichierInaccessible>(false), {}},
        {Simple<EErreurMiseEnServiceBaseNonSauvee>(false), {}},
        {Simple<EErreurMiseEnServiceFichiersBaseInvalides>(false), {}},
        {Simple<EErreurMiseEnServiceFormatFichierInconnu>(false), {}},
        {Simple<EErreurMiseEnServiceArchiveOuverte>(false), {}},
        {Simple<EErreurMiseEnServiceServiceNTPresent>(false), {}},
        {Simple<EErreurMiseEnServiceServeurDonneesSansNomPublie>(false), {}},
        {Simple<EErreurMiseEnServiceParametresSecuriteIncorrects>(false), {}},
        {Simple<EErreurMiseEnServiceParametresDelegationsIncorrects>(false), {}},
        {Simple<EErreurArretMiseEnServiceClientEnModeExclusif>(false), {}},
        {std::move(clients), champsClients.Octets},
        {std::make_unique<EErreurArretMiseEnServiceClientsConnectesVar>(d, GAI_Relais),
         TOctets().Chaine(u"").Entier(3).Entier(2).Entier(4).Entier(5).Entier(6).Octets},
    };
    for (TCas& c : cas) {
        const TErreur& envoyee = *c.Erreur;
        const std::string nom = plateforme::EnUtf8(envoyee.ClassName());
        SCOPED_TRACE(nom);
        const std::vector<uint8_t> octets = Ecrire(envoyee);

        std::vector<uint8_t> champs;
        // Also cuts the name off, leaving in champs only the fields that the next lines compare.
        EXPECT_EQ(Majuscules(nom), Majuscules(NomEnTete(octets, champs)));
        TOctets attendu;
        // This start is common to all the classes: message, title, then flag. A class adds its own
        // fields after these, so a change of order in the base affects each row.
        attendu.Chaine(envoyee.Message).Chaine(envoyee.Titre()).Booleen(envoyee.Recuperable());
        attendu.Octets.insert(attendu.Octets.end(), c.ApresBase.begin(), c.ApresBase.end());
        // Comparing whole vectors also catches extra bytes at the end, which a reader could leave
        // unread without failing.
        EXPECT_EQ(attendu.Octets, champs);

        const std::unique_ptr<Exception> lue = Lire(octets);
        // The class must be exactly the same: a parent class would pass the dynamic_cast below but
        // would have lost the fields of its own.
        ASSERT_EQ(envoyee.ClassType(), lue->ClassType());
        const auto* e = dynamic_cast<const TErreur*>(lue.get());
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(envoyee.Message, e->Message);
        EXPECT_EQ(envoyee.Titre(), e->Titre());
        EXPECT_EQ(envoyee.Recuperable(), e->Recuperable());
        // Null for the other classes, which skips the block. Literal values are enough because one
        // row alone builds this class.
        if (auto* b = dynamic_cast<const EErreurMiseEnServiceEmplacementBaseInaproprie*>(e)) {
            EXPECT_EQ(u"\\\\nas\\base", b->NomBase());
            EXPECT_TRUE(b->DisqueReseau());
        }
        if (auto* k = dynamic_cast<const EErreurArretMiseEnServiceClientsConnectes*>(e)) {
            // A cast to a reference throws if it fails, but the class types have just been found
            // equal, so what holds for the error read holds for the one sent.
            const auto& origine =
                dynamic_cast<const EErreurArretMiseEnServiceClientsConnectes&>(envoyee);
            EXPECT_EQ(origine.NomServeurDonnees(), k->NomServeurDonnees());
            EXPECT_EQ(d, k->DecompteSessions());
        }
    }
}

// The sender's values are chosen so that the loss is visible: an exchange count of 9 comes back as
// 0, and GAI_Relais comes back as GAI_Indefini.
TEST_F(ErreursActivationDesactivationServeur, CeQuiNeVoyagePasArriveVide) {
    // The exchange clients' count and the stopped application's kind are not sent.
    const EErreurArretMiseEnServiceClientsConnectesVar envoyee(Decompte(1, 0, 0, 9, 0, 2),
                                                               GAI_Relais);
    const std::unique_ptr<Exception> lue = Lire(Ecrire(envoyee));
    // A cast to a reference throws when the class is wrong, which fails the test without a
    // separate check.
    const auto& e = dynamic_cast<const EErreurArretMiseEnServiceClientsConnectesVar&>(*lue);
    EXPECT_EQ(Decompte(1, 0, 0, 0, 0, 2), e.DecompteSessions());
    EXPECT_EQ(GAI_Indefini, e.GenreApplication());
    // The question was built by the sender and comes as it was.
    EXPECT_EQ(envoyee.Message, e.Message);
}

// Each row gives an error, whether the program runs as a service and the queued answers, then the
// expected boxes, result, context flag and display identifier. In this table a true result goes
// together with VerifierEmplacementBase turned off, and a false one leaves it on.
TEST_F(ErreursActivationDesactivationServeur, GererErreurDeMiseEnService) {
    const String titre = u"Titre é";
    const String message = u"Message « accentué »";
    const String question =
        u"Base sur un partage\r\n\r\nVoulez-vous tout de même mettre le serveur en service ?";
    const TBoite boite{message, titre, tmsInformationSimple, bmsValider, -1};
    // The same box as the one above except for its delay: as a service, the notice is expected
    // through the delayed call.
    const TBoite boiteService{message, titre, tmsInformationSimple, bmsValider, 10000};
    const TBoite questionBase{question, u"", tmsConfirmation, bmsOui | bmsNon, -1};
    // As a service nothing is asked: the error's own text is shown without the added question,
    // with a single button and a delay.
    const TBoite noticeBaseService{u"Base sur un partage", u"", tmsInformationSimple, bmsValider,
                                   10000};
    // The constructor takes no flag, so it is set afterwards; the rows can then show that a
    // location error asks its question with either value.
    auto base = [](bool ARecuperable) {
        auto e = std::make_unique<EErreurMiseEnServiceEmplacementBaseInaproprie>(
            u"Base sur un partage", u"D:\\base", true);
        e->SetRecuperable(ARecuperable);
        return std::unique_ptr<EErreurActivationServeur>(std::move(e));
    };
    struct TCas {
        const char* Nom;
        std::unique_ptr<EErreurActivationServeur> Erreur;
        bool Service;
        std::deque<int32_t> Reponses;
        std::vector<TBoite> Boites;
        bool Resultat;
        bool VerifierEmplacementBase;
        // Stays at "inchangé" when the handling names no display to open.
        const Char* IdAffichage;
    };
    // Except for location errors, a recoverable error shows no box and a non-recoverable one shows
    // exactly one. The identifier does not depend on this: the recoverable read-only backup error
    // shows nothing yet still gives SAUVEGARDEETARCHIVAGE. In the last row the queued 6 is never
    // used, since a service shows a notice instead of the question.
    TCas cas[] = {
        {"récupérable sans traitement propre",
         Simple<EErreurMiseEnServiceBaseNonChargee>(true),
         false,
         {},
         {},
         false,
         true,
         u"inchangé"},
        {"non récupérable",
         Simple<EErreurMiseEnServiceBaseNonChargee>(false),
         false,
         {},
         {boite},
         false,
         true,
         u"inchangé"},
        {"non récupérable, en service",
         Simple<EErreurMiseEnServiceArchiveOuverte>(false),
         true,
         {},
         {boiteService},
         false,
         true,
         u"inchangé"},
        {"sauvegarde",
         Simple<EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage>(false),
         false,
         {},
         {boite},
         false,
         true,
         u"SAUVEGARDEETARCHIVAGE"},
        {"sauvegarde en lecture seule, récupérable",
         Simple<EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule>(true),
         false,
         {},
         {},
         false,
         true,
         u"SAUVEGARDEETARCHIVAGE"},
        {"archivage en lecture seule",
         Simple<EErreurMiseEnServiceEmplacementArchivageEnLectureSeule>(false),
         false,
         {},
         {boite},
         false,
         true,
         u"SAUVEGARDEETARCHIVAGE"},
        {"délégations",
         Simple<EErreurMiseEnServiceParametresDelegationsIncorrects>(false),
         false,
         {},
         {boite},
         false,
         true,
         u"DELEGUERAUTHENTIFICATION"},
        {"sécurité",
         Simple<EErreurMiseEnServiceParametresSecuriteIncorrects>(false),
         false,
         {},
         {boite},
         false,
         true,
         u"inchangé"},
        // The location check goes only on the user's Yes, whatever the flag says.
        {"emplacement, Oui", base(true), false, {6}, {questionBase}, true, false, u"inchangé"},
        {"emplacement non récupérable, Oui",
         base(false),
         false,
         {6},
         {questionBase},
         true,
         false,
         u"inchangé"},
        {"emplacement, Non", base(true), false, {7}, {questionBase}, false, true, u"inchangé"},
        {"emplacement, en service",
         base(true),
         true,
         {6},
         {noticeBaseService},
         false,
         true,
         u"inchangé"},
    };
    for (TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Set for each row, false included, so a row run as a service does not affect the next
        // one.
        TSingletonServiceNTKorva::SetLance(c.Service);
        // The recorder serves the whole test, so the boxes of the previous row must go before this
        // one is counted.
        boites_->Boites.clear();
        boites_->Reponses = c.Reponses;
        // A new context for each row: otherwise a check turned off by one Yes would still be off
        // in the rows that follow.
        TypeContextePublication contexte;
        // A start value that is not empty tells an identifier left alone from one that was
        // cleared.
        String id = u"inchangé";
        EXPECT_EQ(c.Resultat, c.Erreur->GererErreur(contexte, id));
        EXPECT_EQ(c.Boites, boites_->Boites);
        EXPECT_EQ(c.VerifierEmplacementBase, contexte.VerifierEmplacementBase);
        EXPECT_EQ(c.IdAffichage, id);
    }
}

// For stopping, the answer acts on VerifierClients: Yes turns it off and returns true, No leaves
// it on and returns false. The exclusive-mode error never asks; it returns false whether or not it
// is recoverable.
TEST_F(ErreursActivationDesactivationServeur, GererErreurDArret) {
    const String titre = u"Titre é";
    const String message = u"Message « accentué »";
    const TBoite boite{message, titre, tmsInformationSimple, bmsValider, -1};
    auto clients = [] {
        auto e = std::make_unique<EErreurArretMiseEnServiceClientsConnectes>(
            u"Serveur", Decompte(2, 0, 0, 0, 0, 0));
        // Message and title are replaced after construction, so the expected question shows that
        // the handling uses the error's current text and does not build it again from the count.
        e->Message = u"Deux utilisateurs.";
        e->SetTitre(u"Arrêt");
        return std::unique_ptr<EErreurDesactivationServeur>(std::move(e));
    };
    const TBoite question{u"Deux utilisateurs.", u"Arrêt", tmsConfirmation, bmsOui | bmsNon, -1};
    struct TCas {
        const char* Nom;
        std::unique_ptr<EErreurDesactivationServeur> Erreur;
        std::deque<int32_t> Reponses;
        std::vector<TBoite> Boites;
        bool Resultat;
        bool VerifierClients;
    };
    TCas cas[] = {
        {"mode exclusif",
         Simple<EErreurArretMiseEnServiceClientEnModeExclusif>(false),
         {},
         {boite},
         false,
         true},
        {"mode exclusif récupérable",
         Simple<EErreurArretMiseEnServiceClientEnModeExclusif>(true),
         {},
         {},
         false,
         true},
        {"clients connectés, Oui", clients(), {6}, {question}, true, false},
        {"clients connectés, Non", clients(), {7}, {question}, false, true},
    };
    for (TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        boites_->Boites.clear();
        boites_->Reponses = c.Reponses;
        TypeContexteDepublication contexte;
        // The reason and the exclusive-mode flag are given values beforehand so that the checks
        // below can show the handling leaves them alone; only the clients check may change.
        contexte.Motif = static_cast<TypeModeDeconnexionApplicatif>(3);
        contexte.VerifierModeExclusif = false;
        String id = u"inchangé";
        EXPECT_EQ(c.Resultat, c.Erreur->GererErreur(contexte, id));
        EXPECT_EQ(c.Boites, boites_->Boites);
        EXPECT_EQ(c.VerifierClients, contexte.VerifierClients);
        EXPECT_EQ(3, contexte.Motif);
        EXPECT_FALSE(contexte.VerifierModeExclusif);
        EXPECT_EQ(u"inchangé", id);
    }
}

// The question is built by the constructor from the counts and the kind of application being
// stopped. The expected texts fix its exact wording, line breaks and order: users, HTTP servers,
// web services, relays, then the confirmation.
TEST_F(ErreursActivationDesactivationServeur, QuestionDesClientsConnectes) {
    // Must come before any error is built here, because the names of the connected servers come
    // from the running application's description.
    DecrireApplication();
    const Ref<IInformationApplication> info =
        TSingletonDictionnaireExtensions::Get<IInformationApplication>();
    // Product and version are those of the description in place, possibly one registered earlier,
    // so the expected names follow it instead of being written out.
    const auto nom = [&](TypeGenreApplicationKorva AGenre) {
        return info->LibelleVersionComplet(info->GetVersion(), 0, kOptionLibelleAvecGenre,
                                           info->GetProduit(), AGenre);
    };
    const String http = nom(GAI_ServeurHttp);
    const String web = nom(GAI_ServiceWeb);
    const String relais = nom(GAI_Relais);
    // An empty name would be missing from the expected and the built text alike, and the
    // comparison would pass without proving anything.
    ASSERT_FALSE(http.empty());
    struct TCas {
        TypeDecompteSessions Decompte;
        TypeGenreApplicationKorva Genre;
        String Attendu;
    };
    // A count of 0 gives no line. One user gives "Un utilisateur est connecté.", three give the
    // plural with the number. A single HTTP server or web service gets the sentence about
    // publication on the Internet, while 2 or 7 are counted; a single relay is simply "Un".
    // Exchange clients and servers add nothing: with 3 and 1 of them, the last row keeps only the
    // confirmation. The kind chooses between "du serveur" and "du relais".
    const TCas cas[] = {
        {Decompte(1, 2, 0, 0, 1, 0), GAI_ServeurDonnees,
         u"Un utilisateur est connecté.\r\n2 " + http + u" sont connectés.\r\nUn " + relais +
             u" est connecté.\r\nConfirmez-vous l'arrêt du serveur ?"},
        {Decompte(3, 1, 1, 5, 0, 4), GAI_Relais,
         u"3 utilisateurs sont connectés.\r\nLa base est publiée sur Internet avec " + http +
             u".\r\nLa base est publiée sur Internet avec " + web +
             u".\r\nConfirmez-vous l'arrêt du relais ?"},
        {Decompte(0, 0, 7, 0, 2, 0), GAI_ServeurDonnees,
         u"7 " + web + u" sont connectés.\r\n2 " + relais +
             u" sont connectés.\r\nConfirmez-vous l'arrêt du serveur ?"},
        {Decompte(0, 0, 0, 3, 0, 1), GAI_ServeurDonnees, u"Confirmez-vous l'arrêt du serveur ?"},
    };
    for (const TCas& c : cas) {
        const EErreurArretMiseEnServiceClientsConnectesVar e(c.Decompte, c.Genre);
        EXPECT_EQ(c.Attendu, e.Message);
        // The title is empty and the flag true straight from the constructor; the test sets
        // neither.
        EXPECT_EQ(u"", e.Titre());
        EXPECT_TRUE(e.Recuperable());
    }
}

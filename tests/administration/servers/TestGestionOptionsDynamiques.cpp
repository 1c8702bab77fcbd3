/*
 * Checks the round trip of a server's dynamic options: the XML it sends is read into option
 * wrappers, an editor changes them, and the result goes back as XML. A service kept in memory
 * plays the server and records what it receives, while a function put in EditeurOptions plays the
 * user. Each test fills Envoye first, installs the editor, then calls ChargerOptionsServeur and
 * looks at the service and the wrappers. The editor function is static, so TearDown removes it
 * after each test.
 */
#include "administration/servers/GestionOptionsDynamiques.h"

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ObjetsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

struct TypeGroupeServeurEssai {
    Integer Seuil = 0;
};
// Describes the field by name, which lets the tests reach it as "groupe.Seuil" through the
// enclosing record.
KT_INFOS_RECORD(TypeGroupeServeurEssai, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Seuil, KT_ATTRIBUT(DeclOption, u"un seuil")))

struct TypeOptionsServeurEssai {
    Boolean Actif = false;
    Boolean Trace = false;
    String Url;
    TypeGroupeServeurEssai groupe;
};
KT_INFOS_RECORD(TypeOptionsServeurEssai, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Actif, KT_ATTRIBUT(DeclOption, u"actif")),
                KT_CHAMP(Trace, KT_ATTRIBUT(DeclOption, u"traces")),
                KT_CHAMP(Url, KT_ATTRIBUT(DeclOption, u"une adresse")), KT_CHAMP(groupe))

namespace {

// These values differ from the zero state of a record on purpose: if a default slipped into what
// is sent back, it would show up as a value the server never sent.
TypeOptionsServeurEssai Defauts() {
    TypeOptionsServeurEssai d;
    d.Actif = true;
    d.Url = u"https://test.vellary.example/";
    d.groupe.Seuil = 20;
    return d;
}

// A remote wrapper: its own record, all zero, whatever the defaults.
class TWrapperServeurEssai : public TOptionsWrapperRTTI<TypeOptionsServeurEssai> {
    KT_CLASSE(TWrapperServeurEssai, TOptionsWrapperRTTIBase)
public:
    // The defaults are only declared to the base; they are not copied into Options. The record is
    // already zeroed when the constructor's body runs, so its address can be given here.
    explicit TWrapperServeurEssai(const String& ANom) {
        Initialiser(&Options, Defauts());
        SetNom(ANom);
    }
    TypeOptionsServeurEssai Options{};
};

// Hands out Envoye as the server's document and keeps the last one received, with its two lists.
// Retours counts the sendings, so a test can tell "nothing sent" from "something empty sent".
class TServiceEssai : public TObjetInterfacable, public virtual IServiceASOptionsDynamiquesServeur {
    KT_CLASSE(TServiceEssai, TObjetInterfacable)
public:
    TServiceEssai() : TObjetInterfacable(true) {}
    void GetFluxXML(String& AXml) override { AXml = Envoye; }
    void SetFluxXML(String AXml, std::vector<String> AListe1,
                    std::vector<String> AListe2) override {
        ++Retours;
        Recu = AXml;
        Liste1 = AListe1;
        Liste2 = AListe2;
    }
    String Envoye;
    String Recu;
    std::vector<String> Liste1, Liste2;
    int Retours = 0;
};

class GestionOptionsDynamiques_ : public ::testing::Test {
protected:
    void SetUp() override {
        service = Creer<TServiceEssai>();
        reference = Ref<IServiceASOptionsDynamiquesServeur>(service);
        a = Creer<TWrapperServeurEssai>(u"Options A");
        b = Creer<TWrapperServeurEssai>(u"Options B");
        c = Creer<TWrapperServeurEssai>(u"Options C");
        // The service is given as a function, called when it is needed, and not as a reference.
        // The order A, B, C is the one in which the editor later sees the sets.
        gestion = std::make_unique<TGestionOptionsDynamiques>(
            [this] { return reference; }, std::vector<TOptionsWrapper*>{a, b, c});
    }
    void TearDown() override { TGestionOptionsDynamiques::EditeurOptions() = nullptr; }

    // The "optionsdyn" elements of what the server received, by name; null when absent.
    Ref<INoeudXml> ElementRetour(const String& ANom) {
        // The document is kept in the fixture and replaced at each call. The name is placed
        // between apostrophes in the path, so it must not contain one.
        document = plateforme::NouveauDocumentXml();
        document->ChargerXml(service->Recu);
        return XMLUtils::SelectionnerNoeud(document->RacineDocument(),
                                           u"optionsdyn[@nom='" + ANom + u"']");
    }
    // The values of a set in what the server received.
    TProprietes* Retour(const String& ANom) {
        Ref<INoeudXml> element = ElementRetour(ANom);
        EXPECT_TRUE(element) << plateforme::EnUtf8(ANom);
        retour.reset(Creer<TProprietes>());
        if (element) TSauvegardeurXML::LireXML(retour.get(), element);
        return retour.get();
    }

    TServiceEssai* service = nullptr;
    Ref<IServiceASOptionsDynamiquesServeur> reference;
    TWrapperServeurEssai* a = nullptr;
    TWrapperServeurEssai* b = nullptr;
    TWrapperServeurEssai* c = nullptr;
    std::unique_ptr<TGestionOptionsDynamiques> gestion;
    Ref<IDocumentXml> document;
    essais::PObjet<TProprietes> retour;
};

} // namespace

KT_DEFINIR_CLASSE(TWrapperServeurEssai, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TServiceEssai, TObjetInterfacable, IServiceASOptionsDynamiquesServeur)

// The editor sees the sets the server sent, and only those go back: their received values
// and the user's changes. A set the server did not send is neither shown nor sent, nor named
// in the lists.
TEST_F(GestionOptionsDynamiques_, OnlyTheSetsReceivedAreEditedAndSentBack) {
    // Two elements for A (both read, the later last), an empty one for C, one for no set, one
    // whose name differs by case; none for B.
    service->Envoye = uR"(<root>
        <optionsdyn nom="Options A"><Boolean nom="Actif" val="-1"/>
            <Proprietes nom="groupe"><Integer nom="Seuil" val="5"/></Proprietes></optionsdyn>
        <autre nom="Options A"><Proprietes nom="groupe"><Integer nom="Seuil" val="7"/></Proprietes></autre>
        <optionsdyn nom="options a"><Boolean nom="Trace" val="-1"/></optionsdyn>
        <optionsdyn nom="Options C"/>
        <optionsdyn nom="Inconnu"><Boolean nom="Actif" val="-1"/></optionsdyn>
    </root>)";
    std::vector<String> titres;
    std::vector<String> montres;
    // Plays a user who changes one value in each of two sets and accepts. B was not received, so
    // index 0 is A and index 1 is C.
    TGestionOptionsDynamiques::EditeurOptions() =
        [&](const std::vector<TOptionsWrapper*>& AWrappers, const String& ATitre,
            std::vector<String>& AListe1, std::vector<String>& AListe2) {
            titres.push_back(ATitre);
            for (TOptionsWrapper* w : AWrappers)
                montres.push_back(w->Nom());
            // The editor edits the current values.
            AWrappers[0]->Proprietes()->Affecter(u"Url",
                                                 TProprietes::TypeValeurProp(u"https://a/"));
            AWrappers[1]->Proprietes()->Affecter(u"Trace", TProprietes::TypeValeurProp(true));
            // B was not received and "Inconnu" matches no wrapper. Both are named here to show
            // that they are removed: the service gets only A in the first list and only C in the
            // second.
            AListe1 = {u"Options A", u"Options B"};
            AListe2 = {u"Options C", u"Inconnu"};
            return true;
        };
    gestion->ChargerOptionsServeur();

    EXPECT_EQ(std::vector<String>{u"Options dynamique du serveur"}, titres);
    EXPECT_EQ((std::vector<String>{u"Options A", u"Options C"}), montres);
    // Fatal when wrong, because the checks below read a document that exists only after a sending.
    ASSERT_EQ(1, service->Retours);
    EXPECT_EQ(std::vector<String>{u"Options A"}, service->Liste1);
    EXPECT_EQ(std::vector<String>{u"Options C"}, service->Liste2);

    // The remote records: the server's values, the later element last; the case of a name
    // matters.
    EXPECT_TRUE(a->Options.Actif);
    // The first element for A gave 5 and the later one 7. That later one is not an "optionsdyn"
    // element, so the sets are recognised by their "nom" attribute.
    EXPECT_EQ(7, a->Options.groupe.Seuil);
    // Trace was sent under "options a", which is not "Options A", so it stays at zero.
    EXPECT_FALSE(a->Options.Trace);
    EXPECT_EQ(u"https://a/", a->Options.Url);

    TProprietes* retourA = Retour(u"Options A");
    EXPECT_TRUE(retourA->GetAvecException(u"Actif").VersBoolean());
    EXPECT_EQ(7, retourA->GetAvecException(u"groupe.Seuil").VersInteger());
    EXPECT_EQ(u"https://a/", retourA->GetAvecException(u"Url").VersString());
    // Neither received nor changed, so it is left out, even though the record has a value for it.
    EXPECT_FALSE(retourA->ProprieteExiste(u"Trace"));
    TProprietes* retourC = Retour(u"Options C");
    // The element for C was empty, so the user's change is the one value expected here. The
    // defaults for Actif and Url must not be added to it.
    EXPECT_TRUE(retourC->GetAvecException(u"Trace").VersBoolean());
    EXPECT_FALSE(retourC->ProprieteExiste(u"Actif"));
    EXPECT_FALSE(retourC->ProprieteExiste(u"Url"));
    EXPECT_FALSE(ElementRetour(u"Options B"));
}

TEST_F(GestionOptionsDynamiques_, CancellingTheEditorSendsNothing) {
    service->Envoye = u"<root><optionsdyn nom=\"Options B\"/></root>";
    int ouvertures = 0;
    TGestionOptionsDynamiques::EditeurOptions() =
        essais_serveurs::EditeurQuiCompte(ouvertures, false);
    gestion->ChargerOptionsServeur();
    EXPECT_EQ(1, ouvertures);
    EXPECT_EQ(0, service->Retours);
}

// A document that does not read, or that names none of the sets, is refused before the
// editor opens, with a message that says so; nothing goes back to the server.
TEST_F(GestionOptionsDynamiques_, AnUnreadableDocumentIsRefusedBeforeEditing) {
    struct TCas {
        const Char* Xml;
        // Only the beginning is compared, since the text after it may carry the details of the
        // reading error.
        const Char* Debut; // of the message
    };
    // The third case reads B correctly, then finds an Integer where A declares a Boolean: one bad
    // value refuses the whole document. The last two are well-formed but name none of the three
    // sets, and so get the other message.
    const TCas cas[] = {
        {u"<root", u"Les options dynamiques envoyées par le serveur sont illisibles : elles ne "
                   u"peuvent pas être modifiées.\r\nDocument XML incorrect"},
        {u"", u"Les options dynamiques envoyées par le serveur sont illisibles"},
        // A value of the wrong kind, after a set already read.
        {u"<root><optionsdyn nom=\"Options B\"><Boolean nom=\"Actif\" val=\"-1\"/></optionsdyn>"
         u"<optionsdyn nom=\"Options A\"><Integer nom=\"Actif\" val=\"1\"/></optionsdyn></root>",
         u"Les options dynamiques envoyées par le serveur sont illisibles"},
        {u"<root/>", u"Le serveur n'a envoyé aucune option dynamique modifiable."},
        {u"<OptionsDynamiques><optionsdyn nom=\"Autre\"/></OptionsDynamiques>",
         u"Le serveur n'a envoyé aucune option dynamique modifiable."},
    };
    int ouvertures = 0;
    // This editor would accept, so if a refused document got as far as the editor, both counts at
    // the end would show it.
    TGestionOptionsDynamiques::EditeurOptions() =
        essais_serveurs::EditeurQuiCompte(ouvertures, true);
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Xml));
        service->Envoye = c.Xml;
        // Both messages come with the same exception class; the text is what tells an unreadable
        // document from one without any usable set.
        const String message = essais::MessageDeClasse<EOptionsDynamiquesIllisibles>(
            [&] { gestion->ChargerOptionsServeur(); });
        EXPECT_TRUE(message.starts_with(c.Debut)) << plateforme::EnUtf8(message);
    }
    // Checked after the loop, so the zero covers all the cases together.
    EXPECT_EQ(0, ouvertures);
    EXPECT_EQ(0, service->Retours);
}

TEST_F(GestionOptionsDynamiques_, AMissingServiceReachesTheCaller) {
    // Building the object does not ask for the service, or the exception would leave the test
    // here. It is thrown when the options are loaded, and its message reaches the caller
    // unchanged.
    TGestionOptionsDynamiques sansService(
        []() -> Ref<IServiceASOptionsDynamiquesServeur> {
            throw Exception(u"Service non recensé");
        },
        {});
    EXPECT_EQ(u"Service non recensé",
              essais::MessageDeClasse<Exception>([&] { sansService.ChargerOptionsServeur(); }));
}

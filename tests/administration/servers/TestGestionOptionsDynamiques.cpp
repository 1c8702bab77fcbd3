#include "administration/servers/GestionOptionsDynamiques.h"

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

struct TypeGroupeServeurEssai {
    Integer Seuil = 0;
};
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
    explicit TWrapperServeurEssai(const String& ANom) {
        Initialiser(&Options, Defauts());
        SetNom(ANom);
    }
    TypeOptionsServeurEssai Options{};
};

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
        gestion = std::make_unique<TGestionOptionsDynamiques>([this] { return reference; },
                                                              std::vector<TOptionsWrapper*>{a, b});
    }
    void TearDown() override { TGestionOptionsDynamiques::EditeurOptions() = nullptr; }

    // The values of the "optionsdyn" element of a set in what the server received.
    TProprietes* Retour(const String& ANom) {
        Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
        document->ChargerXml(service->Recu);
        Ref<INoeudXml> element = XMLUtils::SelectionnerNoeud(document->RacineDocument(),
                                                             u"optionsdyn[@nom='" + ANom + u"']");
        EXPECT_TRUE(element) << plateforme::EnUtf8(ANom);
        retour.reset(Creer<TProprietes>());
        if (element) TSauvegardeurXML::LireXML(retour.get(), element);
        return retour.get();
    }

    TServiceEssai* service = nullptr;
    Ref<IServiceASOptionsDynamiquesServeur> reference;
    TWrapperServeurEssai* a = nullptr;
    TWrapperServeurEssai* b = nullptr;
    std::unique_ptr<TGestionOptionsDynamiques> gestion;
    essais::PObjet<TProprietes> retour;
};

} // namespace

KT_DEFINIR_CLASSE(TWrapperServeurEssai, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TServiceEssai, TObjetInterfacable, IServiceASOptionsDynamiquesServeur)

TEST_F(GestionOptionsDynamiques_, SendsBackWhatTheServerSentAndWhatTheUserChanged) {
    // Two elements for A (both read, the later last), one for no set, none for B.
    service->Envoye = uR"(<root>
        <optionsdyn nom="Options A"><Boolean nom="Actif" val="-1"/>
            <Proprietes nom="groupe"><Integer nom="Seuil" val="5"/></Proprietes></optionsdyn>
        <autre nom="Options A"><Proprietes nom="groupe"><Integer nom="Seuil" val="7"/></Proprietes></autre>
        <optionsdyn nom="options a"><Boolean nom="Trace" val="-1"/></optionsdyn>
        <optionsdyn nom="Inconnu"><Boolean nom="Actif" val="-1"/></optionsdyn>
    </root>)";
    std::vector<String> titres;
    TGestionOptionsDynamiques::EditeurOptions() =
        [&](const std::vector<TOptionsWrapper*>& AWrappers, const String& ATitre,
            std::vector<String>& AListe1, std::vector<String>& AListe2) {
            titres.push_back(ATitre);
            EXPECT_EQ(2u, AWrappers.size());
            // The editor edits the current values.
            AWrappers[1]->Proprietes()->Affecter(u"Url",
                                                 TProprietes::TypeValeurProp(u"https://b/"));
            AListe1 = {u"Options B"};
            AListe2 = {u"Options A"};
            return true;
        };
    gestion->ChargerOptionsServeur();

    EXPECT_EQ(std::vector<String>{u"Options dynamique du serveur"}, titres);
    ASSERT_EQ(1, service->Retours);
    EXPECT_EQ(std::vector<String>{u"Options B"}, service->Liste1);
    EXPECT_EQ(std::vector<String>{u"Options A"}, service->Liste2);

    // The remote records: the server's values, the later element last; the case of a name
    // matters.
    EXPECT_TRUE(a->Options.Actif);
    EXPECT_EQ(7, a->Options.groupe.Seuil);
    EXPECT_FALSE(a->Options.Trace);
    // B was not sent: created all zero, then edited.
    EXPECT_FALSE(b->Options.Actif);
    EXPECT_EQ(0, b->Options.groupe.Seuil);
    EXPECT_EQ(u"https://b/", b->Options.Url);

    TProprietes* retourA = Retour(u"Options A");
    EXPECT_TRUE(retourA->GetAvecException(u"Actif").VersBoolean());
    EXPECT_EQ(7, retourA->GetAvecException(u"groupe.Seuil").VersInteger());
    EXPECT_FALSE(retourA->ProprieteExiste(u"Trace"));
    EXPECT_FALSE(retourA->ProprieteExiste(u"Url"));
    TProprietes* retourB = Retour(u"Options B");
    EXPECT_EQ(u"https://b/", retourB->GetAvecException(u"Url").VersString());
    EXPECT_FALSE(retourB->ProprieteExiste(u"Actif"));
    EXPECT_FALSE(retourB->ProprieteExiste(u"groupe.Seuil"));
}

TEST_F(GestionOptionsDynamiques_, CancellingTheEditorSendsNothing) {
    service->Envoye = u"<root/>";
    TGestionOptionsDynamiques::EditeurOptions() = [](const std::vector<TOptionsWrapper*>&,
                                                     const String&, std::vector<String>&,
                                                     std::vector<String>&) { return false; };
    gestion->ChargerOptionsServeur();
    EXPECT_EQ(0, service->Retours);
    // An empty document leaves the remote records as created.
    EXPECT_FALSE(a->Options.Actif);
    EXPECT_EQ(u"", a->Options.Url);
}

TEST_F(GestionOptionsDynamiques_, ErrorsReachTheCaller) {
    service->Envoye = u"<root><optionsdyn nom=\"Options A\"><Integer nom=\"Actif\" val=\"1\"/>"
                      u"</optionsdyn></root>";
    EXPECT_THROW(gestion->ChargerOptionsServeur(), EExceptionProprieteTypeMismatch);
    EXPECT_FALSE(a->Options.Actif);
    service->Envoye = u"<root";
    EXPECT_THROW(gestion->ChargerOptionsServeur(), EDocumentXmlIncorrect);
    TGestionOptionsDynamiques sansService(
        []() -> Ref<IServiceASOptionsDynamiquesServeur> {
            throw Exception(u"Service non recensé");
        },
        {});
    EXPECT_THROW(sansService.ChargerOptionsServeur(), Exception);
}
